#pragma once
// The load walk of a table set, one for both forms and for every place that loads a whole set:
// the root file, the string file, then one file per listed category. The form (binary or text)
// reads each file with its reader; the files come from the resources (the table manager) or
// from the file system (the table tool). Included by the loaders only: it brings both readers.
#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "game/data/binary_stream.h"
#include "game/data/binary_table.h"
#include "game/data/resource_manager.h"
#include "game/data/string_table.h"
#include "game/data/tag_root.h"
#include "game/data/text_table.h"

// The binary form. Strict: trailing bytes after a root or a category are an error.
struct BFTagBinaryForm {
  // Stages left out of the set are read from their own binary files.
  static constexpr bool ReadsStageFiles = true;
  BFTagBinaryReader& Reader;
  bool Strict = true;

  std::unique_ptr<BFTagRoot> ReadRoot(const BFTextAsset& file, const std::string& path, BFLanguageType language,
                                      bool editorMode, uint8_t group) {
    BFTagByteReader stream(file.Bytes(), path);
    std::unique_ptr<BFTagRoot> root = Reader.ReadRoot(stream, language, 0);
    if (Strict && stream.Remaining() != 0) stream.Fail("bytes left after the category list");
    // An editor keeps every language of the string file.
    root->StringTable()->Init(language, editorMode, group);
    return root;
  }
  void ReadStrings(BFTagRoot& root, const BFTextAsset& file, const std::string& path) {
    BFTagByteReader stream(file.Bytes(), path);
    root.StringTable()->ReadBinary(stream);
  }
  std::shared_ptr<BFTagCategory> ReadCategory(const BFTextAsset& file, const std::string& path,
                                              const std::string& name) {
    BFTagByteReader stream(file.Bytes(), path);
    std::shared_ptr<BFTagCategory> read = Reader.ReadCategory(stream, name);
    if (Strict && read && stream.Remaining() != 0) stream.Fail("bytes left after the category");
    return read;
  }
};

// The text form. Strict: whatever the reader passes over (its Problems) is an error.
struct BFTagTextForm {
  static constexpr bool ReadsStageFiles = false;
  BFTagTextReader& Reader;
  bool Strict = true;
  // The root's name: from its file name (the text table's own rule for files on disk) or from
  // the "Name" entry of its text (the table manager's).
  bool NameFromFile = false;

  std::unique_ptr<BFTagRoot> ReadRoot(const BFTextAsset& file, const std::string& path, BFLanguageType language,
                                      bool editorMode, uint8_t group) {
    std::unique_ptr<BFTagRoot> root =
        NameFromFile
            ? Reader.LoadRootText(file.Text(), BFTagSetPath::Split(path).Name, language, editorMode, group, path)
            : Reader.LoadSetFromText(file.Text(), language, editorMode, group, path);
    ThrowFirstProblem();
    if (!root) throw BFTagReadError(path, 0, "the root file ends before every category name is read");
    Reader.StringTable = root->StringTable();
    return root;
  }
  void ReadStrings(BFTagRoot& root, const BFTextAsset& file, const std::string& path) {
    if (!Reader.LoadStringText(*root.StringTable(), file.Text())) {
      throw BFTagReadError(path, 0, "the string file cannot be read");
    }
  }
  std::shared_ptr<BFTagCategory> ReadCategory(const BFTextAsset& file, const std::string& path,
                                              const std::string& /*name*/) {
    std::string text = file.Text();
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    BFTagTextCursor cursor(std::move(text), path);
    std::shared_ptr<BFTagCategory> read = Reader.ReadCategory(cursor);
    // An edited file must load whole: a member the class lacks is an error, not a loss.
    ThrowFirstProblem();
    return read;
  }
  void ThrowFirstProblem() const {
    if (!Strict || Reader.Problems.empty()) return;
    const BFTagTextProblem& first = Reader.Problems.front();
    throw BFTagTextError(first.Source, 0, first.Line, first.Column, first.Message);
  }
};

// The set's files on disk beside the root file, joined with "/".
struct BFTagDiskSetFiles {
  std::string RootFile(const std::string& path) const { return path; }
  std::string StringFile(const std::string& path) const { return CategoryFile(path, "S"); }
  std::string CategoryFile(const std::string& path, const std::string& name) const {
    BFTagSetPath parts = BFTagSetPath::Split(path);
    const std::string file = parts.Name + "_" + name + parts.Extension;
    return parts.Folder.empty() ? file : parts.Folder + "/" + file;
  }
  // None when there is no such file; anything else that does not read as a file throws.
  std::shared_ptr<BFTextAsset> Read(const std::string& file) const {
    engine::FileRead read = engine::ReadRegularFile(file);
    if (read.fault == engine::FileRead::Fault::Missing) return nullptr;
    if (!read) throw BFTagReadError(file, 0, read.error);
    return std::make_shared<BFTextAsset>(file, std::move(read.bytes));
  }
};

// Files is the source of the set's files: RootFile(path), StringFile(path) and
// CategoryFile(path, name) give their names, Read(name) the file or none when it is missing.
// `listed` sees the root before any other file is read. Throws BFTagReadError (BFTagTextError).
template <class Form, class Files, class Listed>
std::unique_ptr<BFTagRoot> BFTagLoadSet(Form& form, Files& files, const std::string& path, BFLanguageType language,
                                        bool editorMode, uint8_t group, Listed&& listed) {
  const std::string rootFile = files.RootFile(path);
  std::unique_ptr<BFTagRoot> root;
  {
    std::shared_ptr<BFTextAsset> file = files.Read(rootFile);
    if (!file) throw BFTagReadError(rootFile, 0, "the root file is missing");
    root = form.ReadRoot(*file, rootFile, language, editorMode, group);
  }
  listed(*root, rootFile);
  const std::string stringFile = files.StringFile(path);
  {
    std::shared_ptr<BFTextAsset> file = files.Read(stringFile);
    if (!file) throw BFTagReadError(stringFile, 0, "the string file is missing");
    form.ReadStrings(*root, *file, stringFile);
  }
  const std::vector<std::string> names = root->CategoryNames();  // adding a category may extend the list
  for (const std::string& name : names) {
    // Names come from the file: one naming another folder must not reach outside the set.
    if (!BFTagIsSafeFileName(name)) {
      throw BFTagReadError(rootFile, 0, fmt::format("category name \"{}\" cannot name a file", name));
    }
    const std::string categoryFile = files.CategoryFile(path, name);
    std::shared_ptr<BFTextAsset> file = files.Read(categoryFile);
    if (!file) throw BFTagReadError(categoryFile, 0, "the category file is missing");
    // None for a class the game does not load: nothing is added.
    if (std::shared_ptr<BFTagCategory> read = form.ReadCategory(*file, categoryFile, name)) {
      root->AddCategory(std::move(read), false);
    }
  }
  return root;
}

template <class Form, class Files>
std::unique_ptr<BFTagRoot> BFTagLoadSet(Form& form, Files& files, const std::string& path, BFLanguageType language,
                                        bool editorMode, uint8_t group) {
  return BFTagLoadSet(form, files, path, language, editorMode, group, [](const BFTagRoot&, const std::string&) {});
}
