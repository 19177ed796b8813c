// Real money offline, end to end on the client: the store's prices reach the
// lot, and a purchase runs through the development store, the fake server's
// validation and the ledger, as the store script makes it.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/client/ClientApp.h"
#include "app/client/ClientNetApp.h"
#include "core/app/DevelopmentBuild.h"
#include "model/commerce/BM_Price_Real.h"
#include "model/commerce/BM_TradeLot_Real.h"
#include "model/commerce/BM_TradeLots.h"
#include "model/commerce/M_AbstractOperationData.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_ValuableElement.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "requests/Request.h"
#include "store/Store.h"
#include "store/dev/LedgerPurchasingModule.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "tests/app/client/support/DeviceNetwork.h"

namespace {

using Purchasing::Dev::EntryState;

using ClientTest::DeviceNetwork;

constexpr const char* kGemsSmall = "com.kelvra.gems_small";

class ClientStore : public ClientTest::ClientTestBed {
 protected:
  ClientStore() : ClientTestBed("client-store") {}

  std::unique_ptr<CoreGame::App::ClientApp> Loaded(
      const std::string& script = "",
      KelvraLib::INetworkReachability* network = nullptr) {
    CoreGame::App::ClientOptions options = Options(7);
    options.storeScript = script;
    options.reachability = network;
    auto client = Make(options);
    // Every store step and ledger line, in order, from the start.
    client->NetApp().Store().SetWatch([this](const std::string& line) { watched.push_back(line); });
    client->NetApp().Ledger().SetEcho([this](const std::string& line) { watched.push_back(line); });
    EXPECT_TRUE(client->StepUntilLoaded(600));
    for (int i = 0; i < 5; ++i)
      client->Step();
    return client;
  }
  static GameModels::BM_TradeLot_Real& GemsSmall() {
    auto& lots = GameModels::GameModelsRoot::BaseRoot().TradeLots().Lots();
    return dynamic_cast<GameModels::BM_TradeLot_Real&>(*lots.at("gems_small"));
  }
  static int64_t Gems() { return Held("gems"); }
  // Starts buying gems_small for real money; `code` is set once the
  // request completes.
  void StartBuying(std::optional<int32_t>& code) {
    auto request = GemsSmall().GetOperationData().CreateRequest();
    ASSERT_NE(request, nullptr);
    request->CompleteEvent().AddListener(listeners, [&code](CoreGame::Requests::IRequest& r) {
      code = static_cast<CoreGame::Requests::Request&>(r).ResCode();
    });
  }
  // Buys gems_small for real money and steps until the request is answered.
  int32_t Buy(CoreGame::App::ClientApp& client) {
    std::optional<int32_t> code;
    StartBuying(code);
    for (int i = 0; i < 600 && !code; ++i)
      client.Step();
    for (int i = 0; i < 60; ++i)
      client.Step();
    return code.value_or(-1);
  }
  // Steps until `line` was watched; false when it was not within `frames`.
  bool StepUntilWatched(CoreGame::App::ClientApp& client,
                        const std::string& line,
                        int frames = 600) {
    for (int i = 0; i < frames && !Watched(line); ++i)
      client.Step();
    return Watched(line);
  }
  bool Watched(const std::string& line) const {
    return std::find(watched.begin(), watched.end(), line) != watched.end();
  }
  size_t TimesWatched(const std::string& line) const {
    return static_cast<size_t>(std::count(watched.begin(), watched.end(), line));
  }
  std::optional<CoreGame::CapturedLogEvent> LoggedEvent(const std::string& text) const {
    for (const auto& e : capture.Events())
      if (e.Msg() == text)
        return e;
    return std::nullopt;
  }
  bool Logged(const std::string& text) const {
    for (const auto& e : capture.Events())
      if (e.Msg() == text)
        return true;
    return false;
  }

