// The web status texts: the diagnostic line of a code with and without text, the failure
// statuses mapped to codes, and the table's coverage (a text for every HTTP status, none for the
// web client's own failures).
#include <gtest/gtest.h>

#include <string>

#include "game/devtools/web_status_text.h"

namespace {

TEST(WebStatusText, DescribeWritesTheTextWhereTheCodeHasOne) {
  EXPECT_EQ(BFWebStatusText::Describe(BFWebStatusCode::Request_Timeout),
            "[ StatusCode : 408, Type : Request_Timeout, Text : 서버의 요청 대기가 시간을 초과하였다. ]");
  // A code with no text ends after its name, and a number that no code bears, such as 299, stands
  // in as its own type.
  EXPECT_EQ(BFWebStatusText::Describe(BFWebStatusCode::ConnectFailure), "[ StatusCode : 601, Type : ConnectFailure ]");
  EXPECT_EQ(BFWebStatusText::Describe(static_cast<BFWebStatusCode>(299)), "[ StatusCode : 299, Type : 299 ]");
  // Both enumerators share one number, so a lookup by value can give just one name; the comma in
  // the search shows that the name ends there.
  EXPECT_NE(BFWebStatusText::Describe(BFWebStatusCode::Enhance_Your_Calm).find("Type : Method_Failure,"),
            std::string::npos)
      << "one number, its first name";
  EXPECT_EQ(BFWebStatusText::StatusText(BFWebStatusCode::SessionTimeOver), "오랫동안 접속하지 않아서 로그아웃합니다.");
}

TEST(WebStatusText, FailureStatusesMapToCodes) {
  struct Case {
    int32_t status;
    BFWebStatusCode code;
  };
  const Case cases[] = {
      {0, BFWebStatusCode::OK},
      {static_cast<int32_t>(WebFailureStatus::Timeout), BFWebStatusCode::Request_Timeout},
      {static_cast<int32_t>(WebFailureStatus::ProtocolError), BFWebStatusCode::Unauthorized},
      {static_cast<int32_t>(WebFailureStatus::SendFailure), BFWebStatusCode::SendFailure},
      {static_cast<int32_t>(WebFailureStatus::MessageLengthLimitExceeded),
       BFWebStatusCode::Network_connect_timeout_error},
      {static_cast<int32_t>(WebFailureStatus::RequestProhibitedByProxy), BFWebStatusCode::Switch_Proxy},
      {25, BFWebStatusCode::Not_Extended},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BFWebStatusText::ToStatusCode(static_cast<WebFailureStatus>(c.status)), c.code) << c.status;
}

TEST(WebStatusText, EveryHttpStatusHasATextAndEveryFailureASentence) {
  int withText = 0;
  for (int32_t n = 100; n <= 1000; ++n) {
    const auto code = static_cast<BFWebStatusCode>(n);
    // The scan goes by number because C++ cannot list an enum's members; a number without a name
    // is no code and is passed over.
    if (BFWebStatusText::Name(code).empty()) continue;
    // 600 to 605 have a name but must have no text, while every other named number in the range
    // must have one.
    const bool own = n >= 600 && n <= 605;
    EXPECT_EQ(BFWebStatusText::StatusText(code).empty(), own) << n;
    if (!own) ++withText;
  }
  // Pins the table's size: adding or removing a code with text in the scanned range changes this
  // count.
  EXPECT_EQ(withText, 76);
  for (int32_t s = 0; s <= 20; ++s)
    EXPECT_FALSE(BFWebStatusText::FailureText(static_cast<WebFailureStatus>(s)).empty()) << s;
  EXPECT_EQ(BFWebStatusText::FailureText(WebFailureStatus::TrustFailure),
            "A server certificate could not be validated.");
  // 20 is the last status with a sentence; the first number past it gives an empty text.
  EXPECT_TRUE(BFWebStatusText::FailureText(static_cast<WebFailureStatus>(21)).empty());
}

}  // namespace
