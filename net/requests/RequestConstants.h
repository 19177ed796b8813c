#pragma once
// Header names of back-end calls and of the WebSocket handshake.
#include <string_view>

namespace KelvraLib::Impl {

struct RequestConstants {
  static constexpr std::string_view REQUEST_HEADER_CONTENT_TYPE = "Content-Type";
  static constexpr std::string_view REQUEST_HEADER_USER_AGENT = "Custom-User-Agent";
  static constexpr std::string_view REQUEST_HEADER_ACCEPT_LANGUAGE = "Accept-Language";
  static constexpr std::string_view REQUEST_HEADER_REQUEST_ID = "X-Request-Id";
  static constexpr std::string_view REQUEST_HEADER_SESSION = "Authorization";
  static constexpr std::string_view REQUEST_HEADER_CLIENT_TIME = "X-Client-Time";
  static constexpr std::string_view REQUEST_HEADER_DEVICE_ID = "X-Device-ID";
  static constexpr std::string_view REQUEST_HEADER_SESSION_ID = "X-Session-ID";
  static constexpr std::string_view REQUEST_HEADER_UTC_OFFSET = "X-UTC-Offset";
  static constexpr std::string_view REQUEST_HEADER_TIMEOUT = "X-Timeout";
  static constexpr std::string_view REQUEST_HEADER_HOST = "Host";
  static constexpr std::string_view REQUEST_HEADER_ABTAG = "x-ab-tag";
  static constexpr std::string_view REQUEST_HEADER_CONFIG_VERSION = "x-config-version";

  static constexpr std::string_view CONTENT_TYPE_PROTO = "application/proto";
  // Sent as "Authorization" while a call needs a session and none is held.
  static constexpr std::string_view EMPTY_SESSION_PLACEHOLDER = "emptybadgesentwhilerenewing";
};

struct ResponseConstants {
  static constexpr std::string_view RESPONSE_HEADER_SERVER_TIME = "x-server-time";
};

}  // namespace KelvraLib::Impl
