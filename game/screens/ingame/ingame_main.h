#pragma once
// The one screen of a running stage. It frames the board with the head-up display (top bar,
// reward gold, pause button, finish-time group and skip button) and the background layers; it
// decides nothing: the scene controller creates it, the logic manager sets it up per stage and
// the phases call it to show, count and animate. While the logic replays a stage without
// presentation (IgnoreDirect) it changes nothing on screen but the mission counts.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/presentation/handlers/ingame_hud.h"

namespace engine {
class Button;
class Sprite;
class TweenColor;
class TweenAlpha;
}  // namespace engine
class BFBoardLayout;
class BFBoardModel;
class BFStagePlayState;
class BFUIActorObject;
class BFUIActorObjectManager;
class BFUIBlockSelectInfo;
class BFUIBoard;
class BFUIIngameMultiBGPosAdjust;
class BFUIIngameFocusBlock;
class IngameInputState;
class IngameActor;
class BFUIIngameGoldInfo;
class BFUIIngameSkipBtn;
class BFUIIngameTopInfo;
class IngamePlayerList;

class BFUIIngameMain : public engine::Cloneable<BFUIIngameMain>, public IBFIngameHud {
 public:
  static constexpr const char* TemplatePath = "Prefab/UI/Ingame/UIIngameMain";

  static BFUIIngameMain* Create();
  static BFUIIngameMain* Get();
  // The screen's template, its top bar's and its mission icons'.
  static void RegisterTemplates();

  void SetParent(engine::Transform* parent);
  void SetActive(bool active);
  bool Initialize(std::function<void()> onChangeSetting, std::function<void()> onPause);
  void Clear();
  void Release();

  // The stage set-up in one step: panels and top bar for the stage, then the stage reset.
  void Settings(const IngamePlayerList* players, BFStagePlayState* playState);
  void ResetForStage(BFStagePlayState* playState);
  // The stage's input state (the select mode's cancel buttons queue their command there) and the
  // board's layout (the tap mark goes on its cells); either may be null, neither is owned.
  void SetStageInput(IngameInputState* input, const BFBoardLayout* layout);
  // Once a frame: the time label.
  void UpdateUI();

  // Moves and missions.
  void UpdateRemainMoveTurnLabel();
  void DecMoveTurnCount() override;
  void IncMoveTurnCount(int32_t n) override;
  void RemoveMoveTurnCount(int32_t n);
  void PlayDecMoveTurnAlarm();
  void PlayIncMoveTurnAnim() override;
  void IncMissionIconObjectCount(int32_t index) override;
  void IncMissionIconObjectMaxCount(int32_t index) override;
  // The mission icons take the play state's counts (at a settle, when no flight is on its way).
  void SyncMissionIconCounts();
  void SetActiveMissionIconAll(bool active) override;
  engine::Vector3 GetMissionIconObjectWorldPos(int32_t index) const override;
  engine::Vector3 GetMissionIconSize(int32_t index) const override;
  engine::Vector3 GetMoveTurnIconWorldPos() const override;
  engine::Vector3 GetMoveTurnLabelWorldPos() const override;

  // Gold and grade points.
  void SetRewardGold(int32_t n);
  void AddRewardGold(int32_t n) override;
  void SetGoldNoDirect(int32_t n);
  void SettingForGoldUI();
  void SetGradePoint(int32_t n);
  void AddGradePoint(int32_t n) override;
  int32_t TotalRewardGold() const { return m_TotalRewardGold; }
  int32_t TotalGradePoint() const { return m_TotalGradePoint; }
  engine::Vector3 GetRewardGoldIconWorldPos() const override;

