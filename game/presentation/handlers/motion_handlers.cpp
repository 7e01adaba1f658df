/*
 * Turns board records into motion of the block views. The moving walk, the balloons and the
 * shuffle share one route: a view is found by its block's Uid, the registry places it at the
 * block's new cell, and a view state animates the way there. A block without a view is passed
 * over, except in the possible-move hint, which gives up at it. The shuffle alone waits on the
 * timer in OnUpdate; the other handlers do their work in OnStart.
 */
#include "game/presentation/handlers/motion_handlers.h"

#include "engine/core/shared_random.h"
#include "game/data/property/game_property_data.h"
#include "game/pipeline/block_view.h"
#include "game/pipeline/block_view_registry.h"
#include "game/pipeline/board_layout.h"
#include "game/pipeline/gimmick_move_view_states.h"
#include "game/pipeline/gimmick_view_states.h"
#include "game/presentation/sound/ingame_sound_system.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/rules/records/render_events.h"

#include <algorithm>
#include <utility>

namespace {
// Carries the view along the move's path; the state keeps its own copy of the steps.
void StartMove(BFBlockView* view, const BlockMovePath& path, BFBlockViewStateType type) {
  const BFBlockMoveTuning tuning;
  // Each state has its own parameter class and the casts are unchecked, so a type other than
  // MovingwalkMove is taken for BalloonMove. A third type passed here would have its parameter
  // read as a balloon's.
  if (type == BFBlockViewStateType::MovingwalkMove) {
    if (auto* p = static_cast<MovingwalkMoveViewStateParam*>(view->GetStateParam(type)))
      p->Set(&path.Steps, MovingwalkSide::None, MovingwalkSide::None, tuning);
  } else if (auto* p = static_cast<BalloonMoveViewStateParam*>(view->GetStateParam(type))) {
    p->Set(&path.Steps, false, false, tuning);
  }
  // The steps go into the parameter before the change. The change is forced, so a view still in
  // this state from an earlier move starts again on the new path.
  view->ChangeState(type, view->GetStateParam(type), true);
}
}  // namespace

bool MovingWalkDirectHandler::OnStart(BFRenderEvent* record) {
  auto* r = static_cast<MovingWalkDirectEvent*>(record);
  BFBlockViewRegistry* registry = Context().Registry;
  for (int32_t i = 0; i < r->Count; ++i) {
    const BlockMovePath* path = r->GetPath(i);
    if (path == nullptr || path->Block == nullptr) continue;
    BFBlockView* view = FindView(path->Block->Uid);
    if (view == nullptr || registry == nullptr) continue;
    // The view belongs to its end cell from now on; the steps only draw the way there.
    registry->PlaceView(view, path->Block->Position.X, path->Block->Position.Y);
    StartMove(view, *path, BFBlockViewStateType::MovingwalkMove);
  }
  // One sound covers the whole batch, however many blocks move, and an empty record stays silent.
  if (r->Count > 0) PlaySound(IngameSoundKind::Gimmick_MovingMovingwalk);
  return true;
}

bool MoveBalloonDirectHandler::OnStart(BFRenderEvent* record) {
  auto* r = static_cast<MoveBalloonDirectEvent*>(record);
  BFBlockViewRegistry* registry = Context().Registry;
  const BFBoardModel* board = Context().Board;
  for (int32_t i = 0; i < r->Count; ++i) {
    const BlockMovePath* path = r->GetPath(i);
    // Empty steps are refused here, unlike on the moving walk, because front() is undefined on an
    // empty list.
    if (path == nullptr || path->Block == nullptr || path->Steps.empty()) continue;
    BFBlockView* view = FindView(path->Block->Uid);
    if (view == nullptr || registry == nullptr) continue;
    const BFBlockFallStep& first = path->Steps.front();
    const BoardCoord to = path->Block->Position;
    // A balloon that warps out of the window floats off the board: a copy rises from where it
    // was and its view goes. A warp that stays inside (a portal) is an ordinary rise, so the
    // view keeps matching the model's block.
    if (first.ThroughPortal && board != nullptr && !board->IsInWindow(to.X, to.Y)) {
      if (IBFBoardScreen* s = Screen())
        s->PlayDummyBalloon(view->Color, view->Kind, CellWorld(first.From), CellWorld(to));
      // The copy has taken the view's old Color and Kind by now, so the event may be applied. The
      // view gets neither a new place in the registry nor a move state.
      view->ApplyBlockEvent(*path->Block);
      view->SetVisible(false);
      continue;
    }
    // A view hidden by an earlier warp has to show again once it makes an ordinary rise.
    view->SetVisible(true);
    registry->PlaceView(view, to.X, to.Y);
    StartMove(view, *path, BFBlockViewStateType::BalloonMove);
  }
  return true;
}

