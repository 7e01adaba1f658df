/*
 * Loads a table set (root file, string file, one file per category), puts its categories into the
 * BFSingleton holders and works out the GameConstants ids that depend on them. The asynchronous
 * way is PrepareBinaryTagRoot, then LoadTagRootAsync, whose two queued steps read the categories
 * and publish them; the synchronous ways run through LoadTagRootWith in one call. Publishing comes
 * before BuildDerivedIds, since the ids are read from the holders. Load failures go through Fail,
 * whose stored message decides IsLoaded and LoadProblem. The language switch and the editor's save
 * and export calls work on the Root a load left behind.
 */
#include "game/data/tag_data_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "game/core/game_constants.h"
#include "game/core/singleton.h"
#include "game/data/asset_path.h"
#include "game/data/other_categories.h"
#include "game/data/record_reflection.h"
#include "game/data/resource_manager.h"
#include "game/data/tag_categories.h"
#include "game/data/tag_set_loader.h"
#include "game/data/text_table.h"

namespace {

std::shared_ptr<BFTextAsset> LoadAsset(const std::string& path) {
  // The providers are set up on first use, so a load works even when nothing has initialised the
  // resource manager yet. Callers test the returned asset for null to detect a missing file.
  if (BFResourceManager::ProviderCount() == 0) BFResourceManager::Init();
  return BFResourceManager::LoadAs<BFTextAsset>(path);
}

// The holders of every published category, in publishing order.
template <class C>
void PublishOne(const BFTagRoot* root, const char* name) {
  // A null root takes the same path as a missing category: the holder is set to null, so no
  // pointer from an earlier set stays in it.
  std::shared_ptr<BFTagCategory> category = root ? root->GetCategory(name) : nullptr;
  // A category of that name but of another class leaves the holder empty.
  BFSingleton<C>::SetInstance(std::dynamic_pointer_cast<C>(category));
}

// The one list that ties a category class to its name in the set. Publishing, clearing and the
// check for missing categories all walk it, so a category added here is published, emptied on
// release and required by LoadProblem at once. The callback is a lambda with a class template
// parameter, hence the explicit operator() call.
template <class F>
void ForEachHolder(F&& publish) {
  publish.template operator()<BFSkillCategory>("SkillCategory");
  publish.template operator()<BFStageCategory>("StageCategory");
  publish.template operator()<BFFieldCategory>("FieldCategory");
  publish.template operator()<BFItemCategory>("ItemCategory");
  publish.template operator()<BFRewardDropCategory>("RewardDropCategory");
  publish.template operator()<BFRouletteCategory>("RouletteCategory");
  publish.template operator()<BFAICategory>("AICategory");
  publish.template operator()<BFShopCategory>("ShopCategory");
  publish.template operator()<BFContentsCommonCategory>("ContentsCommonCategory");
  publish.template operator()<BFIngameCommonCategory>("IngameCommonCategory");
  publish.template operator()<BFTutorialCategory>("TutorialCategory");
  publish.template operator()<BFSoundCategory>("SoundCategory");
  publish.template operator()<BFLoadingCategory>("LoadingCategory");
  publish.template operator()<BFQuestCategory>("QuestCategory");
  publish.template operator()<BFDailyRewardCategory>("DailyRewardCategory");
  publish.template operator()<BFKitchenDecoDataCategory>("KitchenDecoDataCategory");
  publish.template operator()<BFFestivalCategory>("FestivalCategory");
  publish.template operator()<BFChestCategory>("ChestCategory");
}

// The first item of the first group of an assign drop; 0 for anything else.
uint32_t AssignDropFirstItemUid(uint32_t dropId) {
  const BFRewardDropCategory* drops = BFSingleton<BFRewardDropCategory>::Instance();
  if (drops == nullptr) return 0;
  // Other kinds of drop fail the cast and give 0, as do an unknown id, an empty group list and an
  // empty first group. The answer comes from the published drop table, so the holders must be
  // filled before this is called.
  auto assign = std::dynamic_pointer_cast<BFRewardDropAssign>(drops->GetByID(dropId));
  if (!assign || assign->Datas.empty() || !assign->Datas.front() || assign->Datas.front()->Datas.empty()) return 0;
  const auto& first = assign->Datas.front()->Datas.front();
  return first ? first->ItemRefUID : 0;
}

// Empty when the table is sound; else why it is not. A level list without rows has no last row
// to take the highest level from, so it fails the load rather than read past the end.
std::string BuildFieldIds(BFFieldCategory& fields) {
  std::string error;
  // Reset first, so a smaller table loaded later does not keep the higher level of the earlier
  // one. Both map types feed this one constant.
  GameConstants::MaxStageLevel = 0;
  for (int32_t type = 0; type < 2; ++type) {
    std::vector<std::shared_ptr<BFFieldData>> infinite;
    const std::vector<std::shared_ptr<BFFieldData>>* list = fields.GetLevelFieldList(type);
    // A map type without any list is passed over, but a list that is empty or ends in a null row
    // is an error. Only the first such message is returned; the loop still goes on to the other
    // type.
    if (list != nullptr && (list->empty() || !list->back())) {
      if (error.empty()) error = fmt::format("FieldCategory: the level list of map type {} has no rows", type);
    } else if (list != nullptr) {
      for (const auto& row : *list) {
        if (!row) continue;
        // A row without a stage map ends the playable levels: if it has Level 41, the highest
        // level is 40. Should the other map type stop at 31, the maximum keeps 40. The break also
        // ends the search for infinite-mode rows, so those after this row are not collected.
        if (row->StageMapUID == 0) {
          GameConstants::MaxStageLevel = std::max(row->Level - 1, GameConstants::MaxStageLevel);
          break;
        }
        if (row->UseInfiniteMode) infinite.push_back(row);
      }
      // Reached with 0 when no row so far lacked a stage map; the last row's level then counts,
      // for example 50 for a list that ends at level 50. Once the first type has set a value, this
      // line leaves it alone for the second.
      if (GameConstants::MaxStageLevel == 0) GameConstants::MaxStageLevel = list->back()->Level;
    }
    (type == 0 ? fields.InfiniteFieldList_A : fields.InfiniteFieldList_B) = std::move(infinite);
  }
  return error;
}

void BuildItemIds(const BFItemCategory& items, const BFContentsCommonCategory* common) {
  // Collected in local lists and moved over at the end, so a repeated load replaces the constants
  // instead of appending to them.
  std::vector<uint32_t> weapons, boosts, consumes;
  for (const auto& [uid, item] : items.Datas) {
    if (!item) continue;
    switch (item->GetItemType()) {
      case BFItemType::Weapon:
        weapons.push_back(item->UID);
        break;
      case BFItemType::Boost:
        boosts.push_back(item->UID);
        break;
      case BFItemType::Consume:
        consumes.push_back(item->UID);
        break;
      case BFItemType::Money: {
        const auto* money = dynamic_cast<const BFItemData_Money*>(item.get());
        if (money == nullptr) break;
        // Each currency has one constant. It is overwritten by every matching item, so with two
        // Gold items the later one in table order stays, and a currency without an item keeps its
        // previous value.
        switch (money->MoneyType) {
          case BFMoneyType::Stamina:
            GameConstants::StaminaItemUID = item->UID;
            break;
          case BFMoneyType::Gold:
            GameConstants::GoldItemUID = item->UID;
            break;
          case BFMoneyType::StarTicket:
            GameConstants::StarTicketItemUID = item->UID;
            break;
          case BFMoneyType::ContinueTicket:
            GameConstants::ContinueTicketItemUID = item->UID;
            break;
        }
        break;
      }
      default:
        break;
    }
  }
  GameConstants::WeaponItemUIDList = std::move(weapons);
  GameConstants::ConsumeItemUIDList = std::move(consumes);
  GameConstants::BoostItemUIDList = std::move(boosts);
  // Without the common category the daily free weapons keep their earlier list; the three lists
  // above are replaced in any case.
  if (common != nullptr) GameConstants::DailyFreeWeaponUIDList = common->DailyFreeWeaponIDList;
}

void BuildQuestIds(const BFQuestCategory& quests) {
  // Starting values that the first quest replaces: groups 3, 7 and 5 give a minimum of 3 and a
  // maximum of 7. With no quests the minimum stays INT32_MAX and the maximum 0, so a minimum above
  // the maximum means an empty table.
  GameConstants::MinQuestGroupID = INT32_MAX;
  GameConstants::MaxQuestGroupID = 0;
  for (const auto& quest : quests.QuestList) {
    if (!quest) continue;
    GameConstants::MinQuestGroupID = std::min(GameConstants::MinQuestGroupID, quest->GroupID);
    GameConstants::MaxQuestGroupID = std::max(GameConstants::MaxQuestGroupID, quest->GroupID);
  }
}

void BuildKitchenIds(const BFKitchenDecoDataCategory& kitchen) {
  GameConstants::RootKitchenDecoUID = 0;
  for (const auto& row : kitchen.KitchenDecoDataList) {
    if (!row) continue;
    if (row->ParentUID != 0) {
      // The category is const, but its rows are shared objects, so this changes the published
      // parent row itself. A parent uid that finds no row is ignored.
      if (auto parent = kitchen.GetKitchenDecoData(row->ParentUID)) parent->AddChildID(row->UID);
    } else if (row->PreOpenDecoIDList.empty()) {
      // The root is a row with neither a parent nor decorations to open beforehand. A row without
      // a parent that does have such a list is left out, and if several rows qualify the last one
      // wins.
      GameConstants::RootKitchenDecoUID = row->UID;
    }
  }
}

void BuildShopIds(const BFShopCategory& shops) {
  BFItemCategory* items = BFSingleton<BFItemCategory>::Instance();
  for (const auto& [shopUid, shop] : shops.Datas) {
    // A shop without items is skipped before its type is looked at, so it neither sets a shop id
    // nor clears a list filled by another shop.
    if (!shop || shop->ShopItemDatas.empty()) continue;
    switch (shop->ShopType) {
      case BFShopType::InApp:
        for (const auto& item : shop->ShopItemDatas) {
          if (!item) continue;
          // The buy type is tested first: an item that can be bought once is recorded as the once
          // item even when its kind is StarTicket, and then does not set the star ticket ids.
          if (item->ItemBuyType == BFItemBuyType::Once) {
            GameConstants::OnceShopUID = shop->UID;
            GameConstants::OnceShopItemUID = item->UID;
          } else if (item->InAppShopType == GoldShopItemKind::StarTicket) {
            GameConstants::StarTicketShopUID = shop->UID;
            GameConstants::StarTicketShopItemUID = item->UID;
          }
        }
        break;
      case BFShopType::Event:
        GameConstants::EventShopUID = shop->UID;
        // Cleared per shop, so with two event shops both the shop id and the item list come from
        // the later one and never mix.
        GameConstants::EventShopItemUIDList.clear();
        for (const auto& item : shop->ShopItemDatas) {
          if (item) GameConstants::EventShopItemUIDList.push_back(item->UID);
        }
        break;
      case BFShopType::Weapon:
      case BFShopType::Boost:
        if (items == nullptr) break;
        for (const auto& item : shop->ShopItemDatas) {
          if (!item) continue;
          // A shop item names a reward, not the weapon or boost it sells, so the way goes through
          // the drop table. Shop item 900 with RewardID 40, where the first item of drop 40 is 12,
          // makes item 12 remember 900 as the shop item that gives it.
          std::shared_ptr<BFItemData> sold = items->GetItemByUID(AssignDropFirstItemUid(item->RewardID));
          if (!sold) continue;
          if (shop->ShopType == BFShopType::Weapon) {
            // The cast keeps a weapon shop from marking anything but weapons; an item of another
            // class is passed over.
            if (auto* weapon = dynamic_cast<BFItemData_Weapon*>(sold.get())) weapon->SetGetterShopItemUID(item->UID);
          } else if (auto* boost = dynamic_cast<BFItemData_Boost*>(sold.get())) {
            boost->SetGetterShopItemUID(item->UID);
          }
        }
        break;
      case BFShopType::Gold_Ads:
        GameConstants::GoldAdsShopItemUIDList.clear();
        for (const auto& item : shop->ShopItemDatas) {
          if (item) GameConstants::GoldAdsShopItemUIDList.push_back(item->UID);
        }
        break;
      default:
        break;
    }
  }
}

void WriteTextFile(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) throw BFTagWriteError(fmt::format("{}: cannot be opened for writing", path));
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Closing before the test flushes the buffer, so an error that shows up only then, such as a
  // full disk, is still thrown. Left to the destructor it would go unnoticed. The file was
  // truncated on opening, so its old contents are gone even when the write fails.
  file.close();
  if (!file) throw BFTagWriteError(fmt::format("{}: the write failed", path));
}

}  // namespace

