/*
 * Turns a command line into one of three jobs on a table set: build the binary form, write the
 * text form, or check that a set loads. Run checks the argument count and picks Compile, Dump or
 * Check, whose bodies run inside Guarded, so a std::exception thrown on the way becomes an error
 * line and exit code 1. Both forms load through LoadToolSet, which rejects bad category names and
 * then makes sure that each listed category is present. Compile and Dump create the output folder
 * only after the load has succeeded, then write under the root's own name.
 */
#include "game/data/table_tool.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <set>

#include "game/data/binary_table.h"
#include "game/data/stage_records.h"
#include "game/data/tag_categories.h"
#include "game/data/tag_set_loader.h"
#include "game/data/text_table.h"

namespace {

// Tool sets keep every language: the files they write must hold them all.
constexpr BFLanguageType kToolLanguage = BFLanguageType::ENG;

// An empty folder must not add the slash, or the file would land in the file system root: "" and
// "a" give "a", while "out" and "a" give "out/a".
std::string JoinFile(const std::string& folder, const std::string& file) {
  return folder.empty() ? file : folder + "/" + file;
}

// Category names are used to form file names, so a name that cannot be one is refused, and so is a
// repeat, which would mean the same file twice. The first offender throws; for A, B, A that is the
// third entry.
void CheckListedNames(const std::vector<std::string>& names, const std::string& rootPath) {
  std::set<std::string> seen;
  for (const std::string& name : names) {
    // insert() reports through `second` whether the name was new, so one call both tests and
    // records it.
    if (!seen.insert(name).second) {
      throw BFTagReadError(rootPath, 0, fmt::format("category \"{}\" is listed twice", name));
    }
    if (!BFTagIsSafeFileName(name)) {
      throw BFTagReadError(rootPath, 0, fmt::format("category name \"{}\" cannot name a file", name));
    }
  }
}

// A folder that exists already is no error for create_directories, so a run can be repeated into
// the same place. The error_code form is used so that the message can name the folder.
void Ensure(const std::string& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) throw BFTagWriteError(fmt::format("{}: cannot create the folder: {}", folder, ec.message()));
}

// Returns the exit code so that a caller can report and leave in one statement.
int Fail(std::ostream& err, const std::string& message) {
  err << "error: " << message << "\n";
  return BFTableTool::ExitDataError;
}

// The body must return an exit code. Its return statements all have to be int, since a lambda with
// several returns deduces one common type; Fail and ExitOk both fit.
template <class F>
int Guarded(std::ostream& err, F&& body) {
  try {
    return body();
  } catch (const std::exception& e) {
    return Fail(err, e.what());
  }
}

// Blocks on a cycle of fall paths never move and nothing reaches them: the game plays on, so
// only a look at the data finds it.
void WarnFallPathCycles(const BFTagRoot& root, std::ostream& err) {
  // Only stages already held in a category's Datas are looked at; no stage file is loaded for
  // this. A null stage or one without layer data is skipped.
  for (const auto& category : root.Categories()) {
    const auto* stages = dynamic_cast<const BFStageCategory*>(category.get());
    if (stages == nullptr) continue;
    for (const auto& [uid, stage] : stages->Datas) {
      if (!stage || !stage->LayerData) continue;
      for (const std::vector<BoardCoord>& cycle : stage->LayerData->GetFallPathCycles()) {
        std::string cells;
        // Each cell brings its own leading space, so cells (1,2) and (1,3) print as "through (1,2)
        // (1,3)".
        for (const BoardCoord& c : cycle) cells += fmt::format(" ({},{})", c.X, c.Y);
        err << fmt::format("warning: stage {}: the fall paths form a cycle through{}\n", uid, cells);
      }
    }
  }
}

}  // namespace

// The comparison is exact, so a root ending in ".TXT" counts as the binary form.
bool BFTableTool::IsTextRoot(const std::string& path) { return BFTagSetPath::Split(path).Extension == ".txt"; }

namespace {

// Both forms load alike, strictly: every listed category must come from its own file.
template <class Form>
std::unique_ptr<BFTagRoot> LoadToolSet(Form& form, const std::string& path) {
  BFTagDiskSetFiles files;
  // The name check is handed to the loader as a callback, which receives the listing and the root
  // file to blame in the error.
  std::unique_ptr<BFTagRoot> root = BFTagLoadSet(form, files, path, kToolLanguage, true, 0,
                                                 [](const BFTagRoot& listing, const std::string& rootFile) {
                                                   CheckListedNames(listing.CategoryNames(), rootFile);
                                                 });
  // A category file may load without error and still hold some other category, so each listed name
  // is looked up again in the finished root. The error names the file that should have held it.
  for (const std::string& name : root->CategoryNames()) {
    if (!root->GetCategory(name)) {
      throw BFTagReadError(files.CategoryFile(path, name), 0,
                           fmt::format("the file does not hold category \"{}\"", name));
    }
  }
  return root;
}

}  // namespace

std::unique_ptr<BFTagRoot> BFTableTool::LoadTextSet(const std::string& path) {
  BFTagTextReader reader;
  BFTagTextForm form{reader};
  form.NameFromFile = true;
  return LoadToolSet(form, path);
}

std::unique_ptr<BFTagRoot> BFTableTool::LoadBinarySet(const std::string& path) {
  BFTagBinaryReader reader;
  BFTagBinaryForm form{reader};
  return LoadToolSet(form, path);
}

