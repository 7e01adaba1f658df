// Editor logins keep their password field, but it never leaves the entry it was stored in.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "game/data/content_records.h"

namespace {

// Stores one recognisable password and then searches for it in each way out of the entry: its
// description, formatted text, log lines and copies.
TEST(EditorAuthTest, PasswordNeverReachesTextsLogsOrCopies) {
  const std::string secret = "hunter2-secret";
  BFTagEditorAuthListData logins;
  BFTagEditorAuthData entry;
  entry.ID = "designer";
  entry.PassWord = secret;
  entry.Index = 3;
  // Moved, not copied: a copy drops the password, as shown below, and the next assertion would
  // find it empty.
  logins.List.push_back(std::move(entry));
  ASSERT_EQ(logins.List[0].PassWord, secret);  // the stored layout keeps the field

  const BFTagEditorAuthData& stored = logins.List[0];
  EXPECT_EQ(stored.Describe(), "ID designer, Index 3");
  EXPECT_EQ(fmt::format("{}", stored).find(secret), std::string::npos);
  EXPECT_EQ(fmt::format("{}", logins).find(secret), std::string::npos);
  // The login name must still appear, so an empty text cannot pass the searches above.
  EXPECT_NE(fmt::format("{}", logins).find("designer"), std::string::npos);

  engine::ScopedLogCapture log;
  engine::LogInfo("login {}", stored);
  engine::LogInfo("logins {}", logins);
  for (const auto& [level, line] : log.Lines()) EXPECT_EQ(line.find(secret), std::string::npos) << line;

  BFTagEditorAuthData copy = stored;
  EXPECT_EQ(copy.ID, "designer");
  EXPECT_EQ(copy.Index, 3);
  EXPECT_TRUE(copy.PassWord.empty());
  BFTagEditorAuthListData listCopy = logins;
  EXPECT_TRUE(listCopy.List[0].PassWord.empty());
  // Gives the target a password of its own first, to show that assignment clears the field rather
  // than leaving the old value in place.
  copy.PassWord = "other";
  copy = stored;
  EXPECT_TRUE(copy.PassWord.empty());
}

}  // namespace
