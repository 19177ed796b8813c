// The online transport over the real network facade, against the network
// layer's loopback back end: sign-in, socket, the start-up documents, and
// one predicted request confirmed with the prediction's time.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "groups/groups.pb.h"
#include "pdata/pdata_game_base.pb.h"
#include "pdata/pdata_shared.pb.h"
#include "profiles/profiles.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/events/WeakCallbacksStorage.h"
#include "net/facade/Kelvra.h"
#include "requests/transports/kelvra/KelvraNetTransport.h"
#include "tests/net/support/DiffBuilder.h"
#include "tests/net/support/LoopbackFixture.h"
#include "tests/requests/support/OfflineTestSupport.h"

namespace {

using CoreGame::NetTransports::Impl::Kelvra::KelvraNetTransport;
using NetTest::RpcAnswer;

// A document with nothing but a coins token, so the profile (100) and the diff (99) differ in that
// one count.
pdata::PDataGameBase WithCoins(uint32_t coins) {
  pdata::PDataGameBase document;
  RequestsTest::SetToken(document, "coins", coins);
  return document;
}

// The back end comes from the base class, so it exists before transport is built from its URL and
// is destroyed after it.
class KelvraLoopbackTest : public NetTest::LoopbackFixture {
 protected:
  // Only registers handlers and mounts the prediction; nothing is sent until a test calls StartUp,
  // so a test can still add to the back end first.
  KelvraLoopbackTest() {
    backEnd->EnableAuth();
    backEnd->OnRpc("profiles/GetProfile", [](const events::Event&) {
      profiles::GetProfileResponse answer;
      pdata::PDataShared shared;
      shared.mutable_settings()->mutable_languagedata()->set_lang("de");
      // The shared document sits under key 1 here and the game document under key 2 below, each as
      // serialized bytes with its own version.
      auto& entry = (*answer.mutable_profiles())[1];
      entry.set_version(3);
      entry.set_payload(shared.SerializeAsString());
      return RpcAnswer{200, answer.SerializeAsString(), {}, NetTest::RpcFault::None};
    });
    backEnd->OnRpc("tavrel/GetProfile", [](const events::Event&) {
      tavrel::GetProfileResponse answer;
      auto& entry = (*answer.mutable_profiles())[2];
      entry.set_version(41);
      entry.set_payload(WithCoins(100).SerializeAsString());
      return RpcAnswer{200, answer.SerializeAsString(), {}, NetTest::RpcFault::None};
    });
    backEnd->OnRpc("groups/GroupsSelfList", [](const events::Event&) {
      return RpcAnswer{
          200, groups::GroupsSelfListResponse().SerializeAsString(), {}, NetTest::RpcFault::None};
    });
    backEnd->OnRpc("tavrel/StartCooking", [](const events::Event&) {
      tavrel::StartCookingResponse answer;
      // The 2 and 42 go with the entry served above, key 2 at version 41: the diff is for that
      // document and carries the next version. Change them together. The delta names the tokens
      // field, so coins go from 100 to 99.
      answer.set_pdatadiff(
          NetTest::Diff(2, 42,
                        NetTest::Delta(WithCoins(99), {pdata::PDataGameBase::kTokensFieldNumber}))
              .SerializeAsString());
      return RpcAnswer{200, answer.SerializeAsString(), {}, NetTest::RpcFault::None};
    });
    transport.MountPrediction(prediction);
  }
  // Reset alone does not dispose the facade; the Update after it does, hence both calls.
  ~KelvraLoopbackTest() override {
    // The facade goes while the back end still runs.
    transport.Reset();
    transport.Update();
  }

  // Hands transport.Update to Pump as the work to repeat while it waits. The result has to be
  // asserted, since what follows relies on the condition having been met.
  bool Run(const std::function<bool()>& until) {
    return Pump(until, [&] { transport.Update(); });
  }