std::unique_ptr<BFTagRoot> BFTableTool::LoadSet(const std::string& path) {
  return IsTextRoot(path) ? LoadTextSet(path) : LoadBinarySet(path);
}

// Works from the registered member list, so a new category class needs no change here; a class
// without one counts 0. A list of 3 records plus a map of 2 gives 5, while a list of plain numbers
// adds nothing. Null elements count too, as only sizes are added.
size_t BFTableTool::CountRecords(const BFTagCategory& category) {
  const BFTagClassInfo* info = BFTagMemberCache::Instance().GetClassInfo(&category.GetTagType());
  if (info == nullptr) return 0;
  size_t count = 0;
  for (const auto& member : info->Members()) {
    const BFTagFieldAttribute* attribute = member->Attribute();
    if (attribute == nullptr) continue;
    if (const auto* list = dynamic_cast<const BFTagListAttribute*>(attribute)) {
      if (!list->ElementType->IsRecordType()) continue;
      // The value stays in a local because the pointer taken from it below points into it.
      BFTagValue value = member->GetValue(category);
      if (const auto* elements = value.Get<BFTagValue::List>()) count += elements->size();
    } else if (const auto* map = dynamic_cast<const BFTagMapAttribute*>(attribute)) {
      if (!map->ValueType->IsRecordType()) continue;
      BFTagValue value = member->GetValue(category);
      if (const auto* entries = value.Get<BFTagValue::Map>()) count += entries->size();
    }
  }
  return count;
}

// The root's form is tested before any reading. The output file is called after the loaded root's
// name, not after the path given in textRoot.
int BFTableTool::Compile(const std::string& textRoot, const std::string& outDir, std::ostream& out, std::ostream& err) {
  return Guarded(err, [&] {
    if (!IsTextRoot(textRoot)) return Fail(err, fmt::format("{}: a text root ends in .txt", textRoot));
    std::unique_ptr<BFTagRoot> root = LoadTextSet(textRoot);
    Ensure(outDir);
    std::string target = JoinFile(outDir, root->Name());
    BFTagBinaryWriter writer;
    if (!writer.WriteSet(root.get(), target, 1)) return Fail(err, fmt::format("{}: the set was not written", target));
    out << fmt::format("wrote {} ({} categories)\n", target, root->CategoryCount());
    return ExitOk;
  });
}

// The mirror of Compile. The ".txt" added to the name is what makes IsTextRoot accept the result
// as input for Compile.
int BFTableTool::Dump(const std::string& binaryRoot, const std::string& outDir, std::ostream& out, std::ostream& err) {
  return Guarded(err, [&] {
    if (IsTextRoot(binaryRoot)) return Fail(err, fmt::format("{}: that is a text root", binaryRoot));
    std::unique_ptr<BFTagRoot> root = LoadBinarySet(binaryRoot);
    Ensure(outDir);
    std::string target = JoinFile(outDir, root->Name() + ".txt");
    BFTagTextWriter writer;
    if (!writer.WriteSet(root.get(), target, 0)) return Fail(err, fmt::format("{}: the set was not written", target));
    out << fmt::format("wrote {} ({} categories)\n", target, root->CategoryCount());
    return ExitOk;
  });
}

// Cycle warnings go to err but leave the exit code at ExitOk, so a script has to read err to
// notice them.
int BFTableTool::Check(const std::string& rootPath, std::ostream& out, std::ostream& err) {
  return Guarded(err, [&] {
    std::unique_ptr<BFTagRoot> root = LoadSet(rootPath);
    out << fmt::format("{}: version {}, {} categories, {} texts\n", root->Name(), root->Version(),
                       root->CategoryCount(), root->StringTable()->Count());
    for (const auto& category : root->Categories()) {
      out << fmt::format("  {} ({}): {} records\n", category->GetName(), category->GetTagType().FullName,
                         CountRecords(*category));
    }
    WarnFallPathCycles(*root, err);
    return ExitOk;
  });
}

std::string BFTableTool::Usage() {
  return "usage: velmira-tables compile TEXT_ROOT OUT_DIR   build the binary set from the text form\n"
         "       velmira-tables dump BIN_ROOT OUT_DIR       write the text form of a binary set\n"
         "       velmira-tables check ROOT                  load a set, list its categories\n"
         "A root ending in .txt is the text form, any other the binary form.\n"
         "Exit codes: 0 ok, 1 data error, 2 usage error.\n";
}

int BFTableTool::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // A misuse prints the reason and the whole usage to err and returns 2, apart from the 1 of a
  // data error; a request for help prints to out and succeeds.
  auto usage = [&](const std::string& why) {
    err << "velmira-tables: " << why << "\n" << Usage();
    return ExitUsageError;
  };
  if (args.empty()) return usage("no command given");
  const std::string& command = args[0];
  if (command == "-h" || command == "--help" || command == "help") {
    out << Usage();
    return ExitOk;
  }
  if (command == "compile" || command == "dump") {
    // The size includes the command itself, so 3 means two operands. The check has to come before
    // args[1] and args[2] are read.
    if (args.size() != 3) return usage(fmt::format("{} takes ROOT and OUT_DIR", command));
    return command == "compile" ? Compile(args[1], args[2], out, err) : Dump(args[1], args[2], out, err);
  }
  if (command == "check") {
    if (args.size() != 2) return usage("check takes ROOT");
    return Check(args[1], out, err);
  }
  return usage(fmt::format("unknown command \"{}\"", command));
}
