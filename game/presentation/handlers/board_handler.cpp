/*
 * Supplies the playback steps that the board handlers share: sorting destroyed blocks, showing
 * hits, turning blocks into specials, and pushing neighbours away in waves. PlayBlockDestroyList
 * shows gimmick and cover hits at once and puts plain blocks in DestroyQueue, whose entries go
 * through PlayQueuedDestroy to a destroy or a make-special state. The hit methods compare the
 * snapshot's HP with the HP the view still shows, so effects must be chosen before the view takes
 * the snapshot. Most services in the context are optional and have a fallback or are skipped.
 */
#include "game/presentation/handlers/board_handler.h"

#include "engine/ui/sprite.h"
#include "game/data/property/game_property_data.h"
#include "game/pipeline/block_view.h"
#include "game/pipeline/block_view_move_states.h"
#include "game/pipeline/block_view_registry.h"
#include "game/pipeline/block_widget.h"
#include "game/pipeline/board_director.h"
#include "game/pipeline/board_layout.h"
#include "game/pipeline/gimmick_view_states.h"
#include "game/pipeline/gimmick_widget.h"
#include "game/presentation/effects/effect_sound.h"
#include "game/presentation/handlers/board_effects.h"
#include "game/presentation/handlers/ui_block_widget.h"
#include "game/presentation/sound/ingame_sound_system.h"
#include "game/presentation/view/ui_block.h"
#include "game/presentation/view/ui_block_object_parts.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/board_util.h"

#include <algorithm>
#include <cmath>

namespace {
// Straight-line distance in cells: an edge neighbour is at 1, a corner neighbour at about 1.41.
float Distance(BoardCoord a, BoardCoord b) {
  return std::hypot(static_cast<float>(a.X - b.X), static_cast<float>(a.Y - b.Y));
}
}  // namespace

// Uid 0 stands for no block. A null result is an ordinary outcome that callers have to handle.
BFBlockView* BFBoardHandler::FindView(uint32_t uid) const {
  if (uid == 0 || Context().Registry == nullptr) return nullptr;
  return Context().Registry->FindByUid(uid);
}

engine::Vector2 BFBoardHandler::CellWorld(BoardCoord cell) const {
  // Without a layout the cell coordinates themselves serve as the position.
  if (Context().Layout == nullptr) return cell.ToVector2();
  return Context().Layout->CellToWorld(static_cast<float>(cell.X), static_cast<float>(cell.Y));
}

void BFBoardHandler::PlaySound(IngameSoundKind kind) const {
  if (m_Env != nullptr && m_Env->Sound != nullptr) m_Env->Sound->PlaySound(kind);
}

bool BFBoardHandler::UseBlockAnimation() const {
  // Animation is on unless the properties turn it off.
  return Context().Properties == nullptr || Context().Properties->m_UseBlockAnimation;
}

void BFBoardHandler::ApplyBlockEvent(const BFBlockEvent& snapshot) {
  if (BFBlockView* view = FindView(snapshot.Uid)) view->ApplyBlockEvent(snapshot);
}

// Sorts each snapshot by the outermost thing the hit lands on, then plays the groups. The three
// hit lists start empty on each call, but DestroyQueue is not cleared, so destroys still waiting
// from an earlier list stay in it.
void BFBoardHandler::PlayBlockDestroyList(const BFBlockEventList& list) {
  GimmickHits.clear();
  PropHits.clear();
  PropExtHits.clear();
  for (BFBlockEvent* e : list) {
    if (e == nullptr) continue;
    // PropExt is tested first: a block with both covers takes the hit on PropExt alone.
    if (e->PropExt != BlockPropExtKind::None) {
      PropExtHits.push_back(e);
    } else if (e->Prop != BlockPropKind::None) {
      PropHits.push_back(e);
    } else if (!BFBoardBlock::IsGimmickKind(e->Kind)) {
      // Keeps Push from moving a block that is about to go.
      if (BFBlockView* view = FindView(e->Uid)) view->DestroyPending = true;
      DestroyQueue.push_back(e);
    } else {
      GimmickHits.push_back(e);
    }
  }
  // Gimmick and cover hits ignore Delay; only the plain blocks in DestroyQueue wait for theirs.
  for (BFBlockEvent* e : GimmickHits) PlayGimmickHit(*e);
  for (BFBlockEvent* e : PropHits) PlayPropHit(*e);
  for (BFBlockEvent* e : PropExtHits) PlayPropExtHit(*e);
  // Destroys due at once play now rather than a frame late.
  size_t kept = 0;
  // Compacts the queue in place, keeping its order: delays 0, 0.2, 0 play the first and third and
  // leave the second at index 0. Waiting entries remain in the vector throughout, so
  // MakeSpecialStartTime, called from within the loop, still sees the longest delay.
  for (size_t i = 0; i < DestroyQueue.size(); ++i) {
    BFBlockEvent* e = DestroyQueue[i];
    if (e->Delay <= 0.0f) {
      PlayQueuedDestroy(e);
    } else {
      DestroyQueue[kept++] = e;
    }
  }
  DestroyQueue.resize(kept);
}

