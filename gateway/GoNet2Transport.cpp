/*
 * Runs each connection attempt on two threads: one sets the attempt up and waits for the outcome,
 * the other ticks the codec and sends the heartbeats. The handshake is a chain of codec actions in
 * which each step registers the action for the next answer and then sends the next request: seed,
 * clock samples, login, game messages. Everything belonging to one attempt sits in a shared
 * Attempt, and the one held in current owns the transport's public state. stateLock guards current
 * and the callback, and is released before callbacks or events run.
 */
#include "gateway/GoNet2Transport.h"

#include <algorithm>
#include <limits>

#include "core/logging/ILogContext.h"
#include "core/logging/LogManager.h"
#include "engine/platform/Clock.h"
#include "gateway/Base64.h"
#include "gateway/ByteArray.h"
#include "gateway/UdpSocket.h"

namespace Core::Networks {

using NetProto::Api::ENetMsgId;

std::atomic<int32_t> GoNet2Transport::counter{0};

namespace {

// An event that stays set once set, so a waiter arriving after Set returns at once.
class ManualResetEvent {
 public:
  void Set() {
    {
      std::lock_guard lock(mutex);
      set = true;
    }
    cv.notify_all();
  }
  bool IsSet() {
    std::lock_guard lock(mutex);
    return set;
  }
  // The predicate covers both a Set made before the wait and spurious wakeups; the result is false
  // when the time runs out first.
  bool WaitFor(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex);
    return cv.wait_for(lock, timeout, [this] { return set; });
  }

 private:
  std::mutex mutex;
  std::condition_variable cv;
  bool set = false;
};

int64_t SystemUnixMs() {
  static const Engine::SystemClock system;
  return system.UtcNowMs();
}

}  // namespace

// The state of one attempt, shared by its two threads and, weakly, by its hooks. It can outlive
// its place in current, which lets a replaced attempt wind down on its own objects.
struct GoNet2Transport::Attempt {
  int32_t instanceId = 0;
  std::shared_ptr<NetProto::NetCore> codec;
  std::shared_ptr<Heartbeater> heartbeater;
  ManualResetEvent connected;
  ManualResetEvent stop;
  // Holds heartbeats back until the seed answer has arrived.
  std::atomic<bool> pingPermission{false};
  // Tick thread only.
  std::vector<RttSample> rttSamples;
  std::vector<uint8_t> token;
};

GoNet2Transport::GoNet2Transport(NetProto::Config givenConfig, Seams givenSeams)
    : log(CoreGame::LogManager::GetLogger<GoNet2Transport>()),
      config(std::move(givenConfig)),
      seams(std::move(givenSeams)) {
  if (!seams.clock)
    seams.clock = &SystemUnixMs;
  if (!seams.socketFactory) {
    // Captures copies of the configuration and resolver, so the factory does not depend on the
    // transport's own members.
    seams.socketFactory = [cfg = config, resolver = seams.resolver](
                              NetProto::IGatewaySocket::MessageHandler handler, int64_t timeout) {
      return std::make_shared<NetProto::UdpSocket>(std::move(handler), timeout, cfg, resolver);
    };
  }
}

GoNet2Transport::~GoNet2Transport() {
  // Stops new Connect calls; clearing the events next means that the closes during teardown raise
  // nothing to subscribers.
  disposing = true;
  onClosed.Clear();
  onTimeUpdated.Clear();
  onMessage.Clear();
  std::shared_ptr<Attempt> attempt;
  {
    std::lock_guard lock(stateLock);
    _connectCallback = nullptr;
    attempt = current;
  }
  if (attempt) {
    // Both events are needed: the tick loop tests stop, while the attempt's thread sleeps on
    // connected.
    attempt->stop.Set();
    attempt->connected.Set();
    if (attempt->codec)
      attempt->codec->Close();
  }
  std::vector<Worker> all;
  {
    // The list is taken out first so that the joins below run without threadsLock, which a running
    // attempt needs to start its tick worker.
    std::lock_guard lock(threadsLock);
    all.swap(threads);
  }
  for (auto& w : all) {
    if (w.thread.get_id() == std::this_thread::get_id())
      w.thread.detach();
    else if (w.thread.joinable())
      w.thread.join();
  }
}