  // Lockers, backgrounds and select mode.
  void SetActiveStartGameLocker(bool active) override;
  // The select mode the input phase enters for a skill or booster that takes a target: the
  // overlay with its label and the cancel button of the one that started it, the background
  // tinted. Cancelling fades it all back.
  void StartBlockSelectMode(bool instant) override;
  void CancelBlockSelectMode() override;
  void SetActiveItemCancelBtn(bool active) override;
  void SetActiveSkillCancelBtn(bool active) override;
  // Both cancel buttons go on the skill's icon (skillUid), else on the booster's button
  // (itemId), else to the origin.
  void SetBlockModeCancelBtnPosition(uint32_t skillUid, uint32_t itemId) override;
  bool IsBlockSelectMode() const { return m_IsBlockSelectMode; }
  // The pulsing mark on a tapped block; nothing while the presentation is ignored.
  void PlaySelectedBlockDirect(BoardCoord cell) override;
  void StopSelectedBlockDirect() override;
  BFUIIngameFocusBlock* FocusBlock() const { return m_FocusBlock.Get(); }
  void UpdateItemButtonActiveAll() override;
  void UpdateActiveSkillUI() override;
  void SetNotBGGroupHide(bool hide);
  bool IsNotBGGroupHidden() const { return m_IsNotBGGroupHidden; }
  void PlayFadeBGDirect(bool show, float duration);

  // Finish time.
  void SetActiveFinishTimeDirectGroup(bool active);
  void SetActiveFinishTimeSkipBtn(bool active);
  void PlayFinishTimeSkipButtonDirect();
  void SetFinishTimeSkipFunc(std::function<void()> action) { m_FinishTimeSkipFunc = std::move(action); }

  bool GetIgnoreDirect() const { return m_IgnoreDirect; }
  void SetIgnoreDirect(bool ignore) { m_IgnoreDirect = ignore; }

  // The pause button and the setting button.
  void OnClickPause();
  void OnClickChangeIngameSetting();

  // A character panel per player of the stage (the actor manager keeps them from stage to
  // stage), over the play state of the last `Settings` (its skill flag hides the skill gauges);
  // the local player's panel, none without players.
  BFUIActorObject* InitActorPanels(const IngamePlayerList* players, int32_t bestClearedLevel, int32_t unlockLevel,
                                   std::function<void(uint32_t itemId)> onSelectItem);
  // The same for one actor alone (a screen without a stage).
  BFUIActorObject* InitActorPanel(const IngameActor* actor, int32_t bestClearedLevel, int32_t unlockLevel,
                                  std::function<void(uint32_t itemId)> onSelectItem);
  BFUIActorObject* ActorPanel() const;
  // Every player's panel, for what the stage tells all of them (a clear, a failure, a revival).
  BFUIActorObjectManager* ActorManager() const { return m_ActorManager.Get(); }
  // False without a panel or when a state was already set this frame.
  bool SetCharacterState(int32_t state);
  bool SetCharacterUseSkill() override;
  void ShowTalkBalloon(const std::string& text) override;

  // IIngameScreen: the panel's anchors; zero without a panel.
  IIngameActorPanel* GetUIActorObject(int32_t index) const override;
  engine::Vector3 GetCenterTargetWorldPosition() const override;
  engine::Vector3 GetCenterItemIconObjectWorldPosBySKillRefUID(uint32_t skillRefUid) const override;
  engine::Vector3 GetSkillStartWorldPos() const override;
  // On the character panel; nothing while the presentation is ignored or without a panel.
  void ShowRemainTurnBalloon(int32_t remaining) override;

  BFUIIngameTopInfo* TopInfo() const { return m_TopInfo.Get(); }
  // The frame round the board holds the cells the board's window shows (a grid's ring of unusable
  // cells is not drawn, so it is left out), drawn `cellSize` apart, with its rim. A multi-round
  // board keeps its window's height, as its rounds show other rows.
  static constexpr int BoardFrameRim = 20;
  void FitBoardFrame(const BFBoardModel& model, float cellSize);
  engine::Sprite* BoardFrame() const { return m_BoardFrame.Get(); }
  // The multi-round backgrounds, bands over the rows beyond the board's window at its top and
  // bottom edges, held there while the board scrolls under them: each a clipping panel whose
  // adjuster keeps its clip level with the board. Set up once the board and its frame are built:
  // both hidden on a one-round board; the top one while rows lie above the window, the bottom
  // one below it. The board is handed them, as the round changes show and hide them through it.
  void InitMultiLineBGActive(BFUIBoard& board, const BFBoardModel& model);
  BFUIIngameMultiBGPosAdjust* MultiLineBGTopAdjust() const { return m_MultiLineBGTop.Get(); }
  BFUIIngameMultiBGPosAdjust* MultiLineBGBottomAdjust() const { return m_MultiLineBGBottom.Get(); }
  BFUIBlockSelectInfo* BlockSelectInfo() const { return m_BlockSelectInfo.Get(); }