// Plays one queue entry whose time has come. A null entry ends the handler instead.
void BFBoardHandler::PlayQueuedDestroy(BFBlockEvent* snapshot) {
  if (snapshot == nullptr) {
    Finish();
    return;
  }
  if (snapshot->ComboCount > 0 && Effects() != nullptr)
    Effects()->ComboPlus(CellWorld(snapshot->Position), snapshot->ComboCount);
  // The block itself turns into the special, so it gets neither a destroy effect nor a hide. Its
  // start waits for the latest destroy still queued.
  if (snapshot->BecomesSpecial && snapshot->Descriptor.has_value()) {
    StartMakeSpecialState(*snapshot, *snapshot->Descriptor, MakeSpecialStartTime(), true);
    return;
  }
  // Merged serves as force, which makes a candy bomb go for good instead of staying.
  PlayBlockDestroy(*snapshot, snapshot->Merged);
}

// Sends the snapshot to the matching hit method in the same order of layers as
// PlayBlockDestroyList, so a cover or a gimmick is never treated as a plain block.
void BFBoardHandler::PlayBlockDestroy(const BFBlockEvent& e, bool force) {
  // Neither plays an effect nor hides the view.
  if (e.SkipDestroy) return;
  if (e.PropExt != BlockPropExtKind::None) {
    PlayPropExtHit(e);
  } else if (e.Prop != BlockPropKind::None) {
    PlayPropHit(e);
  } else if (BFBoardBlock::IsGimmickKind(e.Kind)) {
    PlayGimmickHit(e);
  } else {
    PlayDestroyEffect(e);
    if (e.Kind == BlockKind::CandyBomb && !force) {
      // The bomb stays for its second blast and takes pushes again.
      if (BFBlockView* view = FindView(e.Uid)) view->DestroyPending = false;
      return;
    }
    // A descriptor with another uid means that this block joins a special made elsewhere: it moves
    // there and is not hidden here. Without a descriptor, or with its own uid in it, the block is
    // hidden at once.
    if (e.Descriptor.has_value() && e.Descriptor->Uid != e.Uid) {
      StartMakeSpecialState(e, *e.Descriptor, MakeSpecialStartTime(), false);
    } else if (Context().Registry != nullptr) {
      Context().Registry->HideByUid(e.Uid);
    }
  }
}

// Parts of a larger gimmick and blocks marked MatchOrigin play nothing, nor do blocks without a
// view, so this must run before the view goes away. True means the block qualified, even if there
// are no effects to play.
bool BFBoardHandler::PlayDestroyEffect(const BFBlockEvent& e) {
  if (e.ParentUid != 0 || e.MatchOrigin) return false;
  BFBlockView* view = FindView(e.Uid);
  if (view == nullptr) return false;
  engine::Vector2 at = CellWorld(e.Position);
  // The layout places the effect by kind, so a gimmick larger than one cell can have its own
  // anchor.
  if (Context().Layout != nullptr)
    at = Context().Layout->CellToLocalForKind(e.Kind, static_cast<float>(e.Position.X),
                                              static_cast<float>(e.Position.Y));
  IBFBoardEffects* fx = Effects();
  if (fx == nullptr) return true;
  switch (e.Kind) {
    case BlockKind::CandyRainbow:
    case BlockKind::G_RainbowBomb:
      fx->BlockDestroyed(BlockColor::None, at, 0.1f);
      break;
    case BlockKind::G_BigCandy2x2:
      fx->BoomBigCandy(at);
      break;
    // These three get no burst here; for a sweater PlayGimmickHitEffects plays the hit.
    case BlockKind::G_Sweater:
    case BlockKind::G_CarpetBundle:
    case BlockKind::G_Ruler:
      break;
    case BlockKind::G_Light3x3:
    case BlockKind::G_CookieBox2x2:
    case BlockKind::G_IceBrickBox2x2:
      fx->BlockDestroyed(e.Color, at, 0.22f);
      break;
    default:
      fx->BlockDestroyed(e.Color, at, 0.1f);
      break;
  }
  return true;
}

