/*
 * Turns web status codes and client failure statuses into names, texts and a one-line description.
 * Status codes are looked up by number in a table of names and mostly Korean texts, while failure
 * statuses index a separate list of English texts directly. A failure can also be mapped to a
 * status code first and then goes through the same table as a server's answer. Unlisted values are
 * no error: the lookups give an empty view, and the description shows the bare number instead. All
 * data is constant, so the calls keep no state and need no order.
 */
#include "game/devtools/web_status_text.h"

#include <fmt/format.h>

#include <array>

namespace {

// One row of the status table. Name and Text view string literals, so the views handed out to
// callers stay valid for the whole run.
struct StatusEntry {
  // Compared with the enum value cast to int32_t, so numbers above the HTTP range, such as 600 or
  // 1000, can share the table.
  int32_t Code;
  // Describe prints this as the type, so a changed name also changes that output.
  std::string_view Name;
  // Empty for the web client's own failures, which have no text.
  std::string_view Text;
};

// In code order; a number with two names lists the first one written.
constexpr StatusEntry kStatuses[] = {
    {100, "Continue", "서버가 요청의 처음 부분을 받았으며 나머지를 기다리고 있다."},
    {101, "SwitchingProtocols", "요청자가 서버에 프로토콜 전환을 요청했으며 서버가 이를 승인하는 중이다."},
    {102, "Processing", "처리, RFC 2518"},
    {200, "OK", "서버가 요청을 제대로 처리했다."},
    {201, "Created", "요청이 성공적이었으며 서버가 새 리소스를 작성했다."},
    {202, "Accepted", "서버가 요청을 접수했지만 아직 처리하지 않았다."},
    {203, "Non_Authoritative_Information", "서버가 요청을 처리했지만 다른 소스에서 받은 정보를 돌려준다."},
    {204, "NoContent", "서버가 요청을 처리했지만 돌려줄 콘텐츠가 없다."},
    {205, "Reset_Content", "서버가 요청을 처리했으며 요청자는 문서 보기를 초기화해야 한다."},
    {206, "Partial_Content", "서버가 GET 요청의 일부만 처리했다."},
    {207, "Multi_Status", "다중 상태, RFC 4918"},
    {208, "Already_Reported", "이미 보고됨, RFC 5842"},
    {226, "IM_Used", "IM 사용됨, RFC 3229"},
    {300, "Multiple_Choices", "서버가 요청에 따라 여러 작업 중 하나를 선택할 수 있다."},
    {301, "Moved_Permanently", "요청한 페이지를 새 위치로 영구적으로 옮겼다."},
    {302, "Found", "서버가 다른 위치의 페이지로 응답하고 있지만 요청자는 원래 위치를 계속 사용해야 한다."},
    {303, "See_Other", "요청자가 다른 위치에 별도의 GET 요청을 해야 한다."},
    {304, "Not_Modified", "마지막 요청 이후 요청한 페이지가 수정되지 않았다."},
    {305, "Use_Proxy", "요청자는 프록시를 사용하여 요청한 페이지에 접근해야 한다."},
    {306, "Switch_Proxy", "이후의 요청은 지정된 프록시를 사용해야 한다."},
    {307, "Temporary_Redirect", "서버가 다른 위치의 페이지로 임시로 응답하고 있다."},
    {308, "Permanent_Redirect", "영구 이동, RFC 7538"},
    {400, "Bad_Request", "서버가 요청의 구문을 인식하지 못했다."},
    {401, "Unauthorized", "이 요청은 인증이 필요하다."},
    {402, "Payment_Required", "결제가 필요하다. 이 코드는 나중을 위해 예약되어 있다."},
    {403, "Forbidden", "서버가 요청을 거부하고 있다."},
    {404, "Not_Found", "서버가 요청한 페이지를 찾을 수 없다."},
    {405, "Method_Not_Allowed", "요청에 지정된 방법을 사용할 수 없다."},
    {406, "Not_Acceptable", "요청한 페이지가 요청한 콘텐츠 특성으로 응답할 수 없다."},
    {407, "Proxy_Authentication_Required", "요청자가 프록시를 사용하여 인증을 받아야 한다."},
    {408, "Request_Timeout", "서버의 요청 대기가 시간을 초과하였다."},
    {409, "Conflict", "서버가 요청을 수행하는 중에 충돌이 발생했다."},
    {410, "Gone", "서버가 요청한 리소스를 영구적으로 삭제했다."},
    {411, "Length_Required", "서버는 유효한 콘텐츠 길이 헤더 입력란 없이는 요청을 수락하지 않는다."},
    {412, "Precondition_Failed", "서버가 요청자가 요청 시 부과한 사전조건을 만족하지 않는다."},
    {413, "Request_Entity_Too_Large", "요청이 너무 커서 서버가 처리할 수 없다."},
    {414, "Request_URI_Too_Long", "요청 URI가 너무 길어 서버가 처리할 수 없다."},
    {415, "Unsupported_Media_Type", "요청이 요청한 페이지에서 지원하지 않는 형식으로 되어 있다."},
    {416, "Requested_Range_Not_Satisfiable", "요청이 페이지에서 처리할 수 없는 범위에 해당된다."},
    {417, "Expectation_Failed", "서버는 Expect 요청 헤더 입력란의 요구사항을 만족할 수 없다."},
    {418, "I_m_a_teapot", "I'm a teapot, RFC 2324"},
    {419, "Authentication_Timeout", "인증 시간 초과, 표준이 아님"},
    {420, "Method_Failure", "메소드 실패, Spring Framework"},
    {422, "Unprocessable_Entity", "처리할 수 없는 엔티티, RFC 4918"},
    {423, "Locked", "리소스가 잠겨 있다, RFC 4918"},
    {424, "Failed_Dependency", "앞선 요청이 실패하여 이 요청도 실패했다, RFC 4918"},
    {426, "Upgrade_Required", "클라이언트가 다른 프로토콜로 전환해야 한다, RFC 2817"},
    {428, "Precondition_Required", "사전 조건이 필요하다, RFC 6585"},
    {429, "Too_Many_Requests", "너무 많은 요청을 보냈다, RFC 6585"},
    {431, "Request_Header_Fields_Too_Large", "요청 헤더 필드가 너무 크다, RFC 6585"},
    {440, "Login_Timeout", "로그인 시간 초과, Microsoft"},
    {444, "No_Response", "응답 없음, Nginx"},
    {449, "Retry_With", "다시 시도, Microsoft"},
    {450, "Blocked_by_Windows_Parental_Controls", "Windows 자녀 보호 기능으로 차단됨, Microsoft"},
    {451, "Unavailable_For_Legal_Reasons", "법적인 이유로 이용할 수 없다"},
    {494, "Request_Header_Too_Large", "요청 헤더가 너무 크다, Nginx"},
    {495, "Cert_Error", "인증서 오류, Nginx"},
    {496, "No_Cert", "인증서 없음, Nginx"},
    {497, "HTTP_to_HTTPS", "HTTPS 포트로 HTTP 요청이 왔다, Nginx"},
    {498, "Token_expired_invalid", "토큰이 만료되었거나 유효하지 않다, Esri"},
    {499, "Client_Closed_Request", "클라이언트가 요청을 닫았다, Nginx"},
    {500, "Internal_Server_Error", "서버에 오류가 발생하여 요청을 수행할 수 없다."},
    {501, "Not_Implemented", "서버에 요청을 수행할 수 있는 기능이 없다."},
    {502, "Bad_Gateway", "서버가 게이트웨이나 프록시 역할을 하고 있거나 업스트림 서버에서 잘못된 응답을 받았다."},
    {503, "Service_Unavailable", "서버가 오버로드되었거나 유지관리를 위해 다운되어 현재 서버를 사용할 수 없다."},
    {504, "Gateway_Timeout",
     "서버가 게이트웨이나 프록시 역할을 하고 있거나 업스트림 서버에서 제때 요청을 받지 못했다."},
    {505, "HTTP_Version_Not_Supported", "서버가 요청에 사용된 HTTP 프로토콜 버전을 지원하지 않는다."},
    {506, "Variant_Also_Negotiates", "변형도 협상한다, RFC 2295"},
    {507, "Insufficient_Storage", "저장 공간이 부족하다, RFC 4918"},
    {508, "Loop_Detected", "처리 중 무한 반복이 감지되었다, RFC 5842"},
    {509, "Bandwidth_Limit_Exceeded", "대역폭 제한을 초과했다, Apache"},
    {510, "Not_Extended", "확장되지 않음, RFC 2774"},
    {511, "Network_Authentication_Required", "네트워크 인증이 필요하다, RFC 6585"},
    {598, "Network_read_timeout_error", "네트워크 읽기 시간 초과 오류"},
    {599, "Network_connect_timeout_error", "네트워크 연결 시간 초과 오류"},
    {600, "NameResolutionFailure", ""},
    {601, "ConnectFailure", ""},
    {602, "ReceiveFailure", ""},
    {603, "TrustFailure", ""},
    {604, "SendFailure", ""},
    {605, "ProxyNameResolutionFailure", ""},
    {1000, "SessionTimeOver", "오랫동안 접속하지 않아서 로그아웃합니다."},
};

// Indexed by the numeric value of WebFailureStatus, so the order must follow the enum and a new
// text must go at its enumerator's position. The size is fixed at 21: an extra entry does not
// compile, while a missing one leaves an empty view at the end and shifts the texts after the gap.
constexpr std::array<std::string_view, 21> kFailureTexts = {
    "No error was encountered.",
    "The name resolver service could not resolve the host name.",
    "The remote service point could not be contacted at the transport level.",
    "A complete response was not received from the remote server.",
    "A complete request could not be sent to the remote server.",
    "The request was a pipelined request and the connection was closed before the response was received.",
    "The request was canceled.",
    "The response received from the server was complete but indicated a protocol-level error.",
    "The connection was prematurely closed.",
    "A server certificate could not be validated.",
    "An error occurred while establishing a connection using a secure channel.",
    "The server response was not a valid HTTP response.",
    "The connection for a request that specifies keep-alive was closed unexpectedly.",
    "An internal asynchronous request is pending.",
    "No response was received during the time-out period for a request.",
    "The name resolver service could not resolve the proxy host name.",
    "An exception of unknown type has occurred.",
    "A message was received that exceeded the specified limit when sending a request or receiving a response.",
    "The specified cache entry was not found.",
    "The request was not permitted by the cache policy.",
    "This request was not permitted by the proxy.",
};

// Gives the table row of a code, or null for a number that is not listed, such as 421; callers
// must check before they read it.
const StatusEntry* Find(BFWebStatusCode code) {
  // Goes through the rows in order and stops at the first match, so if a number were listed twice,
  // the later row would never be found.
  for (const StatusEntry& e : kStatuses)
    if (e.Code == static_cast<int32_t>(code)) return &e;
  return nullptr;
}

}  // namespace

