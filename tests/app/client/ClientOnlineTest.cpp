// The client online, on the bundled content, against the network layer's
// loopback back end: it signs in, loads the player's profile over the
// WebSocket and completes one request the back end confirms; in this
// process, and as the executable a person starts with --online.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "groups/groups.pb.h"
#include "pdata/pdata_game_base.pb.h"
#include "pdata/pdata_shared.pb.h"
#include "profiles/profiles.pb.h"
#include "tavrel/tavrel.pb.h"

#include "app/client/ClientApp.h"
#include "app/client/ClientNetApp.h"
#include "app/client/ScriptedSession.h"
#include "app/states/AppState_Lobby.h"
#include "core/helpers/CompressionUtils.h"
#include "engine/assets/Prefs.h"
#include "engine/platform/Clock.h"
#include "model/commerce/BM_PriceList.h"
#include "model/commerce/BM_Price_Real.h"
#include "model/commerce/BM_TradeLot.h"
#include "model/commerce/BM_TradeLots.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_ValuableElement.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "net/facade/Kelvra.h"
#include "requests/transports/INetTransport.h"
#include "schemas/tavrel_rules/TavrelCallList.h"
#include "store/Store.h"
#include "store/dev/LedgerPurchasingModule.h"
#include "tests/app/client/support/ServedProfiles.h"
#include "tests/net/support/LoopbackFixture.h"
#include "tests/shell/support/ShellTestRuntime.h"

#ifndef GAME_CONTENT_DIR
#error "the end-to-end tests need the baked content"
#endif
#ifndef GAME_CLIENT_EXECUTABLE
#error "the executable's test needs the client's path"
#endif

extern char** environ;

