/*
 * Plays a skill's demonstration board inside an item popup. Enabling the component only raises a
 * flag; the next Update reads the popup's request, picks the item's skill and starts the
 * demonstration through Setup. Runtime holds the demonstration's logic, board, views, effects and
 * sounds, and hands itself to the logic as the view whose ShowBoard lays out the stage. Later
 * Updates tick the logic and then the views while the explanation is the top popup. Disabling
 * returns views and effects but keeps Runtime for the next show; Release tears it down.
 */
#include "game/screens/popups/skill_explain_widget.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/ui/panel.h"
#include "engine/ui/ui_setup.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/core/ui_root.h"
#include "game/data/item_records.h"
#include "game/data/property/block_property_data.h"
#include "game/data/tag_categories.h"
#include "game/pipeline/block_view_registry.h"
#include "game/pipeline/board_layout.h"
#include "game/pipeline/render_manager.h"
#include "game/presentation/effects/effect_sound.h"
#include "game/presentation/effects/effect_system.h"
#include "game/presentation/effects/ui_effect.h"
#include "game/presentation/handlers/board_effects.h"
#include "game/presentation/handlers/board_handler.h"
#include "game/presentation/handlers/board_handler_factory.h"
#include "game/presentation/handlers/ui_block_widget.h"
#include "game/presentation/sound/ingame_sound_system.h"
#include "game/presentation/view/ui_board.h"
#include "game/presentation/view/ui_cell_object.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/popup_object.h"
#include "game/screens/popups/weapon_info_popup.h"
#include "game/stage/skill_explain_logic.h"

namespace {
// The demonstration's sounds play from an object of their own that outlives scene loads.
constexpr const char* kSoundObjectName = "SkillExplainSoundSYstem";
// The order is shared with EffectParents: name i becomes parent i, and the four go to
// SetupEffectSystem in this same order, so reordering the names alone would mislabel the parents.
constexpr const char* kEffectParentNames[4] = {"EffectLow", "EffectMedium", "EffectHigh", "EffectFloor"};
// The board's lowest panel sits one above its popup's, its highest about twenty above.
constexpr int32_t kBlockDepthOverPopup = 9;

std::shared_ptr<const BFSkillData> SkillRow(uint32_t uid) {
  const BFSkillCategory* skills = BFSingleton<BFSkillCategory>::Instance();
  const std::shared_ptr<BFSkillData>* row = skills != nullptr ? skills->Datas.Find(uid) : nullptr;
  return row != nullptr ? *row : nullptr;
}
}  // namespace

// Everything one shown demonstration owns. Made on the first show, so template copies stay
// empty.
struct BFIngameSkillExplain::Runtime final : IBFSkillExplainView {
  explicit Runtime(BFIngameSkillExplain& owner) : Owner(owner) {}

  void ShowBoard(BFSkillExplainLogicManager& demo) override {
    if (!Board) {
      Board = BFUIBoard::Create(Owner.GetTransform());
      if (!Board) return;
    }
    BFUIBoard* board = Board.Get();
    const BFBoardModel& model = demo.Stage.Board;
    // The director stops before the views go back, so no running step is left working on a
    // released view; Clear keeps the same order.
    demo.Director.StopAll();
    Views.ReleaseAllViews();
    board->Clear();
    Layout.Initialize(board->BoardNode());
    Layout.SetGrid(model.Width(), model.Height(), kBoardCellSize, kBoardCellSize);
    board->Initialize(&Layout, &model);
    const auto* popupPanel = Owner.GetComponentInParent<engine::Panel>(true);
    // A popup panel at depth 20 puts the blocks at 29; with no panel above, the base is 0 and they
    // sit at 9.
    board->SetBlockPenelDepth((popupPanel != nullptr ? popupPanel->Depth() : 0) + kBlockDepthOverPopup);
    board->SetBoardInfo(&demo.Stage.PlayState, model);
    // The board is drawn at the stage's cell size and scaled into the area.
    const int32_t side = std::max(1, std::max(model.Width(), model.Height()));
    // The longer side decides, so the board fits whole: with cells of 80, a 9 by 7 board is 720
    // wide and an area of 360 gives a scale of 0.5. The lower bound of 1 on side keeps an empty
    // board from dividing by zero.
    const float scale = Owner.m_AreaSize / static_cast<float>(side * kBoardCellSize);
    board->GetTransform()->SetLocalScale({scale, scale, 1});
    // Has to come before CreateViewsForBoard, since it hands the director its renderer and view
    // registry.
    SetupPresentation(demo);
    engine::SetLayerRecursive(board->GetGameObject(), engine::kUiLayer);
    demo.Director.CreateViewsForBoard();
  }

