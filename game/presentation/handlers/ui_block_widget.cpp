/*
 * Passes each widget call on to the board block it is bound to, and keeps the pool those widgets
 * come from. AcquireWidget creates a block under the board's panel and binds a widget to it;
 * ShowBlock then fills it from a view, the other calls move or animate it, and ReleaseWidget
 * strips the block and frees the widget. Calls on an unbound widget play nothing and answer with
 * null, false or 0. Position, depth and grey mode are also kept in the widget, since the block's
 * visuals can change under it.
 */
#include "game/presentation/handlers/ui_block_widget.h"

#include "engine/ui/ui_setup.h"
#include "game/pipeline/block_view.h"
#include "game/presentation/view/board_sprite_names.h"
#include "game/presentation/view/ui_block.h"
#include "game/presentation/view/ui_block_object.h"
#include "game/presentation/view/ui_block_object_parts.h"
#include "game/presentation/view/ui_board.h"
#include "game/rules/model/board_block.h"

#include <algorithm>

BFUIBlockWidget::BFUIBlockWidget(BFUIBlockWidgetSource* source) : m_Source(source) {}
BFUIBlockWidget::~BFUIBlockWidget() = default;
// Grey mode starts off with each new block, and unbinding also forgets the view. Depth and
// position survive a rebind, which is why AcquireWidget sets the depth back to 0 right after this
// call.
void BFUIBlockWidget::Bind(BFUIBlock* block) {
  m_Block = block;
  m_Gray = false;
  if (block == nullptr) m_View = nullptr;
}
BFUIBlock* BFUIBlockWidget::Block() const { return m_Block.Get(); }
BFUIBlockWidgetSource::BFUIBlockWidgetSource() = default;
BFUIBlockWidgetSource::~BFUIBlockWidgetSource() = default;

// Copies the view's fields into a temporary BFBoardBlock and lets the block build its visuals from
// that. Only the address of the view is kept for View(), so the view must stay alive until another
// one is shown or the widget is unbound. An unbound widget returns before it records the view.
void BFUIBlockWidget::ShowBlock(const BFBlockView& view) {
  BFUIBlock* block = m_Block.Get();
  if (block == nullptr) return;
  m_View = &view;
  // Fields not assigned below keep the defaults of BFBoardBlock, so a new view field reaches the
  // visuals only once it is copied here.
  BFBoardBlock shown;
  shown.Uid = view.Uid;
  shown.Color = view.Color;
  shown.Kind = view.Kind;
  shown.ParentUid = view.ParentUid;
  shown.GimmickHP = view.Hp;
  shown.Prop = view.Prop;
  shown.PropHP = view.PropHp;
  shown.PropExt = view.PropExt;
  shown.PropExtHP = view.PropExtHp;
  shown.Value01 = view.Value01;
  shown.Value01Init = view.Value01Init;
  block->ApplyBlock(shown);
  // This must follow ApplyBlock, which can bring in visuals that have not been greyed yet.
  if (m_Gray) block->ActiveGrayMode();
  // Visuals made just now draw on the widget's layer and at its depth.
  engine::SetLayerRecursive(block->GetGameObject(), engine::kUiLayer);
  block->AddSpriteDepth(m_Depth);
}

// The position is remembered even without a block, and WorldPosition() answers from that copy. A
// reused widget therefore reports its former position until this is called again.
void BFUIBlockWidget::SetWorldPosition(engine::Vector2 position) {
  m_Position = position;
  if (BFUIBlock* block = m_Block.Get()) block->SetWorldPosition(position);
}

void BFUIBlockWidget::SetVisible(bool visible) {
  BFUIBlock* block = m_Block.Get();
  if (block == nullptr) return;
  block->SetVisible(visible);
}

void BFUIBlockWidget::SetScale(float scale) {
  if (BFUIBlock* block = m_Block.Get()) block->SetScale(scale);
}

// The offset is stored because ShowBlock hands it to the block again after each change of visuals.
// It is passed as the whole offset, not as a difference from the last one: going from 10 to 15
// sends 15, not 5.
void BFUIBlockWidget::SetDepthOffset(int32_t depth) {
  m_Depth = depth;
  if (BFUIBlock* block = m_Block.Get()) block->AddSpriteDepth(depth);
}

void BFUIBlockWidget::PlayReserveSwapLocalPosition(float duration, engine::Vector2 offset) {
  if (BFUIBlock* block = m_Block.Get()) block->PlayReserveSwapLocalPosition(duration, offset);
}

