/*
 * Runs the offline transport with a request road and a fake server, and checks that the document
 * the client predicts ends equal to the one the server confirms. A typical test changes configs,
 * settings or files first, calls Load, queues requests with Add and moves time on with Frame or
 * RunUntilIdle. Results are read from serverCodes, the host's records, the log and the files in
 * the offline folder. Tests that need the transport before or without a full load build it by
 * hand. A restart drops the road, the dispatcher and the transport and calls Load again, so that
 * just the files carry state over.
 */
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config_game/config_game_progress.pb.h"
#include "config_game/config_graphic_tiers.pb.h"
#include "config_game/config_shop.pb.h"
#include "pdata/pdata_game_base.pb.h"
#include "pdata/pdata_shared.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/Exceptions.h"
#include "engine/platform/Device.h"
#include "schemas/pdata_rules/PredictionCheck.h"
#include "schemas/support/MessageEquality.h"
#include "shell/storages/AppStorage.h"
#include "tests/requests/support/OfflineRoadFixture.h"

namespace {

namespace fs = std::filesystem;
using CoreGame::NetTransports::DynamicLotsValue;
using CoreGame::NetTransports::IStoreProductCollection;
using CoreGame::NetTransports::PurchaseInitializationFailed;
using CoreGame::NetTransports::StoreInitializeError;
using RequestsTest::ReadFile;
using RequestsTest::SavedGameBase;
using RequestsTest::TokenCount;
using RequestsTest::WriteFile;

// Sums three token kinds, so a test can see that a chest granted something without knowing which
// kind was drawn.
uint32_t Held(const pdata::PDataGameBase& d) {
  return TokenCount(d, "xp") + TokenCount(d, "gems") + TokenCount(d, "coins");
}

class OfflineTransportTest : public RequestsTest::OfflineRoadFixture {
 protected:
  // This is a reference to the fake server's own document, not a copy: writing through it changes
  // what the server answers while the client's prediction stays as it was. It dies with the
  // transport, so a test that restarts must copy what it wants to compare.
  pdata::PDataGameBase& ServerBase() { return *transport->FakeServer().BasePdata(); }
  pdata::PDataShared& ServerShared() { return *transport->FakeServer().BasePdataShared(); }

  // The predicted and the confirmed documents agree on every field the
  // client predicts, the token list included.
  void ExpectPredictionEqualsServer() {
    // A failed ASSERT leaves this helper but not the test that called it. The null check below has
    // to come before the document is dereferenced.
    ASSERT_TRUE(roadHost.desyncs.empty()) << "the answer did not match the prediction";
    ASSERT_NE(road->LastValidPDataBase(), nullptr);
    const pdata::PDataGameBase& predicted = *road->LastValidPDataBase();
    EXPECT_TRUE(PDataRules::PredictionMatches(predicted, ServerBase()));
    EXPECT_TRUE(SchemaSupport::MessagesEqual(predicted.tokens(), ServerBase().tokens()));
    EXPECT_TRUE(roadHost.desyncs.empty());
  }

  // Keeps the order of logging, which matters to callers that look at the first message.
  std::vector<std::string> Messages(const std::string& logger = "Transport") {
    std::vector<std::string> out;
    for (const auto& e : log.Appender().EventsOf(logger))
      out.push_back(e.Msg());
    return out;
  }

  fs::path PdataFile() const { return OfflineFolder() / "pdata.json"; }
  fs::path SharedFile() const { return OfflineFolder() / "pdataShared.json"; }

  // Names in the offline folder that begin with `prefix`.
  std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
    // The iterator throws when the folder does not exist, so call this after something has been
    // written there. The order of the names is not defined.
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(OfflineFolder())) {
      const std::string name = e.path().filename().string();
      // Searching back from position 0 can match at the start only. With the prefix "pdata.json."
      // the name "pdata.json.unreadable-1" matches, while "pdata.json" and "pdataShared.json" do
      // not.
      if (name.rfind(prefix, 0) == 0)
        out.push_back(name);
    }
    return out;
  }

  static tavrel::OpenChestRequest OpenChest() {
    tavrel::OpenChestRequest open;
    open.set_chesttypeid(9);
    return open;
  }
};

// ---- The road end to end ----------------------------------------------------

