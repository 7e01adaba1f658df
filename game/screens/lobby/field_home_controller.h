#pragma once
// The Home tab's controller. While Home is shown it plays, one at a time, what waits for the
// player on entering the lobby: the stage-clear reward flight, the lobby-entry tutorial triggers,
// the daily reward, the new-quest reward and the one-time offer, then after a stage clear the
// store-review request; each waits until the player has closed what the previous one showed. Its Play button enters the
// next stage through the stage entry. Every lobby visit makes a new controller, so each of these runs once per visit.
#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/scene_load_function.h"
#include "game/screens/lobby/field_contents_switcher.h"

class BFUIFieldContents_Home;

class BFFieldHomeController : public BFFieldContentsController {
 public:
  enum class EntryStep : int32_t {
    None = 0,
    RewardFlight = 1,
    TutorialTriggers = 2,
    DailyReward = 3,
    QuestReward = 4,
    Offer = 5,
    // The store-review request, after a visit's sequence that began with a stage clear.
    Review = 6,
  };
  static constexpr const char* AppEvaluateLockKey = "ShowAppEvaluateUI";
  static constexpr float AppEvaluateDelaySec = 0.2f;
  static constexpr float QuestCheckDelaySec = 1.0f;

  BFFieldHomeController() : BFFieldContentsController(FieldContentsType::Home) {}

  bool OnInit() override;
  void OnRelease() override;
  void OnUpdate() override;
  void OnEnter(FieldContentsType previous) override;
  void OnLeave(FieldContentsType next) override;
  void AddLoadFunctions(BFSceneLoadFunctionList& functions) override;
  void OnMessageProc(const BFUIMessagePtr& message) override;

  // The Play button: the next general stage's enter popup; once every general stage is
  // cleared the infinite stage, which has no way in yet.
  void StartStage(uint32_t weaponUid);
  // One frame of the entry sequence, `seconds` after the last.
  void UpdateEntry(float seconds);
  bool CanRunEntry() const;
  // The step that acted this frame (None when nothing was pending).
  EntryStep RunEntryStep(float seconds);

  // Whether the one-time offer shows at best cleared level `best`: the list needs three levels
  // or more; up to its last level only listed levels; past it every level (-1), never (0) or
  // every n levels after the last.
  static bool IsOfferLevel(int32_t best, const std::vector<int32_t>& levels, int32_t interval);

  BFUIFieldContents_Home* View() const { return m_View.Get(); }
  // Every step that acted, in order.
  const std::vector<EntryStep>& StepsShown() const { return m_StepsShown; }
  bool IsRewardPlaying() const { return m_RewardPlaying; }

 private:
  engine::Routine LoadView(SceneLoadArgs args);
  bool TryRewardFlight();
  bool TryShowNewQuestReward(float seconds);
  bool TryShowOffer();
  static bool ShouldShowOffer();
  void TryShowAppEvaluate();
  void UpdateAppEvaluate(float seconds);

  engine::Ref<BFUIFieldContents_Home> m_View;
  bool m_RewardPlaying = false;
  bool m_EnterTriggersPending = true;
  bool m_OfferPending = true;
  bool m_QuestCheckArmed = true;
  float m_QuestCheckDelay = 0.0f;
  enum class ReviewState { Idle, Waiting, LastFrame, Shown };
  bool m_AppEvaluatePending = true;
  bool m_ClearReturned = false;
  ReviewState m_ReviewState = ReviewState::Idle;
  float m_ReviewWait = 0.0f;
  std::vector<EntryStep> m_StepsShown;
  // Answers and routines that outlive the controller reach nothing.
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};