// Walks from the view's widget to its block, the light part and the plate's sprite. If any link is
// missing it returns false and leaves out untouched, so the caller must not read it then.
bool BFBoardHandler::FindLightPlate(const BFBlockView& view, int32_t direction, int32_t plate,
                                    BFLightPlate* out) const {
  const auto* widget = dynamic_cast<const BFUIBlockWidget*>(view.Widget());
  const BFUIBlock* block = widget != nullptr ? widget->Block() : nullptr;
  const auto* light = block != nullptr
                          ? block->GetBlockObject<BFUIBlockObject_Light3x3>(static_cast<int32_t>(BlockType::Light3x3))
                          : nullptr;
  const engine::Sprite* sprite = light != nullptr ? light->GetCurrPlateSprite(direction, plate) : nullptr;
  if (sprite == nullptr) return false;
  const engine::Vector3 world = sprite->GetTransform()->Position();
  out->World = {world.x, world.y};
  out->Sprite = sprite->SpriteName();
  return true;
}

void BFBoardHandler::PlayHitEffect(BFHitEffect effect, BoardCoord cell, int32_t value, const std::string& sprite) {
  if (IBFBoardEffects* fx = Effects()) fx->Hit(effect, CellWorld(cell), value, sprite);
}

// Called before the view takes the snapshot, and only when the two HPs differ. h is the lower of
// them, the HP left after the hit, and most the higher.
void BFBoardHandler::PlayGimmickHitEffects(const BFBlockEvent& hit, BFBlockView& view, int32_t h) {
  const BoardCoord at = hit.Position;
  const int32_t most = std::max(view.Hp, hit.GimmickHP);
  switch (hit.Kind) {
    case BlockKind::G_Brick:
      PlayHitEffect(BFHitEffect::GimmickBrickHit, at);
      break;
    case BlockKind::G_LinkBrick:
      // With 3 HP on the view, a hit down to 2 plays one line effect, while a hit down to 0 plays
      // three.
      PlayHitEffect(BFHitEffect::GimmickLinkBrickHit, at);
      // The last hit breaks every link still standing.
      for (int32_t i = 0; i < (h != 0 ? 1 : most); ++i)
        PlayHitEffect(BFHitEffect::GimmickLinkBrickHitLine, at, hit.Value01);
      break;
    case BlockKind::G_Mushroom:
      PlaySound(IngameSoundKind::Gimmick_MushroomHit);
      break;
    case BlockKind::G_Oven:
      PlaySound(IngameSoundKind::Gimmick_OvenHit);
      break;
    case BlockKind::G_Cuckoo:
      PlayHitEffect(BFHitEffect::GimmickCuckooHit, at, h == 1 ? 1 : 0);
      if (h == 1) {
        // One hit left: the cuckoo comes out of its clock.
        auto* param = view.GetStateParam<GimmickShowViewStateParam>();
        param->Set(hit.Kind, hit.Prop);
        // Not forced, unlike the fall and make-special states.
        view.ChangeState(BFBlockViewStateType::GimmickShow, param, false);
      }
      break;
    case BlockKind::G_Mirror:
      // Nothing plays here when the mirror is used up; PlayGimmickHit follows with the destroy
      // effect.
      if (h >= 1) PlayHitEffect(BFHitEffect::GimmickMirrorHit, at);
      break;
    case BlockKind::G_Sweater:
      PlayHitEffect(BFHitEffect::GimmickSweaterHit, at);
      break;
    case BlockKind::G_Gargoyle:
      PlayHitEffect(BFHitEffect::GimmickGargoyleHit, at);
      break;
    case BlockKind::G_Pig:
      PlayHitEffect(BFHitEffect::GimmickPigHit, at);
      break;
    case BlockKind::G_Flowerpot:
      PlayHitEffect(BFHitEffect::GimmickFlowerPotHit, at);
      break;
    case BlockKind::G_Light3x3: {
      const int32_t direction = view.Value01;
      // Set before the direction test, so the view has the new HP even when no plate can fly.
      view.Hp = h;
      if (direction < 1) break;
      // Every plate above the HP left flies off, from its own place on the light.
      for (int32_t plate = h + 1; plate <= most; ++plate) {
        // From 3 HP down to 1, plates 2 and 3 fly off. A plate whose sprite can't be found is
        // passed over.
        BFLightPlate shown;
        if (!FindLightPlate(view, direction, plate, &shown)) continue;
        // Calls the effects directly because PlayHitEffect takes a cell, while this position is
        // the plate's own in the world.
        if (IBFBoardEffects* fx = Effects())
          fx->Hit(BFHitEffect::Light3x3PlateDestroy, shown.World, BFBoardUtil::OppositeDirection(direction),
                  shown.Sprite);
      }
      break;
    }
    default:
      break;
  }
}