  // Declared before transport, which is destroyed first and so does not outlast the prediction
  // mounted on it.
  RequestsTest::TablePrediction prediction;
  KelvraNetTransport transport{
      backEnd->BaseUrl(),
      {[] { return KelvraLib::Impl::KelvraFactory::CreateKelvra(); }, {}, {}},
      nullptr};
  CoreGame::WeakCallbacksStorage listeners;
};

TEST_F(KelvraLoopbackTest, AnOnlineStartLoadsTheProfileAndARequestIsConfirmedWithItsTime) {
  std::vector<bool> started;
  transport.StartedUpEvent().AddListener(listeners, [&](bool s) { started.push_back(s); });
  transport.StartUp();
  // Waits for both documents, as they come from separate calls and either may arrive first.
  ASSERT_TRUE(Run([&] { return transport.PdataGameBase() && transport.PdataShared(); }));
  EXPECT_TRUE(transport.IsStarted());
  // The listener was added before StartUp and heard one report in the whole start; its value is
  // not checked.
  EXPECT_EQ(started.size(), 1u);
  EXPECT_EQ(RequestsTest::TokenCount(*transport.PdataGameBase(), "coins"), 100u);
  EXPECT_EQ(transport.PdataShared()->settings().languagedata().lang(), "de");

  tavrel::StartCookingRequest request;
  request.set_cookingitemid(5);
  // Entered before the push, because the transport takes the request's time from the prediction
  // when it sends.
  prediction.Add(request, 1'600'000'123'456, 3);
  std::vector<int32_t> codes;
  transport.PushGameRequest(request, [&](int32_t code, auto) { codes.push_back(code); });
  ASSERT_TRUE(Run([&] { return !codes.empty(); }));
  EXPECT_EQ(codes, (std::vector<int32_t>{200}));
  EXPECT_EQ(RequestsTest::TokenCount(*transport.PdataGameBase(), "coins"), 99u)
      << "the answer's diff applied before the callback";
  // Guards the loop below: without it, a request that was not sent would leave the checks inside
  // unrun and the test green.
  bool sent = false;
  for (const events::Event& rpc : backEnd->RpcRequests()) {
    if (rpc.path() != "tavrel/StartCooking")
      continue;
    sent = true;
    tavrel::StartCookingRequest received;
    ASSERT_TRUE(received.ParseFromString(rpc.payload()));
    EXPECT_EQ(received.cookingitemid(), 5u);
    // The predicted time travels as a header in decimal milliseconds, not in the payload.
    ASSERT_TRUE(rpc.headers().contains("X-Client-Time"));
    EXPECT_EQ(rpc.headers().at("X-Client-Time"), "1600000123456");
  }
  EXPECT_TRUE(sent);
}

TEST_F(KelvraLoopbackTest, TheFacadesOwnClientsServeConfigsTranslationsAndTheStore) {
  NetTest::LoopbackBackEnd::Downloads downloads;
  // Each entry pairs a checksum with a payload. The request below states 1 for config 2 and 3 for
  // config 3; the latter equals the served checksum, so only config 2 is sent, with 22.
  downloads.configs = {{2, {22, "config two"}}, {3, {3, "config three"}}};
  downloads.tables = {{"Client:en", {8, "table"}}};
  backEnd->EnableDownloads(downloads);
  transport.StartUp();
  // Being started is enough here; the downloads do not wait for the start-up documents.
  ASSERT_TRUE(Run([&] { return transport.IsStarted(); }));

  std::vector<CoreGame::NetTransports::ConfigRecord> configs;
  bool configsDone = false;
  transport.GetConfigs({{2, 1}, {3, 3}}, [&](auto records) {
    configs = std::move(records);
    configsDone = true;
  });
  ASSERT_TRUE(Run([&] { return configsDone; }));
  ASSERT_EQ(configs.size(), 1u);
  EXPECT_EQ(configs[0].ConfigId, 2u);
  EXPECT_EQ(configs[0].Crc, 22u);
  EXPECT_EQ(configs[0].Payload, "config two");

  std::vector<CoreGame::NetTransports::LocalizationRecord> tables;
  bool tablesDone = false;
  // A checksum that differs from the served 8, so the table counts as out of date and is sent.
  transport.GetLocalizations({{"Client:en", 0xFFFFFFFFu}}, [&](auto records) {
    tables = std::move(records);
    tablesDone = true;
  });
  ASSERT_TRUE(Run([&] { return tablesDone; }));
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(tables[0].Crc, 8u);
  EXPECT_EQ(tables[0].Payload, "table");

  transport.InitializeStore();
  // Checked without running the loop: InitializeStore reaches the store factory before it returns.
  ASSERT_NE(app.storeFactory.last, nullptr);
  EXPECT_EQ(app.storeFactory.last->initializeCalls, 1);
  EXPECT_FALSE(transport.IsPendingPurchase());
}

}  // namespace