TEST_F(OfflineTransportTest, AChestOpeningIsPredictedAnsweredAfterTheLagAndComparedEqual) {
  Load();
  const uint32_t before = Held(ServerBase());
  // The first opening grants the contents drawn when the chest was given;
  // the next two draw theirs from each request's own stream, in the
  // prediction and in the fake server alike.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    auto request = Add(OpenChest());
    Frame();  // predicted and pushed
    // The request is complete with code 200 from the prediction alone; serverCodes still holds
    // just the i answers of the earlier rounds.
    EXPECT_TRUE(request->IsComplete());
    EXPECT_EQ(request->ResCode(), 200);
    EXPECT_EQ(serverCodes.size(), static_cast<std::size_t>(i));
    Frame(0.5);
    EXPECT_EQ(serverCodes.size(), static_cast<std::size_t>(i)) << "still within the lag";
    // The two half seconds together reach the lag: in the first round serverCodes has 0 entries
    // after 0.5 s and 1 entry after 1.0 s.
    Frame(0.5);
    ASSERT_EQ(serverCodes.size(), static_cast<std::size_t>(i + 1));
    EXPECT_EQ(serverCodes.back(), 200);
    ExpectPredictionEqualsServer();
  }
  EXPECT_GT(Held(ServerBase()), before) << "the chests granted something";
  EXPECT_EQ(ServerBase().chests().chests(0).count(), 0u);
}

TEST_F(OfflineTransportTest, TheSaveHoldsTheConfirmedDocumentNeverThePrediction) {
  Load();
  const std::optional<pdata::PDataGameBase> loaded = SavedGameBase(PdataFile());
  ASSERT_TRUE(loaded) << "saved when the main part of loading finished";
  EXPECT_TRUE(SchemaSupport::MessagesEqual(*loaded, ServerBase()));

  Add(tavrel::StartCookingRequest());
  Frame();
  // Starting to cook costs 1 coin, so the prediction falls from 100 to 99 at once, while the file
  // keeps 100 until the fake server has answered.
  EXPECT_EQ(TokenCount(*road->LastValidPDataBase(), "coins"), 99u) << "predicted";
  EXPECT_EQ(TokenCount(*SavedGameBase(PdataFile()), "coins"), 100u) << "not yet confirmed";
  RunUntilIdle();
  EXPECT_EQ(TokenCount(*SavedGameBase(PdataFile()), "coins"), 99u);
  EXPECT_TRUE(SchemaSupport::MessagesEqual(*SavedGameBase(PdataFile()), ServerBase()));

  // A request the fake server refuses saves nothing.
  RequestsTest::SetToken(ServerBase(), "coins", 0);
  const std::string savedText = *ReadFile(PdataFile());
  // Just the server's coins were set to 0. The client still counts 99, so its prediction goes
  // through and the request is sent, and the refusal comes from the server as code 400. Comparing
  // the whole text of the file would also reveal a save that wrote the 0.
  Add(tavrel::StartCookingRequest());
  RunUntilIdle();
  EXPECT_EQ(serverCodes.back(), 400);
  EXPECT_EQ(*ReadFile(PdataFile()), savedText);
}

TEST_F(OfflineTransportTest, ARestartContinuesFromTheLastConfirmedState) {
  Load();
  Add(OpenChest());
  Add(tavrel::StartCookingRequest());
  RunUntilIdle();
  ASSERT_EQ(serverCodes, (std::vector<int32_t>{200, 200}));
  // Copied by value, because the transport that owns the original is destroyed before the
  // comparison.
  const pdata::PDataGameBase confirmed = ServerBase();
  // The next request is predicted but the run ends before its answer.
  Add(tavrel::StartCookingRequest());
  // A single short frame predicts and sends the request but does not reach the lag, so no answer
  // is confirmed or saved.
  Frame();
  road.reset();
  dispatcher.reset();
  transport.reset();

  Load();
  // The coin of the unanswered cooking start is back: the tokens equal those confirmed before it
  // was predicted.
  EXPECT_TRUE(SchemaSupport::MessagesEqual(ServerBase().tokens(), confirmed.tokens()));
  EXPECT_TRUE(SchemaSupport::MessagesEqual(ServerBase().chests(), confirmed.chests()));
  EXPECT_TRUE(FilesStartingWith("pdata.json.").empty()) << "nothing was set aside";
}

