// libFuzzer entry for the board text notation (built with -DVELMIRA_FUZZ=ON). A text that does
// not parse gives false and a message; one that parses prints, and the print parses to a board
// that prints the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/board_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool muted = (engine::SetLogToStderr(false), true);
  (void)muted;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  BFBoardModel board;
  std::string error;
  if (!BFBoardText::Parse(text, board, &error)) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  const std::string first = BFBoardText::Print(board);
  BFBoardModel again;
  if (!BFBoardText::Parse(first, again, &error) || BFBoardText::Print(again) != first) std::abort();
  return 0;
}
