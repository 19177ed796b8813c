/*
 * Checks the compile-time table of calls against the generated protobuf descriptors and against
 * fixed expectations. The service declaration sets the order, names and message types of the
 * leading rows, and the use value of a row decides which route, prediction and busy warning it
 * must have. A longer list starts with the same rows and adds requests that are not in the
 * service, which the lookup by name must not find.
 */
#include <map>
#include <string>
#include <string_view>

#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "schemas/tavrel_rules/TavrelCall.h"

namespace {

using TavrelRules::cTavrelCalls;
using TavrelRules::eTavrelCallUse;
using TavrelRules::TavrelCall;

TEST(TavrelCall, TableFollowsTheServiceDeclaration) {
  const auto* service = tavrel::BaseTaskRequest::descriptor()->file()->FindServiceByName("Tavrel");
  ASSERT_NE(service, nullptr);
  // This has to stop the test when the sizes differ, because the loop indexes the table with the
  // method count of the service.
  ASSERT_EQ(service->method_count(), static_cast<int>(cTavrelCalls.size()));
  for (int i = 0; i < service->method_count(); ++i) {
    const TavrelCall& call = cTavrelCalls[static_cast<std::size_t>(i)];
    const auto* method = service->method(i);
    // Call numbers start at 1 while method indexes start at 0, so the first method has number 1.
    // Inserting a method in the middle of the service shifts each number after it.
    EXPECT_EQ(call.No, static_cast<std::uint32_t>(i + 1));
    EXPECT_EQ(std::string(call.Name), method->name());
    EXPECT_EQ(std::string(call.Request), method->input_type()->full_name());
    EXPECT_EQ(std::string(call.Response), method->output_type()->full_name());
  }
}

TEST(TavrelCall, RoutesAreTheServiceAndCallName) {
  int withoutRoute = 0;
  for (const TavrelCall& call : cTavrelCalls) {
    if (call.Use == eTavrelCallUse::NoSender) {
      EXPECT_TRUE(call.Route.empty()) << call.Name;
      ++withoutRoute;
    } else if (call.Name == "RefreshCompetitionTasks") {
      EXPECT_EQ(call.Route, "/groups/RefreshCompetitionTasks");
    } else {
      EXPECT_EQ(std::string(call.Route), "/tavrel/" + std::string(call.Name));
    }
  }
  // The count matches the four NoSender rows named in the test below; without it, a call that lost
  // its sender by mistake would pass the loop with an empty route.
  EXPECT_EQ(withoutRoute, 4);
  EXPECT_EQ(TavrelRules::FindTavrelCall("StartCooking")->Route, "/tavrel/StartCooking");
}

// Every call the client does not predict, by how it uses it; each of the
// others is predicted.
TEST(TavrelCall, OnlyTheNamedCallsAreNotPredicted) {
  // A call that is not listed here is expected to be Predicted, so a new call with another use has
  // to be added to this map.
  const std::map<std::string_view, eTavrelCallUse> notPredicted = {
      {"GetProfile", eTavrelCallUse::ProfileFetch},
      {"MakeExternalPurchase", eTavrelCallUse::BackEndOnly},
      {"ReOpenChest", eTavrelCallUse::SenderOnly},
      {"GetAchievementReward", eTavrelCallUse::SenderOnly},
      {"SkipGroupTaskCooldown", eTavrelCallUse::SenderOnly},
      {"UpSpicesBoxesCapacity", eTavrelCallUse::SenderOnly},
      {"RefreshCompetitionTasks", eTavrelCallUse::SenderOnly},
      {"BuyRecipe", eTavrelCallUse::NoSender},
      {"EnterCompetition", eTavrelCallUse::NoSender},
      {"CompleteCompetition", eTavrelCallUse::NoSender},
      {"GetCompetitionReward", eTavrelCallUse::NoSender},
  };
  // The loop below runs over the table and would never look at a misspelled or outdated key, so
  // each key is first checked to name a real call.
  for (const auto& [name, use] : notPredicted)
    EXPECT_NE(TavrelRules::FindTavrelCall(name), nullptr) << name;
  for (const TavrelCall& call : cTavrelCalls) {
    const auto it = notPredicted.find(call.Name);
    EXPECT_EQ(call.Use, it == notPredicted.end() ? eTavrelCallUse::Predicted : it->second)
        << call.Name;
  }
}

TEST(TavrelCall, RequestSettingsAndTheirExceptions) {
  for (const TavrelCall& call : cTavrelCalls) {
    const bool inGame = call.Name == "MakeInGamePurchase";
    const bool external = call.Name == "MakeExternalPurchase";
    // Three calls have no client time. The other settings have one exception each: a single
    // attempt for MakeInGamePurchase and a timeout of 15000 ms instead of 5000 for
    // MakeExternalPurchase.
    const bool noClientTime =
        external || call.Name == "GetProfile" || call.Name == "OpenCookingSlot";
    EXPECT_EQ(call.RepeatAttempts, inGame ? 1u : 3u) << call.Name;
    EXPECT_EQ(call.RepeatDelayMs, 1000u) << call.Name;
    EXPECT_EQ(call.TimeoutMs, external ? 15000u : 5000u) << call.Name;
    EXPECT_EQ(call.HasClientTime, !noClientTime) << call.Name;
  }
}

TEST(TavrelCall, LookupByRequestType) {
  // The static_asserts also require both lookups to stay usable in constant expressions; a wrong
  // row fails the build, not just the test run.
  static_assert(TavrelRules::FindTavrelCallByRequest("tavrel.OpenChestRequest")->No == 4);
  static_assert(TavrelRules::FindTavrelCall("AddReward") == nullptr);
  // Taking the name from the generated descriptor ties the table's string to the real message
  // type, package prefix included.
  EXPECT_EQ(
      TavrelRules::FindTavrelCallByRequest(tavrel::SkipCookingRequest::descriptor()->full_name())
          ->Name,
      "SkipCooking");
  EXPECT_EQ(TavrelRules::FindTavrelCallByRequest("tavrel.AddRewardRequest"), nullptr);
}

// The list is the service's calls, then the requests beside it; every row
// names messages of the generated pool.
TEST(TavrelCall, TheListLeadsWithTheServiceThenTheRequestsBesideIt) {
  // Without extra rows the second half of the loop would never run and the test would pass without
  // checking anything there.
  ASSERT_GT(TavrelRules::cTavrelCallList.size(), cTavrelCalls.size());
  for (std::size_t i = 0; i < TavrelRules::cTavrelCallList.size(); ++i) {
    const TavrelCall& row = TavrelRules::cTavrelCallList[i];
    SCOPED_TRACE(std::string(row.Name));
    const auto* pool = google::protobuf::DescriptorPool::generated_pool();
    EXPECT_NE(pool->FindMessageTypeByName(std::string(row.Request)), nullptr);
    EXPECT_NE(pool->FindMessageTypeByName(std::string(row.Response)), nullptr);
    if (i < cTavrelCalls.size()) {
      EXPECT_EQ(cTavrelCalls[i].Name, row.Name);
      continue;
    }
    // Number 0 marks a row outside the service, since service calls count from 1.
    EXPECT_EQ(row.No, 0u);
    EXPECT_EQ(TavrelRules::FindTavrelCall(row.Name), nullptr) << "beside the service only";
    EXPECT_TRUE(TavrelRules::IsPredicted(row.Use));
    if (row.Use == eTavrelCallUse::ProfileCall) {
      EXPECT_EQ(std::string(row.Route), "/profiles/" + std::string(row.Name));
      // Nine is the length of "profiles.", the package prefix with its dot.
      EXPECT_EQ(row.Request.substr(0, 9), "profiles.");
    } else {
      EXPECT_EQ(row.Use, eTavrelCallUse::OfflineOnly);
      EXPECT_TRUE(row.Route.empty());
    }
  }
}

// A busy warning exactly where the client has a stub that can be busy.
TEST(TavrelCall, BusyWarningsBelongToTheStubbedCalls) {
  // This runs over the longer list, so ProfileCall and OfflineOnly rows are covered too and must
  // have an empty warning.
  for (const TavrelCall& call : TavrelRules::cTavrelCallList) {
    const bool stub =
        call.Use == eTavrelCallUse::Predicted || call.Use == eTavrelCallUse::SenderOnly;
    EXPECT_EQ(call.BusyWarning.empty(), !stub) << call.Name;
    if (stub) {
      EXPECT_TRUE(call.BusyWarning.ends_with(" is already running")) << call.Name;
    }
  }
}

}  // namespace
