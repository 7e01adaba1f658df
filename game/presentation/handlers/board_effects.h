#pragma once
// What the board handlers ask of the effects and of the board's shake. The in-game scene
// hands the effect manager and the board view through BFBoardEffects; tests record the calls.
// Positions are world positions.
#include "engine/core/math.h"
#include "game/data/board_types.h"

#include <string>

class BFIngameEffectSystem;
namespace engine {
class GameObject;
}  // namespace engine
class BFUIBoard;
class IBFBoardScreen;
class IBFDirectionServices;
class IBFGimmickEffects;

enum class BFBoardShake : int32_t { Scale = 0, EarthQuake = 1 };

// The effects a hit on a gimmick or a cover plays (each with its own sound).
enum class BFHitEffect : int32_t {
  GimmickBrickHit,
  GimmickLinkBrickHit,
  // Value: the link's colour line.
  GimmickLinkBrickHitLine,
  // Value 1: the cuckoo is down to its last hit and comes out.
  GimmickCuckooHit,
  GimmickMirrorHit,
  GimmickSweaterHit,
  GimmickGargoyleHit,
  GimmickPigHit,
  GimmickFlowerPotHit,
  // Value: the colour index the plate flies off toward; sprite: the plate's.
  Light3x3PlateDestroy,
  // Value: the piece's bit.
  BigCandy2x2PieceDestroy,
  SpiderWebDecreaseHP,
  PropJellyDecreaseHP,
  PropFreezeDecreaseHP,
  BubbleDecreaserHP,
  IceBrickDecreaseHP,
  PropExCementDestroy,
};

class IBFBoardEffects {
 public:
  virtual ~IBFBoardEffects() = default;
  virtual void BlockMatch(engine::Vector2 at) = 0;
  virtual void BlockSwapMove(engine::Vector2 from, engine::Vector2 to, float duration) = 0;
  virtual void MakeSpecialBlockCell(engine::Vector2 at) = 0;
  virtual void MergeComplete(engine::Vector2 at, bool horizontal, bool firstOnTop, BlockColor firstColor,
                             BlockKind firstKind, BlockColor secondColor, BlockKind secondKind) = 0;
  virtual void BlockDestroyed(BlockColor color, engine::Vector2 at, float size) = 0;
  virtual void ComboPlus(engine::Vector2 at, int32_t combo) = 0;
  virtual void Stripe(BlockColor color, engine::Vector2 at, bool vertical) = 0;
  virtual void Diagonal(BlockColor color, engine::Vector2 at) = 0;
  virtual void Boom(BlockColor color, engine::Vector2 at, bool extended) = 0;
  virtual void BoomBigCandy(engine::Vector2 at) = 0;
  virtual void StripeBomb(engine::Vector2 at, const std::string& horizontalSprite,
                          const std::string& verticalSprite) = 0;
  virtual void Fish(engine::Vector2 from, engine::Vector2 to, BlockColor color, bool jam, float duration) = 0;
  virtual void LightningSphere(engine::Vector2 at, float duration) = 0;
  virtual void Lightning(engine::Vector2 from, engine::Vector2 to) = 0;
  virtual void LightningHit(engine::Vector2 at) = 0;
  virtual void ShakeBoard(BFBoardShake shake) = 0;
  // A falling block passes from a portal's source cell to its destination cell.
  virtual void PortalPass(BoardCoord /*from*/, BoardCoord /*to*/) {}
  // The flash over a newly made special block, and the glow that follows it for its appearance.
  virtual void MadeSpecialBlock(engine::Vector2 /*at*/, BlockColor /*color*/, BlockKind /*kind*/,
                                engine::GameObject* /*follow*/, float /*duration*/) {}
  virtual void Hit(BFHitEffect /*effect*/, engine::Vector2 /*at*/, int32_t /*value*/, const std::string& /*sprite*/) {}

  // What the flight, skill, direction and gimmick handlers reach beyond the board's own effects;
  // null where the object handed offers none (a headless run). By default the object itself,
  // when it implements them too (the tests' recorders do).
  virtual IBFBoardScreen* BoardScreen();
  virtual IBFDirectionServices* DirectionServices();
  virtual IBFGimmickEffects* GimmickEffects();
};

// The effects of the in-game scene: its effect manager and its board view (either may be null),
// with the screen and direction services the scene attaches.
class BFBoardEffects final : public IBFBoardEffects {
 public:
  BFBoardEffects(BFIngameEffectSystem* effects, BFUIBoard* board) : m_Effects(effects), m_Board(board) {}

  void Attach(IBFBoardScreen* screen, IBFDirectionServices* directions, IBFGimmickEffects* gimmicks) {
    m_Screen = screen;
    m_Directions = directions;
    m_Gimmicks = gimmicks;
  }
  IBFBoardScreen* BoardScreen() override { return m_Screen; }
  IBFDirectionServices* DirectionServices() override { return m_Directions; }
  IBFGimmickEffects* GimmickEffects() override { return m_Gimmicks; }

  void BlockMatch(engine::Vector2 at) override;
  void BlockSwapMove(engine::Vector2 from, engine::Vector2 to, float duration) override;
  void MakeSpecialBlockCell(engine::Vector2 at) override;
  void MergeComplete(engine::Vector2 at, bool horizontal, bool firstOnTop, BlockColor firstColor, BlockKind firstKind,
                     BlockColor secondColor, BlockKind secondKind) override;
  void BlockDestroyed(BlockColor color, engine::Vector2 at, float size) override;
  void ComboPlus(engine::Vector2 at, int32_t combo) override;
  void Stripe(BlockColor color, engine::Vector2 at, bool vertical) override;
  void Diagonal(BlockColor color, engine::Vector2 at) override;
  void Boom(BlockColor color, engine::Vector2 at, bool extended) override;
  void BoomBigCandy(engine::Vector2 at) override;
  void StripeBomb(engine::Vector2 at, const std::string& horizontalSprite, const std::string& verticalSprite) override;
  void Fish(engine::Vector2 from, engine::Vector2 to, BlockColor color, bool jam, float duration) override;
  void LightningSphere(engine::Vector2 at, float duration) override;
  void Lightning(engine::Vector2 from, engine::Vector2 to) override;
  void LightningHit(engine::Vector2 at) override;
  void ShakeBoard(BFBoardShake shake) override;
  void PortalPass(BoardCoord from, BoardCoord to) override;
  void Hit(BFHitEffect effect, engine::Vector2 at, int32_t value, const std::string& sprite) override;
  void MadeSpecialBlock(engine::Vector2 at, BlockColor color, BlockKind kind, engine::GameObject* follow,
                        float duration) override;

 private:
  BFIngameEffectSystem* m_Effects;
  BFUIBoard* m_Board;
  IBFBoardScreen* m_Screen = nullptr;
  IBFDirectionServices* m_Directions = nullptr;
  IBFGimmickEffects* m_Gimmicks = nullptr;
};