BFTagDataManager::BFTagDataManager() { BFTagTypeRegistry::Init(); }

std::string BFTagDataManager::StringFilePath(const std::string& rootPath) {
  // The string file is named like a category called "S": folder "Tag", name "TagRoot" and
  // extension ".txt" give "Tag\TagRoot_S.txt", and without a folder just "TagRoot_S.txt".
  BFTagSetPath parts = BFTagSetPath::Split(rootPath);
  return CategoryFilePath(parts.Folder, parts.Name, "S", parts.Extension);
}

std::string BFTagDataManager::CategoryFilePath(const std::string& directory, const std::string& name,
                                               const std::string& category, const std::string& extension) {
  // A set at the top of the resources has no folder to join.
  return (directory.empty() ? std::string() : directory + "\\") + name + "_" + category + extension;
}

std::string BFTagDataManager::LoadProblem() const {
  // The order goes from cause to effect: a load error is reported before the missing categories
  // that may follow from it.
  if (HasLoadError()) return m_LoadError;
  if (!IsLoaded()) return "no table set is loaded";
  std::string missing;
  ForEachHolder([&]<class C>(const char* name) {
    // Only the first absent category, in the order of ForEachHolder, is named. A category present
    // in the set under the right name but with another class counts as missing too, since its
    // holder is empty.
    if (missing.empty() && BFSingleton<C>::Instance() == nullptr) missing = name;
  });
  if (!missing.empty()) return fmt::format("the table set \"{}\" has no {}", RootPath, missing);
  if (GameConstants::MaxStageLevel <= 0) return fmt::format("the table set \"{}\" has no stage levels", RootPath);
  return {};
}