TEST_F(OfflineTransportTest, TheDebugGrantRunsOfflineThroughTheLocalHandlerOnly) {
  Load();
  EXPECT_TRUE(transport->IsSupportedRequest(tavrel::AddRewardRequest()));
  Add(tavrel::AddRewardRequest());
  RunUntilIdle();
  EXPECT_EQ(serverCodes.back(), 200);
  EXPECT_EQ(TokenCount(ServerBase(), "gems"), 5u);
  ExpectPredictionEqualsServer();
}

TEST_F(OfflineTransportTest, AWriteErrorIsLoggedAndTheRequestStillCompletes) {
  // A plain file at the folder's own path keeps the folder from being created, so the saves under
  // it fail on any platform without changing permissions.
  WriteFile(OfflineFolder(), "a file where the folder should be");
  Load();
  Add(tavrel::StartCookingRequest());
  RunUntilIdle();
  EXPECT_EQ(serverCodes, (std::vector<int32_t>{200}));
  EXPECT_TRUE(roadHost.desyncs.empty());
  bool logged = false;
  for (const auto& e : log.Appender().EventsOf("Transport")) {
    // Only the start of the message is compared, since the text after the colon comes from the
    // system and varies. The shared profile's file is the one looked for because its write is
    // tried, and fails, first.
    logged = logged ||
             (e.level == CoreGame::Level::ERROR &&
              e.Msg().rfind("Offline save '" + SharedFile().string() + "' could not be written: ",
                            0) == 0);
  }
  EXPECT_TRUE(logged);
  // The host hears of every failed write, the first one naming the file.
  ASSERT_FALSE(host.saveFailures.empty());
  EXPECT_EQ(host.saveFailures[0].rfind(SharedFile().string() + ": ", 0), 0u)
      << host.saveFailures[0];
}

// ---- Choosing the documents ------------------------------------------------

TEST_F(OfflineTransportTest, WithoutSavesOrDefaultsANewProfileStartsFromTheInitialItems) {
  Load();
  EXPECT_EQ(TokenCount(ServerBase(), "coins"), 100u);
  EXPECT_EQ(ServerBase().boxes().list_size(), 3);
  EXPECT_EQ(ServerShared().settings().languagedata().lang(), "en");
  EXPECT_FALSE(ServerShared().settings().gdprdata().agreement()) << "asked for later";
  EXPECT_EQ(ServerShared().settings().commoninfo().attrs(), 0u);
  // Both files must exist straight after loading, before any request has been answered.
  ASSERT_TRUE(ReadFile(PdataFile()));
  ASSERT_TRUE(ReadFile(SharedFile()));
}

TEST_F(OfflineTransportTest, TheTesterAttributeIsSetFromTheOfflineSettings) {
  // Set before Load, because the fresh shared document takes the attribute while it is being
  // built.
  CoreGame::AppSettings::Instance().EditOfflineConfig().isTesterAttrSet = true;
  Load();
  EXPECT_EQ(ServerShared().settings().commoninfo().attrs(),
            static_cast<uint32_t>(pdata::ProfileAttr_Tester));
}