// Maps a client-side failure to a status code so that both kinds of result can be handled as one
// type. The mapping cannot be reversed: several failures share a code, and some results, such as
// Request_Timeout, are also codes a server can send. Keep the original status where the exact
// cause matters, for example to get its FailureText.
BFWebStatusCode BFWebStatusText::ToStatusCode(WebFailureStatus status) {
  using S = WebFailureStatus;
  using C = BFWebStatusCode;
  // There is no default label, so a compiler with switch warnings on can report an enumerator that
  // has no case.
  switch (status) {
    case S::Success:
      return C::OK;
    case S::NameResolutionFailure:
      return C::NameResolutionFailure;
    case S::ConnectFailure:
      return C::ConnectFailure;
    case S::ReceiveFailure:
      return C::ReceiveFailure;
    case S::SendFailure:
      return C::SendFailure;
    case S::PipelineFailure:
      return C::Payment_Required;
    case S::RequestCanceled:
      return C::Precondition_Failed;
    case S::TrustFailure:
      return C::TrustFailure;
    case S::Timeout:
      return C::Request_Timeout;
    case S::ProxyNameResolutionFailure:
      return C::ProxyNameResolutionFailure;
    // These three share one result, so the code alone does not tell an unknown error from a cache
    // miss or a cache policy refusal.
    case S::UnknownError:
    case S::CacheEntryNotFound:
    case S::RequestProhibitedByCachePolicy:
      return C::Unprocessable_Entity;
    case S::MessageLengthLimitExceeded:
      return C::Network_connect_timeout_error;
    case S::RequestProhibitedByProxy:
      return C::Switch_Proxy;
    // Six failures end up as Unauthorized, so a caller that reacts to this code, say by asking for
    // a new login, would also react to a closed connection or a failed secure channel.
    case S::ProtocolError:
    case S::ConnectionClosed:
    case S::SecureChannelFailure:
    case S::ServerProtocolViolation:
    case S::KeepAliveFailure:
    case S::Pending:
      return C::Unauthorized;
  }
  // Reached only by a value that matches none of the cases, for instance a number cast to the
  // enum.
  return C::Not_Extended;
}