void BFTagDataManager::Fail(std::string message) {
  engine::LogError("table load: {}", message);
  // Every failure is logged, but only the first is stored, because later ones are often just its
  // consequences.
  if (m_LoadError.empty()) m_LoadError = std::move(message);
}

void BFTagDataManager::UseStageFiles(bool binary) {
  BFStageFileSource source;
  // Must run after Root is set, as the string table is taken from it here. Called with no root,
  // the source would hand out no table.
  source.ReadsStageFiles = binary;
  source.LoadBytes = [](const std::string& path) -> std::optional<std::vector<uint8_t>> {
    std::shared_ptr<BFTextAsset> asset = LoadAsset(path);
    if (!asset) return std::nullopt;
    auto bytes = asset->Bytes();
    // The bytes are copied out, because the asset is released when this function returns.
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
  };
  // Held weakly, so the file source, which is kept by BFStageCategory beyond this call, does not
  // keep the texts of a replaced or released set alive.
  std::weak_ptr<BFTagStringTable> table = Root ? Root->StringTable() : nullptr;
  source.StringTable = [table] { return table.lock(); };
  source.ProjectPath = BFAppPath::ProjectPath();
  BFStageCategory::SetFileSource(std::move(source));
}

// ---------------------------------------------------------------------------------------------
// Asynchronous binary load