// Plays one hit on a gimmick: first the effects for what was lost, then either the gimmick's end
// or its new look. It works on a copy, as the uid, position and HP may be changed before the view
// takes it.
void BFBoardHandler::PlayGimmickHit(const BFBlockEvent& e) {
  // A part of a multi-cell gimmick is shown on its parent.
  BFBlockEvent hit = e;
  if (hit.ParentUid != 0) {
    BFBlockView* parent = FindView(hit.ParentUid);
    if (parent == nullptr) return;
    hit.Uid = hit.ParentUid;
    // Effects and overlay refreshes now start from the parent's cell, not from the part that was
    // hit. A part whose parent has no view shows nothing.
    hit.Position = {parent->X, parent->Y};
    hit.ParentUid = 0;
  }
  BFBlockView* view = FindView(hit.Uid);
  if (view == nullptr) return;
  // A big candy loses pieces before its HP: one effect for each piece gone with this hit.
  if (hit.Kind == BlockKind::G_BigCandy2x2 && view->Kind == BlockKind::G_BigCandy2x2 && hit.Value02 > view->Value02) {
    // Keeps the bits set in the hit but not yet on the view: 7 against 1 leaves 6, so the pieces
    // of bits 2 and 4 fly off and the first isn't played twice.
    const int32_t gone = hit.Value02 & ~view->Value02;
    const engine::Vector2 centre =
        Context().Layout != nullptr
            ? Context().Layout->CellToLocal2x2(static_cast<float>(hit.Position.X), static_cast<float>(hit.Position.Y))
            : CellWorld(hit.Position);
    for (int32_t i = 0; i < 6; ++i) {
      const int32_t bit = BFBoardUtil::DirectionBit(i);
      if ((gone & bit) == 0) continue;
      if (IBFBoardEffects* fx = Effects()) fx->Hit(BFHitEffect::BigCandy2x2PieceDestroy, centre, bit, {});
    }
  }
  // The lower HP wins, so a record that arrives late can't undo damage already shown: view 1 and
  // record 2 give 1.
  const int32_t h = std::min(view->Hp, hit.GimmickHP);
  if (view->Hp != hit.GimmickHP) PlayGimmickHitEffects(hit, *view, h);
  if (hit.GimmickHP <= 0) {
    // The order matters: the effect needs the view, the view is then hidden, and only after that
    // are the overlays around it refreshed.
    PlayDestroyEffect(hit);
    if (Context().Registry != nullptr) Context().Registry->HideByUid(hit.Uid);
    RefreshGimmickOverlaysNearby(hit);
    return;
  }
  // If the view shows another kind, its HP is no guide, and the snapshot is applied as it stands.
  if (view->Kind == hit.Kind) {
    // A record that changes nothing on the gimmick (a frog arriving at its goal) sounds nothing.
    const bool hurt = hit.GimmickHP < view->Hp;
    hit.GimmickHP = h;
    switch (view->Kind) {
      case BlockKind::G_Frog:
        if (hurt) PlaySound(IngameSoundKind::Gimmick_PuddingHit);
        break;
      case BlockKind::G_IceBrickBox2x2:
        if (hurt) PlaySound(IngameSoundKind::Gimmick_IceBrickBox2x2Hit);
        break;
      // At 2 HP or less the hit also plays a clip. The snapshot goes on first so that the clip
      // runs on the new figure, and the return avoids a second apply that could disturb it. Above
      // 2 HP the box just takes its new look.
      case BlockKind::G_RabbitCandyBox:
        if (hurt && h <= 2) {
          PlaySound(IngameSoundKind::Gimmick_DonutBoxHit);
          view->ApplyBlockEvent(hit);
          if (IBFGimmickWidget* clips = BFGimmickWidgetOf(view))
            clips->PlayBlockObjectAnimationAll(BlockObjectAnimKind::Hit01, 1.0f, true);
          return;
        }
        break;
      case BlockKind::G_Cuckoo:
        // The cuckoo's clip plays on: its figure is not rebuilt.
        view->Hp = hit.GimmickHP;
        view->Value01 = hit.Value01;
        return;
      default:
        break;
    }
  }
  view->ApplyBlockEvent(hit);
}

