#pragma once
// LoopbackFixture: a client of its own, a loopback back end and the
// library's real network factory pointed at it, the fake application, a
// manual clock and captured logs. Pump runs frames (the client's
// completions and timers, then the test's own per-frame step) until a
// condition holds, each frame moving the manual clock by frameMs and
// sleeping a millisecond of real time; it gives up after `limit` of real
// time, so no test can hang.
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "core/logging/CapturingAppender.h"
#include "core/timing/TimeData.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "net/carriers/NetworkFactory.h"
#include "net/contracts/ProcessSession.h"
#include "net/io/NetClient.h"
#include "tests/net/support/FakeNetApp.h"
#include "tests/net/support/FakeSession.h"
#include "tests/net/support/LoopbackBackEnd.h"

namespace NetTest {

inline CoreImpl::Networks::KelvraWebSocketTimings FastTimings() {
  CoreImpl::Networks::KelvraWebSocketTimings timings;
  timings.pingInterval = std::chrono::milliseconds(50);
  timings.silenceLimit = std::chrono::milliseconds(400);
  timings.connectTimeout = std::chrono::milliseconds(2000);
  return timings;
}

class LoopbackFixture : public ::testing::Test {
 protected:
  explicit LoopbackFixture(LoopbackBackEnd::Options options = {})
      : backEnd(std::make_unique<LoopbackBackEnd>(std::move(options))) {
    Engine::Random::SetSource(&random);
    KelvraLib::Impl::ProcessSession::Renew();
    factory = std::make_unique<CoreImpl::Networks::NetworkFactory>(
        CoreImpl::Networks::NetworkFactory::Options{backEnd->BaseUrl(), "", std::nullopt, &client,
                                                    FastTimings()});
    app.singlePoint.factory = factory.get();
  }
  ~LoopbackFixture() override {
    Engine::Random::SetSource(nullptr);
    CoreGame::TimeData::UpdateServerTime(Engine::Time::UtcNowMs());
  }

  bool Pump(const std::function<bool()>& done,
            const std::function<void()>& frame = {},
            std::chrono::milliseconds limit = std::chrono::milliseconds(10000)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
      client.Poll();
      if (frame)
        frame();
      if (done())
        return true;
      if (std::chrono::steady_clock::now() >= end)
        return false;
      clock.AdvanceMs(frameMs);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Runs frames for `realMs` of real time (to show that nothing happens).
  void PumpFor(int realMs, const std::function<void()>& frame = {}) {
    Pump([] { return false; }, frame, std::chrono::milliseconds(realMs));
  }

  Engine::ManualClock clock{1600000000000};
  Engine::Time::Scoped scopedClock{clock};
  int64_t frameMs = 10;
  Engine::MtRandom random{11};
  CoreGame::ScopedLogCapture logs;
  // The client outlives everything made on it.
  NetIo::NetClient client;
  std::unique_ptr<LoopbackBackEnd> backEnd;
  FakeNetApp app;
  std::unique_ptr<CoreImpl::Networks::NetworkFactory> factory;
  FakeSession session;
};

}  // namespace NetTest