// An empty result has two meanings: the code is not listed, or it is listed without a text, as 600
// to 605 are. Name tells them apart, since each listed row has a name.
std::string_view BFWebStatusText::StatusText(BFWebStatusCode code) {
  const StatusEntry* e = Find(code);
  return e != nullptr ? e->Text : std::string_view();
}

std::string_view BFWebStatusText::Name(BFWebStatusCode code) {
  const StatusEntry* e = Find(code);
  return e != nullptr ? e->Name : std::string_view();
}

// Builds the line from the table row if there is one. 601 gives "[ StatusCode : 601, Type :
// ConnectFailure ]", and the unlisted 421 gives "[ StatusCode : 421, Type : 421 ]".
std::string BFWebStatusText::Describe(BFWebStatusCode code) {
  const int32_t number = static_cast<int32_t>(code);
  const StatusEntry* e = Find(code);
  // An owning string is needed here, because a view of the std::to_string result would dangle
  // after this statement.
  const std::string name = e != nullptr ? std::string(e->Name) : std::to_string(number);
  // The null check must come first, as the row is read right after it. Rows with an empty text
  // take the short form below, without a Text part.
  if (e != nullptr && !e->Text.empty())
    return fmt::format("[ StatusCode : {}, Type : {}, Text : {} ]", number, name, e->Text);
  return fmt::format("[ StatusCode : {}, Type : {} ]", number, name);
}

std::string_view BFWebStatusText::FailureText(WebFailureStatus status) {
  // A negative value turns into a very large index in this cast, so the single upper bound check
  // below rejects it as well.
  const auto i = static_cast<std::size_t>(status);
  return i < kFailureTexts.size() ? kFailureTexts[i] : std::string_view();
}
