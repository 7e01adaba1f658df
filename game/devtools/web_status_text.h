#pragma once
// Texts for the outcome of web requests: a status code for every HTTP status and the web
// client's own failures, the failure status the client reports mapped to a code, and one
// diagnostic line per code. The game's requests are answered on the device, so nothing of the
// game calls these; they are kept for tools that reach a real server.
#include <cstdint>
#include <string>
#include <string_view>

enum class BFWebStatusCode : int32_t {
  Continue = 100,
  SwitchingProtocols = 101,
  Processing = 102,
  OK = 200,
  Created = 201,
  Accepted = 202,
  Non_Authoritative_Information = 203,
  NoContent = 204,
  Reset_Content = 205,
  Partial_Content = 206,
  Multi_Status = 207,
  Already_Reported = 208,
  IM_Used = 226,
  Multiple_Choices = 300,
  Moved_Permanently = 301,
  Found = 302,
  See_Other = 303,
  Not_Modified = 304,
  Use_Proxy = 305,
  Switch_Proxy = 306,
  Temporary_Redirect = 307,
  Permanent_Redirect = 308,
  Bad_Request = 400,
  Unauthorized = 401,
  Payment_Required = 402,
  Forbidden = 403,
  Not_Found = 404,
  Method_Not_Allowed = 405,
  Not_Acceptable = 406,
  Proxy_Authentication_Required = 407,
  Request_Timeout = 408,
  Conflict = 409,
  Gone = 410,
  Length_Required = 411,
  Precondition_Failed = 412,
  Request_Entity_Too_Large = 413,
  Request_URI_Too_Long = 414,
  Unsupported_Media_Type = 415,
  Requested_Range_Not_Satisfiable = 416,
  Expectation_Failed = 417,
  I_m_a_teapot = 418,
  Authentication_Timeout = 419,
  Method_Failure = 420,
  Enhance_Your_Calm = 420,
  Unprocessable_Entity = 422,
  Locked = 423,
  Failed_Dependency = 424,
  Upgrade_Required = 426,
  Precondition_Required = 428,
  Too_Many_Requests = 429,
  Request_Header_Fields_Too_Large = 431,
  Login_Timeout = 440,
  No_Response = 444,
  Retry_With = 449,
  Blocked_by_Windows_Parental_Controls = 450,
  Unavailable_For_Legal_Reasons = 451,
  Redirect = 451,
  Request_Header_Too_Large = 494,
  Cert_Error = 495,
  No_Cert = 496,
  HTTP_to_HTTPS = 497,
  Token_expired_invalid = 498,
  Client_Closed_Request = 499,
  Token_required = 499,
  Internal_Server_Error = 500,
  Not_Implemented = 501,
  Bad_Gateway = 502,
  Service_Unavailable = 503,
  Gateway_Timeout = 504,
  HTTP_Version_Not_Supported = 505,
  Variant_Also_Negotiates = 506,
  Insufficient_Storage = 507,
  Loop_Detected = 508,
  Bandwidth_Limit_Exceeded = 509,
  Not_Extended = 510,
  Network_Authentication_Required = 511,
  Network_read_timeout_error = 598,
  Network_connect_timeout_error = 599,
  NameResolutionFailure = 600,
  ConnectFailure = 601,
  ReceiveFailure = 602,
  TrustFailure = 603,
  SendFailure = 604,
  ProxyNameResolutionFailure = 605,
  SessionTimeOver = 1000,
};

// What the web client reports for a request.
enum class WebFailureStatus : int32_t {
  Success = 0,
  NameResolutionFailure = 1,
  ConnectFailure = 2,
  ReceiveFailure = 3,
  SendFailure = 4,
  PipelineFailure = 5,
  RequestCanceled = 6,
  ProtocolError = 7,
  ConnectionClosed = 8,
  TrustFailure = 9,
  SecureChannelFailure = 10,
  ServerProtocolViolation = 11,
  KeepAliveFailure = 12,
  Pending = 13,
  Timeout = 14,
  ProxyNameResolutionFailure = 15,
  UnknownError = 16,
  MessageLengthLimitExceeded = 17,
  CacheEntryNotFound = 18,
  RequestProhibitedByCachePolicy = 19,
  RequestProhibitedByProxy = 20,
};

class BFWebStatusText {
 public:
  // A status beyond the list gives Not_Extended.
  static BFWebStatusCode ToStatusCode(WebFailureStatus status);
  // "[ StatusCode : n, Type : name, Text : text ]", without the text for a code that has none; a
  // number without a name is written as the number twice. Of two names of one number the first
  // is written.
  static std::string Describe(BFWebStatusCode code);
  // The code's explanation; empty when it has none (the web client's own failures).
  static std::string_view StatusText(BFWebStatusCode code);
  static std::string_view Name(BFWebStatusCode code);
  // One English sentence per failure status; empty beyond the list.
  static std::string_view FailureText(WebFailureStatus status);
};
