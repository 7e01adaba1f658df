#pragma once
// Fixed texts of popup templates: the label shows the id's text in the current language, in the
// shared UI font, and follows a language change while the popup object lives.
#include <cstdint>

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace bf_widgets {

engine::Label* Translated(engine::Label* label, uint32_t textId);
// The caption ("Label") of a button made by ButtonChild or PopupButton.
engine::Button* TranslatedCaption(engine::Button* button, uint32_t textId);

}  // namespace bf_widgets
