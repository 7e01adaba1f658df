#pragma once
// A UI sound put on buttons and panels by their templates: a sound id and a trigger; the sound
// plays as a UI one-shot, at most once a frame however many triggers fire.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/game_object.h"

class BFSoundData;

enum class BFUISoundTrigger : int32_t {
  OnClick = 0,
  OnMouseOver = 1,
  OnMouseOut = 2,
  OnPress = 3,
  OnRelease = 4,
  Custom = 5,
  OnEnable = 6,
  OnDisable = 7,
};

class BFUISound final : public engine::Cloneable<BFUISound> {
 public:
  // Set in the template; a decimal sound id.
  std::string SaveSoundID = "0";
  BFUISoundTrigger trigger = BFUISoundTrigger::OnClick;

  // 0 until first enabled.
  uint32_t SoundID() const { return m_SoundID; }
  void Play();
  // The second entry the chest reward piece binds; the same as Play.
  void PlaySound() { Play(); }
  // From the widget toolkit: the pointer entered (true) or left (false).
  void OnHover(bool over);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  uint32_t m_SoundID = 0;
  std::shared_ptr<BFSoundData> m_Row;
  int32_t m_LastPlayFrame = -1;
  bool m_Hover = false;
};