// Plays a hit on the block's Prop layer. Effects depend on the change in HP; then the view is
// hidden, uncovered or updated.
void BFBoardHandler::PlayPropHit(const BFBlockEvent& e) {
  BFBlockView* view = FindView(e.Uid);
  if (view == nullptr) return;
  const int32_t h = std::min(view->PropHp, e.PropHP);
  if (view->PropHp != e.PropHP) {
    switch (e.Prop) {
      case BlockPropKind::SpiderWeb:
        // Like the link brick: a web going from 2 to 1 plays one effect, from 2 to 0 two.
        for (int32_t i = 0; i < (h != 0 ? 1 : std::max(view->PropHp, e.PropHP)); ++i)
          PlayHitEffect(BFHitEffect::SpiderWebDecreaseHP, e.Position);
        break;
      case BlockPropKind::Jelly:
        PlayHitEffect(BFHitEffect::PropJellyDecreaseHP, e.Position);
        break;
      case BlockPropKind::Freeze:
        PlayHitEffect(BFHitEffect::PropFreezeDecreaseHP, e.Position);
        break;
      case BlockPropKind::Bubble:
        PlayHitEffect(BFHitEffect::BubbleDecreaserHP, e.Position);
        break;
      case BlockPropKind::ColorBox:
        if (IBFBoardEffects* fx = Effects()) fx->BlockDestroyed(e.Color, CellWorld(e.Position), 0.13f);
        PlaySound(IngameSoundKind::Prop_ColorBoxHit);
        break;
      case BlockPropKind::IceBrick:
        PlayHitEffect(BFHitEffect::IceBrickDecreaseHP, e.Position);
        break;
      default:
        break;
    }
  }
  // Nothing lies under the used-up cover, so the whole view goes instead of being uncovered.
  if (e.PropHP <= 0 && (e.Color == BlockColor::Empty || e.Color == BlockColor::OnlyProp)) {
    if (Context().Registry != nullptr) Context().Registry->HideByUid(e.Uid);
    RefreshJellyNearby(e);
    return;
  }
  // The copy loses its used-up cover so that the view shows the bare block; the record's snapshot
  // is left as it was.
  BFBlockEvent shown = e;
  if (shown.PropHP <= 0) shown.Prop = BlockPropKind::None;
  view->ApplyBlockEvent(shown);
  // Must receive e and not shown: the refresh looks for Jelly, which the copy no longer has.
  if (e.PropHP <= 0) RefreshJellyNearby(e);
}

// The same steps as PlayPropHit for the PropExt layer, where only cement has an effect of its own.
void BFBoardHandler::PlayPropExtHit(const BFBlockEvent& e) {
  BFBlockView* view = FindView(e.Uid);
  if (view == nullptr) return;
  if (view->PropExtHp != e.PropExtHP && e.PropExt == BlockPropExtKind::Cement)
    PlayHitEffect(BFHitEffect::PropExCementDestroy, e.Position);
  if (e.PropExtHP <= 0 && (e.Color == BlockColor::Empty || e.Color == BlockColor::OnlyPropExt)) {
    if (Context().Registry != nullptr) Context().Registry->HideByUid(e.Uid);
    RefreshCementNearby(e);
    return;
  }
  BFBlockEvent shown = e;
  if (shown.PropExtHP <= 0) shown.PropExt = BlockPropExtKind::None;
  view->ApplyBlockEvent(shown);
  // Takes e for the same reason as in PlayPropHit: the copy has lost the Cement that the refresh
  // tests for.
  if (e.PropExtHP <= 0) RefreshCementNearby(e);
}

// Refreshes the overlays in a square around the cell, since the jelly nearby can look different
// once this one is gone. Other covers need nothing.
void BFBoardHandler::RefreshJellyNearby(const BFBlockEvent& e) {
  if (e.Prop != BlockPropKind::Jelly || Context().Director == nullptr) return;
  const BoardCoord c = e.Position;
  Context().Director->RefreshJellyOverlays(c.X - kOverlayReach, c.X + kOverlayReach, c.Y - kOverlayReach,
                                           c.Y + kOverlayReach);
}

void BFBoardHandler::RefreshCementNearby(const BFBlockEvent& e) {
  if (e.PropExt != BlockPropExtKind::Cement || Context().Director == nullptr) return;
  const BoardCoord c = e.Position;
  Context().Director->RefreshCementOverlays(c.X - kOverlayReach, c.X + kOverlayReach, c.Y - kOverlayReach,
                                            c.Y + kOverlayReach);
}

// Only brick, link brick and chocolate have overlays to refresh here; other kinds fall through.
void BFBoardHandler::RefreshGimmickOverlaysNearby(const BFBlockEvent& e) {
  BFBoardDirector* director = Context().Director;
  if (director == nullptr) return;
  const BoardCoord c = e.Position;
  const int32_t x0 = c.X - kOverlayReach;
  const int32_t x1 = c.X + kOverlayReach;
  const int32_t y0 = c.Y - kOverlayReach;
  const int32_t y1 = c.Y + kOverlayReach;
  switch (e.Kind) {
    case BlockKind::G_Brick:
      director->RefreshBrickOverlays(x0, x1, y0, y1);
      break;
    case BlockKind::G_LinkBrick:
      director->RefreshLinkBrickOverlays(x0, x1, y0, y1);
      break;
    case BlockKind::G_Chocolate:
      director->RefreshChocolateOverlays(x0, x1, y0, y1);
      break;
    default:
      break;
  }
}