void GoNet2Transport::StartThread(std::function<void()> body) {
  std::lock_guard lock(threadsLock);
  // Threads of finished attempts are joined here, so reconnecting for a
  // long time does not pile them up.
  std::erase_if(threads, [](Worker& w) {
    // Only a thread whose body has returned is joined, so the join is brief. Waiting here for a
    // running one could deadlock, as it may itself be waiting for threadsLock.
    if (!w.done->load() || w.thread.get_id() == std::this_thread::get_id())
      return false;
    w.thread.join();
    return true;
  });
  auto done = std::make_shared<std::atomic<bool>>(false);
  threads.push_back({std::thread([run = std::move(body), done] {
                       run();
                       done->store(true);
                     }),
                     done});
}

bool GoNet2Transport::IsCurrent(const Attempt& attempt) const {
  std::lock_guard lock(stateLock);
  return current.get() == &attempt;
}

std::shared_ptr<const NetProto::ResolvedAddresses> GoNet2Transport::DNSResolver() const {
  std::lock_guard lock(stateLock);
  return current && current->codec ? current->codec->DNSResolver() : nullptr;
}

int64_t GoNet2Transport::HeartbeatRTT() const {
  std::lock_guard lock(stateLock);
  // Without an attempt the largest value is returned, so that no connection never looks like a
  // fast one.
  if (!current || !current->heartbeater)
    return std::numeric_limits<int64_t>::max();
  return current->heartbeater->RTT();
}

void GoNet2Transport::Connect(const std::string& token, std::function<void(bool)> callback) {
  // _isConnected becomes true only at login, so a Connect during a handshake is accepted: it
  // overwrites the pending callback and replaces the running attempt.
  if (_isConnected || disposing)
    return;
  {
    std::lock_guard lock(stateLock);
    _connectCallback = std::move(callback);
  }
  StartThread([this, token] { RunAttempt(token); });
}

void GoNet2Transport::Send(std::span<const uint8_t> data) {
  if (!_isConnected)
    return;
  // The copied pointer keeps the codec alive through the call even if another thread replaces
  // current meanwhile.
  std::shared_ptr<NetProto::NetCore> codec;
  {
    std::lock_guard lock(stateLock);
    if (current)
      codec = current->codec;
  }
  if (codec)
    codec->Handle().GetGameMessageReq(data);
}

void GoNet2Transport::Close() {
  CloseInternal(ReliableUdpCloseCode::Aborted);
}