  std::vector<std::string> watched;
};

TEST_F(ClientStore, TheRealPriceComesFromTheStoreAfterLoading) {
  auto client = Loaded();
  const auto& prices = GemsSmall().PriceList()->Prices();
  ASSERT_FALSE(prices.empty());
  const auto* real = dynamic_cast<const GameModels::BM_Price_Real*>(prices.front().get());
  ASSERT_NE(real, nullptr);
  ASSERT_TRUE(real->Product().has_value());
  EXPECT_EQ(real->Product()->LocalizedPriceString, "0.99 USD");
  EXPECT_EQ(real->Product()->LocalizedPriceMicros, 990000);
}

TEST_F(ClientStore, ACancelGrantsNothingConfirmsNothingAndFailsTheRequest) {
  auto client = Loaded("cancel");
  const int64_t before = Gems();
  EXPECT_NE(Buy(*client), 200);
  EXPECT_EQ(Gems(), before);
  EXPECT_TRUE(Logged("purchase was canceled"));
  const auto* entry = client->NetApp().Ledger().Entry(1);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->state, EntryState::Cancelled);
  EXPECT_TRUE(client->StepUntilIdle(600)) << "the cancelled request left nothing waiting";
}

TEST_F(ClientStore, AnApprovedPurchaseIsValidatedOnceByTheFakeServerAndConsumed) {
  auto client = Loaded();
  const int64_t before = Gems();
  const int32_t code = Buy(*client);
  const auto* entry = client->NetApp().Ledger().Entry(1);
  ASSERT_NE(entry, nullptr);
  // The fake server judged it either way, so the store consumed it.
  EXPECT_EQ(entry->state, EntryState::Consumed);
  if (CoreGame::cIsDevelopmentBuild) {
    EXPECT_EQ(code, 200);
    EXPECT_EQ(Gems(), before + 20);
  } else {
    // Outside development builds the offline server grants no real money.
    EXPECT_NE(code, 200);
    EXPECT_EQ(Gems(), before);
    // That refusal is by design: warnings say it, no error.
    const auto refused = LoggedEvent("purchase was refused as intended");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->level, CoreGame::Level::WARN);
    EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
  }
  EXPECT_TRUE(client->StepUntilIdle(600)) << "the answered request left nothing waiting";
}

TEST_F(ClientStore, APurchaseFailedByTheStoreReportsItsReason) {
  auto client = Loaded("fail:PaymentDeclined");
  const int64_t before = Gems();
  EXPECT_NE(Buy(*client), 200);
  EXPECT_EQ(Gems(), before);
  const auto failed = LoggedEvent("purchase was failed");
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->level, CoreGame::Level::ERROR);
  EXPECT_TRUE(Watched(std::string("store: purchase failed ") + kGemsSmall + " PaymentDeclined"));
  EXPECT_FALSE(Watched("store: confirmed"));
  EXPECT_EQ(client->NetApp().Ledger().Entry(1)->state, EntryState::Failed);
  EXPECT_TRUE(client->StepUntilIdle(600)) << "the failed request left nothing waiting";
}