// Specials start once the last queued destroy is due, plus a set wait: delays 0.1 and 0.4 with a
// wait of 0.2 give 0.6. With an empty queue only the wait remains.
float BFBoardHandler::MakeSpecialStartTime() const {
  float latest = 0.0f;
  for (const BFBlockEvent* e : DestroyQueue) latest = std::max(latest, e->Delay);
  const float wait = Context().Properties != nullptr ? Context().Properties->m_MakeSpecialBlockStartDelayTime : 0.0f;
  return latest + wait;
}

// Starts the make-special state in one of two roles. The maker takes the special's look and plays
// its effects; the others only move to the special's cell.
void BFBoardHandler::StartMakeSpecialState(const BFBlockEvent& e, const BlockDescriptor& d, float startTime,
                                           bool maker) {
  BFBlockView* view = FindView(e.Uid);
  if (view == nullptr) return;
  BoardCoord target = e.Position;
  // The special's view gives the cell as it is now. Without such a view the block stays where it
  // is.
  if (BFBlockView* into = FindView(d.Uid)) target = {into->X, into->Y};
  if (maker) {
    // The block the special is made in shows it from now on.
    BFBlockEvent made = e;
    made.Color = d.Color;
    made.Kind = d.Kind;
    made.Prop = d.Prop;
    made.PropExt = d.PropExt;
    made.GimmickHP = d.GimmickHP;
    made.Value01 = d.Value01;
    view->ApplyBlockEvent(made);
  }
  const float moveTime = Context().Properties != nullptr ? Context().Properties->m_MakeSpecialBlockMoveTime : 0.0f;
  auto* param = view->GetStateParam<MakeSpecialBlockViewStateParam>();
  // startTime counts from the start of the list, and this block has already waited its own Delay:
  // 0.6 less 0.4 leaves 0.2. The result is never negative.
  param->Set(static_cast<float>(target.X), static_cast<float>(target.Y), std::max(0.0f, startTime - e.Delay), moveTime,
             maker);
  if (maker) param->Effects = &m_MadeSpecial;
  view->ChangeState(BFBlockViewStateType::MakeSpecialBlock, param, true);
}

// Called by the maker's state. The sound comes first and needs no effects, but the glow and the
// appearance clip are both left out when there are none.
void BFBoardHandler::MadeSpecialEffects::PlayMadeSpecial(BFBlockView& maker) {
  m_Owner->PlaySound(IngameSoundKind::Block_MakeSpecialBlock);
  IBFBoardEffects* fx = m_Owner->Effects();
  if (fx == nullptr) return;
  // The glow follows the block's widget through its appearance clip.
  const auto* widget = dynamic_cast<const BFUIBlockWidget*>(maker.Widget());
  BFUIBlock* block = widget != nullptr ? widget->Block() : nullptr;
  // The clip's length is also the glow's duration, so the two end together; it is 0 without a
  // block widget.
  const float length =
      block != nullptr ? block->GetBlockObjectAnimationLength(BlockObjectAnimKind::MakeSpecialBlock) : 0.0f;
  fx->MadeSpecialBlock(maker.WorldPosition(), maker.Color, maker.Kind,
                       block != nullptr ? block->GetGameObject() : nullptr, length);
  if (block != nullptr) block->PlayBlockObjectAnimationAll(BlockObjectAnimKind::MakeSpecialBlock, 1.0f, false);
}

// Accepts a null view, so callers can pass a lookup's result straight in.
void BFBoardHandler::StartBombExtState(BFBlockView* view, bool bombTween, bool jam) {
  if (view == nullptr) return;
  auto* param = view->GetStateParam<BombExtViewStateParam>();
  param->Set(bombTween, jam);
  view->ChangeState(BFBlockViewStateType::BombExt, param, false);
}

// Shared by swaps and merges. It only draws the move; the caller updates the registry's cells. A
// null view is ignored, and without properties the block doesn't grow.
void BFBoardHandler::StartSwapSuccessState(BFBlockView* view, BoardCoord from, BoardCoord to, float delay,
                                           float duration, bool scaleUp, bool force) {
  if (view == nullptr) return;
  const float maxScale = Context().Properties != nullptr ? Context().Properties->m_BlockSwapMoveMaxScale : 1.0f;
  auto* param = view->GetStateParam<SwapSuccessViewStateParam>();
  param->Set(static_cast<float>(from.X), static_cast<float>(from.Y), static_cast<float>(to.X), static_cast<float>(to.Y),
             delay, duration, scaleUp, maxScale);
  view->ChangeState(BFBlockViewStateType::SwapSuccess, param, force);
}