bool EmotionForcePlayHandler::OnStart(BFRenderEvent* record) {
  auto* r = static_cast<EmotionForcePlayEvent*>(record);
  const BFBoardModel* board = Context().Board;
  BFBlockViewRegistry* registry = Context().Registry;
  if (board == nullptr || registry == nullptr) return true;
  const float perRow =
      Context().Properties != nullptr ? Context().Properties->m_BlockTurnEndEmotionRenderDelayTime : 0.0f;
  const int32_t top = board->MinY();
  // The end is exclusive. With MaxY 9 on a board of Height 20, a multi-round board runs through
  // row 9 and another stops at row 8; Height caps the extra row at the board's edge.
  const int32_t end = std::min(board->Height(), board->IsMultiRound() ? board->MaxY() + 1 : board->MaxY());
  for (int32_t i = top; i < end; ++i) {
    // The loop index sets the delay while y picks the row, so the wave can start at either side.
    // With top 0 and end 9, running bottom up, i = 0 is row 8 and i = 8 is row 0.
    const int32_t y = r->RowsTopDown ? i : top + end - 1 - i;
    for (int32_t x = board->MinX(); x < board->MaxX(); ++x) {
      const BFBoardBlock* block = board->GetBlock(x, y);
      if (block == nullptr) continue;
      BFBlockView* view = FindView(block->Uid);
      if (view == nullptr) continue;
      // These range tests rest on the order of the enumerators: a colour or kind inserted between
      // two bounds joins the plain ones.
      const bool plainColour = block->Color >= BlockColor::HpHeart && block->Color <= BlockColor::Dummy;
      const bool plainKind = block->Kind == BlockKind::None || block->Kind == BlockKind::Normal ||
                             (block->Kind >= BlockKind::Fish && block->Kind <= BlockKind::CandyBombExt);
      if (plainColour && plainKind && block->Prop == BlockPropKind::None && block->PropExt == BlockPropExtKind::None) {
        // At 0.05 s per row, i = 3 waits 0.15 s. For i = 0 the product is 0, which the minimum
        // delay replaces below.
        const float delay = perRow * static_cast<float>(i);
        // Forced: most views already idle, and their emotion restarts with the row's delay.
        auto* idle = view->GetStateParam<IdleViewStateParam>();
        idle->Set(delay > 0.0f ? delay : kMinEmotionDelay, false);
        view->ChangeState(BFBlockViewStateType::Idle, idle, true);
      } else {
        // Blocks with a prop or a special kind keep their state and only have their idle time
        // counted afresh.
        view->ResetIdleTimer();
      }
    }
  }
  return true;
}

bool CustomFulldownArrowDirectHandler::OnStart(BFRenderEvent* /*record*/) {
  if (IBFBoardScreen* s = Screen()) s->PlayFulldownArrowDirect();
  Finish();
  return true;
}

bool ShuffleHandler::OnStart(BFRenderEvent* record) {
  auto* r = static_cast<ShuffleEvent*>(record);
  // Copied so that MoveViews can reorder the entries without disturbing the record's own list.
  m_Order.assign(r->Blocks.begin(), r->Blocks.end());
  // MaxX and MaxY are exclusive: columns 0 to 8 come as MinX 0 and MaxX 9, and their middle is 4.
  const float cx = static_cast<float>(r->MinX + r->MaxX - 1) * 0.5f;
  const float cy = static_cast<float>(r->MinY + r->MaxY - 1) * 0.5f;
  const engine::Vector2 at =
      Context().Layout != nullptr ? Context().Layout->CellToLocal(cx, cy) : engine::Vector2{cx, cy};
  if (IBFBoardScreen* s = Screen()) s->PlayShuffle(at);
  return true;
}

