/*
 * Passes the handlers' effect requests on to the effect manager, and shakes and portal flares to
 * the board view. Either target may be null, and its requests are then dropped without notice, so
 * handlers need no check of their own beyond the interface pointer. Flat positions gain a zero
 * depth on the way. The last three functions are the interface's defaults, which look for the
 * further services on the object itself.
 */
#include "game/presentation/handlers/board_effects.h"

#include "game/presentation/handlers/board_screen.h"
#include "game/presentation/handlers/direction_services.h"
#include "game/presentation/handlers/gimmick_effects.h"

#include "game/presentation/effects/effect_system.h"
#include "game/presentation/view/ui_board.h"

namespace {
// The handlers work on a plane, so z is 0 for each effect.
engine::Vector3 At(engine::Vector2 p) { return {p.x, p.y, 0.0f}; }
}  // namespace

void BFBoardEffects::BlockMatch(engine::Vector2 at) {
  if (m_Effects) m_Effects->PlayBlockMatchEffect(At(at));
}
void BFBoardEffects::BlockSwapMove(engine::Vector2 from, engine::Vector2 to, float duration) {
  if (m_Effects) m_Effects->PlayBlockSwapMove(At(from), At(to), duration);
}
void BFBoardEffects::MakeSpecialBlockCell(engine::Vector2 at) {
  if (m_Effects) m_Effects->PlayBlockMakeSpecialBlockCell(At(at));
}
void BFBoardEffects::MergeComplete(engine::Vector2 at, bool horizontal, bool firstOnTop, BlockColor firstColor,
                                   BlockKind firstKind, BlockColor secondColor, BlockKind secondKind) {
  if (m_Effects)
    m_Effects->PlayBlockMergeComplete(At(at), horizontal, firstOnTop, firstColor, firstKind, secondColor, secondKind);
}
void BFBoardEffects::BlockDestroyed(BlockColor color, engine::Vector2 at, float size) {
  if (m_Effects) m_Effects->PlayBlockDestroyed(color, At(at), size);
}
void BFBoardEffects::ComboPlus(engine::Vector2 at, int32_t combo) {
  if (m_Effects) m_Effects->PlayComboPlus(At(at), combo);
}
void BFBoardEffects::Stripe(BlockColor color, engine::Vector2 at, bool vertical) {
  if (m_Effects) m_Effects->PlayBlockStripe(color, At(at), vertical);
}
void BFBoardEffects::Diagonal(BlockColor color, engine::Vector2 at) {
  if (m_Effects) m_Effects->PlayBlockDiagonal(color, At(at));
}
void BFBoardEffects::Boom(BlockColor color, engine::Vector2 at, bool extended) {
  if (m_Effects) m_Effects->PlayBlockBoom(color, At(at), extended);
}
void BFBoardEffects::BoomBigCandy(engine::Vector2 at) {
  if (m_Effects) m_Effects->PlayBlockBoomBigCandy(At(at));
}
void BFBoardEffects::StripeBomb(engine::Vector2 at, const std::string& horizontalSprite,
                                const std::string& verticalSprite) {
  if (m_Effects) m_Effects->PlayBlockStripeBombNew(At(at), horizontalSprite, verticalSprite);
}
void BFBoardEffects::Fish(engine::Vector2 from, engine::Vector2 to, BlockColor color, bool jam, float duration) {
  if (m_Effects) m_Effects->PlayBlockFish(At(from), At(to), color, jam, duration);
}
void BFBoardEffects::LightningSphere(engine::Vector2 at, float duration) {
  if (m_Effects) m_Effects->PlayBlockCandyLightningSphere(At(at), duration);
}
void BFBoardEffects::Lightning(engine::Vector2 from, engine::Vector2 to) {
  if (m_Effects) m_Effects->PlayBlockCandyLightning(At(from), At(to));
}
// The last two arguments are fixed here, so callers of the interface can't vary them.
void BFBoardEffects::LightningHit(engine::Vector2 at) {
  if (m_Effects) m_Effects->PlayBlockCandyLightningHit(At(at), false, 1.0f);
}
// Any value other than Scale plays the earthquake.
void BFBoardEffects::ShakeBoard(BFBoardShake shake) {
  if (m_Board)
    m_Board->PlayBoardAnimation(shake == BFBoardShake::Scale ? BoardAnimationType::Scale
                                                             : BoardAnimationType::EarthQuake);
}