// Shows the merge flash on the second block's cell, with the pair ordered by position and not by
// which one was moved.
void BFBoardHandler::PlaySwapCombination(const BFBlockEvent& first, const BFBlockEvent& second) {
  IBFBoardEffects* fx = Effects();
  if (fx == nullptr) return;
  const bool horizontal = first.Position.X != second.Position.X;
  // Smaller X comes first, and smaller Y decides within a column. A first block at (4,2) and a
  // second at (3,2) are horizontal, with the second as low.
  const bool firstLower = first.Position.X < second.Position.X ||
                          (first.Position.X == second.Position.X && first.Position.Y < second.Position.Y);
  // These three kinds carry their colour as a number in Value01, so Color would be wrong for them.
  auto colour = [](const BFBlockEvent& e) {
    const bool gimmickColour = e.Kind == BlockKind::G_RainbowBombMatch || e.Kind == BlockKind::G_LineDecreaserMatch ||
                               e.Kind == BlockKind::G_Balloon;
    return gimmickColour ? static_cast<BlockColor>(e.Value01) : e.Color;
  };
  const BFBlockEvent& low = firstLower ? first : second;
  const BFBlockEvent& high = firstLower ? second : first;
  fx->MergeComplete(CellWorld(second.Position), horizontal, firstLower, colour(low), low.Kind, colour(high), high.Kind);
}

// Nudges the block in one cell away from the centre. Cells outside the window, and views that are
// absent, hidden or about to be destroyed, are left alone.
void BFBoardHandler::Push(BoardCoord centre, BoardCoord cell, float strength, float delay) {
  BFBoardModel* board = Context().Board;
  BFBlockViewRegistry* registry = Context().Registry;
  if (registry == nullptr || (board != nullptr && !board->IsInWindow(cell.X, cell.Y))) return;
  BFBlockView* view = registry->GetViewAtCell(cell.X, cell.Y);
  if (view == nullptr || !view->IsVisible() || view->DestroyPending || view->Widget() == nullptr) return;
  // Fixed gimmicks, blocks held by a fixing cover and multi-cell gimmicks and their parts stay still.
  if (view->ParentUid != 0 || board_rules::IsMultiCellKind(view->Kind) ||
      BFBoardBlock::IsFixedKind(view->Kind, view->Prop, view->PropExt))
    return;
  const float d = Distance(centre, cell);
  // The centre has no direction to be pushed in, and the division below would be by zero.
  if (d <= 0.0f) return;
  const float cellSize = Context().Layout != nullptr ? static_cast<float>(Context().Layout->CellWidth()) : 1.0f;
  // Rows grow downwards, the widget's y upwards.
  const engine::Vector2 away{static_cast<float>(cell.X - centre.X) / d, -static_cast<float>(cell.Y - centre.Y) / d};
  const float duration = Context().Properties != nullptr ? Context().Properties->m_BlockVirtualEffectDuration : 0.5f;
  view->Widget()->PlayPush({away.x * strength * cellSize, away.y * strength * cellSize}, delay, duration);
}

