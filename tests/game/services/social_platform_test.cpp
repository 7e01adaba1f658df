// The social platform over the local social stand-in.
#include <gtest/gtest.h>

#include "engine/online/social_service.h"
#include "game/services/online_services.h"
#include "game/services/social_platform.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::ReplyMode;

// Runs BFPlatform against a scripted local social service with one user and seven friends. The
// constructor installs the service before creating the platform, and the tests then send requests
// and tick until the callbacks have run. Ids carry an "f" prefix on the game side and are bare
// digits in the service, so many checks are about which form comes back. A last table covers the
// text helpers, without the fixture.
class SocialPlatformTest : public engine::testing::EngineTest {
 protected:
  SocialPlatformTest() {
    std::vector<engine::LocalSocialService::Person> friends;
    // Friends get the bare ids 201 to 207. With a page size of 3 the list takes three pages, of 3,
    // 3 and 1.
    for (int i = 1; i <= 7; ++i) friends.push_back({std::to_string(200 + i), "Friend " + std::to_string(i)});
    m_Social->SetMe({"100", "Me"});
    m_Social->SetFriends(friends, 3);
    BFOnlineServices services;
    services.Social = m_Social;
    BFOnlineServices::Install(services);
    BFPlatform::CreateAndInit();
    Frames(1);
  }
  ~SocialPlatformTest() override {
    // The platform is released while the engine and the services still exist, the reverse of the
    // order in which they were set up.
    BFPlatform::Release();
    m_Engine.reset();
    BFOnlineServices::Install({});
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // The platform has its own Tick and does not rely on the engine's, so both must run in every
      // frame for replies and timeouts to move on.
      BFPlatform::Tick();
      engine().Tick();
    }
  }
  std::string LogIn() {
    // An empty string means success, so the starting text tells a login that succeeded from one
    // that was not answered. The callback refers to this local, so the answer has to come within
    // the two frames run below.
    std::string error = "unanswered";
    BFPlatform::Login([&](const std::string& e) { error = e; });
    Frames(2);
    return error;
  }

  std::shared_ptr<engine::LocalSocialService> m_Social = std::make_shared<engine::LocalSocialService>();
};

TEST_F(SocialPlatformTest, LoginOnceThenIdsCarryThePrefix) {
  EXPECT_EQ(m_Social->Activations(), 1);
  EXPECT_EQ(LogIn(), "");
  EXPECT_EQ(BFPlatform::UID(), "f100");
  EXPECT_EQ(LogIn(), "");
  // The second login did succeed, yet the login dialog was shown only once.
  EXPECT_EQ(m_Social->LoginShown(), 1) << "already logged in: answered at once";
  BFPlatform::Logout();
  // Takes effect because Logout came first; a player who is still logged in would be answered
  // without a dialog. The cancelled login gives an error text and leaves the UID empty.
  m_Social->SetLoginCancels(true);
  EXPECT_EQ(LogIn(), "633858");
  EXPECT_EQ(BFPlatform::UID(), "");
}

TEST_F(SocialPlatformTest, FriendListOfThreePagesArrivesWholeInOrder) {
  LogIn();
  std::string error = "unanswered";
  std::vector<std::string> ids;
  BFPlatform::RequestFriendList([&](const std::string& e, const std::vector<SocialFriendInfo>* friends) {
    error = e;
    // The list is a pointer that is null when the request fails, so it must be tested before use.
    if (friends)
      for (const auto& f : *friends) ids.push_back(f.UserID);
  });
  Frames(5);
  EXPECT_EQ(error, "");
  EXPECT_EQ(ids, (std::vector<std::string>{"f201", "f202", "f203", "f204", "f205", "f206", "f207"}));
}

TEST_F(SocialPlatformTest, FriendListEndsWithTheErrorOfAFailedPageOrATimeOut) {
  LogIn();
  m_Social->SetFailingPage(1);
  std::vector<std::string> errors;
  auto record = [&](const std::string& e, const std::vector<SocialFriendInfo>* friends) {
    // Records in one string both the error and whether a list came with it, so a failure that also
    // handed over a list would be noticed.
    errors.push_back(e + (friends ? " list" : " none"));
  };
  BFPlatform::RequestFriendList(record);
  Frames(5);
  EXPECT_EQ(errors, std::vector<std::string>{"Page unavailable none"});

  // -1 makes no page fail, so the silent script is the only cause of the next error.
  m_Social->SetFailingPage(-1);
  m_Social->SetScript({ReplyMode::NeverAnswer});
  BFPlatform::RequestFriendList(record);
  // At 0.1 s a frame this is 29.9 s, and errors still holds just the first request's entry. Two
  // more frames pass 30 s and bring the timeout.
  Frames(299);
  EXPECT_EQ(errors.size(), 1u);
  Frames(2);
  EXPECT_EQ(errors.back(), "timeout none");
}