void BFTagDataManager::PrepareBinaryTagRoot(const std::string& path, BFLanguageType language, bool /*editorMode*/,
                                            uint8_t group) {
  m_LoadError.clear();
  m_Published = false;
  Reader = std::make_shared<BFTagBinaryReader>();
  RootPath = path;
  // Root stays null until both files have been read. After any failure below, LoadCategoriesStep
  // finds no root and ends, and PublishStep then empties the holders.
  Root = nullptr;
  const std::string rootFile = BFAssetPath::ToResourcePath(path);
  std::shared_ptr<BFTextAsset> asset = LoadAsset(rootFile);
  if (!asset) return Fail(fmt::format("the root file \"{}\" is missing", rootFile));
  try {
    BFTagByteReader stream(asset->Bytes(), rootFile);
    std::shared_ptr<BFTagRoot> root = Reader->ReadRoot(stream, language, group);
    // Leftover bytes mean that file and reader disagree about the layout, so the data read so far
    // cannot be relied on and the load fails.
    if (stream.Remaining() != 0) stream.Fail("bytes left after the category list");
    asset.reset();
    const std::string stringFile = StringFilePath(path);
    std::shared_ptr<BFTextAsset> strings = LoadAsset(stringFile);
    if (!strings) return Fail(fmt::format("the string file \"{}\" is missing", stringFile));
    BFTagByteReader stringStream(strings->Bytes(), stringFile);
    root->StringTable()->ReadBinary(stringStream);
    Root = std::move(root);
    UseStageFiles(true);
  } catch (const BFTagReadError& error) {
    Fail(error.what());
  }
}