// Works out a strength and a delay for each cell of the shape and leaves it to Push to decide
// whether the block there moves. All tuning comes from the properties, so without them there is no
// wave.
void BFBoardHandler::PlayShockWave(BoardCoord c, ShockWaveShape shape, bool extended, float delay) {
  const BFGamePropertyData* p = Context().Properties;
  if (p == nullptr) return;
  const float falloff = p->m_BlockVirtualEffectDistanceFactor;
  const float interval = p->m_BlockVirtualEffectShockWaveInterval;
  switch (shape) {
    case ShockWaveShape::Circle:
    case ShockWaveShape::CandyRainbowHit: {
      const bool circle = shape == ShockWaveShape::Circle;
      const int32_t r = circle ? p->m_BlockVirtualEffectCircleDistance : p->m_BlockVirtualEffectCandyRainbowHitDistance;
      const float f = circle ? p->m_BlockCircleVirtualEffectFactor : p->m_BlockCandyRainbowHitVirtualEffectFactor;
      for (int32_t i = -r; i <= r; ++i)
        for (int32_t j = -r; j <= r; ++j) {
          const BoardCoord cell{c.X + i, c.Y + j};
          const float d = Distance(c, cell);
          // Cuts the square down to a disc: with r 2, the cell at (1,1) stays and the one at
          // (2,1), about 2.24 away, is left out.
          if (d <= 0.0f || d > static_cast<float>(r)) continue;
          // Strength falls and delay grows with distance. With f 1 and a falloff of 1, a block two
          // cells away gets half the push and starts two intervals later.
          Push(c, cell, f / std::pow(d, falloff), delay + d * interval);
        }
      break;
    }
    case ShockWaveShape::Around: {
      const int32_t r = extended ? p->m_BlockVirtualEffectAroundExDistance : p->m_BlockVirtualEffectAroundDistance;
      const float f = extended ? p->m_BlockAroundExVirtualEffectFactor : p->m_BlockAroundVirtualEffectFactor;
      for (int32_t i = -r; i <= r; ++i)
        for (int32_t j = -r; j <= r; ++j) {
          const BoardCoord cell{c.X + i, c.Y + j};
          const float d = Distance(c, cell);
          // Only the centre is left out, so the corners of the square are pushed too: r 1 reaches
          // eight cells.
          if (d <= 0.0f) continue;
          // The edge neighbours are weighed as if a little further off than the corners.
          const float base = d == 1.0f ? p->m_BlockVirtualUnbeatableGimmickAdjustFactor + 1.0f : d;
          Push(c, cell, f / std::pow(base, falloff), delay + d * interval);
        }
      break;
    }
    case ShockWaveShape::StripeX:
    case ShockWaveShape::StripeY: {
      BFBoardModel* board = Context().Board;
      if (board == nullptr) return;
      const bool rows = shape == ShockWaveShape::StripeX;
      const int32_t n = rows ? p->m_BlockVirtualEffectStripeXDistance : p->m_BlockVirtualEffectStripeYDistance;
      const float factor = rows ? p->m_BlockStripeXVirtualEffectFactor : p->m_BlockStripeYVirtualEffectFactor;
      // The wave covers the board's full width or height, with the upper bound excluded.
      const int32_t lineFrom = rows ? board->MinX() : board->MinY();
      const int32_t lineTo = rows ? board->MaxX() : board->MaxY();
      // Pushes the lines on both sides of the stripe. With n 2 these are the first and second
      // line; the extended form starts at the second, leaving the nearest line alone.
      for (int32_t along = lineFrom; along < lineTo; ++along)
        for (int32_t i = extended ? 1 : 0; i < n; ++i)
          for (const int32_t side : {-1, 1}) {
            const int32_t off = side * (1 + i);
            const BoardCoord cell = rows ? BoardCoord{along, c.Y + off} : BoardCoord{c.X + off, along};
            // Each cell is pushed from the point of the stripe beside it, so blocks move straight
            // away from the line and not away from c.
            const BoardCoord origin = rows ? BoardCoord{along, c.Y} : BoardCoord{c.X, along};
            const int32_t w = std::abs(rows ? along - c.X : along - c.Y);
            float k = factor / std::pow(static_cast<float>(1 + i), falloff);
            // At the stripe's own position w is 0, and dividing by its power would not give a
            // usable strength.
            if (w > 0) k /= std::pow(static_cast<float>(w), p->m_BlockVirtualEffectStripeDistanceFactor);
            if (extended) k *= p->m_BlockVirtualEffectStripeExFactor;
            // The delay has two parts, one growing along the stripe from its centre and one
            // growing outwards from line to line.
            Push(origin, cell, k,
                 delay + static_cast<float>(w) * p->m_BlockVirtualEffectDistanceInterval +
                     interval * static_cast<float>(i));
          }
      break;
    }
    case ShockWaveShape::None:
      break;
  }
}

// Sends a round wave from each open cell on the four diagonals of the given cell, which itself
// gets none as d starts at 1.
void BFBoardHandler::PlayStripeLine(BoardCoord cell) {
  BFBoardModel* board = Context().Board;
  if (board == nullptr) return;
  // The waves keep pace with the line's destroys, one block apart each.
  const float interval = Context().Properties != nullptr ? Context().Properties->m_StripeDestroyIntervalPerBlock : 0.0f;
  for (const auto& [dx, dy] : {std::pair{-1, -1}, std::pair{1, -1}, std::pair{-1, 1}, std::pair{1, 1}}) {
    for (int32_t d = 1;; ++d) {
      const BoardCoord at{cell.X + dx * d, cell.Y + dy * d};
      // The only way out of the inner loop. A closed cell inside the window is merely passed over,
      // so the diagonal goes on beyond a gap.
      if (!board->IsInWindow(at.X, at.Y)) break;
      if (board->IsOpenCell(at.X, at.Y))
        PlayShockWave(at, ShockWaveShape::Circle, false, static_cast<float>(d) * interval);
    }
  }
}

// The drop test of BlockDestroyListHandler without its KeepRainbow exception: here a bare rainbow
// is skipped every time.
bool BFBoardHandler::IsBareSkipped(const BFBlockEvent& e) {
  return e.Prop == BlockPropKind::None && e.PropExt == BlockPropExtKind::None &&
         (e.Kind == BlockKind::G_GiftBox || e.Kind == BlockKind::CandyRainbow);
}
