/*
 * Forwards clipboard calls to the engine and answers a commit request with a warning and false,
 * without running anything.
 */
#include "game/devtools/dev_platform.h"

#include "engine/core/clipboard.h"
#include "engine/core/log.h"

std::string BFClipboard::Paste() { return engine::Clipboard::GetText(); }

bool BFClipboard::Copy(const std::string& text) { return engine::Clipboard::SetText(text); }

bool BFCommitTool::Commit(std::string_view path) {
  engine::LogWarning("BFCommitTool: no version-control tool on this platform; {} is not committed", path);
  return false;
}