  void SetupPresentation(BFSkillExplainLogicManager& demo) {
    BFUIBoard* board = Board.Get();
    // Render doubles as the mark that the parts below exist: they are built once and reused by
    // later shows, until Release resets it. They are given pointers into this Runtime and its
    // logic, which therefore must not move.
    if (!Render) {
      Widgets.Setup(board, nullptr);
      Views.Setup(&Layout, 0.0f);
      Views.SetWidgetSource(&Widgets);
      for (int32_t i = 0; i < 4; ++i) {
        engine::GameObject* parent = engine::GameObject::Create(kEffectParentNames[i], board->BoardNode());
        parent->SetLayer(engine::kUiLayer);
        EffectParents[i] = parent;
      }
      engine::GameObject* soundObject = engine::GameObject::Create(kSoundObjectName);
      engine::Object::DontDestroyOnLoad(soundObject);
      SoundObject = soundObject;
      auto* sounds = soundObject->AddComponent<BFIngameSoundSystem>();
      sounds->Initialize();
      Sound = std::make_unique<BFIngameEffectSound>(sounds);
      HandlerEnv.Sound = Sound.get();
      BFUIRoot* root = BFUIRoot::Get();
      engine::Camera* camera =
          root != nullptr ? root->GetGameObject()->GetComponentInChildren<engine::Camera>(true) : nullptr;
      Effects.SetupEffectSystem(Sound.get(), camera, nullptr, nullptr, nullptr, EffectParents[0].Get(),
                                EffectParents[1].Get(), EffectParents[2].Get(), EffectParents[3].Get(), &Owner);
      // The demonstration's effects draw over the popup's panel.
      Effects.SetBaseSortingOrder(1);
      BoardEffects = std::make_unique<BFBoardEffects>(&Effects, board);
      HandlerEnv.Effects = BoardEffects.get();
      Render = std::make_unique<RenderManager>(demo.Director);
      BFDirectHandlerContext context;
      context.Director = &demo.Director;
      context.Board = &demo.Stage.Board;
      context.Layout = &Layout;
      context.PlayState = &demo.Stage.PlayState;
      context.Registry = &Views;
      context.Properties = &demo.Stage.Properties();
      context.BlockProperties = BFSingleton<BFBlockPropertyData>::Instance();
      // The handlers are made with the address of HandlerEnv, so its Sound and Effects are filled
      // in above, before this call.
      Render->Setup(context, [this](BFRenderEventType type) { return BFMakeBoardHandler(type, &HandlerEnv); });
    }
    Views.ResetCellGrid();
    demo.Director.Setup(&demo.Stage.Board, &demo.Stage.Properties(), Render.get(), &Views);
  }

  // The block views back to their pool and every effect of the demonstration ended.
  void Clear() {
    Logic.Director.StopAll();
    Views.ReleaseAllViews();
    for (auto& parent : EffectParents) {
      engine::GameObject* p = parent.Get();
      if (p == nullptr) continue;
      for (int32_t i = 0; i < p->GetTransform()->ChildCount(); ++i)
        if (auto* effect = p->GetTransform()->GetChild(i)->GetGameObject()->GetComponent<BFUIEffect>())
          effect->SetActive(false);
    }
  }

  // Takes the parts down users first: the renderer before the views and widgets, and HandlerEnv is
  // emptied before the effects and sound it points to are freed. The effect system goes before
  // Sound because it was set up with that pointer.
  void Release() {
    Logic.Director.StopAll();
    Logic.Director.Setup(&Logic.Stage.Board, &Logic.Stage.Properties());
    if (Render) Render->Release();
    Render.reset();
    Views.Release();
    Widgets.ReleaseAll();
    HandlerEnv = {};
    BoardEffects.reset();
    Effects.ReleaseEffectSystem();
    Sound.reset();
    // The sound object survives scene loads, so it has to be destroyed here by hand; the reference
    // is empty if the presentation was never built.
    if (engine::GameObject* soundObject = SoundObject.Get()) {
      if (auto* sounds = soundObject->GetComponent<BFIngameSoundSystem>()) sounds->Release();
      engine::Object::Destroy(soundObject);
    }
    SoundObject = nullptr;
    if (BFUIBoard* board = Board.Get()) board->Release();
    Logic.Release();
  }

  // Fields are destroyed from the last up, so Render goes before the HandlerEnv, Views, Layout and
  // Logic it was given. Keep a user declared below what it uses.
  BFIngameSkillExplain& Owner;
  BFSkillExplainLogicManager Logic;
  BFBoardLayout Layout;
  engine::Ref<BFUIBoard> Board;
  BFUIBlockWidgetSource Widgets;
  BFBlockViewRegistry Views;
  BFIngameEffectSystem Effects;
  engine::Ref<engine::GameObject> SoundObject;
  std::unique_ptr<BFIngameEffectSound> Sound;
  std::unique_ptr<BFBoardEffects> BoardEffects;
  BFBoardHandlerEnv HandlerEnv;
  std::unique_ptr<RenderManager> Render;
  engine::Ref<engine::GameObject> EffectParents[4];
};

