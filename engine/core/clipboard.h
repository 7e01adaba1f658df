#pragma once
// The device clipboard. Without a system clipboard (tests, offscreen runs) it is a stand-in that
// keeps the last text put on it; a windowed run installs the window system's clipboard, which
// the text then goes to as well.
#include <functional>
#include <string>

namespace engine {

class Clipboard {
 public:
  struct System {
    std::function<bool(const std::string&)> setText;
    std::function<std::string()> getText;
  };

  // False when the system clipboard refused the text (the stand-in keeps it all the same).
  static bool SetText(const std::string& text);
  // The system clipboard's text when there is one, else the stand-in's.
  static std::string GetText();
  // Empty functions detach the system clipboard.
  static void SetSystem(System system);
  // Forgets the text and the system clipboard.
  static void ResetForTests();
};

}  // namespace engine
