#pragma once
// The table data manager: loads the game's table set once at start-up (the binary set over
// several frames in shipped builds, the text form at once in the editor), hands every category
// to its program-wide holder (BFSingleton<Category>), derives the GameConstants ids, re-reads the
// texts on a language switch, and gives it all back on Release.
//
// Every file is read through the resource manager. A file that is missing or cannot be read is a
// load error: it is logged with the file (and the position in it), kept in LoadError(), and the
// load does not report itself complete.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/routine.h"
#include "game/core/language_type.h"
#include "game/core/scene_load_function.h"
#include "game/data/binary_table.h"
#include "game/data/string_table.h"
#include "game/data/tag_category.h"
#include "game/data/tag_root.h"

class BFTagDataManager : public std::enable_shared_from_this<BFTagDataManager> {
 public:
  static constexpr const char* BinaryRootPath = "Exteral Resources/Tag/Binary/TagRoot";
  static constexpr const char* TextRootPath = "Assets/Exteral Resources/Tag/TagRoot.txt";
  static constexpr int32_t LoadStepCount = 19;

  // Resource path of the root file last loaded; "" after construction and after Release.
  std::string RootPath;
  std::shared_ptr<BFTagRoot> Root;
  // Made when the root is read for the asynchronous load; dropped after publishing.
  std::shared_ptr<BFTagBinaryReader> Reader;
  // Text-id group -> highest counter in use (editor id allocation).
  std::map<uint8_t, uint32_t> GroupCounters;
  int32_t TotalSteps = LoadStepCount;
  int32_t DoneSteps = 0;

  BFTagDataManager();

  // Asynchronous binary load: the root and the string file now, then (LoadTagRootAsync) one
  // category file per frame through the scene load functions, then publishing.
  void PrepareBinaryTagRoot(const std::string& path, BFLanguageType language, bool editorMode, uint8_t group);
  void LoadTagRootAsync(const std::string& path, BFLanguageType language, uint8_t group,
                        BFSceneLoadFunctionList& functions);

  // Synchronous loads; null on a load error (the earlier set, if any, stays loaded).
  BFTagRoot* LoadBinaryTagRoot(BFLanguageType language);
  BFTagRoot* LoadBinaryTagRootFromPath(const std::string& path, BFLanguageType language);
  BFTagRoot* LoadTextTagRoot(BFLanguageType language, bool editorMode, uint8_t group, bool unused1 = true,
                             bool unused2 = true);
  BFTagRoot* LoadTextTagRootFromPath(const std::string& path, BFLanguageType language, bool editorMode, uint8_t group);

  // Language switch: the string file read again, every translated text of every record refreshed.
  // Null (and the texts unchanged) when no set is loaded or the string file cannot be read.
  BFTagRoot* ReloadStrings(BFLanguageType language, bool editorMode, uint8_t group);
  BFTagRoot* ReloadBinaryStrings(BFLanguageType language, bool editorMode, uint8_t group);

  void PublishCategories();
  // Empties the holder of every published category class.
  static void ClearCategoryHolders();
  // Fills the derived GameConstants values from the published holders; a part whose category is
  // missing is left out (its values stay as they were).
  void BuildDerivedIds();

  std::shared_ptr<BFTagStringTable> StringTable() const;
  BFLanguageType CurrentLanguage() const;
  std::shared_ptr<BFTagCategory> GetCategory(const std::string& name) const;
  // With version counting; false without a root, for none or a name already present.
  bool AddCategory(std::shared_ptr<BFTagCategory> category);
  // Editor mode only.
  void SetText(BFLanguageType language, uint32_t id, std::string text);
  // The next id of the group (a new group starts at counter 2). Throws std::overflow_error once
  // the group's counters are used up.
  uint32_t NextTextId(uint8_t group);
  void RaiseGroupCounter(uint8_t group, uint32_t counter);
  int32_t TotalLoadSteps() const { return TotalSteps; }
  void SetDoneSteps(int32_t steps) { DoneSteps = steps; }

  void Release();

  // Editor export of the binary form: the stages that fields and skill explanations play, each
  // without the blocks a stage never places, go to their own files, then the tutorial files, then
  // the set itself (with an empty stage table). Nothing without a loaded set. Write errors throw
  // BFTagWriteError.
  void ExportBinary(const std::string& path);
  // The stages the export keeps; each loses the blocks it never places.
  void PruneStageData();

  // Editor: the text form of the whole set (root path), of the string file (its own path), of one
  // category (its file path). False when
  // there is nothing to write or the writer refuses; write errors propagate.
  bool SaveText(const BFTagRoot* root, const std::string& path);
  bool SaveStringsText(const std::string& path);
  bool SaveCategoryText(const std::string& categoryName, const std::string& filePath);
  bool SaveCategoryText(BFTagCategory& category, const std::string& filePath);

  // The first error of the last load or language switch; "" when it went well.
  const std::string& LoadError() const { return m_LoadError; }
  bool HasLoadError() const { return !m_LoadError.empty(); }
  // Published, and nothing went wrong on the way.
  bool IsLoaded() const { return Root != nullptr && m_Published && !HasLoadError(); }
  // Why the game cannot run on the loaded set: its load error, no set at all, a category the
  // game publishes that the set lacks, or no stage levels. "" when it can.
  std::string LoadProblem() const;

  // The two load functions of the asynchronous load. LoadCategoriesStep takes
  // [reader, root, directory, file name, extension]; PublishStep takes nothing.
  engine::Routine LoadCategoriesStep(SceneLoadArgs args);
  engine::Routine PublishStep(SceneLoadArgs args);

  // "<directory>\<name>_S<ext>" and "<directory>\<name>_<category><ext>" of a root path.
  static std::string StringFilePath(const std::string& rootPath);
  static std::string CategoryFilePath(const std::string& directory, const std::string& name,
                                      const std::string& category, const std::string& extension);

 private:
  void Fail(std::string message);
  void UseStageFiles(bool binary);
  BFTagRoot* ReloadStringsOf(bool binary, BFLanguageType language, bool editorMode, uint8_t group);
  // The synchronous load of either form: one walk over the root, the string file and the category
  // files, each read by the form (the binary or the text reader, tag_data_manager.cpp).
  template <class Form>
  BFTagRoot* LoadTagRootWith(Form& form, const std::string& path, BFLanguageType language, bool editorMode,
                             uint8_t group);

  std::string m_LoadError;
  bool m_Published = false;
};