// The store has the purchase (paid, its answer still to come) when the
// device loses its network: at the watchdog's next look, a frame later,
// the purchase fails as Unknown, and nothing is confirmed. The purchase is
// delivered at the next start, with no purchase running, and is validated
// and consumed then.
TEST_F(ClientStore, ADeviceGoingOfflineInTheStoreFailsThePurchaseAndALaterDeliveryCountsOnce) {
  DeviceNetwork network;
  auto client = Loaded("pending", &network);
  const int64_t before = Gems();
  std::optional<int32_t> code;
  StartBuying(code);
  ASSERT_TRUE(StepUntilWatched(*client, "store (development): transaction 1 of " +
                                            std::string(kGemsSmall) +
                                            " waits for the next initialization"));
  network.online = false;
  const int64_t offlineAt = clock.UtcNowMs();
  const std::string failedLine = std::string("store: purchase failed ") + kGemsSmall + " Unknown";
  ASSERT_TRUE(StepUntilWatched(*client, failedLine, 60));
  // The watchdog looks 100 ms after the purchase went to the store (a frame
  // or so before the store's first word), and answers a frame after its
  // look; a frame is 16 or 17 ms of the manual clock.
  const int64_t elapsed = clock.UtcNowMs() - offlineAt;
  EXPECT_GE(elapsed, 100 - 2 * 17);
  EXPECT_LE(elapsed, 100 + 2 * 17);
  for (int i = 0; i < 5; ++i)
    client->Step();
  ASSERT_TRUE(code);
  EXPECT_NE(*code, 200);
  const auto lost = LoggedEvent("internet connection lost");
  ASSERT_TRUE(lost);
  EXPECT_EQ(lost->level, CoreGame::Level::WARN);
  ASSERT_NE(lost->fields.Find("exception"), nullptr);
  EXPECT_EQ(lost->fields.Find("exception")->ToString(), "Purchase error, internet connection lost");
  EXPECT_FALSE(Watched("store: confirmed"));
  EXPECT_EQ(client->NetApp().Ledger().Entry(1)->state, EntryState::Pending);
  EXPECT_EQ(Gems(), before);

  network.online = true;
  client.reset();
  watched.clear();
  client = Loaded("", &network);
  const auto consumed = [&] {
    return client->NetApp().Ledger().Entry(1)->state == EntryState::Consumed;
  };
  for (int i = 0; i < 600 && !consumed(); ++i)
    client->Step();
  EXPECT_TRUE(consumed());
  EXPECT_TRUE(Watched(std::string("store: purchase initiated ") + kGemsSmall + " (restored)"));
  // Outside development builds the offline server judges it and grants nothing.
  const bool granted = CoreGame::cIsDevelopmentBuild;
  EXPECT_EQ(TimesWatched("store: confirmed"), granted ? 1u : 0u);
  for (int i = 0; i < 30; ++i)
    client->Step();
  EXPECT_EQ(Gems(), granted ? before + 20 : before);
}

// A client destroyed without quitting while a delivered purchase waits for
// its validation, or after the fake server's verdict but before the ledger
// took the confirmation (the ledger as it was on disk before): the next
// start delivers the purchase again, restored, and it counts once: the gems
// rise by 20 (outside development builds the offline server grants no real
// money: they stay), and the entry is consumed.
TEST_F(ClientStore, AClientGoneBetweenDeliveryAndConfirmationCountsThePurchaseOnceAtTheNextStart) {
  const int64_t granted = CoreGame::cIsDevelopmentBuild ? 20 : 0;
  struct KillCase {
    const char* name;
    bool afterTheGrant;
  };
  for (const KillCase c : {KillCase{"before the validation answered", false},
                           KillCase{"after the verdict, before the confirmation", true}}) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    watched.clear();
    auto client = Loaded();
    const int64_t before = Gems();
    std::optional<int32_t> code;
    StartBuying(code);
    ASSERT_TRUE(StepUntilWatched(*client, "store (development): delivered transaction 1"));
    const std::filesystem::path ledger = client->NetApp().Ledger().LedgerPath();
    const std::filesystem::path delivered = ledger.string() + ".delivered";
    std::filesystem::copy_file(ledger, delivered);
    EXPECT_EQ(client->NetApp().Ledger().Entry(1)->state, EntryState::Pending);
    EXPECT_FALSE(code);
    if (c.afterTheGrant) {
      ASSERT_TRUE(StepUntilWatched(*client, granted != 0 ? "store: confirmed"
                                                         : "store: purchase failed " +
                                                               std::string(kGemsSmall) +
                                                               " ReceiptValidationFailed"));
      EXPECT_EQ(client->NetApp().Ledger().Entry(1)->state, EntryState::Consumed);
      EXPECT_EQ(Gems(), before + granted);
    }
    client.reset();
    if (c.afterTheGrant)
      std::filesystem::rename(delivered, ledger);
    else
      std::filesystem::remove(delivered);

    watched.clear();
    client = Loaded();
    const auto consumed = [&] {
      return client->NetApp().Ledger().Entry(1)->state == EntryState::Consumed;
    };
    for (int i = 0; i < 600 && !consumed(); ++i)
      client->Step();
    EXPECT_TRUE(consumed());
    EXPECT_TRUE(Watched(std::string("store: purchase initiated ") + kGemsSmall + " (restored)"));
    EXPECT_EQ(TimesWatched("store: validated (200)"), granted != 0 ? 1u : 0u);
    for (int i = 0; i < 30; ++i)
      client->Step();
    EXPECT_EQ(Gems(), before + granted);
    client.reset();
  }
}

}  // namespace
