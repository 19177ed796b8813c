/*
 * Checks that the referrals service registers the advertising id from the attribution tracker with
 * the server. The service looks for the tracker when it is built, registers an id already at hand
 * and then follows attribution updates. An id is stored only after the server accepts it, and the
 * stored value is what keeps the same id from being sent again. CreateAnalytics must therefore run
 * before Make in a test that needs a tracker.
 */
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "net/analytics/AnalyticManager.h"
#include "net/social/ReferralsService.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/net/analytics/FakeAnalyticsSdks.h"
#include "tests/net/support/CallFixture.h"
#include "tests/support/MemoryStorage.h"

namespace {

using KelvraLib::Impl::AnalyticManager;
using KelvraLib::Impl::ReferralsService;
namespace Sdk = KelvraLib::Sdk;

// Separates an attribution without an id (nullopt) from one with an empty id; the service must
// skip both.
Sdk::AdjustAttribution WithAdid(std::optional<std::string> adid) {
  Sdk::AdjustAttribution data;
  data.Adid = std::move(adid);
  return data;
}

class ReferralsServiceTest : public NetTest::CallFixture {
 protected:
  void CreateAnalytics(std::optional<Sdk::AdjustAttribution> start, bool withAdjust = true) {
    AnalyticManager::Sdks sdks;
    auto adjustSdk = std::make_unique<NetTest::FakeAdjustSdk>();
    adjustSdk->attribution = std::move(start);
    // The raw pointer is taken before ownership moves to the analytics component, so a test can
    // still raise attribution changes through it.
    adjust = adjustSdk.get();
    sdks.appmetrica = std::make_unique<NetTest::FakeAppMetricaSdk>();
    if (withAdjust)
      sdks.adjust = std::move(adjustSdk);
    else
      adjust = nullptr;
    sdks.firebase = std::make_unique<NetTest::FakeFirebaseSdk>();
    AnalyticManager::Options options;
    options.storage = &memory;
    options.deviceId = [] { return std::string("device-1"); };
    options.setPersistentLogValue = [](std::string_view, std::string_view) {};
    rt.Scenes()
        .ActiveScene()
        .CreateObject("AnalyticManager")
        .AddComponent<AnalyticManager>(std::move(sdks), std::move(options));
  }
  // Kept apart from the fixture's setup so that a test decides which attribution, if any, exists
  // when the service is built.
  void Make() { referrals = std::make_unique<ReferralsService>(&socket, &worker, &session, 2); }
  // Returns the ids of all requests made so far in order, and fails the test if one went to
  // another route.
  std::vector<std::string> Sent() const {
    std::vector<std::string> ids;
    for (const auto& c : factory.socketContainers) {
      EXPECT_EQ(c.Method, "/referrals/RegisterADID");
      referrals::RegisterADIDRequest request;
      EXPECT_TRUE(request.ParseFromString(c.RequestData));
      ids.push_back(request.adid());
    }
    return ids;
  }

  CoreGameTest::CoreTestRuntime rt;
  NetTest::MemoryStorage memory;
  NetTest::FakeAdjustSdk* adjust = nullptr;
  // Declared after rt, so the service is destroyed while the scene with its tracker still exists.
  std::unique_ptr<ReferralsService> referrals;
};

TEST_F(ReferralsServiceTest, TheAttributionAtHandIsRegisteredOnceAndKept) {
  CreateAnalytics(WithAdid("adid-X"));
  Make();
  Frame();
  EXPECT_EQ(Sent(), std::vector<std::string>{"adid-X"});
  Answer(200);
  EXPECT_EQ(app.storage.values.at("MSAdjustAdId"), "adid-X");
  // None of these three updates makes a request: the first repeats the stored id, the second is
  // empty and the third has no id.
  adjust->ChangeAttribution(WithAdid("adid-X"));
  adjust->ChangeAttribution(WithAdid(""));
  adjust->ChangeAttribution(WithAdid(std::nullopt));
  Frame();
  EXPECT_EQ(Sent().size(), 1u);
  adjust->ChangeAttribution(WithAdid("adid-Y"));
  Frame();
  EXPECT_EQ(Sent(), (std::vector<std::string>{"adid-X", "adid-Y"}));
}

TEST_F(ReferralsServiceTest, ARefusedRegistrationStoresNothingAndTheNextUpdateTriesAgain) {
  CreateAnalytics(std::nullopt);
  Make();
  // No id was at hand, so building the service queued nothing.
  EXPECT_TRUE(worker.IsEmpty());
  adjust->ChangeAttribution(WithAdid("adid-Z"));
  // A second update while the first is under way is refused.
  adjust->ChangeAttribution(WithAdid("adid-Z"));
  auto errors = logs.EventsOf("Kelvra.ReferralsService");
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.back().message, "{code=-3, msg=failed to register adid}");
  Frame();
  Answer(400);
  EXPECT_EQ(logs.EventsOf("Kelvra.ReferralsService").back().message,
            "{code=400, msg=failed to register adid}");
  EXPECT_EQ(app.storage.values.count("MSAdjustAdId"), 0u);
  // The same id is sent again because the 400 left nothing stored to compare it with.
  adjust->ChangeAttribution(WithAdid("adid-Z"));
  Frame();
  Answer(200);
  EXPECT_EQ(app.storage.values.at("MSAdjustAdId"), "adid-Z");
  // Three updates but two requests: the one refused with -3 never became a request.
  EXPECT_EQ(Sent().size(), 2u);
}

TEST_F(ReferralsServiceTest, WithoutTheAttributionTrackerNothingIsEverRegistered) {
  Make();
  EXPECT_EQ(logs.EventsOf("Kelvra.ReferralsService").back().Msg(),
            "referrals failed to get adjust tracker");
  EXPECT_TRUE(worker.IsEmpty());
}

TEST_F(ReferralsServiceTest, DisposeEndsTheTrackerSubscription) {
  CreateAnalytics(std::nullopt);
  Make();
  referrals->Dispose();
  // Drops earlier entries, so that the check below sees only what is logged after Dispose.
  logs.Clear();
  // Still subscribed, the second update would be refused and logged.
  adjust->ChangeAttribution(WithAdid("adid-W"));
  adjust->ChangeAttribution(WithAdid("adid-W"));
  EXPECT_TRUE(logs.EventsOf("Kelvra.ReferralsService").empty());
  EXPECT_TRUE(worker.IsEmpty());
}

}  // namespace
