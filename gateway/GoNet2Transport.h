#pragma once
// GoNet2Transport: a connection to a game gateway over reliable UDP.
//
// Connect(token, callback): the token is Base64 of the host (an address
// literal, text field), the port (u16) and two ignored text fields; the
// whole decoded token is the login data. Each attempt (on its own thread)
// makes a new codec, heartbeater and tick worker, connects, agrees keys
// (get_seed), synchronises the clocks with syncTimePingsCount heartbeats
// answered back to back (OnTimeUpdated with the median sample by RTT, then
// every later sample), logs in and waits up to connectionTimeout for the
// login; then the callback gets whether it is connected. A connected
// transport ignores Connect (the callback is never called).
// Send carries one game message once logged in (dropped before); OnMessage
// raises each received one. Heartbeats run every hearbeatDelayMs.
//
// Closes (OnClosed): Close() Aborted ""; no login in time ConnectionTimeout
// ""; receive silence (or a socket error) Timeout "kcp client timeout"; an
// error of the attempt InternalError "CreateConnection <message>"; an error
// on the tick thread InternalError "TickWorker <message>"; a failed connect
// InternalError "". Every close also closes the attempt's codec and socket.
// A silence during the handshake closes twice (Timeout, then
// ConnectionTimeout when the wait ends).
//
// Frames and handshake answers of an earlier attempt never touch a later
// one, nor does its end: an attempt reports and closes only while it is the
// current one, and a new Connect ends the wait of the one before. The
// destructor stops and joins every thread it started.
// Logs to "Core.Networks.GoNet2Transport" (heartbeats to its ".Heartbeater").
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/logging/ILog.h"
#include "engine/platform/Random.h"
#include "gateway/Config.h"
#include "gateway/IReliableUDP.h"
#include "gateway/NetCore.h"
#include "gateway/auto_id.h"

namespace Core::Networks {

class GoNet2Transport : public IReliableUDP {
 public:
  // Unix milliseconds (UTC).
  using Clock = std::function<int64_t()>;

  // What tests replace: the clock of heartbeats, the codec's channel and
  // key bits, the address resolver.
  struct Seams {
    Clock clock;
    NetProto::NetCore::SocketFactory socketFactory;
    NetProto::NetCore::KeyBits keyBits;
    NetProto::AddressResolver resolver;
  };

  class Heartbeater;

  explicit GoNet2Transport(NetProto::Config config = {}, Seams seams = {});
  ~GoNet2Transport() override;
  GoNet2Transport(const GoNet2Transport&) = delete;
  GoNet2Transport& operator=(const GoNet2Transport&) = delete;

  NetProto::ThreadSafeEvent<ReliableUdpCloseCode, std::string>& OnClosed() override {
    return onClosed;
  }
  NetProto::ThreadSafeEvent<RttSample>& OnTimeUpdated() override { return onTimeUpdated; }
  NetProto::ThreadSafeEvent<std::vector<uint8_t>>& OnMessage() override { return onMessage; }

  bool IsConnected() const override { return _isConnected.load(); }
  bool IsOpen() const override { return isOpen.load(); }
  std::shared_ptr<const NetProto::ResolvedAddresses> DNSResolver() const override;
  int64_t HeartbeatRTT() const override;

  void Connect(const std::string& token, std::function<void(bool)> callback) override;
  void Send(std::span<const uint8_t> data) override;
  void Close() override;

  // The attempt number the next Connect takes (shared by all instances).
  static int32_t NextInstanceId() { return counter.load(); }

 private:
  struct Attempt;

  void RunAttempt(std::string token);
  void TickWorker(std::shared_ptr<Attempt> attempt);
  bool IsCurrent(const Attempt& attempt) const;
  void AfterConnHook(const std::shared_ptr<Attempt>& attempt, bool conn);
  void OnGetSeedAck(const std::shared_ptr<Attempt>& attempt);
  void OnHeartbeaterResponse(const std::shared_ptr<Attempt>& attempt, const RttSample& sample);
  void OnSyncTimeDone(const std::shared_ptr<Attempt>& attempt);
  void OnLoginSucceedAck(const std::shared_ptr<Attempt>& attempt);
  void CloseInternal(ReliableUdpCloseCode code, const std::string& reason = {});
  // Closes the attempt; a superseded one closes only its own socket, quietly.
  void CloseAttempt(const std::shared_ptr<Attempt>& attempt,
                    ReliableUdpCloseCode code,
                    const std::string& reason = {});
  void StartThread(std::function<void()> body);

  static std::atomic<int32_t> counter;

  std::unique_ptr<CoreGame::ILog> log;
  NetProto::Config config;
  Seams seams;
  NetProto::ThreadSafeEvent<ReliableUdpCloseCode, std::string> onClosed;
  NetProto::ThreadSafeEvent<RttSample> onTimeUpdated;
  NetProto::ThreadSafeEvent<std::vector<uint8_t>> onMessage;

  std::atomic<bool> _isConnected{false};
  std::atomic<bool> isOpen{false};
  std::atomic<int32_t> instanceId{0};

  mutable std::mutex stateLock;
  std::function<void(bool)> _connectCallback;
  std::shared_ptr<Attempt> current;
  std::vector<uint8_t> _token;

  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  std::mutex threadsLock;
  std::vector<Worker> threads;
  std::atomic<bool> disposing{false};
};

class GoNet2Transport::Heartbeater {
 public:
  Heartbeater(std::shared_ptr<NetProto::NetCore> codec, int32_t instanceId, Clock clock);

  NetProto::ThreadSafeEvent<RttSample> GotResponseEvent;

  int64_t HeartbeatDelayMs() const { return heartbeatDelayMs.load(); }
  void SetHeartbeatDelayMs(int64_t ms) { heartbeatDelayMs = ms; }
  // No request is waiting for its answer. Kept as a flag, not by comparing
  // the two times: an answer in the same millisecond as its request must not
  // let the next request count as answered.
  bool IsLastHeartbeatSuccessful() const { return !awaitingAnswer.load(); }
  int64_t RTT() const;

  void Update();
  void Send();
  void HeartbeatAckHook(const NetProto::Proto::auto_id& answer);

  // Registers HeartbeatAckHook on the codec for heart_beat_ack.
  static void Attach(const std::shared_ptr<Heartbeater>& heartbeater);

 private:
  std::unique_ptr<CoreGame::ILog> log;
  std::atomic<int64_t> heartbeatDelayMs{500};
  int64_t _nextHearbeatTime = 0;
  Engine::MtRandom _random;
  std::atomic<int32_t> _reqId{0};
  std::shared_ptr<NetProto::NetCore> _kcpClient;
  std::atomic<int64_t> _reqTime{0};
  std::atomic<int64_t> _respTime{0};
  std::atomic<int64_t> _lastRtt{0};
  std::atomic<bool> awaitingAnswer{false};
  int32_t _instanceId;
  Clock clock;
};

}  // namespace Core::Networks
