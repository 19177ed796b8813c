#pragma once
// FakeGateway: an in-process game gateway on 127.0.0.1 for transport tests,
// on its own thread: KCP over UDP (LoopbackUdpPeer), the gateway's side of
// the frames (GatewayPeerCodec), and a script for its answers. It records
// every client frame; a new client conversation starts its codec afresh.
// Every wait is bounded.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "gateway/Config.h"
#include "gateway/ENetMsgId.h"
#include "tests/gateway/GatewayPeerCodec.h"
#include "tests/gateway/LoopbackUdpPeer.h"

namespace NetTest {

std::string Base64Encode(const Bytes& bytes);
// A connection token: host, port and two ignored texts.
std::string MakeToken(const std::string& host, uint16_t port);

class FakeGateway {
 public:
  enum class Login { Succeed, Fail, Ignore };

  struct Script {
    bool answerSeeds = true;
    // Runs before each heartbeat answer (tests move the client's clock here).
    std::function<void(size_t heartbeatIndex)> beforeHeartbeatAnswer;
    int32_t heartbeatIdOffset = 0;
    int64_t serverTime = 5000;
    Login login = Login::Succeed;
    int32_t uid = 42;
    bool echo = true;
    // Goes silent right after answering the seeds.
    bool silentAfterSeeds = false;
  };

  FakeGateway(const NetProto::Config& config, Script script);
  ~FakeGateway();

  uint16_t Port() const { return peer.Port(); }
  std::string Token() const { return MakeToken("127.0.0.1", Port()); }

  void GoSilent();
  void SendToClient(NetProto::Api::ENetMsgId id, const Bytes& body);

  std::vector<GatewayPeerCodec::ClientFrame> Frames() const;
  size_t Count(NetProto::Api::ENetMsgId id) const;
  // Waits (at most `ms`) until `done` holds for the recorded frames.
  bool WaitFor(const std::function<bool(const std::vector<GatewayPeerCodec::ClientFrame>&)>& done,
               int ms = 3000) const;

 private:
  void Run();
  void Handle(const GatewayPeerCodec::ClientFrame& frame);
  void Reply(NetProto::Api::ENetMsgId id, const Bytes& body);

  NetProto::Config config;
  Script script;
  LoopbackUdpPeer peer;
  std::unique_ptr<GatewayPeerCodec> codec;
  size_t conversations = 0;
  size_t heartbeats = 0;
  mutable std::mutex mutex;
  mutable std::condition_variable changed;
  std::vector<GatewayPeerCodec::ClientFrame> frames;
  std::vector<std::pair<NetProto::Api::ENetMsgId, Bytes>> outbox;
  std::atomic<bool> silent{false};
  std::atomic<bool> stop{false};
  std::thread thread;
};

}  // namespace NetTest