void BFTagDataManager::LoadTagRootAsync(const std::string& /*path*/, BFLanguageType /*language*/, uint8_t /*group*/,
                                        BFSceneLoadFunctionList& functions) {
  // Needs PrepareBinaryTagRoot to have run: the path, reader and root come from the members it
  // set, and the parameters of this call are not used.
  DoneSteps = 0;
  BFTagTypeRegistry::Init();
  BFTagSetPath parts = BFTagSetPath::Split(RootPath);
  // The functions run frames later: they must not outlive a manager that was dropped meanwhile.
  std::weak_ptr<BFTagDataManager> weak = weak_from_this();
  // Tells a manager that no shared pointer owns from one whose owner goes away later. Once the
  // step runs, the weak pointer looks expired in both cases.
  const bool shared = !weak.expired();
  BFTagDataManager* self = this;
  // The pointer for an unowned manager has an empty owner: it neither counts nor deletes, yet is
  // not null, so the step's null test lets it pass. For an owned manager that is gone, lock gives
  // null.
  auto target = [weak, shared, self]() -> std::shared_ptr<BFTagDataManager> {
    // A manager not held by a shared pointer is kept alive by its caller.
    if (!shared) return std::shared_ptr<BFTagDataManager>(std::shared_ptr<void>(), self);
    return weak.lock();
  };
  // The step keeps its manager alive while it runs: a release meanwhile must not free it under it.
  auto step = [target](engine::Routine (BFTagDataManager::*run)(SceneLoadArgs)) {
    return [target, run](SceneLoadArgs args) -> engine::Routine {
      std::shared_ptr<BFTagDataManager> manager = target();
      // The manager was dropped before its turn came, so the step has nothing to do.
      if (manager == nullptr) return {};
      // This coroutine captures nothing and takes everything as parameters. Parameters are copied
      // into the coroutine frame, while captures would die with the temporary lambda at the first
      // suspension.
      return [](std::shared_ptr<BFTagDataManager> keep, engine::Routine (BFTagDataManager::*body)(SceneLoadArgs),
                SceneLoadArgs stepArgs) -> engine::Routine {
        co_await ((*keep).*body)(std::move(stepArgs));
      }(std::move(manager), run, std::move(args));
    };
  };
  // Reader and Root are copied into the arguments now, so the step keeps them alive and works on
  // this load's set even if the members change before it runs.
  functions.Add(SceneLoadHandler("LoadCategoriesStep", step(&BFTagDataManager::LoadCategoriesStep)),
                SceneLoadArgs{Reader, Root, parts.Folder, parts.Name, parts.Extension});
  functions.Add(SceneLoadHandler("PublishStep", step(&BFTagDataManager::PublishStep)));
}

engine::Routine BFTagDataManager::LoadCategoriesStep(SceneLoadArgs args) {
  std::shared_ptr<BFTagBinaryReader> reader;
  std::shared_ptr<BFTagRoot> root;
  std::string directory, name, extension;
  // The arguments are untyped, and any_cast on a pointer gives null for a wrong type instead of
  // throwing. Unless all five match exactly, reader and root stay null and the step ends without
  // reading.
  if (args.size() == 5) {
    const auto* r = std::any_cast<std::shared_ptr<BFTagBinaryReader>>(&args[0]);
    const auto* t = std::any_cast<std::shared_ptr<BFTagRoot>>(&args[1]);
    const auto* d = std::any_cast<std::string>(&args[2]);
    const auto* n = std::any_cast<std::string>(&args[3]);
    const auto* e = std::any_cast<std::string>(&args[4]);
    if (r && t && d && n && e) {
      reader = *r;
      root = *t;
      directory = *d;
      name = *n;
      extension = *e;
    }
  }
  // The root or string file failed already; that error stands.
  if (!reader || !root) co_return;
  for (size_t i = 0; i < root->CategoryNames().size(); ++i) {
    // Copied, and the list is walked by index, so no reference or iterator into it is held across
    // AddCategory and the frame wait below.
    const std::string category = root->CategoryNames()[i];
    // Names come from the file: one naming another folder must not reach outside the set.
    if (!BFTagIsSafeFileName(category)) {
      Fail(fmt::format("category name \"{}\" in \"{}\" cannot name a file", category, RootPath));
      co_return;
    }
    const std::string file = CategoryFilePath(directory, name, category, extension);
    std::shared_ptr<BFTextAsset> asset = LoadAsset(file);
    if (!asset) {
      Fail(fmt::format("the category file \"{}\" is missing", file));
      co_return;
    }
    try {
      BFTagByteReader stream(asset->Bytes(), file);
      // None for a class the game does not load (logged by the reader): nothing is added.
      std::shared_ptr<BFTagCategory> read = reader->ReadCategory(stream, category);
      if (read && stream.Remaining() != 0) stream.Fail("bytes left after the category");
      if (read) root->AddCategory(std::move(read), false);
    } catch (const BFTagReadError& error) {
      Fail(error.what());
      co_return;
    }
    asset.reset();
    // Counts files, not categories added: a file whose class is not loaded moves the progress as
    // well. A failed file leaves before this line.
    ++DoneSteps;
    co_await engine::EndOfFrame{};
  }
  // One more wait after the last file, so three category files take four frames and an empty list
  // still takes one.
  co_await engine::EndOfFrame{};
}

