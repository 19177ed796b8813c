#pragma once
// LoopbackBackEnd: an in-process back end for tests, on Boost.Beast, bound
// to 127.0.0.1 on an ephemeral port, with one I/O thread of its own. One
// port serves everything the client derives from a server address whose
// port is not 8080: HTTP routes, the WebSocket at "/subscribe" and the log
// listener's "/upload_file".
//
// - HTTP: a handler per path; unknown paths answer 404. Built in: the
//   sign-in routes (EnableAuth) and the log listener (every "file" part of
//   a multipart upload is kept, see Uploads).
// - WebSocket: every handshake is recorded; RefuseUpgrades answers the next
//   ones with a status instead of the upgrade. Requests (type 14) go to the
//   handler of their path and are answered as type 13 with the same request
//   id, the status, the payload and "x-server-time" (ServerTimeHeader). A
//   path without a handler answers 404. Scripted faults per answer: held
//   until ReleaseHeld (late), missing, duplicated, with a wrong id, the
//   socket closed instead (mid-call), a malformed frame or a text frame
//   instead.
// - Push / PushRaw send to every open socket; SetSilent stops reading and
//   writing (no pongs), so the client's silence limit ends the connection;
//   CloseSockets closes every socket with a close frame.
// - TLS (Options.tls): the same over TLS with the given certificate; the
//   SNI names clients sent are kept.
//
// Bounded: at most Options.maxConnections connections are accepted, each
// reads at most Options.maxFramesPerSocket frames; WaitFor polls for at
// most its limit. Handlers run on the back end's thread; every record is
// guarded, so tests read them from their own thread. The destructor stops
// the thread and closes every connection.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "events/base_events.pb.h"

namespace NetTest {

using HeaderPairs = std::vector<std::pair<std::string, std::string>>;

struct HttpRecord {
  std::string method;
  std::string target;
  std::string path;
  std::string query;
  std::string body;
  HeaderPairs headers;
  // First value of a header, by name without regard to case; "" if absent.
  std::string Header(std::string_view name) const;
  bool HasHeader(std::string_view name) const;
};

struct HttpAnswer {
  unsigned status = 200;
  std::string body;
  HeaderPairs headers;
  // Close the connection without any answer.
  bool drop = false;
  // Never answer (the client's time-out ends it).
  bool stall = false;
  // Sent as it stands instead of a built answer (malformed answers).
  std::string raw;

  static HttpAnswer With(unsigned status, std::string body = {}, HeaderPairs headers = {}) {
    HttpAnswer answer;
    answer.status = status;
    answer.body = std::move(body);
    answer.headers = std::move(headers);
    return answer;
  }
};

struct HandshakeRecord {
  std::string target;
  HeaderPairs headers;
  std::string Header(std::string_view name) const;
  bool HasHeader(std::string_view name) const;
};

enum class RpcFault {
  None,
  Hold,
  Missing,
  Duplicate,
  WrongId,
  CloseMidCall,
  MalformedFrame,
  TextFrame,
};

struct RpcAnswer {
  uint32_t status = 200;
  std::string payload;
  std::map<std::string, std::string> headers;
  RpcFault fault = RpcFault::None;
};

class LoopbackBackEnd {
 public:
  struct Options {
    bool tls = false;
    std::string certificatePem;
    std::string privateKeyPem;
    size_t maxConnections = 512;
    size_t maxFramesPerSocket = 100000;
  };

  using HttpHandler = std::function<HttpAnswer(const HttpRecord&)>;
  using RpcHandler = std::function<RpcAnswer(const events::Event&)>;

  LoopbackBackEnd();
  explicit LoopbackBackEnd(Options options);
  ~LoopbackBackEnd();
  LoopbackBackEnd(const LoopbackBackEnd&) = delete;
  LoopbackBackEnd& operator=(const LoopbackBackEnd&) = delete;

  uint16_t Port() const;
  // "http://127.0.0.1:<port>" (https with TLS).
  std::string BaseUrl() const;
  // The same with another host name (for TLS name checks).
  std::string BaseUrlFor(std::string_view host) const;

  void OnHttp(std::string path, HttpHandler handler);
  void OnRpc(std::string path, RpcHandler handler);
  // register / authenticate / LinkSocial / UnlinkSocial / GetSocialInfo
  // answering 200 with fresh tokens ("device-token-<n>", "session-token-<n>",
  // a user id of 36 characters).
  void EnableAuth();
  // The config and translation downloads: "config/GetMetadata" and
  // "internationalization/GetMetadata" over the WebSocket list the CRCs of
  // `downloads`; "/config/GetConfig" and "/internationalization/GetTranslations2"
  // answer the payloads of every "items" value of their query (unknown ids
  // are left out). Config ids are decimal text.
  struct Download {
    uint32_t crc = 0;
    std::string payload;
  };
  struct Downloads {
    std::string configVersion = "12";
    std::string abTag;
    std::map<uint32_t, Download> configs;
    std::string translationsVersion = "7";
    std::map<std::string, Download> tables;
  };
  void EnableDownloads(Downloads downloads);

  void RefuseUpgrades(unsigned status, int count);
  void SetServerTimeHeader(std::optional<std::string> value);
  void ReleaseHeld();
  void Push(const events::Event& event);
  void PushRaw(std::string bytes, bool binary);
  void SetSilent(bool silent);
  void CloseSockets();

  std::vector<HttpRecord> HttpRequests() const;
  std::vector<HttpRecord> HttpRequestsTo(std::string_view path) const;
  std::vector<HandshakeRecord> Handshakes() const;
  std::vector<events::Event> RpcRequests() const;
  std::vector<std::string> Uploads() const;
  std::vector<std::string> ServerNames() const;
  size_t OpenSockets() const;
  size_t HeldCount() const;
  int IssuedTokens() const;

  // Polls `condition` until it holds or `limit` passes; true when it held.
  static bool WaitFor(const std::function<bool()>& condition,
                      std::chrono::milliseconds limit = std::chrono::milliseconds(3000));

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace NetTest