void GoNet2Transport::RunAttempt(std::string tokenText) {
  try {
    auto attempt = std::make_shared<Attempt>();
    attempt->token = NetProto::Base64::Decode(tokenText);
    NetProto::Proto::ByteArray reader(attempt->token);
    const std::string host = reader.ReadUTFBytes();
    const uint16_t port = reader.ReadUnsignedInt16();
    reader.ReadUTFBytes();
    reader.ReadUTFBytes();

    attempt->instanceId = counter++;
    instanceId = attempt->instanceId;
    // The hooks below hold the attempt weakly because the attempt owns the codec and heartbeater
    // that store them; strong pointers would form a cycle and never be freed.
    std::weak_ptr<Attempt> weak = attempt;
    attempt->codec = std::make_shared<NetProto::NetCore>(config.workingTimeout, config,
                                                         seams.socketFactory, seams.keyBits);
    attempt->codec->_afterConnHook = [this, weak](bool conn) {
      if (auto a = weak.lock())
        AfterConnHook(a, conn);
    };
    attempt->codec->OnTimeoutEvent.Subscribe([this, weak] {
      if (auto a = weak.lock())
        CloseAttempt(a, ReliableUdpCloseCode::Timeout, "kcp client timeout");
    });
    attempt->heartbeater =
        std::make_shared<Heartbeater>(attempt->codec, attempt->instanceId, seams.clock);
    Heartbeater::Attach(attempt->heartbeater);
    attempt->heartbeater->GotResponseEvent.Subscribe([this, weak](RttSample sample) {
      if (auto a = weak.lock())
        OnHeartbeaterResponse(a, sample);
    });

    // Published only when complete: a close on another thread reads the
    // attempt's codec.
    std::shared_ptr<Attempt> previous;
    {
      std::lock_guard lock(stateLock);
      previous = std::move(current);
      current = attempt;
      _token = attempt->token;
    }
    _isConnected = false;
    isOpen = false;
    if (previous) {
      // Its wait ends now; it closes its own socket and reports nothing.
      previous->stop.Set();
      previous->connected.Set();
    }

    attempt->codec->Connect(host, port);
    StartThread([this, attempt] { TickWorker(attempt); });
    // Ends early on login, on a newer Connect or in the destructor. Closing the attempt does not
    // set this event, so after a close the wait runs its full time.
    attempt->connected.WaitFor(std::chrono::milliseconds(config.connectionTimeout));

    // The outcome is read once, with the callback: a Close and a new Connect
    // made by the callback (or by anyone meanwhile) belong to a later
    // attempt, which this one must neither report on nor close.
    std::function<void(bool)> callback;
    bool connected = false;
    bool superseded = false;
    {
      std::lock_guard lock(stateLock);
      superseded = current != attempt;
      if (!superseded) {
        callback = std::move(_connectCallback);
        // A moved-from std::function has an unspecified value, so it is emptied explicitly.
        _connectCallback = nullptr;
        // The flag decides, not the event: the event may have been set without a login, and a
        // close may have followed the login before this point.
        connected = _isConnected.load();
      }
    }
    if (superseded) {
      CloseAttempt(attempt, ReliableUdpCloseCode::ConnectionTimeout);
      return;
    }
    if (callback)
      callback(connected);
    if (!connected)
      CloseAttempt(attempt, ReliableUdpCloseCode::ConnectionTimeout);
  } catch (const std::exception& e) {
    log->GetContext()
        ->WithField("exception", e.what())
        .WithField("instanceId", instanceId.load())
        .Error("exception during CreateConnection");
    CloseInternal(ReliableUdpCloseCode::InternalError, std::string("CreateConnection ") + e.what());
  }
}

void GoNet2Transport::TickWorker(std::shared_ptr<Attempt> attempt) {
  try {
    while (!attempt->stop.IsSet()) {
      attempt->codec->Update();
      // While the codec has more to do, the loop skips both the idle wait and the heartbeat, but
      // still tests stop on each pass.
      if (attempt->codec->NeedUpdate())
        continue;
      attempt->codec->WaitForWork(std::chrono::milliseconds(config.tickIdleMs));
      if (attempt->pingPermission)
        attempt->heartbeater->Update();
    }
  } catch (const std::exception& e) {
    log->GetContext()
        ->WithField("instanceId", attempt->instanceId)
        .WithField("exception", e.what())
        .Error("exception during TickWorker");
    CloseAttempt(attempt, ReliableUdpCloseCode::InternalError,
                 std::string("TickWorker ") + e.what());
  }
}

void GoNet2Transport::AfterConnHook(const std::shared_ptr<Attempt>& attempt, bool conn) {
  if (!conn) {
    CloseAttempt(attempt, ReliableUdpCloseCode::InternalError);
    return;
  }
  std::weak_ptr<Attempt> weak = attempt;
  // Registered before the request goes out, so the answer cannot arrive with no action to take it.
  attempt->codec->RegisterAction(ENetMsgId::get_seed_ack, [this, weak](const std::any&) {
    if (auto a = weak.lock())
      OnGetSeedAck(a);
  });
  attempt->codec->Handle().GetSeedReq();
}