engine::Routine BFTagDataManager::PublishStep(SceneLoadArgs /*args*/) {
  // Runs after a failed load too and publishes whatever the root holds by then. The stored error
  // keeps IsLoaded false, so callers must check that and not just the holders.
  PublishCategories();
  BuildDerivedIds();
  // Dropped only from the member; the error test must follow BuildDerivedIds, which can itself
  // report a failure.
  Reader = nullptr;
  // A failed load does not claim to be complete.
  if (!HasLoadError()) {
    DoneSteps = TotalSteps;
    engine::LogInfo("table set \"{}\" loaded: {} categories", RootPath, Root ? Root->CategoryCount() : 0);
  }
  co_await engine::EndOfFrame{};
}

// ---------------------------------------------------------------------------------------------
// Synchronous loads

BFTagRoot* BFTagDataManager::LoadBinaryTagRoot(BFLanguageType language) {
  BFTagTypeRegistry::Init();
  return LoadBinaryTagRootFromPath(BinaryRootPath, language);
}

namespace {

// The set's files as the game has them: resources, named with the set's own separator.
struct ResourceSetFiles {
  std::string RootFile(const std::string& path) const { return BFAssetPath::ToResourcePath(path); }
  std::string StringFile(const std::string& path) const { return BFTagDataManager::StringFilePath(path); }
  std::string CategoryFile(const std::string& path, const std::string& name) const {
    BFTagSetPath parts = BFTagSetPath::Split(path);
    return BFTagDataManager::CategoryFilePath(parts.Folder, parts.Name, name, parts.Extension);
  }
  std::shared_ptr<BFTextAsset> Read(const std::string& file) const { return LoadAsset(file); }
};

}  // namespace

template <class Form>
BFTagRoot* BFTagDataManager::LoadTagRootWith(Form& form, const std::string& path, BFLanguageType language,
                                             bool editorMode, uint8_t group) {
  DoneSteps = TotalSteps;
  BFTagTypeRegistry::Init();
  m_LoadError.clear();
  std::shared_ptr<BFTagRoot> root;
  try {
    ResourceSetFiles files;
    // Read into a local root, so an exception on the way leaves Root, RootPath and the published
    // holders of the earlier set as they were.
    root = BFTagLoadSet(form, files, path, language, editorMode, group);
  } catch (const BFTagReadError& error) {
    Fail(error.what());
    return nullptr;
  }
  RootPath = path;
  Root = std::move(root);
  // The copy is compiled only for a form whose reader has counters. It is made in editor mode
  // alone, where NextTextId has to go on from the ids already used in the files.
  if constexpr (requires { form.Reader.GroupCounters; }) {
    if (editorMode) GroupCounters = form.Reader.GroupCounters;
  }
  // Follows the assignment of Root, whose string table the stage source refers to, and precedes
  // publishing, so stages reached through the holders already have their file source.
  UseStageFiles(Form::ReadsStageFiles);
  PublishCategories();
  BuildDerivedIds();
  // A table that reads but cannot be used (an empty level list) fails the load too.
  if (HasLoadError()) return nullptr;
  engine::LogInfo("table set \"{}\" loaded: {} categories", RootPath, Root->CategoryCount());
  return Root.get();
}

BFTagRoot* BFTagDataManager::LoadBinaryTagRootFromPath(const std::string& path, BFLanguageType language) {
  BFTagBinaryReader reader;
  BFTagBinaryForm form{reader};
  return LoadTagRootWith(form, path, language, false, 0);
}

BFTagRoot* BFTagDataManager::LoadTextTagRoot(BFLanguageType language, bool editorMode, uint8_t group, bool /*unused1*/,
                                             bool /*unused2*/) {
  DoneSteps = TotalSteps;
  BFTagTypeRegistry::Init();
  return LoadTextTagRootFromPath(TextRootPath, language, editorMode, group);
}

BFTagRoot* BFTagDataManager::LoadTextTagRootFromPath(const std::string& path, BFLanguageType language, bool editorMode,
                                                     uint8_t group) {
  BFTagTextReader reader;
  BFTagTextForm form{reader};
  return LoadTagRootWith(form, path, language, editorMode, group);
}

// ---------------------------------------------------------------------------------------------
// Language switch

BFTagRoot* BFTagDataManager::ReloadStrings(BFLanguageType language, bool editorMode, uint8_t group) {
  return ReloadStringsOf(false, language, editorMode, group);
}

BFTagRoot* BFTagDataManager::ReloadBinaryStrings(BFLanguageType language, bool editorMode, uint8_t group) {
  DoneSteps = TotalSteps;
  return ReloadStringsOf(true, language, editorMode, group);
}

