#pragma once
// Components that react to touches on the collider of their object. Every enabled handler on
// the object the touch hits gets the event.
#include "engine/core/game_object.h"

#include <string_view>

namespace engine {

// Keys that edit text, for the selected object.
enum class EditKey { Backspace, Submit };

class TouchHandler : public Component {
 public:
  virtual void OnPress(bool /*pressed*/) {}
  virtual void OnClick() {}
  virtual void OnHover(bool /*over*/) {}
  virtual void OnDragStart() {}
  // Screen pixels moved since the last event (y up).
  virtual void OnDrag(Vector2 /*delta*/) {}
  // A drag of `dragged` moved onto this object, or off it.
  virtual void OnDragOver(GameObject* /*dragged*/) {}
  virtual void OnDragOut(GameObject* /*dragged*/) {}
  // A drag of `dragged` ended on this object.
  virtual void OnDrop(GameObject* /*dragged*/) {}
  virtual void OnDragEnd() {}
  // The object became the selected one (a touch went down on it), or stopped being it.
  virtual void OnSelect(bool /*selected*/) {}
  // Text typed (UTF-8) and editing keys, sent to the selected object.
  virtual void OnText(std::string_view /*utf8*/) {}
  virtual void OnEditKey(EditKey /*key*/) {}
};

}  // namespace engine