namespace {

using CoreGame::App::AppState;
using CoreGame::App::ClientApp;
using CoreGame::App::ClientOptions;
using NetTest::RpcAnswer;

class ClientOnline : public NetTest::LoopbackFixture {
 protected:
  ClientOnline() : root(ShellTest::FreshTempDir("online")) {}
  ~ClientOnline() override {
    // A test's desync callback may hold its locals.
    listeners.Clear();
    client.reset();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  ClientOptions Options(const std::string& folder) {
    ClientOptions options;
    options.contentRoot = GAME_CONTENT_DIR;
    options.dataFolder = root / folder;
    options.out = &out;
    options.clock = &clock;
    return options;
  }

  // The player's documents, as a first offline run made them.
  void MakeProfileOffline() { ClientTest::MakeProfileOffline(Options("offline"), base, &shared); }

  // The back end signs the device in and serves the documents; the player
  // has not agreed to the privacy policy yet, so loading sends the
  // agreement, predicted locally and confirmed here (counted in agreements).
  void ServeProfile() {
    shared.mutable_settings()->mutable_gdprdata()->set_agreement(false);
    ClientTest::ServeProfiles(*backEnd, {&shared, 3, &base, &agreements});
  }

  // Every game call the client predicts is answered with no change to the
  // back end's document, which then differs from the client's prediction:
  // the first such answer is a wrong one. Counted in gameCalls.
  void AnswerGameCallsWithoutChanges() {
#define CLIENT_ONLINE_PREDICTED_ROUTE(P, Use, Package, No, Name, Route, ...)       \
  if (std::string_view(#Use) == "Predicted" && std::string_view(Route).size() > 1) \
    routes.emplace_back(std::string_view(Route).substr(1));
    std::vector<std::string> routes;
    TAVREL_CALL_LIST(CLIENT_ONLINE_PREDICTED_ROUTE, _)
#undef CLIENT_ONLINE_PREDICTED_ROUTE
    ASSERT_GT(routes.size(), 10u);
    for (const std::string& route : routes)
      backEnd->OnRpc(route, [this](const events::Event&) {
        ++gameCalls;
        return RpcAnswer{200, std::string(), {}, NetTest::RpcFault::None};
      });
  }

  // The client, online against the back end on the data folder "online"
  // with `options`; each desync it raises is written down in `desyncs` by
  // reason, then `onDesync` runs.
  void StartOnline(ClientOptions options, std::function<void()> onDesync = {}) {
    options.serverUrl = backEnd->BaseUrl();
    client = std::make_unique<ClientApp>(options);
    AppState::StatePrepareToDesyncEvent().AddListener(
        listeners, [this, onDesync = std::move(onDesync)](CoreGame::AppState*,
                                                          CoreGame::eDesyncStateReason reason) {
          desyncs.push_back(std::string(CoreGame::ToString(reason)));
          if (onDesync)
            onDesync();
        });
  }
  void StartOnline() {
    StartOnline(Options("online"));
  }

  // The "LocalizationManager haven't text_key" warnings of the run.
  std::vector<std::string> MissingTexts() const {
    std::vector<std::string> missing;
    for (const auto& event : logs.Events())
      if (event.message.find("haven't text_key") != std::string::npos)
        missing.push_back(event.message);
    return missing;
  }

  std::filesystem::path root;
  std::ostringstream out;
  std::atomic<int> gameCalls{0};
  std::atomic<int> agreements{0};
  pdata::PDataGameBase base;
  pdata::PDataShared shared;
  std::vector<std::string> desyncs;
  CoreGame::WeakCallbacksStorage listeners;
  std::unique_ptr<ClientApp> client;
};

TEST_F(ClientOnline, SignsInLoadsTheProfileAndCompletesARequestTheBackEndConfirms) {
  MakeProfileOffline();
  ASSERT_FALSE(HasFailure());
  ServeProfile();

  // The client's own network services, on the back end's address.
  StartOnline();

  const auto step = [&] { CoreGame::App::StepAnsweringDialogs(*client, &out); };
  ASSERT_TRUE(Pump([&] { return client->IsLoaded(); }, step)) << out.str();
  ASSERT_TRUE(Pump([&] { return agreements == 1 && client->IsIdle(); }, step)) << out.str();

  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
  auto& lobby = client->Lobby();
  ASSERT_NE(lobby.LastValidPDataBase(), nullptr);
  EXPECT_EQ(lobby.LastValidPDataBase()->environments().placedobjects_size(),
            base.environments().placedobjects_size());
  EXPECT_TRUE(lobby.LastValidPDataShared()->settings().gdprdata().agreement());
  EXPECT_EQ(lobby.RequestRoad().PendingPredictionCount(), 0u);
  ASSERT_FALSE(backEnd->Handshakes().empty());
}

// What a run of the client executable wrote and how it ended.
struct ExecutableRun {
  bool ended = false;  // false: killed at the time limit
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// Runs the client executable with `args`, killing it (SIGKILL) once
// `limit` passed or, when given, as soon as `killWhen` holds.
ExecutableRun RunClientExecutable(const std::vector<std::string>& args,
                                  const std::filesystem::path& outputFile,
                                  std::chrono::seconds limit,
                                  const std::function<bool()>& killWhen = {}) {
  std::vector<std::string> words = {GAME_CLIENT_EXECUTABLE};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words)
    argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ExecutableRun run;
  if (spawned != 0)
    return run;
  const auto end = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= end || (killWhen && killWhen())) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  run.ended = WIFEXITED(status);
  run.exitCode = run.ended ? WEXITSTATUS(status) : -1;
  std::ifstream file(outputFile);
  run.output.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return run;
}

size_t Occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

TEST_F(ClientOnline, TheExecutableGoesOnlineSignsInLoadsAndHasItsAgreementConfirmed) {
  MakeProfileOffline();
  ASSERT_FALSE(HasFailure());
  ServeProfile();

  const std::filesystem::path data = root / "executable";
  const ExecutableRun run =
      RunClientExecutable({"--online", backEnd->BaseUrl(), "--data", data.string()},
                          root / "executable.log", std::chrono::seconds(60));
  ASSERT_TRUE(run.ended) << "killed at the time limit:\n" << run.output;
  EXPECT_EQ(run.exitCode, 0) << run.output;

  // Signed in (registered, then the socket opened with the session token).
  EXPECT_EQ(backEnd->HttpRequestsTo("/auth/register").size(), 1u) << run.output;
  ASSERT_FALSE(backEnd->Handshakes().empty());
  const std::string token = backEnd->Handshakes()[0].Header("Authorization");
  EXPECT_FALSE(token.empty());
  // One loading pass, and the agreement sent once and confirmed: a
  // prediction the back end did not confirm would have started another.
  EXPECT_EQ(Occurrences(run.output, "\nloaded "), 1u) << run.output;
  EXPECT_EQ(Occurrences(run.output, "desync:"), 0u) << run.output;
  EXPECT_EQ(agreements, 1);
  EXPECT_NE(run.output.find("client: stopped after"), std::string::npos) << run.output;

  // The session's credentials are kept in a private file and never written out.
  const std::filesystem::path prefs = data / Engine::Prefs::kFileName;
  ASSERT_TRUE(std::filesystem::exists(prefs));
  EXPECT_EQ(std::filesystem::status(prefs).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  std::ifstream file(prefs);
  const std::string stored((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
  EXPECT_NE(stored.find(token), std::string::npos);
  EXPECT_EQ(run.output.find(token), std::string::npos);
  // Nor in any other file of the data folder (the log file among them).
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
    if (!entry.is_regular_file() || entry.path() == prefs)
      continue;
    std::ifstream other(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(other)),
                            std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find(token), std::string::npos) << entry.path();
  }
}

// Identities come from the system, not from the game's seed: two installs
// started with one seed sign in with their own device ids, open their
// sockets with their own session ids and send their own request ids.
TEST_F(ClientOnline, TwoExecutablesWithOneSeedSendTheirOwnIdentities) {
  MakeProfileOffline();
  ASSERT_FALSE(HasFailure());
  ServeProfile();
  struct Sent {
    std::string deviceId;
    std::set<std::string> sessionIds, requestIds;
  };
  std::vector<Sent> sent;
  size_t rpcsBefore = 0, handshakesBefore = 0;
  for (const char* folder : {"first", "second"}) {
    const std::filesystem::path data = root / folder;
    const ExecutableRun run = RunClientExecutable(
        {"--online", backEnd->BaseUrl(), "--data", data.string(), "--seed", "7"},
        root / (std::string(folder) + ".log"), std::chrono::seconds(60));
    ASSERT_TRUE(run.ended) << "killed at the time limit:\n" << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Sent own;
    own.deviceId = Engine::Prefs(data / Engine::Prefs::kFileName).GetString("MSDeviceId");
    const auto rpcs = backEnd->RpcRequests();
    for (size_t i = rpcsBefore; i < rpcs.size(); ++i)
      own.requestIds.insert(rpcs[i].requestid());
    const auto handshakes = backEnd->Handshakes();
    for (size_t i = handshakesBefore; i < handshakes.size(); ++i)
      own.sessionIds.insert(handshakes[i].Header("X-Session-ID"));
    rpcsBefore = rpcs.size();
    handshakesBefore = handshakes.size();
    ASSERT_FALSE(own.deviceId.empty());
    ASSERT_FALSE(own.requestIds.empty());
    ASSERT_FALSE(own.sessionIds.empty());
    sent.push_back(std::move(own));
  }
  EXPECT_NE(sent[0].deviceId, sent[1].deviceId);
  const auto common = [](const std::set<std::string>& a, const std::set<std::string>& b) {
    std::vector<std::string> both;
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(both));
    return both;
  };
  EXPECT_EQ(common(sent[0].requestIds, sent[1].requestIds), std::vector<std::string>{});
  EXPECT_EQ(common(sent[0].sessionIds, sent[1].sessionIds), std::vector<std::string>{});
  const auto registers = backEnd->HttpRequestsTo("/auth/register");
  ASSERT_EQ(registers.size(), 2u);
  EXPECT_NE(registers[0].body.find(sent[0].deviceId), std::string::npos) << registers[0].body;
  EXPECT_NE(registers[1].body.find(sent[1].deviceId), std::string::npos) << registers[1].body;
}

// A back end that speaks no TLS to an https address: the run fails naming
// the handshake.
TEST_F(ClientOnline, TheExecutableNamesAFailedTlsHandshakeWhenItCannotLoad) {
  const std::string port = std::to_string(backEnd->Port());
  const std::string url = "https://127.0.0.1:" + port;
  const ExecutableRun run =
      RunClientExecutable({"--online", url, "--data", (root / "tls").string(), "--frames", "90"},
                          root / "tls.log", std::chrono::seconds(60));
  ASSERT_TRUE(run.ended) << "killed at the time limit:\n" << run.output;
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(
      run.output.find("client: not loaded after 90 frames: the back end at " + url +
                      " can't be reached (the TLS handshake with 127.0.0.1:" + port + " failed: "),
      std::string::npos)
      << run.output;
}

// The real-money price of the small gem pack in the model that stands now.
const GameModels::BM_Price_Real* GemsSmallPrice() {
  if (GameModels::GameModelsRoot::WasDestroyed())
    return nullptr;
  const auto& lots = GameModels::GameModelsRoot::BaseRoot().TradeLots().Lots();
  const auto lot = lots.find("gems_small");
  if (lot == lots.end() || lot->second->PriceList() == nullptr ||
      lot->second->PriceList()->Prices().empty())
    return nullptr;
  return dynamic_cast<const GameModels::BM_Price_Real*>(
      lot->second->PriceList()->Prices().front().get());
}

// The back end answers the first game call with a document that is not the
// one the client predicted: the client says so in English (its shipped texts
// filling what the back end's language table lacks), reloads (the online
// store and the shop's prices made again on the new connection), loads again
// and has its next request, the agreement, confirmed.
TEST_F(ClientOnline, AWrongAnswerShowsTheAlertReloadsAndTheNextRequestIsConfirmed) {
  MakeProfileOffline();
  ASSERT_FALSE(HasFailure());
  ServeProfile();
  AnswerGameCallsWithoutChanges();
  ASSERT_FALSE(HasFailure());
  // The back end's English table, made for another build: it holds one text
  // of the alert's and none of the others.
  NetTest::LoopbackBackEnd::Downloads downloads;
  const std::string table = "Key,English [en]\nui_desync_error_alert_reload_btn,Reload now\n";
  const auto zipped = CoreGame::CompressionUtils::CompressToZip(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(table.data()), table.size()), 6);
  downloads.tables = {{"Client:en", {99, std::string(zipped.begin(), zipped.end())}}};
  backEnd->EnableDownloads(downloads);
  out.str("");

  StartOnline();
  const auto step = [&] { CoreGame::App::StepAnsweringDialogs(*client, &out); };
  ASSERT_TRUE(Pump([&] { return client->IsLoaded(); }, step)) << out.str();
  ASSERT_TRUE(Pump([&] { return agreements == 1 && client->IsIdle(); }, step)) << out.str();
  ASSERT_TRUE(desyncs.empty()) << out.str();

  // The player taps the oven the first tutorial shows: a game call.
  bool tapped = false;
  CoreGame::App::TapThroughFirstTutorial(*client, 600, {}, &tapped);
  ASSERT_TRUE(tapped) << out.str();
  ASSERT_TRUE(Pump([&] { return !desyncs.empty(); }, step)) << out.str();
  ASSERT_TRUE(Pump([&] { return agreements == 2 && client->IsLoaded() && client->IsIdle(); }, step,
                   std::chrono::seconds(30)))
      << out.str();

  EXPECT_EQ(desyncs, (std::vector<std::string>{"PredictionError"}));
  EXPECT_EQ(gameCalls, 1);
  EXPECT_EQ(Occurrences(out.str(), "\nloaded "), 2u) << out.str();
  const std::string text = out.str();
  const size_t alert = text.find("alert: ");
  ASSERT_NE(alert, std::string::npos) << text;
  EXPECT_EQ(text.substr(alert, text.find('\n', alert) - alert)
                .rfind("alert: Out of step - The server saw ", 0),
            0u)
      << text;
  EXPECT_NE(text.find("[Reload now]", alert), std::string::npos) << text;
  EXPECT_TRUE(MissingTexts().empty()) << ::testing::PrintToString(MissingTexts());
  auto& lobby = client->Lobby();
  EXPECT_TRUE(lobby.LastValidPDataShared()->settings().gdprdata().agreement());
  EXPECT_EQ(lobby.RequestRoad().PendingPredictionCount(), 0u);
  // The reload's prices hear the new connection's store.
  std::string priceText;
  ASSERT_TRUE(Pump(
      [&] {
        const GameModels::BM_Price_Real* price = GemsSmallPrice();
        if (price == nullptr || !price->Product())
          return false;
        priceText = price->Product()->LocalizedPriceString;
        return true;
      },
      step))
      << out.str();
  EXPECT_EQ(priceText, "0.99 USD");
}

// The gems a player document holds.
int64_t GemsOf(const pdata::PDataGameBase& document) {
  for (const auto& token : document.tokens().actualtokens())
    if (token.tokentypeid() == GameModels::BM_ValuableElement::cGemsTypeId)
      return token.count();
  return 0;
}

void AddGems(pdata::PDataGameBase& document, uint32_t count) {
  for (auto& token : *document.mutable_tokens()->mutable_actualtokens()) {
    if (token.tokentypeid() == GameModels::BM_ValuableElement::cGemsTypeId) {
      token.set_count(token.count() + count);
      return;
    }
  }
  auto* token = document.mutable_tokens()->add_actualtokens();
  token->set_tokentypeid(std::string(GameModels::BM_ValuableElement::cGemsTypeId));
  token->set_count(count);
}

// The transaction of a development store's receipt ("dev:<transaction>:<product>").
std::string TransactionOf(const std::string& receipt) {
  const size_t colon = receipt.find(':', 4);
  return receipt.rfind("dev:", 0) == 0 && colon != std::string::npos ? receipt.substr(4, colon - 4)
                                                                     : std::string();
}

// The back end's validations of purchases; it credits each transaction once.
struct Validations {
  std::mutex mutex;
  std::vector<tavrel::MakeExternalPurchaseRequest> calls;
  std::set<std::string> credited;
};

// Validates purchases on `backEnd`, crediting `base` (which GetProfile
// serves, on the back end's thread too) 20 gems a transaction, and holds
// the first answer: it never reaches the client.
std::shared_ptr<Validations> ServeValidationsHoldingTheFirst(NetTest::LoopbackBackEnd& backEnd,
                                                             pdata::PDataGameBase& base) {
  const auto validations = std::make_shared<Validations>();
  backEnd.OnRpc("tavrel/MakeExternalPurchase", [&base, validations](const events::Event& call) {
    tavrel::MakeExternalPurchaseRequest request;
    request.ParseFromString(call.payload());
    std::lock_guard<std::mutex> lock(validations->mutex);
    validations->calls.push_back(request);
    if (validations->credited.insert(TransactionOf(request.receipt())).second)
      AddGems(base, 20);
    const bool first = validations->calls.size() == 1;
    return RpcAnswer{200,
                     tavrel::MakeExternalPurchaseResponse().SerializeAsString(),
                     {},
                     first ? NetTest::RpcFault::Hold : NetTest::RpcFault::None};
  });
  return validations;
}

// A reload while a purchase waits for its validation: the store delivers a
// purchase at start and the back end holds the validation's answer. The
// calls queued behind it (the agreement) end with its time-out, which
// reloads the client while the purchase waits. The new connection's store
// delivers the purchase again with the same receipt; the back end credits
// each transaction once, so the gems are 20 up once and the purchase is
// consumed.
TEST_F(ClientOnline, AReloadWhileAValidationWaitsCreditsThePurchaseOnce) {
  MakeProfileOffline();
  ASSERT_FALSE(HasFailure());
  ServeProfile();
  const int64_t before = GemsOf(base);
  const auto validations = ServeValidationsHoldingTheFirst(*backEnd, base);
  out.str("");

  bool waitedAtDesync = false;
  ClientOptions options = Options("online");
  options.storeScript = "restore";
  StartOnline(options,
              [&] { waitedAtDesync = client->Lobby().NetTransport()->IsPendingPurchase(); });
  const auto step = [&] { CoreGame::App::StepAnsweringDialogs(*client, &out); };
  ASSERT_TRUE(Pump([&] { return backEnd->HeldCount() == 1; }, step)) << out.str();
  ASSERT_TRUE(Pump(
      [&] {
        const auto* entry = client->NetApp().Ledger().Entry(1);
        return entry != nullptr && entry->state == Purchasing::Dev::EntryState::Consumed &&
               client->IsLoaded() && client->IsIdle();
      },
      step, std::chrono::seconds(30)))
      << out.str();

  EXPECT_EQ(desyncs, (std::vector<std::string>{"ServerResponseError"})) << out.str();
  EXPECT_TRUE(waitedAtDesync);
  EXPECT_EQ(Occurrences(out.str(), "\nloaded "), 2u) << out.str();
  EXPECT_NE(out.str().find("alert: Server error - AgreeWithGDPRRequest failed with code "),
            std::string::npos)
      << out.str();
  EXPECT_TRUE(MissingTexts().empty()) << ::testing::PrintToString(MissingTexts());
  std::lock_guard<std::mutex> lock(validations->mutex);
  ASSERT_EQ(validations->calls.size(), 2u);
  EXPECT_EQ(validations->calls[1].receipt(), validations->calls[0].receipt());
  EXPECT_EQ(validations->credited.size(), 1u);
  EXPECT_EQ(GemsOf(base), before + 20);
}

// A purchase delivered at start, its validation sent and answered too late:
// the client is killed (SIGKILL) while the back end holds the answer. The
// next start on the same data folder delivers it again (restored) with the
// same receipt; the back end credits each transaction once, so the gems
// are 20 up exactly once, and the purchase is consumed.
TEST_F(ClientOnline, APurchaseKilledBeforeItsValidationAnswerIsCreditedOnceAfterTheRestart) {
  MakeProfileOffline();
  ASSERT_FALSE(HasFailure());
  ServeProfile();
  const int64_t before = GemsOf(base);
  const auto validations = ServeValidationsHoldingTheFirst(*backEnd, base);

  const std::filesystem::path data = root / "executable";
  const ExecutableRun killed = RunClientExecutable(
      {"--online", backEnd->BaseUrl(), "--data", data.string(), "--store-script", "restore",
       "--frames", "36000"},
      root / "killed.log", std::chrono::seconds(60), [&] { return backEnd->HeldCount() == 1; });
  ASSERT_FALSE(killed.ended) << killed.output;
  ASSERT_EQ(backEnd->HeldCount(), 1u) << "killed at the time limit:\n" << killed.output;
  {
    std::ifstream file(data / "store" / "ledger.json");
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    const Purchasing::Dev::Ledger ledger = Purchasing::Dev::ParseLedger(text);
    ASSERT_EQ(ledger.entries.size(), 1u) << text;
    EXPECT_EQ(ledger.entries[0].product, "com.kelvra.gems_small");
    EXPECT_EQ(ledger.entries[0].state, Purchasing::Dev::EntryState::Pending);
  }

  // The restart, on the same data folder.
  std::vector<std::string> watched;
  ClientOptions options = Options("executable");
  options.serverUrl = backEnd->BaseUrl();
  client = std::make_unique<ClientApp>(options);
  client->NetApp().Store().SetWatch([&](const std::string& line) { watched.push_back(line); });
  const auto step = [&] { CoreGame::App::StepAnsweringDialogs(*client, &out); };
  // The gems the player holds once the purchase is consumed (this back
  // end answers no other game call, so the client may reload later on).
  std::optional<int64_t> gems;
  const auto consumed = [&] {
    const auto* entry = client->NetApp().Ledger().Entry(1);
    if (entry == nullptr || entry->state != Purchasing::Dev::EntryState::Consumed ||
        !client->IsLoaded() || !client->IsIdle() || GameModels::GameModelsRoot::WasDestroyed())
      return false;
    const auto& held =
        GameModels::GameModelsRoot::BaseRoot().Inventory().ValuableElements().Elements();
    auto found = held.find(std::string(GameModels::BM_ValuableElement::cGemsTypeId));
    gems = found == held.end() ? 0 : found->second->Amount().Value();
    return true;
  };
  ASSERT_TRUE(Pump(consumed, step, std::chrono::seconds(30)))
      << out.str() << ::testing::PrintToString(watched);
  client->NetApp().Store().SetWatch({});

  EXPECT_EQ(watched,
            (std::vector<std::string>{"store: purchase initiated com.kelvra.gems_small (restored)",
                                      "store: validated (200)", "store: confirmed"}));
  std::string receipt;
  {
    std::lock_guard<std::mutex> lock(validations->mutex);
    const auto& calls = validations->calls;
    ASSERT_EQ(calls.size(), 2u);
    receipt = calls[0].receipt();
    EXPECT_FALSE(calls[0].receipt().empty());
    EXPECT_EQ(calls[1].receipt(), calls[0].receipt());
    EXPECT_EQ(calls[0].productid(), "com.kelvra.gems_small");
    // As the back end expects of every delivery.
    EXPECT_FALSE(calls[0].isrestored());
    EXPECT_FALSE(calls[1].isrestored());
    EXPECT_EQ(validations->credited.size(), 1u);
    EXPECT_EQ(GemsOf(base), before + 20);
  }
  EXPECT_EQ(gems, before + 20);

  // The receipt is in the ledger and nowhere else: no output, log line or
  // other file of the data folder.
  EXPECT_EQ(killed.output.find(receipt), std::string::npos);
  for (const auto& event : logs.Events())
    EXPECT_EQ(event.message.find(receipt), std::string::npos) << event.message;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
    if (!entry.is_regular_file() || entry.path() == data / "store" / "ledger.json")
      continue;
    std::ifstream other(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(other)),
                            std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find(receipt), std::string::npos) << entry.path();
  }
}

}  // namespace
