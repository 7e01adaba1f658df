/*
 * Keeps one process-wide text and an optional pair of system functions behind one mutex. The
 * functions run with the mutex held, so they must not call back into Clipboard.
 */
#include "engine/core/clipboard.h"

#include <mutex>

namespace engine {
namespace {

struct ClipboardState {
  std::mutex mutex;
  std::string text;
  Clipboard::System system;
};

ClipboardState& State() {
  static ClipboardState state;
  return state;
}

}  // namespace

bool Clipboard::SetText(const std::string& text) {
  ClipboardState& s = State();
  std::lock_guard lock(s.mutex);
  // Stored before the system is asked, so GetText has it whenever no getText is installed.
  s.text = text;
  return s.system.setText ? s.system.setText(text) : true;
}

std::string Clipboard::GetText() {
  ClipboardState& s = State();
  std::lock_guard lock(s.mutex);
  return s.system.getText ? s.system.getText() : s.text;
}

void Clipboard::SetSystem(System system) {
  ClipboardState& s = State();
  std::lock_guard lock(s.mutex);
  s.system = std::move(system);
}

void Clipboard::ResetForTests() {
  ClipboardState& s = State();
  std::lock_guard lock(s.mutex);
  s.text.clear();
  s.system = {};
}

}  // namespace engine