void BFUIBlockWidget::ResetReserveSwapTransferRoot() {
  if (BFUIBlock* block = m_Block.Get()) block->ResetReserveSwapTransferRoot();
}

// The push runs from the block's rest position at zero to the offset, with z held at 0. An offset
// of (0, 8) gives the end point (0, 8, 0).
void BFUIBlockWidget::PlayPush(engine::Vector2 offset, float delay, float duration) {
  if (BFUIBlock* block = m_Block.Get()) block->PlayVirtualPos({0, 0, 0}, {offset.x, offset.y, 0}, delay, duration);
}

void BFUIBlockWidget::StartBounce(float height, BoardDirection direction) {
  if (BFUIBlock* block = m_Block.Get()) block->StartBounce(height, direction);
}

void BFUIBlockWidget::UpdateBounce(float seconds) {
  if (BFUIBlock* block = m_Block.Get()) block->UpdateBounce(seconds);
}

void BFUIBlockWidget::EndBounce() {
  if (BFUIBlock* block = m_Block.Get()) block->EndBounce();
}

void BFUIBlockWidget::PlayAlphaShow(float duration, const engine::AnimationCurve& curve) {
  if (BFUIBlock* block = m_Block.Get()) block->PlayAlphaShowDirect(duration, curve);
}

void BFUIBlockWidget::PlayScaleTween(float duration, float scale) {
  if (BFUIBlock* block = m_Block.Get()) block->PlayScaleTween(duration, scale);
}

void BFUIBlockWidget::StopScaleTween() {
  if (BFUIBlock* block = m_Block.Get()) block->StopScaleTween();
}

void BFUIBlockWidget::SetActiveJam(bool on) {
  if (BFUIBlock* block = m_Block.Get()) block->SetActiveJam(on);
}

void BFUIBlockWidget::PlayHighlight() {
  if (BFUIBlock* block = m_Block.Get()) block->PlayHighlight();
}

// The flag is set before the block is looked up, so that a later ShowBlock can grey new visuals.
// Set on an unbound widget it has no lasting effect, because Bind clears it.
void BFUIBlockWidget::SetGrayMode(bool on) {
  m_Gray = on;
  BFUIBlock* block = m_Block.Get();
  if (block == nullptr) return;
  if (on) {
    block->ActiveGrayMode();
  } else {
    block->DeactiveGrayMode();
  }
}

// Checks that the block is showing a frog before fetching its visual, so the highlight calls leave
// a block of another kind alone. Callers must expect null.
BFUIBlockObject* BFUIBlockWidget::ShownFrog() const {
  const BFUIBlock* block = m_Block.Get();
  if (block == nullptr || !block->IsShowBlockObjectType(static_cast<int32_t>(BlockType::Frog))) return nullptr;
  return block->GetBlockObject<BFUIBlockObject>(static_cast<int32_t>(BlockType::Frog));
}

void BFUIBlockWidget::SetActiveIdleParticle(bool on) {
  if (BFUIBlock* block = m_Block.Get()) block->SetActiveIdleParticle(on);
}

// Unlike ShownFrog, this does not ask whether the goal is the shown type; having the visual is
// enough.
void BFUIBlockWidget::SetFrogGoalActive(bool active) {
  BFUIBlock* block = m_Block.Get();
  if (block == nullptr) return;
  if (auto* goal = block->GetBlockObject<BFUIBlockObject_Gimmick>(static_cast<int32_t>(BlockType::FrogGoal)))
    goal->SetActiveGoal(active);
}

void BFUIBlockWidget::PlayFrogHighlight() {
  if (BFUIBlockObject* frog = ShownFrog()) frog->PlayHighlight();
}

void BFUIBlockWidget::StopFrogEffects() {
  BFUIBlockObject* frog = ShownFrog();
  if (frog == nullptr) return;
  frog->StopHighlight();
  // The stand-in warning is the frog's landing clip (PlayFrogWarning); a stop-first play of no
  // clip ends it and undoes the squash it left.
  if (frog->IsPlayingAnimation()) frog->PlayAnimation({}, 1.0f, true);
}

void BFUIBlockWidget::PlayBlockObjectAnimationAll(BlockObjectAnimKind anim, float speed, bool restart) {
  if (BFUIBlock* block = m_Block.Get()) block->PlayBlockObjectAnimationAll(anim, speed, restart);
}

// With no block the length is 0, so a caller that waits for the clip to end has nothing to wait
// for.
float BFUIBlockWidget::GetAnimationLength(BlockObjectAnimKind anim) const {
  const BFUIBlock* block = m_Block.Get();
  return block != nullptr ? block->GetBlockObjectAnimationLength(anim) : 0.0f;
}