TEST_F(SocialPlatformTest, NamesAndPicturesById) {
  std::string error;
  // Checked without running a frame: a logged-out request is refused inside the call.
  BFPlatform::SendRequestNameByPlatformUID(
      "f201", [&](const std::string& e, const std::string&, const std::string&) { error = e; });
  EXPECT_EQ(error, "502530") << "logged out";
  LogIn();
  std::string id, name;
  BFPlatform::SendRequestNameByPlatformUID("f201",
                                           [&](const std::string& e, const std::string& i, const std::string& n) {
                                             error = e;
                                             id = i;
                                             name = n;
                                           });
  Frames(2);
  EXPECT_EQ(error, "");
  EXPECT_EQ(id, "201") << "the bare id";
  EXPECT_EQ(name, "Friend 1");

  std::string infoId;
  // Asked for with the bare id, yet the info comes back with the prefix, the opposite of the name
  // request above, which was sent "f201" and returned "201".
  BFPlatform::SendRequestNameAndPictureByPlatformUID("202", [&](const std::string& e, const SocialFriendInfo* info) {
    error = e;
    if (info) infoId = info->UserID + (info->HasPicture ? "+picture" : "");
  });
  Frames(3);
  EXPECT_EQ(infoId, "f202+picture");

  // Removing the prefix leaves "1/../me", which is not all digits. The id is refused inside the
  // call, before a path is built from it.
  BFPlatform::SendRequestPictureByPlatformUID("f1/../me", [&](const std::string& e, bool) { error = e; });
  EXPECT_EQ(error, "invalid user id") << "only digits go into a path";
  std::size_t requests = m_Social->GraphPaths().size();
  BFPlatform::SendRequestNameByPlatformUID(
      "me?fields=email", [&](const std::string& e, const std::string&, const std::string&) { error = e; });
  // The error text alone would not show whether a request had gone out; the unchanged path count
  // does.
  EXPECT_EQ(m_Social->GraphPaths().size(), requests);
}

TEST_F(SocialPlatformTest, WithoutPlatformEveryCallAnswersEmptyAtOnce) {
  // The destructor calls Release once more, so releasing with no platform left has to be harmless.
  BFPlatform::Release();
  std::string error = "unanswered";
  BFPlatform::Login([&](const std::string& e) { error = e; });
  // This is the same empty text a successful login gives, so a caller must look at UID to tell the
  // two apart.
  EXPECT_EQ(error, "");
  bool listed = false;
  BFPlatform::RequestFriendList(
      [&](const std::string& e, const std::vector<SocialFriendInfo>* f) { listed = e.empty() && f == nullptr; });
  EXPECT_TRUE(listed);
  EXPECT_EQ(BFPlatform::UID(), "");

  BFPlatform_Base base;
  base.Login([&](const std::string& e) { error = e; });
  EXPECT_EQ(error, "not support");
  std::string id;
  // The base class hands the id back as it came, prefix included, together with its error.
  base.SendRequestNameByPlatformUID("f5", [&](const std::string& e, const std::string& i, const std::string&) {
    error = e;
    id = i;
  });
  EXPECT_EQ(error, "not suport");
  EXPECT_EQ(id, "f5");
}

TEST(SocialTextUtilTest, Table) {
  std::string text = "f12";
  // The helpers change the string in place, so the order of these lines matters. "f12" already has
  // the prefix and is not doubled, the first removal gives "12" and the second finds nothing to
  // remove.
  SocialTextUtil::AddPrefix(text, "f");
  EXPECT_EQ(text, "f12");
  std::string empty;
  // An empty id stays empty instead of becoming a bare "f", which would look like an id.
  SocialTextUtil::AddPrefix(empty, "f");
  EXPECT_EQ(empty, "");
  SocialTextUtil::RemovePrefix(text, "f");
  EXPECT_EQ(text, "12");
  SocialTextUtil::RemovePrefix(text, "f");
  EXPECT_EQ(text, "12");
  EXPECT_TRUE(SocialTextUtil::IsEmptyOrZero("0"));
  EXPECT_FALSE(SocialTextUtil::IsEmptyOrZero("00"));
  // The limit counts the kept characters and not the suffix, so the result can be longer than 3.
  // Text of exactly 3 characters is left alone.
  EXPECT_EQ(SocialTextUtil::Truncate("abcdef", 3, "..."), "abc...");
  EXPECT_EQ(SocialTextUtil::Truncate("abc", 3, "..."), "abc");
  EXPECT_TRUE(SocialTextUtil::IsNumberLikeChar('k'));
  EXPECT_FALSE(SocialTextUtil::IsNumberLikeChar('K'));
  // The carriage return is passed over without being counted, so the two line feeds give 2.
  EXPECT_EQ(SocialTextUtil::CountLeadingNewlines("\r\n\nx"), 2);
  EXPECT_EQ(SocialTextUtil::CountLeadingNewlines("\n\n"), 1) << "the last character is never looked at";
}

}  // namespace