void ShuffleHandler::OnUpdate() {
  const BFGamePropertyData* p = Context().Properties;
  const float wait = p != nullptr ? p->m_BlockShuffleDirectDelayTime : 0.0f;
  // Without properties the wait is 0 and the views leave at the first update. Finish follows
  // directly, so the order is drawn and the views are sent once per run.
  if (GetTimer() < wait) return;
  MoveViews();
  Finish();
}

// Mixes the entries by n random swaps, then sends each view to its own entry's Position. The
// mixing changes when a view leaves, never where it lands, since the destination travels with the
// entry.
void ShuffleHandler::MoveViews() {
  const auto n = static_cast<int32_t>(m_Order.size());
  for (int32_t k = 0; k < n; ++k) {
    const int32_t a = engine::SharedRandom::Range(0, n);
    const int32_t b = engine::SharedRandom::Range(0, n);
    std::swap(m_Order[static_cast<size_t>(a)], m_Order[static_cast<size_t>(b)]);
  }
  const BFGamePropertyData* p = Context().Properties;
  const BFBoardModel* board = Context().Board;
  BFBlockViewRegistry* registry = Context().Registry;
  if (registry == nullptr) return;
  const float centerX = board != nullptr ? static_cast<float>(board->MinX() + board->MaxX()) * 0.5f : 0.0f;
  const float centerY = board != nullptr ? static_cast<float>(board->MinY() + board->MaxY()) * 0.5f : 0.0f;
  for (int32_t j = 0; j < n; ++j) {
    const BFBlockEvent* e = m_Order[static_cast<size_t>(j)];
    // An entry without a view is passed over: stopping here would leave every later view on
    // its old cell while the model has moved it.
    BFBlockView* view = e != nullptr ? FindView(e->Uid) : nullptr;
    if (view == nullptr) continue;
    const float interval = p != nullptr ? p->GetBlockShuffleMoveDelay(j) : 0.0f;
    auto* param = view->GetStateParam<ShuffleViewStateParam>();
    // The first value falls with the place in the mixed order: of 60 entries the first gets 60 and
    // the last 1. The start cell is read from the view here, so PlaceView has to stay below.
    param->Set(n - j, static_cast<float>(view->X), static_cast<float>(view->Y), static_cast<float>(e->Position.X),
               static_cast<float>(e->Position.Y), centerX, centerY,
               p != nullptr ? p->m_BlockShuffleMoveToCenterTime : 0.0f,
               p != nullptr ? p->m_BlockShuffleMoveToDestTime : 0.0f,
               (p != nullptr ? p->m_BlockShuffleMoveToDestDelayTime : 0.0f) + interval,
               p != nullptr ? &p->m_BlockShuffleMoveAnim : nullptr);
    view->ChangeState(BFBlockViewStateType::Shuffle, param, true);
    registry->PlaceView(view, e->Position.X, e->Position.Y);
  }
}

bool PossibleMatchHandler::OnStart(BFRenderEvent* record) {
  auto* r = static_cast<PossibleMatchEvent*>(record);
  const BFBoardModel* board = Context().Board;
  if (board == nullptr) return false;
  auto viewAt = [&](BoardCoord c) -> BFBlockView* {
    const BFBoardBlock* block = board->GetBlock(c.X, c.Y);
    return block != nullptr ? FindView(block->Uid) : nullptr;
  };
  auto hint = [](BFBlockView* view) {
    // Not forced, so a view that is hinted twice, as when From is also among Cells, is not asked
    // to restart.
    view->ChangeState(BFBlockViewStateType::PossibleSwap, view->GetStateParam<PossibleSwapViewStateParam>(), false);
  };
  BFBlockView* first = viewAt(r->From);
  if (first == nullptr) return false;
  if (r->SingleBlock) {
    hint(first);
    Finish();
    return true;
  }
  // To needs a view before anything is hinted, though it is hinted itself only if Cells lists it.
  if (viewAt(r->To) == nullptr) return false;
  hint(first);
  for (const BoardCoord& c : r->Cells) {
    const BFBoardBlock* block = board->GetBlock(c.X, c.Y);
    if (block == nullptr) continue;
    BFBlockView* view = FindView(block->Uid);
    // The hints already shown stay.
    if (view == nullptr) return false;
    hint(view);
  }
  Finish();
  return true;
}

bool PlaySoundHandler::OnStart(BFRenderEvent* record) {
  PlaySound(static_cast<PlaySoundEvent*>(record)->Sound);
  Finish();
  return true;
}