// Defined here because destroying the unique_ptr needs Runtime as a complete type, which the
// header only declares.
BFIngameSkillExplain::BFIngameSkillExplain() = default;

BFIngameSkillExplain::BFIngameSkillExplain(const BFIngameSkillExplain& other)
    : Cloneable(other), m_AreaSize(other.m_AreaSize) {}

BFIngameSkillExplain::~BFIngameSkillExplain() { Release(); }

BFSkillExplainLogicManager* BFIngameSkillExplain::Logic() const { return m_Runtime ? &m_Runtime->Logic : nullptr; }

// A weapon listing skills 501 and 502 gives 501, a consumable gives its one skill, and any other
// item, an unknown uid or an empty list gives 0.
uint32_t BFIngameSkillExplain::FirstSkillOf(uint32_t itemUid) {
  const BFItemCategory* items = BFSingleton<BFItemCategory>::Instance();
  const std::shared_ptr<BFItemData>* row = items != nullptr ? items->Datas.Find(itemUid) : nullptr;
  if (row == nullptr) return 0;
  if (const auto* weapon = dynamic_cast<const BFItemData_Weapon*>(row->get()))
    return weapon->SkillRefUIDList.empty() ? 0 : weapon->SkillRefUIDList.front();
  if (const auto* consume = dynamic_cast<const BFItemData_Consume*>(row->get())) return consume->SkillRefUID;
  return 0;
}

void BFIngameSkillExplain::Setup(uint32_t skillUid, uint32_t itemUid) {
  if (!m_Runtime) {
    m_Runtime = std::make_unique<Runtime>(*this);
    m_Runtime->Logic.Setup(m_Runtime.get());
  }
  GetGameObject()->SetActive(true);
  if (const std::shared_ptr<const BFSkillData> row = SkillRow(skillUid))
    m_Runtime->Logic.Configure(skillUid, itemUid, row->ExplainStageMapUID);
  else
    engine::LogWarning("BFIngameSkillExplain: item {} names skill {}, which the skill table lacks", itemUid, skillUid);
  m_Runtime->Logic.StartDemo();
}

void BFIngameSkillExplain::Clear() {
  if (m_Runtime) m_Runtime->Clear();
}

// Reached from both OnDestroy and the destructor; whichever comes second finds no Runtime and
// returns.
void BFIngameSkillExplain::Release() {
  if (!m_Runtime) return;
  m_Runtime->Release();
  m_Runtime.reset();
}

void BFIngameSkillExplain::SetupFromPopup() {
  const auto* popup = GetComponentInParent<BFPopupObject>(true);
  const auto* weapon = popup != nullptr ? dynamic_cast<const WeaponInfoPopupRequest*>(popup->Request().get()) : nullptr;
  // Any other kind of request, or no popup above, starts nothing and leaves an earlier
  // demonstration as it was.
  if (weapon == nullptr) return;
  Setup(FirstSkillOf(weapon->WeaponUID), weapon->WeaponUID);
}

void BFIngameSkillExplain::OnEnable() { m_ShowPending = true; }

void BFIngameSkillExplain::OnDisable() {
  // An enable undone before the next Update then starts nothing.
  m_ShowPending = false;
  Clear();
}

void BFIngameSkillExplain::OnDestroy() { Release(); }

void BFIngameSkillExplain::Update() {
  if (m_ShowPending) {
    m_ShowPending = false;
    SetupFromPopup();
  }
  if (!m_Runtime) return;
  // Covered by another popup, the demonstration stands still. Its board's panels draw above its
  // own popup's, so it is hidden meanwhile rather than drawn over the covering popup.
  const BFPopupType top = BFPopupHelper::GetTopPopupType();
  const bool onTop = top == BFPopupType::WeaponInfo || top == BFPopupType::ConsumeItemExplain;
  // A skill without a demonstration stage shows no board, not the last skill's.
  const bool shown = onTop && m_Runtime->Logic.HasBoard();
  // Compared first so that SetActive is called only when the state changes.
  if (BFUIBoard* board = m_Runtime->Board.Get(); board != nullptr && board->GetGameObject()->ActiveSelf() != shown)
    board->SetActive(shown);
  // Returning before the time is read means a covered demonstration is not advanced, and goes on
  // from the same point once uncovered.
  if (!onTop) return;
  const float dt = BFTimeUtil::DeltaTime();
  // Logic first, so that the views are updated after this frame's changes.
  m_Runtime->Logic.Tick(dt);
  m_Runtime->Views.UpdateFrame(dt, BFTimeUtil::SmoothDeltaTime());
}
