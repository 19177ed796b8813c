/*
 * Checks the spawn time that a template cache predicts for each kind of task template. The fixture
 * registers one template per case, and Predict sets the clock, feeds a small progress record to a
 * new cache and returns its answer in Unix seconds, where 0 stands for no prediction. Daily
 * templates also depend on the device's UTC offset, which the tests place in the process-wide
 * AppSinglePoint.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/app/AppSinglePoint.h"
#include "core/app/IAppData.h"
#include "core/app/INetworkFactory.h"
#include "model/tasks/BM_TasksTemplateCache.h"
#include "shell/styles/SD_EnvObject.h"
#include "tests/model/support/ModelFixture.h"

namespace {

using GameModels::Base::Tasks::BM_TasksTemplateCache;

// Only the UTC offset matters to these tests; the other getters give neutral values. Those
// returning references need a member to refer to, as a temporary would be gone on return.
class OffsetAppData final : public CoreGame::IAppData {
 public:
  explicit OffsetAppData(std::string offset) : offset_(std::move(offset)) {}
  const std::string& Language() const override { return empty_; }
  CoreGame::eRegionEnum Region() const override { return {}; }
  const std::string& Version() const override { return empty_; }
  const std::string& DeviceId() const override { return empty_; }
  const std::string& UserAgent() const override { return empty_; }
  const std::string& UTCOffset() const override { return offset_; }
  std::string ABTag() const override { return {}; }
  const DeviceInfoMap& DeviceInfo() const override { return info_; }

 private:
  std::string offset_;
  std::string empty_;
  DeviceInfoMap info_;
};

class NoNetwork final : public CoreGame::INetworkFactory {
 public:
  const std::string& ServerAddress() const override { return empty_; }
  const std::vector<std::string>* IpAddresses() const override { return nullptr; }
  const std::string& Host() const override { return empty_; }
  std::string WebSocketAddress() const override { return {}; }

 private:
  std::string empty_;
};

// The offset is given as text in minutes. Tests call this repeatedly and rely on the newest value
// being the one in use.
void SetDeviceOffset(const std::string& minutes) {
  CoreGame::AppSinglePoint::Create(std::make_unique<OffsetAppData>(minutes),
                                   std::make_unique<NoNetwork>());
}

class TemplateCacheTest : public ModelTest::ModelFixture {
 protected:
  TemplateCacheTest() {
    Add("random").mutable_randomlifetime()->set_chargecooldown(3600);
    auto* daily = Add("daily_4").mutable_dailywithoffset();
    daily->set_starthour(4);
    daily->set_dayhourlength(24);
    Add("daily_0").mutable_dailywithoffset()->set_dayhourlength(24);
    Add("six_hours").mutable_dailywithoffset()->set_dayhourlength(6);
    // The day length is left at 0 here, and "no_sessions" below leaves its sessions per day at 0.
    // Both would be divisors in the period calculation.
    Add("no_day").mutable_dailywithoffset()->set_starthour(2);
    // The first pair spells out its type, which the braced pairs after it need in order to be
    // accepted in the same list.
    for (auto [id, delays] :
         {std::pair<const char*, std::vector<uint32_t>>{"queue", {0, 3600, 20000}},
          {"queue_short", {0, 3600, 7200}},
          {"queue_unsorted", {20000, 15000}}}) {
      auto* queue = Add(id).mutable_visitorqueue();
      queue->set_sessionsperday(4);
      for (uint32_t delay : delays)
        queue->add_delays(delay);
    }
    Add("no_sessions").mutable_visitorqueue()->add_delays(10);
    Add("energy").mutable_energyqueue();
    Load();
    SetDeviceOffset("0");
  }
  // The offset is held outside the fixture, so it is put back for whatever runs next in the
  // process.
  ~TemplateCacheTest() override { SetDeviceOffset("0"); }

  config_game::TaskTemplateType& Add(const std::string& id) {
    config_game::TaskTemplateType& t = configs.templates.emplace_back();
    t.set_tasktemplateid(id);
    return t;
  }
  // The default last charge time is not zero because a cache that was never charged is not valid,
  // and the check inside would fail.
  uint32_t Predict(const std::string& id,
                   uint32_t now,
                   uint32_t lastCharge = 1'600'000'000,
                   uint32_t initialDelta = 0) {
    // Widened before multiplying: 1'700'000'000 * 1000 does not fit into 32 bits.
    rt.Clock().SetUtcNowMs(int64_t{now} * 1000);
    pdata::TaskTemplateCache data;
    data.set_templatetypeid(id);
    data.set_lastchargetime(lastCharge);
    data.set_initialdeltatime(initialDelta);
    BM_TasksTemplateCache cache;
    cache.UpdateData(&data);
    EXPECT_TRUE(cache.IsValidCache());
    const uint32_t predicted = cache.GetNearestSpawnTime();
    cache.Dispose();
    return predicted;
  }
};

TEST_F(TemplateCacheTest, RandomLifetimeWaitsItsCooldown) {
  // The cooldown counts from the last charge, not from now: 1'700'000'000 + 3600, although the
  // clock is already 100 s further.
  EXPECT_EQ(Predict("random", 1'700'000'100, 1'700'000'000), 1'700'003'600u);
}

TEST_F(TemplateCacheTest, DailyWithOffsetOnTheDevicesClock) {
  SetDeviceOffset("180");
  // The clock stands 80'000 s into the UTC day. Adding 180 minutes gives 01:13:20 of the next
  // local day, and the start hour of 4 is 10'000 s away.
  EXPECT_EQ(Predict("daily_4", 1'700'000'000), 1'700'010'000u);
  SetDeviceOffset("+3h");  // not a number: no offset
  EXPECT_EQ(Predict("daily_0", 1'699'920'000), 1'700'006'400u);
  SetDeviceOffset("0");
  // 1'699'920'000 is exactly midnight UTC, so the current boundary is not returned but the one
  // 86'400 s later.
  EXPECT_EQ(Predict("daily_0", 1'699'920'000), 1'700'006'400u);  // midnight gives the next
  // Boundaries fall every 21'600 s. At 80'000 s into the day the next is 86'400, which is 6400 s
  // ahead.
  EXPECT_EQ(Predict("six_hours", 1'700'000'000), 1'700'006'400u);
}

TEST_F(TemplateCacheTest, VisitorQueueWithinThePeriod) {
  // Periods of 21600 s from 1000; now is 14200 s into one.
  EXPECT_EQ(Predict("queue", 1'700'000'000, 1'600'000'000, 1000), 1'700'005'800u);
  // The largest delay, 7200, has passed as well. The answer is 0; the search does not go on into
  // the next period.
  EXPECT_EQ(Predict("queue_short", 1'700'000'000, 1'600'000'000, 1000), 0u);
  // Both delays are still ahead. The result is 20'000, which is listed first, and not the nearer
  // 15'000, so the list is not sorted beforehand.
  EXPECT_EQ(Predict("queue_unsorted", 1'700'000'000, 1'600'000'000, 1000),
            1'700'000'000u - 14'200u + 20'000u);
}

TEST_F(TemplateCacheTest, EnergyQueuesAndEmptyPeriodsPredictNothing) {
  EXPECT_EQ(Predict("energy", 1'700'000'000), 0u);
  // Outside the data model: no division by zero, no prediction.
  EXPECT_EQ(Predict("no_sessions", 1'700'000'000), 0u);
  EXPECT_EQ(Predict("no_day", 1'700'000'000), 0u);
}

TEST_F(TemplateCacheTest, UpdatesResetsAndLookups) {
  BM_TasksTemplateCache cache;
  CoreGame::WeakCallbacksStorage listener;
  int changes = 0;
  cache.OnDataChanges().AddListener(listener, [&] { ++changes; });
  pdata::TaskTemplateCache data;
  data.set_templatetypeid("random");
  EXPECT_TRUE(cache.IsValidData(&data));
  cache.UpdateData(&data);
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(cache.IsValidCache());  // never charged
  const config_game::TaskTemplateType* first = cache.StaticData();
  ASSERT_NE(first, nullptr);
  data.set_lastchargetime(5);
  cache.UpdateData(&data);
  // The template id did not change, so the cache must still point to the same configuration
  // object.
  EXPECT_EQ(cache.StaticData(), first);
  EXPECT_TRUE(cache.IsValidCache());
  data.set_templatetypeid("energy");
  cache.UpdateData(&data);
  EXPECT_EQ(cache.StaticData()->tasktemplateid(), "energy");
  // Reset clears the template id, which makes the cache invalid, but leaves the last charge time
  // of 5 in place.
  EXPECT_TRUE(cache.Reset());
  EXPECT_FALSE(cache.IsValidCache());
  EXPECT_EQ(cache.TemplateTypeId(), std::nullopt);
  EXPECT_EQ(cache.LastChargeTime(), 5u);
  data.set_templatetypeid("");
  EXPECT_FALSE(cache.IsValidData(&data));
  data.set_templatetypeid("unknown");
  // An id that is missing from the configuration is an error raised by UpdateData, not a cache
  // without a template.
  EXPECT_THROW(cache.UpdateData(&data), CoreGame::NullReferenceException);
  cache.Dispose();
}

}  // namespace
