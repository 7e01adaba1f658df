/*
 * Builds shared widgets for the lobby's screens: a sprite drawn from the lobby atlas, and a
 * stretched backdrop with a scrolling list on top.
 */
#include "game/screens/lobby/lobby_art.h"

#include "engine/core/game_object.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/sprite.h"
#include "game/screens/lobby/ui_field_main.h"
#include "game/toolkit/notch_fitting.h"
#include "game/toolkit/widget_builders.h"

engine::Sprite* AddLobbySprite(engine::GameObject& object, const char* sprite, int width, int height, int depth,
                               bool sliced) {
  engine::Sprite* s = bf_widgets::AddSprite(object, sprite, width, height, depth, sliced);
  // The builder is given no atlas, so the lobby's own is set here for the sprite name to be found
  // in.
  s->SetAtlas(kLobbyAtlas);
  return s;
}

UIReuseScrollView* AddTabScrollList(engine::GameObject& root, const engine::Color& background) {
  using namespace bf_widgets;
  engine::Sprite* back = SpriteChild(root, "Background", "white", 720, 1280, 0);
  back->SetColor(background);
  BFSpriteResizer::Stretch(back);
  engine::GameObject* list = Child(root, "ScrollView", {0, -20, 0});
  auto* panel = list->AddComponent<engine::Panel>();
  // Counted from the frame's panel depth, so the list stays one step above it if that constant
  // changes.
  panel->SetDepth(BFUIFieldMain::PanelDepth + 1);
  panel->SetClipping(engine::Clipping::SoftClip);
  panel->SetClipRegion({0, 0, 680, 860});
  auto* scroll = list->AddComponent<UIReuseScrollView>();
  scroll->SetMovement(engine::ScrollMovement::Vertical);
  scroll->SetDragEffect(engine::DragEffect::MomentumAndSpring);
  scroll->SetRestrictWithinPanel(true);
  BFScrollViewResizer::Stretch(scroll);
  return scroll;
}