  float m_BlockSelectModeAlphaTweenDuration = 0.12f;
  float m_IngameBGFadeTime = 1.0f;
  float m_FinishTimeAlphaValue = 0.70588f;
  engine::Color m_NormalBGColor = engine::Color::White();
  engine::Color m_DeactiveBGColor = engine::Color(0.55f, 0.55f, 0.6f, 1);

  engine::Ref<engine::GameObject> m_TopInfoUIParent;
  engine::Ref<BFUIIngameGoldInfo> m_GoldRewardInfo;
  engine::Ref<engine::Button> m_PauseBtn;
  engine::Ref<BFUIIngameSkipBtn> m_FinishTimeSkipBtn;
  engine::Ref<engine::GameObject> m_StartGameLockerGroup;
  engine::Ref<engine::GameObject> m_FadeBGGroup;
  engine::Ref<engine::TweenAlpha> m_FadeBGTween;
  engine::Ref<engine::GameObject> m_FinishTimePanel;
  engine::Ref<engine::GameObject> m_NotBGGroup;
  engine::Ref<engine::TweenColor> m_BGColorTween;
  engine::Ref<engine::GameObject> m_BoardParent;
  engine::Ref<engine::GameObject> m_ActorParent;
  engine::Ref<engine::Sprite> m_BoardFrame;

 protected:
  void Awake() override;
  void OnDestroy() override;
  VELMIRA_REFS(m_TopInfoUIParent, m_GoldRewardInfo, m_PauseBtn, m_FinishTimeSkipBtn, m_StartGameLockerGroup,
               m_FadeBGGroup, m_FadeBGTween, m_FinishTimePanel, m_NotBGGroup, m_BGColorTween, m_BoardParent,
               m_ActorParent, m_BoardFrame, m_ActorManager, m_BlockSelectInfo, m_MultiLineBGTop, m_MultiLineBGBottom);

 private:
  // Binds what the code drives in the template's tree.
  static void BindTemplate(engine::GameObject& root);
  void CreateTopInfo();
  void TweenBGColor(bool deactive, float duration);
  void SetBGColorImmediate(engine::Color colour);
  void ResetGoldInfo();
  void OnFinishTimeSkip();
  engine::Routine HideFadeBGAfter(float seconds);

  engine::Ref<BFUIIngameTopInfo> m_TopInfo;
  engine::Ref<BFUIActorObjectManager> m_ActorManager;
  engine::Ref<BFUIBlockSelectInfo> m_BlockSelectInfo;
  engine::Ref<BFUIIngameMultiBGPosAdjust> m_MultiLineBGTop, m_MultiLineBGBottom;
  engine::Ref<BFUIIngameFocusBlock> m_FocusBlock;
  BFStagePlayState* m_PlayState = nullptr;
  IngameInputState* m_InputState = nullptr;
  const BFBoardLayout* m_Layout = nullptr;
  std::function<void()> m_OnChangeSetting;
  std::function<void()> m_OnPause;
  std::function<void()> m_FinishTimeSkipFunc;
  bool m_IgnoreDirect = false;
  bool m_IsBlockSelectMode = false;
  bool m_IsNotBGGroupHidden = false;
  int32_t m_TotalRewardGold = 0;
  int32_t m_TotalGradePoint = 0;
  bool m_Bound = false;
};