BFTagRoot* BFTagDataManager::ReloadStringsOf(bool binary, BFLanguageType language, bool editorMode, uint8_t group) {
  BFTagTypeRegistry::Init();
  m_LoadError.clear();
  if (!Root) {
    Fail("a language switch needs a loaded table set");
    return nullptr;
  }
  // The path comes from the loaded set, so the texts are read from the same set as the records
  // they belong to.
  const std::string stringFile = StringFilePath(RootPath);
  std::shared_ptr<BFTextAsset> asset = LoadAsset(stringFile);
  if (!asset) {
    Fail(fmt::format("the string file \"{}\" is missing", stringFile));
    return nullptr;
  }
  // Read once aside first: a broken file must not leave the set without texts.
  auto read = [&](BFTagStringTable& table) {
    table.Init(language, editorMode, group);
    if (binary) {
      BFTagByteReader stream(asset->Bytes(), stringFile);
      table.ReadBinary(stream);
    } else if (!BFTagTextReader().LoadStringText(table, asset->Text())) {
      throw BFTagReadError(stringFile, 0, "the string file cannot be read");
    }
  };
  // The same bytes are read twice: into a trial table that is thrown away, then into the live one.
  // An unreadable file throws during the trial, before Clear has touched the live texts.
  try {
    BFTagStringTable trial;
    read(trial);
    // The live table is refilled in place rather than replaced, so the stage file source, which
    // holds a weak pointer to it, keeps working after the switch.
    BFTagStringTable& table = *Root->StringTable();
    table.Clear();
    read(table);
  } catch (const BFTagReadError& error) {
    Fail(error.what());
    return nullptr;
  }
  BFTagBinaryReader walker;
  // The records hold texts of the old language until this walk. It also serves the text form,
  // since it goes over records in memory and reads no file.
  walker.RefreshTexts(*Root, language, editorMode, group);
  return Root.get();
}

// ---------------------------------------------------------------------------------------------
// Publishing and derived ids

void BFTagDataManager::ClearCategoryHolders() {
  ForEachHolder([]<class C>(const char* /*name*/) { BFSingleton<C>::SetInstance(nullptr); });
}

void BFTagDataManager::PublishCategories() {
  // Every holder is emptied before the first one is filled, so categories of two sets are never
  // published side by side.
  ClearCategoryHolders();
  const BFTagRoot* root = Root.get();
  ForEachHolder([root]<class C>(const char* name) { PublishOne<C>(root, name); });
  m_Published = true;
}

void BFTagDataManager::BuildDerivedIds() {
  // Parts whose table is missing keep their earlier values; the load error says why.
  if (BFFieldCategory* fields = BFSingleton<BFFieldCategory>::Instance()) {
    if (std::string error = BuildFieldIds(*fields); !error.empty()) Fail(std::move(error));
  }
  if (const BFItemCategory* items = BFSingleton<BFItemCategory>::Instance()) {
    BuildItemIds(*items, BFSingleton<BFContentsCommonCategory>::Instance());
  }
  if (const BFQuestCategory* quests = BFSingleton<BFQuestCategory>::Instance()) BuildQuestIds(*quests);
  if (const BFKitchenDecoDataCategory* kitchen = BFSingleton<BFKitchenDecoDataCategory>::Instance()) {
    BuildKitchenIds(*kitchen);
  }
  // Shops read two other tables through their holders, items and reward drops; without the item
  // table the weapon and boost shops are passed over.
  if (const BFShopCategory* shops = BFSingleton<BFShopCategory>::Instance()) BuildShopIds(*shops);
}

// ---------------------------------------------------------------------------------------------
// Accessors and the editor's operations

std::shared_ptr<BFTagStringTable> BFTagDataManager::StringTable() const { return Root ? Root->StringTable() : nullptr; }

BFLanguageType BFTagDataManager::CurrentLanguage() const {
  auto table = StringTable();
  // KOR stands in while no set is loaded, so it does not prove that Korean texts are present.
  return table ? table->Language() : BFLanguageType::KOR;
}

std::shared_ptr<BFTagCategory> BFTagDataManager::GetCategory(const std::string& name) const {
  return Root ? Root->GetCategory(name) : nullptr;
}

bool BFTagDataManager::AddCategory(std::shared_ptr<BFTagCategory> category) {
  if (!Root) return false;
  return Root->AddCategory(std::move(category), true);
}

void BFTagDataManager::SetText(BFLanguageType language, uint32_t id, std::string text) {
  if (auto table = StringTable()) table->SetText(language, id, std::move(text));
}

uint32_t BFTagDataManager::NextTextId(uint8_t group) {
  auto found = GroupCounters.find(group);
  // The stored value is the last counter used, so 7 gives 8, and an unknown group counts as 1 and
  // gives 2.
  uint32_t counter = (found == GroupCounters.end() ? 1u : found->second) + 1u;
  uint32_t id = TagStringId::Make(group, counter);  // throws before the counter moves
  GroupCounters[group] = counter;
  return id;
}