TEST_F(OfflineTransportTest, SavesThatCannotBeUsedAreKeptAsideNeverOverwritten) {
  pdata::PDataGameBase game;
  RequestsTest::SetToken(game, "coins", 7777);
  pdata::PDataShared shared = PDataRules::FreshSharedDocument();
  const std::string goodGame = ValueRules::SavedPdataToJson(game);
  const std::string goodShared = ValueRules::SavedPdataToJson(shared);
  std::string oldGame = goodGame;
  // Turns the version 17 at the front of the saved text into 16. If the saved version number
  // changes, this and the corrupt text below must follow; when "17" is not found, replace throws
  // std::out_of_range.
  oldGame.replace(oldGame.find("17"), 2, "16");
  // An empty optional means that the file is not written at all. The order of the kept names
  // matters: it is matched index by index with what the host is told, and pdata.json must come
  // first because its problem is checked at index 0.
  struct Case {
    const char* name;
    std::optional<std::string> game;
    std::optional<std::string> shared;
    std::vector<std::string> kept;  // files set aside
    std::string problem;            // the reason logged for pdata.json
  };
  // The two saves are used together or not at all. A bad game save sends a good shared profile
  // aside with it, and a good game save is set aside when its shared profile is absent.
  const std::vector<Case> cases = {
      {"an older version",
       oldGame,
       goodShared,
       {"pdata.json", "pdataShared.json"},
       "saved by an older version"},
      {"corrupt text",
       std::string("{\"version\": 17, \"PdataStream\": \"{oops"),
       goodShared,
       {"pdata.json", "pdataShared.json"},
       "corrupt: "},
      {"no shared profile",
       goodGame,
       std::nullopt,
       {"pdata.json"},
       "its shared profile is missing or unusable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the saves and set-aside files of the previous case would be loaded or counted
    // in this one. The log is cleared too, since the first message is examined below.
    fs::remove_all(OfflineFolder());
    log.Appender().Clear();
    if (c.game)
      WriteFile(PdataFile(), *c.game);
    if (c.shared)
      WriteFile(SharedFile(), *c.shared);
    Load();
    // The good game save holds 7777 coins, so 100 proves that a new profile was made and no part
    // of the save's tokens was taken.
    EXPECT_EQ(TokenCount(ServerBase(), "coins"), 100u) << "the defaults apply";
    for (const std::string& name : c.kept) {
      const std::vector<std::string> aside = FilesStartingWith(name + ".unreadable-");
      ASSERT_EQ(aside.size(), 1u) << name;
      // The set-aside file must equal the original text exactly. Dereferencing is valid because a
      // case lists in its kept names only files that it wrote.
      EXPECT_EQ(*ReadFile(OfflineFolder() / aside[0]), name == "pdata.json" ? *c.game : *c.shared);
    }
    const std::vector<std::string> messages = Messages();
    ASSERT_FALSE(messages.empty());
    // The closing bracket is left out so that a reason such as "corrupt: " may go on with details.
    const std::string expected =
        "Offline save '" + PdataFile().string() + "' cannot be used (" + c.problem;
    EXPECT_EQ(messages[0].rfind(expected, 0), 0u) << messages[0];
    EXPECT_NE(messages[0].find("; kept as '" + PdataFile().string() + ".unreadable-"),
              std::string::npos);
    EXPECT_EQ(TokenCount(*SavedGameBase(PdataFile()), "coins"), 100u) << "the new profile saved";
    // The host is told once, of each file and where it went.
    ASSERT_EQ(host.unusable.size(), 1u);
    ASSERT_EQ(host.unusable[0].size(), c.kept.size());
    for (size_t i = 0; i < c.kept.size(); ++i) {
      const CoreGame::NetTransports::UnusableSave& told = host.unusable[0][i];
      EXPECT_EQ(told.file, OfflineFolder() / c.kept[i]);
      EXPECT_EQ(told.keptAs.parent_path(), OfflineFolder());
      EXPECT_EQ(told.keptAs.filename().string().rfind(c.kept[i] + ".unreadable-", 0), 0u);
      EXPECT_TRUE(fs::exists(told.keptAs));
    }
    EXPECT_EQ(host.unusable[0][0].problem.rfind(c.problem, 0), 0u) << host.unusable[0][0].problem;
    // The host outlives the transport, so its record is emptied by hand; otherwise the next case
    // would find two reports instead of one.
    host.unusable.clear();
    road.reset();
    dispatcher.reset();
    transport.reset();
  }
}

TEST_F(OfflineTransportTest, WithProfileSavingOffOnlyTheSharedProfileIsWritten) {
  CoreGame::AppSettings::Instance().EditOfflineConfig().isSaveProfile = false;
  pdata::PDataGameBase earlier;
  RequestsTest::SetToken(earlier, "coins", 5);
  WriteFile(PdataFile(), ValueRules::SavedPdataToJson(earlier));
  Load();  // no shared profile: a new profile, and the earlier game kept aside
  // The earlier save has moved to its ".unreadable-" name, so a missing pdata.json shows that no
  // new save took its place.
  EXPECT_FALSE(ReadFile(PdataFile())) << "never written";
  EXPECT_TRUE(ReadFile(SharedFile()));
  Add(tavrel::StartCookingRequest());
  RunUntilIdle();
  EXPECT_FALSE(ReadFile(PdataFile()));
  EXPECT_EQ(FilesStartingWith("pdata.json.unreadable-").size(), 1u);
}

TEST_F(OfflineTransportTest, ADefaultPresetGivesAFreshProfileWithTheGdprAgreementAndNoChests) {
  config_game::GameProgressState& preset =
      (*configs.gameProgress.mutable_specificgameprogressstates())["mid_game"];
  preset.set_flowgradetypeid(0);
  // Edits to the configs are installed before Load, which builds the profile from them.
  configs.Install();
  CoreGame::AppSettings::Instance().EditOfflineConfig().defaultGameStatePreset = "mid_game";
  Load();
  // The initial reward without its tokens: the chest was given, then the
  // chest list emptied.
  EXPECT_EQ(TokenCount(ServerBase(), "coins"), 0u);
  EXPECT_EQ(ServerBase().chests().chests_size(), 0);
  // A new profile without a preset starts with this agreement unset; starting from a preset sets
  // it.
  EXPECT_TRUE(ServerShared().settings().gdprdata().agreement());
}

TEST_F(OfflineTransportTest, AStageWithoutAProgressStateOrCustomPresetCannotBeBuilt) {
  CoreGame::AppSettings::Instance().EditOfflineConfig().defaultPdataStage = "chapter_9";
  // Built by hand instead of through Load, so that the listener is in place before GetProfile and
  // the exception can be caught around that one call.
  transport = std::make_unique<OfflineNetTransport>(local, &host);
  transport->StartUp();
  int received = 0;
  transport->TavrelReceivedEvent().AddListener(listeners, [&](const auto&) { ++received; });
  try {
    transport->GetProfile();
    FAIL() << "expected the missing progress state to stop the profile";
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Specific game progress not found!");
  }
  // The exception leaves GetProfile before the received event fires, so listeners never see a
  // half-built profile.
  EXPECT_EQ(received, 0) << "nothing fired";
}

TEST_F(OfflineTransportTest, TheCompletedGameStartsFromItsPresetAndSavesNoStageSnapshots) {
  (*configs.gameProgress.mutable_specificgameprogressstates())["completed_game"];
  // Indexing the map in the line above is enough to create the preset: protobuf inserts an entry
  // with default values for a missing key.
  configs.Install();
  CoreGame::AppOfflineTestingConfig& testing =
      CoreGame::AppSettings::Instance().EditOfflineConfig().testingConfig;
  testing.EditorUpdate_IsCompletedGameMode(true);
  // A listed stage normally gets a snapshot at the first save, so the missing "intro" folder below
  // comes from the completed-game mode.
  host.stages = {"intro"};
  Load();
  EXPECT_TRUE(ServerShared().settings().gdprdata().agreement());
  EXPECT_FALSE(fs::exists(OfflineFolder() / "intro"));
}

TEST_F(OfflineTransportTest, TestStatesApplyOnlyWhileTheTransportTypeIsOffline) {
  // No "completed_game" preset is configured: a test state would fail.
  CoreGame::AppSettings::Instance()
      .EditOfflineConfig()
      .testingConfig.EditorUpdate_IsCompletedGameMode(true);
  CoreGame::AppSettings::Instance().SetTransportType(CoreGame::eTransportTypes::Kelvra);
  Load();
  EXPECT_EQ(TokenCount(ServerBase(), "coins"), 100u) << "an ordinary new profile";
  road.reset();
  dispatcher.reset();
  transport.reset();
  CoreGame::AppSettings::Instance().SetTransportType(CoreGame::eTransportTypes::Offline);
  // The first Load left saves behind. They are removed so that the second Load has to build a new
  // profile, which now asks for the absent preset and throws.
  fs::remove_all(OfflineFolder());
  EXPECT_THROW(Load(), CoreGame::NullReferenceException);
}

// ---- Saving ------------------------------------------------------------------

TEST_F(OfflineTransportTest, EachListedStageKeepsTheFirstSavedDocumentAndBadIdsAreSkipped) {
  host.stages = {"intro", "../escape", "chapter_2"};
  Load();
  const fs::path intro = OfflineFolder() / "intro" / "pdata.json";
  ASSERT_TRUE(SavedGameBase(intro));
  EXPECT_EQ(TokenCount(*SavedGameBase(intro), "coins"), 100u);
  EXPECT_TRUE(SavedGameBase(OfflineFolder() / "chapter_2" / "pdata.json"));
  // The id "../escape" joined to the offline folder would land next to it, directly under root, so
  // that is where a stray folder would show.
  EXPECT_FALSE(fs::exists(root / "escape"));
  Add(tavrel::StartCookingRequest());
  Add(tavrel::StartCookingRequest());
  RunUntilIdle();
  // Two cooking starts bring the live document to 98 coins, while the snapshot keeps the 100 of
  // the first save.
  EXPECT_EQ(TokenCount(*SavedGameBase(intro), "coins"), 100u) << "kept from the first save";
  int warned = 0;
  for (const std::string& m : Messages())
    warned += m == "Narrative stage id '../escape' is not a plain id; no snapshot is saved for it.";
  // Loading and both answers each save, yet the bad id is reported a single time.
  EXPECT_EQ(warned, 1) << "once per id";
}

TEST_F(OfflineTransportTest, ResetLocalDataEmptiesTheOfflineFolder) {
  host.stages = {"intro"};
  Load();
  ASSERT_TRUE(fs::exists(PdataFile()));
  // The stage subfolders go as well as the two saves; the folder itself stays.
  transport->ResetLocalData();
  EXPECT_TRUE(fs::is_directory(OfflineFolder()));
  EXPECT_TRUE(fs::is_empty(OfflineFolder()));
}

// ---- The rest of the transport ---------------------------------------------

TEST_F(OfflineTransportTest, LateListenersHearTheStartAndTheStoreIsNeverAvailable) {
  transport = std::make_unique<OfflineNetTransport>(local, &host);
  std::vector<std::string> journal;
  transport->StoreInitializedEvent().AddListener(
      listeners, [&](bool initialized, const IStoreProductCollection* products,
                     const PurchaseInitializationFailed* failure) {
        journal.push_back(std::string("store ") + (initialized ? "up" : "down") +
                          (products ? " products" : "") +
                          (failure && failure->Reason == StoreInitializeError::PurchasingUnavailable
                               ? " unavailable"
                               : ""));
      });
  transport->StartedUpEvent().AddListener(listeners, [&](bool s) {
    journal.push_back(std::string("started ") + (s ? "true" : "false"));
  });
  // The store listener was called while it was being added, before StartUp. The start listener has
  // heard nothing, because the transport has not started.
  EXPECT_EQ(journal, (std::vector<std::string>{"store down unavailable"}));
  transport->StartUp();
  transport->StartedUpEvent().AddListener(listeners, [&](bool s) {
    journal.push_back(std::string("late started ") + (s ? "true" : "false"));
  });
  // A listener added after the start is called at once, and adding it does not call the first one
  // again.
  EXPECT_EQ(journal, (std::vector<std::string>{"store down unavailable", "started true",
                                               "late started true"}));
  transport->Reset();
  EXPECT_FALSE(transport->IsStarted());
  EXPECT_FALSE(transport->IsPendingPurchase());
  EXPECT_EQ(transport->LastCompletedPurchaseTransactionId(), "");
}

TEST_F(OfflineTransportTest, ConfigsAndLocalisationsAnswerAtOnceAndTheDeviceModelPicksTheTier) {
  transport = std::make_unique<OfflineNetTransport>(local, &host);
  bool configsAnswered = false;
  transport->GetConfigs({{3, 77}}, [&](std::vector<CoreGame::NetTransports::ConfigRecord> r) {
    configsAnswered = r.empty();
  });
  // The flag can be true only if the callback ran before GetConfigs returned and received no
  // records, although a version was asked for.
  EXPECT_TRUE(configsAnswered);
  bool localisationsAnswered = false;
  transport->GetLocalizations({{"en", 5}}, [&](auto r) { localisationsAnswered = r.empty(); });
  EXPECT_TRUE(localisationsAnswered);
  EXPECT_EQ(host.tiers, (std::vector<int32_t>{0})) << "no tiers configured, nothing stored";

  CoreGame::AppStorage::Add("quality_settings", int32_t{2});
  auto* tier = configs.graphicTiers.add_graphictiers();
  tier->set_tierid(4);
  tier->add_devicemodels("Some Other Phone");
  configs.Install();
  // The one configured tier lists another phone, so the stored setting 2 is used. Once this
  // device's model is added to it, tier 4 wins over the stored value, which gives the sequence 0,
  // 2, 4.
  transport->GetConfigs({}, [](auto) {});
  tier->add_devicemodels(Engine::Device::Info().deviceModel);
  configs.Install();
  transport->GetConfigs({}, [](auto) {});
  // The storage is reached through static calls, so the value is taken out again for the sake of
  // later tests.
  CoreGame::AppStorage::Remove("quality_settings");
  EXPECT_EQ(host.tiers, (std::vector<int32_t>{0, 2, 4}));
}

TEST_F(OfflineTransportTest, DynamicLotsArriveFiveSecondsAfterTheLastRequestAndOnce) {
  Load();  // asks for them once
  EXPECT_TRUE(transport->IsRequestingDynamicLots().Value());
  Frame(4.0);
  // Counted from the load, the first request was due at 5 s. Asking again at 4 s moves the arrival
  // to 9 s, so there is still nothing at 8 s and the lots appear with the next second.
  transport->GetDynamicLots();  // the arrival moves to 5 s from now
  Frame(4.0);
  EXPECT_EQ(transport->DynamicLots().Value(), nullptr);
  int published = 0;
  transport->DynamicLots().InstantChangeEvent().AddListener(
      listeners, [&](auto*) { ++published; }, false);
  Frame(1.0);
  ASSERT_NE(transport->DynamicLots().Value(), nullptr);
  EXPECT_FALSE(transport->IsRequestingDynamicLots().Value());
  EXPECT_EQ(transport->DynamicLots().Value()->Lots->externallottypes(0).lottypeid(), "big_pack_1");
  EXPECT_EQ(*transport->DynamicLots().Value()->Bytes, "");
  // Ten more seconds show that the replaced first request does not publish a second time.
  Frame(10.0);
  EXPECT_EQ(published, 1);
}

TEST_F(OfflineTransportTest, TestOffersThatCannotBeMadeAreLoggedAndNothingArrives) {
  configs.shop.Clear();
  configs.Install();
  Load();
  Frame(5.0);
  // The first 5 s reach the time of arrival, where making the offers fails. The second 5 s show
  // that it is not tried again: one message is logged and the requesting flag stays down.
  Frame(5.0);
  EXPECT_EQ(transport->DynamicLots().Value(), nullptr);
  EXPECT_FALSE(transport->IsRequestingDynamicLots().Value());
  int logged = 0;
  for (const std::string& m : Messages())
    logged += m.rfind("Test offers could not be made; no dynamic lots arrive: ", 0) == 0;
  EXPECT_EQ(logged, 1);
}

TEST_F(OfflineTransportTest, OnlyTypesTheFakeServerOrTheLocalHandlerRunAreSupported) {
  // No StartUp or Load is needed: whether a type is supported can be asked of a transport that has
  // only been built.
  transport = std::make_unique<OfflineNetTransport>(local, &host);
  EXPECT_TRUE(transport->IsSupportedRequest(tavrel::OpenChestRequest()));
  EXPECT_TRUE(transport->IsSupportedRequest(tavrel::MakeExternalPurchaseRequest()));
  EXPECT_TRUE(transport->IsSupportedRequest(tavrel::UpdateTasksRequest()));
  // Registered in the fake server's table but run by nobody here.
  EXPECT_FALSE(transport->IsSupportedRequest(tavrel::RemoveTaskRequest()));
  EXPECT_FALSE(transport->IsSupportedRequest(tavrel::BuyRecipeRequest()));
}

TEST_F(OfflineTransportTest, AReloadStartsTheFakeServerAfreshFromTheSavedFiles) {
  Load();
  Add(tavrel::StartCookingRequest());
  RunUntilIdle();
  transport->Reset();
  Frame();  // nothing runs while not started
  transport->StartUp();
  // StartUp alone does not give the fake server its documents. They are read in GetProfile, so
  // ServerBase is not to be used between the two calls.
  EXPECT_FALSE(transport->FakeServer().IsInited());
  transport->GetProfile();
  // The 99 coins can only have come from the file: 100 at the start less 1 for cooking.
  EXPECT_EQ(TokenCount(ServerBase(), "coins"), 99u);
}

}  // namespace