// Does nothing unless the block currently shows a candy bomb, so switching off after the bomb has
// changed kind has no effect.
void BFUIBlockWidget::SetCandyBombTween(bool on) {
  BFUIBlock* block = m_Block.Get();
  if (block == nullptr || !block->IsShowBlockObjectType(static_cast<int32_t>(BlockType::CandyBomb))) return;
  // The stand-in bomb has no tween of its own: the armed bomb is shown by its highlight.
  if (auto* bomb = block->GetBlockObject<BFUIBlockObject>(static_cast<int32_t>(BlockType::CandyBomb))) {
    if (on) {
      bomb->PlayHighlight();
    } else {
      bomb->StopHighlight();
    }
  }
}

void BFUIBlockWidget::PlayBlockObjectAnimation(BlockType type, BlockObjectAnimKind anim, float speed, bool restart) {
  BFUIBlock* block = m_Block.Get();
  if (block == nullptr) return;
  if (auto* visual = block->GetBlockObject<BFUIBlockObject>(static_cast<int32_t>(type)))
    visual->PlayAnimation(BlockAnimStateClipName(anim), speed, restart);
}

// Looks the clip up by the same name that PlayBlockObjectAnimation plays. Playback speed is not
// taken into account, so a caller that plays at another speed has to scale the result itself. A
// missing block or visual gives 0.
float BFUIBlockWidget::GetBlockObjectAnimationLength(BlockType type, BlockObjectAnimKind anim) const {
  const BFUIBlock* block = m_Block.Get();
  if (block == nullptr) return 0.0f;
  const auto* visual = block->GetBlockObject<BFUIBlockObject>(static_cast<int32_t>(type));
  return visual != nullptr ? visual->GetAnimationLength(BlockAnimStateClipName(anim)) : 0.0f;
}

void BFUIBlockWidget::StopAnimation() {
  if (BFUIBlock* block = m_Block.Get()) block->StopBlockObjectAnimAll();
}

// False means that there is no block, that it has no sweater visual, or that the visual refused
// the position.
bool BFUIBlockWidget::SetSweaterMouseLocalPosition(engine::Vector2 local) {
  BFUIBlock* block = m_Block.Get();
  if (block == nullptr) return false;
  auto* sweater = block->GetBlockObject<BFUIBlockObject_Gimmick>(static_cast<int32_t>(BlockType::Sweater));
  return sweater != nullptr && sweater->SetMouseLocalPosition(local);
}

void BFUIBlockWidget::PlayFrogJumpParticles(bool extended) {
  BFUIBlock* block = m_Block.Get();
  if (block == nullptr) return;
  if (auto* frog = block->GetBlockObject<BFUIBlockObject_Gimmick>(static_cast<int32_t>(BlockType::Frog)))
    frog->PlayJumpDust(extended);
}

void BFUIBlockWidget::PlayFrogWarning() {
  // The stand-in frog warns with its landing clip.
  PlayBlockObjectAnimation(BlockType::Frog, BlockObjectAnimKind::MoveLong, 1.0f, true);
}

void BFUIBlockWidget::PlayRulerMovingAnimation(int32_t target) {
  BFUIBlock* block = m_Block.Get();
  if (block == nullptr) return;
  if (auto* ruler = block->GetBlockObject<BFUIBlockObject_Ruler>(static_cast<int32_t>(BlockType::Ruler)))
    ruler->PlayMovingAnimation(target);
}

// The mask is turned into a sprite name only when it is not 0, as 0 means there is no side to draw
// a background for.
void BFUIBlockWidget::SetBackgroundSides(int32_t sides) {
  BFUIBlock* block = m_Block.Get();
  if (block == nullptr) return;
  if (auto* mushroom = block->GetBlockObject<BFUIBlockObject_Gimmick>(static_cast<int32_t>(BlockType::Mushroom)))
    mushroom->SetBGSpriteName(
        sides == 0 ? std::string() : BFBoardSpriteNames::MushroomBackSpriteName(static_cast<MushroomSideMask>(sides)));
}

void BFUIBlockWidget::PlayRulerHitTween() {
  BFUIBlock* block = m_Block.Get();
  if (block == nullptr) return;
  if (auto* ruler = block->GetBlockObject<BFUIBlockObject_Ruler>(static_cast<int32_t>(BlockType::Ruler)))
    ruler->PlayHitTween();
}

