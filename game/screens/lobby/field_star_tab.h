#pragma once
// The Star tab: the season's road of star chests, one row per chest from the bottom up, each with
// the stars it needs, how far the road has filled up to it, and its normal and ticket rewards.
// A reward that can be collected has a get button that sends the chest request; the reward popup
// follows, then the rows refresh (after the season-complete popup when the season ended).
#include <cstdint>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/scene_load_function.h"
#include "game/screens/lobby/field_contents_switcher.h"
#include "game/screens/lobby/star_chest_info.h"
#include "game/screens/lobby/ui_field_contents_home.h"

namespace engine {
class Label;
class ScrollView;
class Sprite;
}  // namespace engine
class BFChestCategory;
class BFPacket;

enum class StarRoadKind : int32_t { Road = 0, Start = 1, End = 2 };

// What one chest's row shows.
struct BFStarRowState {
  int32_t Index = 0;
  int32_t NeededStars = 0;
  StarRoadKind Road = StarRoadKind::Road;
  float Fill = 0.0f;
  bool NormalCollected = false;
  bool NormalGet = false;
  bool TicketLocked = true;
  bool TicketCollected = false;
  bool TicketGet = false;
  uint32_t NormalRewardID = 0;
  uint32_t TicketRewardID = 0;
};

class BFUIFieldContents_StarItemReward : public engine::Cloneable<BFUIFieldContents_StarItemReward> {
 public:
  static constexpr uint32_t CollectedTextId = 649986;
  static constexpr uint32_t NeedStarsTextId = 650242;

  void Set(int32_t index, int32_t neededStars, bool normal, bool get, bool collected, bool locked);
  void OnClickReward();
  void OnClickInfo();

  engine::Ref<engine::GameObject> m_AlreadyGetGroup;
  engine::Ref<engine::GameObject> m_LockGroup;
  engine::Ref<engine::GameObject> m_GetButtonGroup;
  engine::Ref<engine::GameObject> m_InfoButtonGroup;
  // The tab's collect call (row, normal or ticket).
  std::function<void(int32_t index, bool normal)> m_OnGet;

 protected:
  void Awake() override;
  VELMIRA_REFS(m_AlreadyGetGroup, m_LockGroup, m_GetButtonGroup, m_InfoButtonGroup);

 private:
  int32_t m_Index = 0;
  int32_t m_NeededStars = 0;
  bool m_Normal = true;
  bool m_Locked = false;
  bool m_Collected = false;
  bool m_Bound = false;
};

class BFUIFieldContents_StarItem : public engine::Cloneable<BFUIFieldContents_StarItem> {
 public:
  void Set(const BFStarRowState& row, const std::function<void(int32_t, bool)>& onGet);

  engine::Ref<engine::Sprite> m_RoadOnSPrite;
  engine::Ref<engine::GameObject> m_RoadStartSprite;
  engine::Ref<engine::GameObject> m_RoadEndSprite;
  engine::Ref<engine::Label> m_NeedStarCountLabel;
  engine::Ref<BFUIFieldContents_StarItemReward> m_NormalItemUI;
  engine::Ref<BFUIFieldContents_StarItemReward> m_TicketItemUI;

 protected:
  VELMIRA_REFS(m_RoadOnSPrite, m_RoadStartSprite, m_RoadEndSprite, m_NeedStarCountLabel, m_NormalItemUI,
               m_TicketItemUI);
};

class BFUIFieldContents_Star : public engine::Cloneable<BFUIFieldContents_Star, BFUIFieldContents> {
 public:
  static constexpr const char* TemplatePath = "Prefab/UI/Field/New/UIFieldContents_Star";
  static constexpr const char* ItemTemplatePath = "Prefab/UI/Field/New/UIFieldContents_StarItem";

  // Every chest's row for the account's stars. Normal: only the current chest's, once the season
  // stars reach it, and while a ticket is held only when the ticket road is not behind. Ticket:
  // only while a ticket is held, for the ticket road's chest, once the normal road reached it.
  static std::vector<BFStarRowState> ComputeRows(const BFChestCategory& chests, const BFStarChestInput& in);
  // The row the current-position marker stands at; -1 (hidden) once the normal road is at the
  // last chest.
  static int32_t MarkerRow(int32_t lastIndex, int32_t normalIndex);

  static BFUIFieldContents_Star* Create();
  static BFUIFieldContents_Star* Get();
  static void FreeInstance();
  static void RegisterTemplates();

  bool Initialize();
  void Show() override;
  void Hide() override;
  void Release() {}
  void UpdateUIState();
  void UpdateStarChestRewardInfo();
  void DeactiveEffectAll() {}

  const std::vector<engine::Ref<BFUIFieldContents_StarItem>>& Rows() const { return m_Rows; }

  // From the file's "LobbyStarTab" component.
  float m_HeightPerChestReward = 0.0f;
  float m_ScrollViewPositionAdjustPos = 0.0f;
  engine::Ref<engine::ScrollView> m_ScrollView;
  engine::Ref<engine::GameObject> m_StarChestInfoItemParent;
  engine::Ref<engine::GameObject> m_CurrStarCountTransform;

 protected:
  void Awake() override;
  void OnDestroy() override;
  VELMIRA_REFS(m_ScrollView, m_StarChestInfoItemParent, m_CurrStarCountTransform, m_Rows);

 private:
  void CreateItems();
  void RequestChestReward(int32_t index, bool normal);
  void OnChestRewardResponse(BFPacket& response);
  void AfterRewardPopup(bool seasonEnded);

  std::vector<engine::Ref<BFUIFieldContents_StarItem>> m_Rows;
};

class BFFieldStarController : public BFFieldContentsController {
 public:
  BFFieldStarController() : BFFieldContentsController(FieldContentsType::Star) {}

  bool OnInit() override;
  void OnRelease() override;
  void OnEnter(FieldContentsType previous) override;
  void OnLeave(FieldContentsType next) override;
  void AddLoadFunctions(BFSceneLoadFunctionList& functions) override;
  void OnMessageProc(const BFUIMessagePtr& message) override;
  BFUIFieldContents_Star* View() const { return m_View.Get(); }

 private:
  engine::Routine LoadView(SceneLoadArgs args);
  engine::Ref<BFUIFieldContents_Star> m_View;
};
