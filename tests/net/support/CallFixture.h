#pragma once
// CallFixture: one worker, one recording service (group 1) and a second one
// (group 2) over scripted carriers, on a manual clock and a seeded random
// source, with the fake application installed and logs captured.
//
//   service.Call("/tavrel/StartCooking");
//   Frame();                         // posts
//   factory.Last()->Finish(200);
//   Frame();                         // delivers
#include <gtest/gtest.h>

#include "core/logging/CapturingAppender.h"
#include "core/timing/TimeData.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "net/requests/RequestsWorker.h"
#include "tests/net/support/FakeCarriers.h"
#include "tests/net/support/FakeNetApp.h"
#include "tests/net/support/FakeSession.h"
#include "tests/net/support/RecordingService.h"

namespace NetTest {

class CallFixture : public ::testing::Test {
 protected:
  CallFixture() { Engine::Random::SetSource(&random); }
  ~CallFixture() override {
    Engine::Random::SetSource(nullptr);
    CoreGame::TimeData::UpdateServerTime(Engine::Time::UtcNowMs());
  }

  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i)
      worker.Update();
  }
  // Finishes the attempt in flight with `code` and delivers it.
  void Answer(int64_t code, std::string payload = {}, Core::Networks::Headers headers = {}) {
    FakeWebRequest* running = nullptr;
    for (auto& carrier : factory.carriers)
      if (carrier->running)
        running = carrier.get();
    ASSERT_NE(running, nullptr) << "no attempt in flight";
    running->Finish(code, std::move(payload), std::move(headers));
    Frame();
  }
  int Posts(const FakeWebRequest& carrier) const {
    int n = 0;
    for (const auto& step : carrier.journal)
      n += step == "Post" ? 1 : 0;
    return n;
  }

  Engine::ManualClock clock{1600000000000};
  Engine::Time::Scoped scopedClock{clock};
  Engine::MtRandom random{7};
  FakeNetworkFactory factory;
  FakeNetApp app{&factory};
  FakeWebSocket socket;
  FakeSession session;
  KelvraLib::Impl::RequestsWorker worker{100};
  RecordingService service{&socket, &worker, &session, 1};
  RecordingService other{&socket, &worker, &session, 2};
  CoreGame::ScopedLogCapture logs;
};

}  // namespace NetTest