void GoNet2Transport::OnGetSeedAck(const std::shared_ptr<Attempt>& attempt) {
  attempt->pingPermission = true;
  // With a delay of 0 the next heartbeat is due as soon as the previous one is answered, which
  // collects the clock samples quickly.
  attempt->heartbeater->SetHeartbeatDelayMs(0);
  if (IsCurrent(*attempt))
    isOpen = true;
}

void GoNet2Transport::OnHeartbeaterResponse(const std::shared_ptr<Attempt>& attempt,
                                            const RttSample& sample) {
  auto& samples = attempt->rttSamples;
  const auto count = static_cast<size_t>(config.syncTimePingsCount);
  // The samples are kept after the count is reached, so this branch is never entered again and the
  // login is requested once per attempt.
  if (samples.size() < count) {
    samples.push_back(sample);
    if (samples.size() == count) {
      std::stable_sort(samples.begin(), samples.end(),
                       [](const RttSample& a, const RttSample& b) { return a.CompareTo(b) < 0; });
      // With 5 samples of RTT 40, 90, 30, 35 and 50 the sorted order is 30, 35, 40, 50, 90 and
      // index 2 gives 40, so one slow answer does not distort the clock.
      onTimeUpdated.Raise(samples[count / 2]);
      OnSyncTimeDone(attempt);
    }
    return;
  }
  onTimeUpdated.Raise(sample);
}

void GoNet2Transport::OnSyncTimeDone(const std::shared_ptr<Attempt>& attempt) {
  // Back from the rapid sampling pace to the regular one.
  attempt->heartbeater->SetHeartbeatDelayMs(config.hearbeatDelayMs);
  std::weak_ptr<Attempt> weak = attempt;
  attempt->codec->RegisterAction(ENetMsgId::user_login_succeed_ack, [this, weak](const std::any&) {
    if (auto a = weak.lock())
      OnLoginSucceedAck(a);
  });
  attempt->codec->Handle().UserLoginReq(attempt->token);
}

void GoNet2Transport::OnLoginSucceedAck(const std::shared_ptr<Attempt>& attempt) {
  if (!IsCurrent(*attempt))
    return;
  // Set before the event, because the woken attempt thread reads this flag to learn the outcome.
  _isConnected = true;
  attempt->connected.Set();
  attempt->codec->RegisterAction(ENetMsgId::game_message_ack, [this](const std::any& payload) {
    // any_cast needs the exact type the decoder stored and throws std::bad_any_cast for another.
    if (onMessage.HasSubscribers())
      onMessage.Raise(std::any_cast<const std::vector<uint8_t>&>(payload));
  });
}

void GoNet2Transport::CloseAttempt(const std::shared_ptr<Attempt>& attempt,
                                   ReliableUdpCloseCode code,
                                   const std::string& reason) {
  bool isCurrent = false;
  {
    std::lock_guard lock(stateLock);
    isCurrent = current == attempt;
  }
  if (!isCurrent) {
    // Superseded: its socket goes; the transport's state is the later one's.
    attempt->stop.Set();
    if (attempt->codec)
      attempt->codec->Close();
    return;
  }
  CloseInternal(code, reason);
}

// Raises onClosed on each call, even when there is no attempt or it is already closed.
void GoNet2Transport::CloseInternal(ReliableUdpCloseCode code, const std::string& reason) {
  std::shared_ptr<Attempt> attempt;
  {
    std::lock_guard lock(stateLock);
    attempt = current;
  }
  if (attempt) {
    attempt->stop.Set();
    // Closed whether or not the login came: no socket outlives its attempt.
    if (attempt->codec)
      attempt->codec->Close();
  }
  // Cleared before onClosed is raised, so that a subscriber can call Connect from its handler
  // without being ignored as still connected.
  _isConnected = false;
  if (onClosed.HasSubscribers())
    onClosed.Raise(code, reason);
}

