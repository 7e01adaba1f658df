#include "game/devtools/dev_platform.h"

#include <SDL.h>

#include "engine/core/log.h"

std::string BFClipboard::Paste() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || !SDL_HasClipboardText()) return "";
  char* text = SDL_GetClipboardText();
  if (text == nullptr) return "";
  std::string out(text);
  SDL_free(text);
  return out;
}

bool BFClipboard::Copy(const std::string& text) {
  return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(text.c_str()) == 0;
}

bool BFCommitTool::Commit(std::string_view path) {
  engine::LogWarning("BFCommitTool: no version-control tool on this platform; {} is not committed", path);
  return false;
}