// Walks the ruler's parts from index 0 and stops at the first null, so Part must return null past
// the last part and leave no gaps before it.
void BFUIBlockWidget::HideRulerHitTween() {
  BFUIBlock* block = m_Block.Get();
  if (block == nullptr) return;
  if (auto* ruler = block->GetBlockObject<BFUIBlockObject_Ruler>(static_cast<int32_t>(BlockType::Ruler)))
    for (int32_t i = 0; BFBlockRulerAnimObject* part = ruler->Part(i); ++i) part->HideHitTween();
}

// Read the output only after a true result; with no block or no ice brick box it is left
// untouched.
bool BFUIBlockWidget::GetIceBrickPieceWorldPosition(int32_t piece, engine::Vector2* out) const {
  const BFUIBlock* block = m_Block.Get();
  if (block == nullptr) return false;
  const auto* box = block->GetBlockObject<BFUIBlockObject_Gimmick>(static_cast<int32_t>(BlockType::IceBrickBox2x2));
  return box != nullptr && box->PartWorldPosition(piece, out);
}

bool BFUIBlockWidget::IsPlayingHPAnimation() const {
  const BFUIBlock* block = m_Block.Get();
  if (block == nullptr) return false;
  const auto* box = block->GetBlockObject<BFUIBlockObject>(static_cast<int32_t>(BlockType::RabbitCandyBox));
  return box != nullptr && box->IsPlayingAnimation();
}

// The receiver is handed to a block when its widget is acquired, so call this first. Widgets
// acquired earlier keep the receiver they were given.
void BFUIBlockWidgetSource::Setup(BFUIBoard* board, IBFBlockTouchReceiver* input) {
  m_Board = board;
  m_Input = input;
}

// Returns a hidden widget bound to a new block, or null when no board is set or no block could be
// created. Both checks come before the pool is touched, so a failure leaves the lists as they
// were.
IBFBlockWidget* BFUIBlockWidgetSource::AcquireWidget(uint32_t uid) {
  BFUIBoard* board = m_Board.Get();
  if (board == nullptr) return nullptr;
  BFUIBlock* block = BFUIBlock::CreateAndActive(board->BlockParent());
  if (block == nullptr) return nullptr;
  block->SetInfo(uid, m_Input);
  block->SetParent(board->BlockParent());
  block->SetVisible(false);
  engine::SetLayerRecursive(block->GetGameObject(), engine::kUiLayer);
  // The pool grows only when no widget is free. m_Widgets owns the widgets through unique_ptr, so
  // the raw pointers in m_Free and m_Bound stay valid when that vector reallocates. With three
  // widgets bound and none free, a fourth is made here and taken straight back out below.
  if (m_Free.empty()) {
    m_Widgets.push_back(std::make_unique<BFUIBlockWidget>(this));
    m_Free.push_back(m_Widgets.back().get());
  }
  BFUIBlockWidget* widget = m_Free.back();
  m_Free.pop_back();
  widget->Bind(block);
  widget->SetDepthOffset(0);
  m_Bound.push_back(widget);
  return widget;
}

// A widget that is not in the bound list is ignored, so releasing one twice cannot put it into the
// free list twice.
void BFUIBlockWidgetSource::ReleaseWidget(IBFBlockWidget* released) {
  auto it = std::find(m_Bound.begin(), m_Bound.end(), released);
  if (it == m_Bound.end()) return;
  BFUIBlockWidget* widget = *it;
  m_Bound.erase(it);
  // EnqueueCache comes last, once the block is hidden, back at depth 0, cleared and inactive, so
  // that nothing of the old view enters the cache with it. If the block is already gone, only the
  // widget is returned.
  if (BFUIBlock* block = widget->Block()) {
    block->SetVisible(false);
    block->AddSpriteDepth(0);
    block->Clear();
    block->DestroyBlockObjectAll();
    block->SetActive(false);
    block->EnqueueCache();
  }
  widget->Bind(nullptr);
  m_Free.push_back(widget);
}

// Ends because each release removes its widget from m_Bound. Taking the last one avoids shifting
// the rest of the list.
void BFUIBlockWidgetSource::ReleaseAll() {
  while (!m_Bound.empty()) ReleaseWidget(m_Bound.back());
}

// Searches the bound widgets in order and returns the first match, or null. Widgets whose block
// reference is empty are skipped.
BFUIBlock* BFUIBlockWidgetSource::FindByUid(uint32_t uid) const {
  for (const BFUIBlockWidget* widget : m_Bound) {
    BFUIBlock* block = widget->Block();
    if (block != nullptr && block->BlockUid() == uid) return block;
  }
  return nullptr;
}
