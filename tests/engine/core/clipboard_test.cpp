// The device clipboard: a stand-in that keeps the text, over the window system's clipboard when
// a run has one.
#include "engine/core/clipboard.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Clipboard, KeepsTheTextAndPassesItToTheSystemOneWhenThereIs) {
  // The clipboard is static state, so the test resets it at both ends to neither inherit text nor
  // leave any behind.
  engine::Clipboard::ResetForTests();
  EXPECT_EQ(engine::Clipboard::GetText(), "");
  EXPECT_TRUE(engine::Clipboard::SetText("id-1"));
  EXPECT_EQ(engine::Clipboard::GetText(), "id-1");

  std::string system = "from the desktop";
  bool refuse = false;
  // Both callbacks capture locals by reference, so they must be detached before the test returns.
  engine::Clipboard::SetSystem({[&](const std::string& text) {
                                  if (refuse) return false;
                                  system = text;
                                  return true;
                                },
                                [&] { return system; }});
  EXPECT_EQ(engine::Clipboard::GetText(), "from the desktop");
  EXPECT_TRUE(engine::Clipboard::SetText("id-2"));
  EXPECT_EQ(system, "id-2");
  // After the refusal the system text is still "id-2". Reading "id-3" once the callbacks are
  // removed therefore shows that SetText stored its text locally even though it returned false.
  refuse = true;
  EXPECT_FALSE(engine::Clipboard::SetText("id-3"));
  engine::Clipboard::SetSystem({});
  EXPECT_EQ(engine::Clipboard::GetText(), "id-3") << "the stand-in kept what the system refused";
  engine::Clipboard::ResetForTests();
}

}  // namespace