// Members are initialised in the order of their declaration, and clock comes last; the seed
// therefore calls givenClock before it is moved from.
GoNet2Transport::Heartbeater::Heartbeater(std::shared_ptr<NetProto::NetCore> codec,
                                          int32_t attemptId,
                                          Clock givenClock)
    : log(CoreGame::LogManager::GetLogger<Heartbeater>()),
      _random(static_cast<uint64_t>(givenClock())),
      _kcpClient(std::move(codec)),
      _instanceId(attemptId),
      clock(std::move(givenClock)) {}

// Static because the action needs a weak pointer, which exists only once a shared_ptr owns the
// heartbeater. A strong one would form a cycle, as the heartbeater holds the codec.
void GoNet2Transport::Heartbeater::Attach(const std::shared_ptr<Heartbeater>& heartbeater) {
  std::weak_ptr<Heartbeater> weak = heartbeater;
  heartbeater->_kcpClient->RegisterAction(
      ENetMsgId::heart_beat_ack, [weak](const std::any& answer) {
        if (auto h = weak.lock())
          h->HeartbeatAckHook(std::any_cast<const NetProto::Proto::auto_id&>(answer));
      });
}

int64_t GoNet2Transport::Heartbeater::RTT() const {
  if (IsLastHeartbeatSuccessful())
    return _lastRtt.load();
  // An overdue answer raises the value before it arrives: with a last RTT of 40, a request open
  // for 10 ms still reports 40 and one open for 300 ms reports 300.
  return std::max(clock() - _reqTime.load(), _lastRtt.load());
}

void GoNet2Transport::Heartbeater::Update() {
  const int64_t now = clock();
  // One request is open at a time, and the delay counts from sending. With a delay of 500, a
  // request sent at 1000 and answered at 1080 is followed at 1500; if answered at 1700, by the
  // next Update.
  if (!IsLastHeartbeatSuccessful() || now < _nextHearbeatTime)
    return;
  _nextHearbeatTime = now + heartbeatDelayMs.load();
  Send();
}

void GoNet2Transport::Heartbeater::Send() {
  // Update makes the same test before calling, so this branch serves direct calls.
  if (!IsLastHeartbeatSuccessful()) {
    log->GetContext()
        ->WithField("heartbeatReqId", _reqId.load())
        .WithField("heartbeatReqTime", _reqTime.load())
        .WithField("instanceId", _instanceId)
        .Error("there is no response from previous request");
    return;
  }
  // Time and id are stored before the flag and the sending, so RTT never measures an open request
  // from the previous start, and the answer finds the id to compare with.
  _reqTime = clock();
  _reqId = _random.Range(0, std::numeric_limits<int32_t>::max());
  awaitingAnswer = true;
  _kcpClient->Handle().HeartBeatReq(_reqId);
}

void GoNet2Transport::Heartbeater::HeartbeatAckHook(const NetProto::Proto::auto_id& answer) {
  const int64_t now = clock();
  // A foreign id changes nothing: the request stays open, RTT keeps growing and Update sends no
  // new heartbeat until the matching answer comes.
  if (answer.id != _reqId) {
    log->GetContext()
        ->WithField("requestId", _reqId.load())
        .WithField("requestTime", _reqTime.load())
        .WithField("responseId", answer.id)
        .WithField("responseTime", now)
        .WithField("instanceId", _instanceId)
        .Error("wrong heartbeat response");
    return;
  }
  _respTime = now;
  // Stored before the flag is cleared, so a reader that sees the request as answered also sees its
  // new RTT.
  _lastRtt = now - _reqTime.load();
  awaitingAnswer = false;
  GotResponseEvent.Raise(
      RttSample::FromTimes(_reqTime.load(), answer.server_time, answer.server_time, now));
}

}  // namespace Core::Networks