void BFTagDataManager::RaiseGroupCounter(uint8_t group, uint32_t counter) {
  auto found = GroupCounters.find(group);
  // Moves only upwards: with 5 stored, 3 changes nothing and 9 is taken. Lowering it would let
  // NextTextId hand out an id that is already in use.
  if (found == GroupCounters.end() || counter > found->second) GroupCounters[group] = counter;
}

void BFTagDataManager::Release() {
  // The holders go first, so no category can be reached through them while the root is being
  // released.
  ClearCategoryHolders();
  RootPath.clear();
  if (Root) Root->Release();
  Root = nullptr;
  Reader = nullptr;
  GroupCounters.clear();
  m_Published = false;
  BFStageCategory::ResetFileSource();
}

void BFTagDataManager::PruneStageData() {
  auto stages = std::dynamic_pointer_cast<BFStageCategory>(GetCategory("StageCategory"));
  if (!stages) return;
  BFTagMap<uint32_t, std::shared_ptr<BFStageData>> kept;
  auto keep = [&](uint32_t uid) {
    // Uid 0 means no stage, and a stage used by several fields or skills is added once, at its
    // first use.
    if (uid == 0 || kept.Contains(uid)) return;
    if (auto stage = stages->GetStageByUID(uid)) kept.Add(uid, stage);
  };
  // Level fields of both map types come first, then daily fields, then skill explanations; this is
  // also the order in which stages enter the new table.
  if (auto fields = std::dynamic_pointer_cast<BFFieldCategory>(GetCategory("FieldCategory"))) {
    for (int32_t type = 0; type < 2; ++type) {
      if (const auto* rows = fields->GetLevelFieldList(type)) {
        for (const auto& row : *rows) {
          if (row) keep(row->StageMapUID);
        }
      }
    }
    for (int32_t type = 0; type < 2; ++type) {
      if (const auto* rows = fields->GetDailyFieldList(type)) {
        for (const auto& row : *rows) {
          if (row) keep(row->StageMapUID);
        }
      }
    }
  }
  if (auto skills = std::dynamic_pointer_cast<BFSkillCategory>(GetCategory("SkillCategory"))) {
    for (const auto& [uid, skill] : skills->Datas) {
      if (skill) keep(skill->ExplainStageMapUID);
    }
  }
  for (const auto& [uid, stage] : stages->Datas) {
    // Done for all stages of the old table, including those about to be dropped, and before the
    // table is replaced below.
    if (stage && stage->LayerData) stage->LayerData->BlockList = stage->LayerData->GetPlacedBlocks();
  }
  stages->Datas = std::move(kept);
}

void BFTagDataManager::ExportBinary(const std::string& path) {
  if (!Root) return;
  // Works on the loaded set itself, not on a copy: afterwards stages that nothing plays are gone
  // from memory as well. It must precede the saving, so that only the kept stages get files.
  PruneStageData();
  if (auto stages = std::dynamic_pointer_cast<BFStageCategory>(GetCategory("StageCategory"))) {
    stages->SaveBinaryStageDataAll();
  }
  if (auto tutorials = std::dynamic_pointer_cast<BFTutorialCategory>(GetCategory("TutorialCategory"))) {
    tutorials->SaveBinaryDataAll();
  }
  BFTagBinaryWriter writer;
  // A refusal by the writer is only logged, and the stage and tutorial files saved above remain on
  // disk.
  if (!writer.WriteSet(Root.get(), path, 1)) {
    engine::LogError("table export: \"{}\" was not written (the set must be loaded in editor mode)", path);
  }
}

bool BFTagDataManager::SaveText(const BFTagRoot* root, const std::string& path) {
  if (root == nullptr) return false;
  BFTagTextWriter writer;
  return writer.WriteSet(root, path, 0);
}

bool BFTagDataManager::SaveStringsText(const std::string& path) {
  if (!Root) return false;
  WriteTextFile(path, Root->StringTable()->BuildText());
  return true;
}

bool BFTagDataManager::SaveCategoryText(const std::string& categoryName, const std::string& filePath) {
  std::shared_ptr<BFTagCategory> category = GetCategory(categoryName);
  if (!category) return false;
  return SaveCategoryText(*category, filePath);
}

bool BFTagDataManager::SaveCategoryText(BFTagCategory& category, const std::string& filePath) {
  BFTagTextWriter writer;
  std::string text;
  // The text is built in full before the file is opened, so a refusal by the writer leaves an
  // existing file untouched.
  if (!writer.WriteCategory(Root.get(), category, text, 0)) return false;
  WriteTextFile(filePath, text);
  return true;
}