// Takes board cells, not world positions, and needs only the board view: the flares still play
// when there is no effect manager. The source and destination cells get different portal types.
void BFBoardEffects::PortalPass(BoardCoord from, BoardCoord to) {
  if (m_Board == nullptr) return;
  m_Board->PlayPortalEffect(from, CellTypeObjectType::PortalSrc);
  m_Board->PlayPortalEffect(to, CellTypeObjectType::PortalDest);
}

// One entry point for the hits of gimmicks and covers. What value and sprite mean depends on the
// effect, and the simple hits ignore both. An effect without a case plays nothing.
void BFBoardEffects::Hit(BFHitEffect effect, engine::Vector2 at, int32_t value, const std::string& sprite) {
  if (!m_Effects) return;
  const engine::Vector3 p = At(at);
  switch (effect) {
    case BFHitEffect::GimmickBrickHit:
      m_Effects->PlayGimmickBrickHit(p);
      break;
    case BFHitEffect::GimmickLinkBrickHit:
      m_Effects->PlayGimmickLinkBrickHit(p);
      break;
    case BFHitEffect::GimmickLinkBrickHitLine:
      m_Effects->PlayGimmickLinkBrickHitLine(p, value);
      break;
    case BFHitEffect::GimmickCuckooHit:
      // The number becomes a flag: PlayGimmickHitEffects sends 1 when one hit is left, otherwise
      // 0.
      m_Effects->PlayGimmickCuckooHit(p, value != 0);
      break;
    case BFHitEffect::GimmickMirrorHit:
      m_Effects->PlayGimmickMirrorHit(p);
      break;
    case BFHitEffect::GimmickSweaterHit:
      m_Effects->PlayGimmickSweaterHit(p);
      break;
    case BFHitEffect::GimmickGargoyleHit:
      m_Effects->PlayGimmickGargoyleHit(p);
      break;
    case BFHitEffect::GimmickPigHit:
      m_Effects->PlayGimmickPigHit(p);
      break;
    case BFHitEffect::GimmickFlowerPotHit:
      m_Effects->PlayGimmickFlowerPotHit(p);
      break;
    case BFHitEffect::Light3x3PlateDestroy:
      // The only case that uses the sprite name; note that the sprite goes before the value in
      // this call.
      m_Effects->PlayGimmickLight3x3PlateDestroy(p, sprite, value);
      break;
    case BFHitEffect::BigCandy2x2PieceDestroy:
      // The piece's bit goes in the last argument, and the one before it is fixed at 0.
      m_Effects->PlayGimmickBigCandy2x2PieceDestroy(p, 0, value);
      break;
    case BFHitEffect::SpiderWebDecreaseHP:
      m_Effects->PlaySpiderWebDecreaseHP(p);
      break;
    case BFHitEffect::PropJellyDecreaseHP:
      m_Effects->PlayPropJellyDecreaseHP(p);
      break;
    case BFHitEffect::PropFreezeDecreaseHP:
      m_Effects->PlayPropFreezeDecreaseHP(p);
      break;
    case BFHitEffect::BubbleDecreaserHP:
      m_Effects->PlayBubbleDecreaserHP(p);
      break;
    case BFHitEffect::IceBrickDecreaseHP:
      m_Effects->PlayIceBrickDecreaseHP(p);
      break;
    case BFHitEffect::PropExCementDestroy:
      m_Effects->PlayPropExCementDestroy(p);
      break;
  }
}

// Plays two effects: the flash needs only a position, while the glow needs an object to follow.
// PlayMadeSpecial passes null when the view has no block widget, and then only the flash shows.
void BFBoardEffects::MadeSpecialBlock(engine::Vector2 at, BlockColor color, BlockKind kind, engine::GameObject* follow,
                                      float duration) {
  if (!m_Effects) return;
  m_Effects->PlayBlockMakeSpecialBlock(At(at));
  if (follow != nullptr) m_Effects->PlayBlockMakeSpecialBlockFollowBlock(color, kind, follow, duration);
}

// A cross-cast: the object handed in may implement the other interface beside this one, without
// the two being related. It gives null when the object doesn't, so callers must test the result.
// The pointer refers to the same object and lives no longer than it. BFBoardEffects overrides all
// three and returns what Attach stored, null until then.
IBFBoardScreen* IBFBoardEffects::BoardScreen() { return dynamic_cast<IBFBoardScreen*>(this); }
IBFDirectionServices* IBFBoardEffects::DirectionServices() { return dynamic_cast<IBFDirectionServices*>(this); }
IBFGimmickEffects* IBFBoardEffects::GimmickEffects() { return dynamic_cast<IBFGimmickEffects*>(this); }
