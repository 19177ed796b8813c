/*
 * Runs the same loading chain with altered files, server answers and widgets, and checks what a
 * single step requests, waits for and leaves behind. Numbers in loadingOrder are sub-state ids
 * noted when a step starts, so the last one is the step reached, finished or not. SubStatesEntries
 * is indexed by position instead, and the two part at the end of the chain, where positions 7 to 9
 * carry ids 9, 8 and 7. Files and answers are set up before loading starts, because the steps read
 * them as they run. A second pass needs a desync and enough frames to unload first.
 */
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client_view_data/view_data_bank_screen.pb.h"
#include "client_view_data/view_data_characters.pb.h"
#include "client_view_data/view_data_prefabs.pb.h"
#include "client_view_data/view_data_shop_screen.pb.h"
#include "client_view_data/view_data_tokens.pb.h"
#include "config_common/config_initial_data.pb.h"
#include "config_game/config_events_types.pb.h"
#include "config_game/config_game.pb.h"
#include "profiles/profiles.pb.h"

#include "app/states/AppState.h"
#include "app/states/SubState_LoadConfigs.h"
#include "app/states/SubState_LoadDynamic.h"
#include "core/helpers/CompressionUtils.h"
#include "core/logging/CapturingAppender.h"
#include "engine/platform/Application.h"
#include "shell/config/GameConfigsAccessor.h"
#include "shell/localization/LocalizationEvents.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/localization/LocalizationPackage.h"
#include "shell/settings/AppSettings.h"
#include "tests/app/support/LobbyTestBed.h"

namespace {

using AppTest::LobbyTestBed;
using AppTest::LobbyTransport;
using CoreGame::eDesyncStateReason;
using CoreGame::App::AppState;
using Kelvra::Game::LocalizationManager;
using RequestsTest::Answer;
using Journal = std::vector<std::string>;
using Ids = std::vector<int>;

constexpr int32_t cGlobalConfigId = config_common::Global;

// Keeps the messages of a single logger in the order they were logged, so that lines from
// elsewhere cannot disturb a check.
Journal Messages(const CoreGame::ScopedLogCapture& capture, std::string_view logger) {
  Journal out;
  for (const auto& e : capture.Events()) {
    if (e.loggerName == logger)
      out.push_back(e.Msg());
  }
  return out;
}

// Matches a whole line, not a part of one, so a message has to be spelled out in full.
bool Contains(const Journal& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The result is binary held in a string. It is built from a pair of iterators, so zero bytes
// inside the packed data are kept.
std::string Gzip(const std::string& text) {
  const auto bytes = CoreGame::CompressionUtils::CompressToZip(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()), 6);
  return std::string(bytes.begin(), bytes.end());
}

// Makes texts translatable before the game's own table is loaded.
void InstallEarlyTexts(const std::vector<std::pair<std::string, std::string>>& rows) {
  auto sources = Localization::LocalizationPackage::Current().GlobalSources();
  // A failed ASSERT here leaves this helper only; the calling test would carry on without the
  // texts.
  ASSERT_FALSE(sources.empty());
  sources.front()->ImportCSV(AppTest::EnglishTable(rows));
  Localization::LocalizationPackage::Current().SetCurrentLanguageCode("en");
}

// ---- Connect ------------------------------------------------------------------

TEST(SubStateConnect, AnAlreadyStartedTransportIsNotStartedAgain) {
  LobbyTestBed bed;
  bed.Frame();
  // The transport reports itself started before the chain begins, so Connect finds nothing left to
  // wait for and is loaded inside its start call, before any frame.
  bed.Transport().FireStartedUp(true);
  bed.Lobby().StartStatesLoading();
  EXPECT_TRUE(bed.Lobby().SubStatesEntries()[0]->IsLoadedNow());
  bed.Frame();
  EXPECT_EQ(bed.loadingOrder, (Ids{0, 1}));
  EXPECT_FALSE(Contains(bed.Transport().calls, "StartUp"));
}

TEST(SubStateConnect, AStartedUpEventCarryingFalseStillCompletesConnect) {
  LobbyTestBed bed;
  bed.Frame();
  bed.Transport().startMode = LobbyTransport::StartMode::Manual;
  bed.Lobby().StartStatesLoading();
  bed.Frames(3);
  EXPECT_EQ(bed.loadingOrder, (Ids{0}));
  // The event's value is not what counts for Connect: its arrival completes the step, and the next
  // one starts in the following frame.
  bed.Transport().FireStartedUp(false);
  bed.Frame();
  EXPECT_EQ(bed.loadingOrder, (Ids{0, 1}));
}

// Expected outcome for one connection error code. The alertStays flag also decides whether the
// test goes on to press the button.
struct ConnectFailureCase {
  int32_t code;
  Journal ui;
  Journal desyncs;
  bool alertStays;
  Journal openedUrls;
};

class SubStateConnectFailure : public ::testing::TestWithParam<ConnectFailureCase> {};

TEST_P(SubStateConnectFailure, EachCodeGetsItsAlertOrDesync) {
  const ConnectFailureCase& c = GetParam();
  LobbyTestBed bed;
  // Connect runs before the localization step, so texts have to be put in by hand. Just this one
  // row is added, which is why the other alert texts appear as their ids and this one appears with
  // the code in place of {0}.
  InstallEarlyTexts({{"ui_common_connect_error_alert_message", "Connection failed ({0})"}});
  Journal desyncs;
  AppState::StatePrepareToDesyncEvent().AddListener(
      bed.listeners, [&](CoreGame::AppState*, eDesyncStateReason reason) {
        desyncs.push_back(std::to_string(static_cast<int>(reason)));
      });
  // The engine opens the store's scheme as the client configures it.
  const Engine::ApplicationInfo before = Engine::Application::Info();
  // Works on a copy and keeps the old value, since the application info is shared by the whole
  // process.
  Engine::ApplicationInfo info = before;
  info.storeUrlSchemes = CoreGame::AppSettings::StoreUrlSchemes();
  Engine::Application::Configure(info);
  // Clears the addresses recorded by earlier tests, so that the two presses below account for the
  // full list.
  Engine::Application::ResetRecords();
  bed.Frame();
  bed.Transport().startMode = LobbyTransport::StartMode::Manual;
  bed.Lobby().StartStatesLoading();
  // No frame follows before the checks: the alert and the desync come straight out of the failure
  // event.
  bed.Transport().FireConnectionFailed(c.code);

  EXPECT_EQ(bed.ui.journal, c.ui);
  EXPECT_EQ(desyncs, c.desyncs);
  if (c.alertStays) {
    // The button acts and the alert stays; the chain never goes on.
    bed.ui.PressAlertButton();
    // The second press tells a lasting alert from one that works once; it must open the same page
    // again, hence two equal entries in the table.
    bed.ui.PressAlertButton();
    EXPECT_TRUE(bed.ui.alertShown);
    EXPECT_EQ(Engine::Application::OpenedURLs(), c.openedUrls);
    bed.Frames(5);
    EXPECT_EQ(bed.loadingOrder, (Ids{0}));
  }
  // Puts the shared settings back for later tests. The checks above are all EXPECT, which do not
  // leave the function; an ASSERT that failed there would skip this line.
  Engine::Application::Configure(before);
}

// 412 and 602 keep their alert up and open a page, with no desync. 503 and 500 prepare a desync
// with reason 6, which is recorded before the button is pressed because the test listens to the
// prepare event.
INSTANTIATE_TEST_SUITE_P(
    Codes,
    SubStateConnectFailure,
    ::testing::Values(
        ConnectFailureCase{412,
                           {"alert ui_update_version_alert_header|ui_update_version_alert_message|"
                            "ui_update_version_alert_btn|stay"},
                           {},
                           true,
                           Journal(2, CoreGame::AppSettings::AppStoreURL())},
        ConnectFailureCase{602,
                           {"alert ui_user_banned_alert_header|ui_user_banned_alert_message|"
                            "ui_user_banned_alert_btn|stay"},
                           {},
                           true,
                           Journal(2, std::string(CoreGame::AppSettings::TechSupportURL))},
        ConnectFailureCase{503,
                           {"alert ui_maintenance_alert_header|ui_maintenance_alert_message|"
                            "ui_desync_error_alert_reload_btn|hide"},
                           {"6"},
                           false,
                           {}},
        ConnectFailureCase{500,
                           {"alert ui_common_connect_error_alert_header|Connection failed (500)|"
                            "ui_desync_error_alert_reload_btn|hide"},
                           {"6"},
                           false,
                           {}}),
    [](const auto& param) { return std::to_string(param.param.code); });

// ---- PrepareResources -----------------------------------------------------------

TEST(SubStatePrepareResources, TheAlertStaysUntilTheContentIsReadable) {
  // Leaves out the file that the step uses to tell whether the content can be read.
  LobbyTestBed bed(LobbyTestBed::Options{.writeTestResource = false});
  bed.StartAndLoad();
  bed.Frame();
  // Comparing the whole journal also shows that the alert has been raised once.
  EXPECT_EQ(bed.ui.journal, (Journal{"alert ui_loading_cant_download_obb_header|"
                                     "ui_loading_cant_download_obb_message|"
                                     "ui_loading_cant_download_obb_btn|stay"}));
  bed.Frames(3);
  EXPECT_EQ(bed.loadingOrder, (Ids{0, 1}));

  // The file appears while the alert is up, with no button pressed. The step looks again as frames
  // pass, so the next one finds it and hides the alert.
  bed.Shell().WriteResource("ResourcesExistedTestFile.txt", "ok");
  bed.Frame();
  EXPECT_EQ(bed.ui.journal.back(), "hide alert");
  EXPECT_EQ(bed.loadingOrder, (Ids{0, 1})) << "the next step starts one frame later";
  bed.Frame();
  EXPECT_EQ(bed.loadingOrder, (Ids{0, 1, 2}));
}

// ---- LoadConfigs ----------------------------------------------------------------

TEST(SubStateLoadConfigs, TheRequestNamesEveryGameConfigWithItsCachedCrc) {
  LobbyTestBed bed;
  bed.StartAndLoad();
  ASSERT_TRUE(bed.FramesUntilLoaded(20));
  ASSERT_EQ(bed.Transport().configRequests.size(), 1u);
  const auto& request = bed.Transport().configRequests[0];
  // A separate accessor serves as the list of known configs; the request must be of the same size,
  // so a newly registered config is covered without a change here.
  CoreGameImpl::GameConfigsAccessor registrations;
  EXPECT_EQ(request.size(), registrations.ConfigDescriptions().size());
  for (const auto& [id, crc] : request)
    EXPECT_EQ(crc, 1u) << "config " << id;
  EXPECT_NE(CoreGameImpl::GameConfigsAccessor::Instance(), nullptr);
}

TEST(SubStateLoadConfigs, AConfigWithoutPayloadStopsLoadingUntilTheServerSendsItAndIsAskedByCrc) {
  CoreGame::ScopedLogCapture capture;
  LobbyTestBed bed;
  // The bed has already written its configs, so the file is removed after construction and before
  // loading.
  std::filesystem::remove(bed.Shell().Content() / "Configs/Game/2.bytes");
  bed.StartAndLoad();
  bed.Frames(6);
  EXPECT_EQ(bed.loadingOrder, (Ids{0, 1, 2})) << "LoadConfigs stays loading";
  bool named = false;
  // The failure is told in the exception text attached to a log event rather than in its message,
  // so all captured events are searched there.
  for (const auto& e : capture.Events()) {
    named = named || e.exceptionText.find(
                         "configsCache '2' after update from server still has "
                         "null data! In system 'GameConfigsAccessor'.") != std::string::npos;
  }
  EXPECT_TRUE(named);
  // With no cached copy there is no crc to send, and the request carries the largest 32-bit value
  // in its place.
  EXPECT_EQ(bed.Transport().configRequests[0].at(2), 4294967295u);

  const auto* firstAccessor = CoreGameImpl::GameConfigsAccessor::Instance();
  bed.Transport().configsAnswer = {{2, 99, std::string()}};
  // No error text is passed, so no alert holds up the unloading. Ten steps go one per frame and
  // one more frame makes the state ready, eleven in all; the twelve frames below leave one to
  // spare.
  bed.Lobby().EnableDesyncState(eDesyncStateReason::Testing);
  bed.Frames(12);
  bed.Lobby().StartStatesLoading();
  ASSERT_TRUE(bed.FramesUntilLoaded(20));
  EXPECT_NE(CoreGameImpl::GameConfigsAccessor::Instance(), firstAccessor);

  // The server sends nothing in the third pass, so the crc 99 found in that request can come only
  // from what the second pass kept.
  bed.Transport().configsAnswer.clear();
  bed.Lobby().EnableDesyncState(eDesyncStateReason::Testing);
  bed.Frames(12);
  bed.Lobby().StartStatesLoading();
  ASSERT_TRUE(bed.FramesUntilLoaded(20));
  // One request per pass, so index 2 is the third pass.
  ASSERT_EQ(bed.Transport().configRequests.size(), 3u);
  EXPECT_EQ(bed.Transport().configRequests[2].at(2), 99u);
}

// ---- LoadPdata --------------------------------------------------------------------

TEST(SubStateLoadPdata, ADocumentThatArrivedEarlierLoadsItInsideItsStart) {
  LobbyTestBed bed;
  // The request for the profile stays unanswered, which leaves the two documents pushed below as
  // the sole source.
  bed.Transport().answerProfile = false;
  bed.Transport().PushGameBase(bed.Transport().profileBase);
  bed.Transport().PushShared(bed.Transport().profileShared);
  bed.StartAndLoad();
  // The first step starts at once and each frame starts the next, so after three frames id 3 has
  // just started. It is loaded already, though no later frame has looked at it.
  bed.Frames(3);
  EXPECT_EQ(bed.loadingOrder, (Ids{0, 1, 2, 3}));
  EXPECT_TRUE(bed.Lobby().SubStatesEntries()[3]->IsLoadedNow());
}

// ---- LoadLocalization ---------------------------------------------------------------

class SubStateLoadLocalization : public ::testing::Test {
 protected:
  // The device's own copy of a downloaded table, apart from the shipped one under the content
  // folder.
  std::filesystem::path CacheFile(const std::string& code) {
    return bed.Shell().Persistent() / "Localizations/General" / (code + ".bytes");
  }
  // Stores the outcome instead of asserting it, because one of the tests expects loading to stop.
  void Load() {
    bed.StartAndLoad();
    loaded = bed.FramesUntilLoaded(20);
  }
  // Index 4 is the position of the localization step in the chain.
  bool LocalizationLoaded() { return bed.Lobby().SubStatesEntries()[4]->IsLoadedNow(); }

  // Members are built in this order and destroyed in reverse, so the capture covers the bed's
  // whole life.
  CoreGame::ScopedLogCapture capture;
  LobbyTestBed bed;
  bool loaded = false;
};

TEST_F(SubStateLoadLocalization, OfflineTheResourceCopyIsImportedAsItIs) {
  Load();
  ASSERT_TRUE(loaded);
  ASSERT_EQ(bed.Transport().localizationRequests.size(), 1u);
  // The table is asked for with the crc of the shipped copy, 7. The empty answer means that copy
  // is up to date, so nothing is written to the device.
  EXPECT_EQ(bed.Transport().localizationRequests[0],
            (std::map<std::string, uint32_t>{{"Client:en", 7u}}));
  EXPECT_EQ(LocalizationManager::GetText("ui_hello"), "Hello");
  EXPECT_FALSE(std::filesystem::exists(CacheFile("en")));
}

TEST_F(SubStateLoadLocalization, ANewerTableIsCachedOnTheDeviceAndImported) {
  // The French table was not asked for and must not get in the way of the English one. The English
  // crc lies above 2147483647, the largest signed 32-bit value, to test that it survives being
  // stored.
  bed.Transport().localizationsAnswer = {
      {"Client:fr", 1, Gzip("Key,French [fr]\nui_hello,Salut\n")},
      {"Client:en", 3000000000u, Gzip(AppTest::EnglishTable({{"ui_hello", "Hi"}}))}};
  Load();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(LocalizationManager::GetText("ui_hello"), "Hi");
  client_configs_crc::LocalizationCacheEntry cached;
  ASSERT_TRUE(cached.ParseFromString(ShellTest::ShellTestRuntime::Read(CacheFile("en"))));
  // The cast undoes a signed reading: 3000000000 kept in a signed 32-bit field is -1294967296, and
  // converting that to uint32_t gives 3000000000 again.
  EXPECT_EQ(static_cast<uint32_t>(cached.crc()), 3000000000u);
  // The cache holds the unpacked text, so the row can be found without decompressing.
  EXPECT_NE(cached.utf8_data().find("ui_hello,Hi"), std::string::npos);
}

// A downloaded table made for another build lacks texts this one shows:
// they read from the shipped copy, while the table's own texts win; a
// table that does not parse leaves the shipped copy alone.
TEST(SubStateLoadLocalizationTables, TextsADownloadedTableLacksReadFromTheShippedCopy) {
  CoreGame::ScopedLogCapture capture;
  struct Case {
    const char* table;
    const char* hello;
    const char* bye;
  };
  // The shipped table has ui_hello but no ui_bye, so a missing ui_bye reads as its own id. An
  // empty cell, as in the second row, counts as missing. The unclosed quote in the last row spoils
  // the whole table, and its "Hi" is not used.
  const Case cases[] = {
      {"Key,English [en]\nui_bye,Goodbye\n", "Hello", "Goodbye"},
      {"Key,English [en]\nui_hello,\nui_bye,Goodbye\n", "Hello", "Goodbye"},
      {"Key,English [en]\nui_hello,Hi\n", "Hi", "ui_bye"},
      {"Key,English [en]\nui_hello,\"Hi\n", "Hello", "ui_bye"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    // A fresh bed per table keeps one case's cached download from reaching the next. The log
    // capture spans them all, so the message from the last table can be checked after the loop.
    LobbyTestBed each;
    each.Transport().localizationsAnswer = {{"Client:en", 12, Gzip(c.table)}};
    each.StartAndLoad();
    ASSERT_TRUE(each.FramesUntilLoaded(20));
    EXPECT_EQ(LocalizationManager::GetText("ui_hello"), c.hello);
    EXPECT_EQ(LocalizationManager::GetText("ui_bye"), c.bye);
  }
  EXPECT_TRUE(Contains(Messages(capture, "Localization"),
                       "The localization data for language 'en' cannot be read; the shipped copy "
                       "is used."));
}

TEST_F(SubStateLoadLocalization, ACorruptCacheFileIsDeletedAndTheResourceCopyUsed) {
  // These bytes do not parse as a cache record. They are written before loading, so the step meets
  // them as its first choice.
  bed.Shell().WritePersistent("Localizations/General/en.bytes", "\xff\xff not a record");
  Load();
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(Contains(Messages(capture, "Localization"),
                       "Was error when try load external cached localization data for language "
                       "'en'!"));
  EXPECT_FALSE(std::filesystem::exists(CacheFile("en")));
  EXPECT_EQ(LocalizationManager::GetText("ui_hello"), "Hello");
}

TEST_F(SubStateLoadLocalization, AnAnswerThatIsNoGzipIsLoggedAndTheKnownTableKept) {
  bed.Transport().localizationsAnswer = {{"Client:en", 11, "plain text, no gzip"}};
  Load();
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(Contains(Messages(capture, "Localization"),
                       "Was error when try decompress and parse to utf8 server response data for "
                       "language 'en'!"));
  EXPECT_EQ(LocalizationManager::GetText("ui_hello"), "Hello");
  // Nothing reaches the device, so the crc 11 of the unreadable table is not remembered either.
  EXPECT_FALSE(std::filesystem::exists(CacheFile("en")));
}

TEST_F(SubStateLoadLocalization,
       ALanguageWithoutTableFallsBackToTheDefaultEveryTimeWithoutLooping) {
  LocalizationManager::SetLanguageCode("fr");
  Load();
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(Contains(Messages(capture, "Localization"),
                       "Not found localization for language 'fr', try use default language 'en'!"));
  // One pass makes two requests here: first for the chosen language, then for the default one with
  // its shipped crc.
  ASSERT_EQ(bed.Transport().localizationRequests.size(), 2u);
  EXPECT_EQ(bed.Transport().localizationRequests[0].begin()->first, "Client:fr");
  EXPECT_EQ(bed.Transport().localizationRequests[1],
            (std::map<std::string, uint32_t>{{"Client:en", 7u}}));
  // Two codes live side by side: the manager keeps the player's choice, while the package names
  // the language whose table is in use. Merging them would lose the choice after a fallback.
  EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), "fr");
  EXPECT_EQ(Localization::LocalizationPackage::Current().CurrentLanguageCode(), "en");
  EXPECT_EQ(LocalizationManager::GetText("ui_hello"), "Hello");

  // A second language without a table, after the first fallback: the
  // default table is read again rather than left as the empty entry.
  LocalizationManager::SetLanguageCode("de");
  bed.Lobby().EnableDesyncState(eDesyncStateReason::ChangeSettings);
  bed.Frames(12);
  bed.Lobby().StartStatesLoading();
  ASSERT_TRUE(bed.FramesUntilLoaded(20));
  // Two passes with two requests each. Index 3 is the second pass's fallback, and its crc 7 shows
  // that the shipped table was read again.
  ASSERT_EQ(bed.Transport().localizationRequests.size(), 4u);
  EXPECT_EQ(bed.Transport().localizationRequests[3],
            (std::map<std::string, uint32_t>{{"Client:en", 7u}}));
  EXPECT_EQ(LocalizationManager::GetText("ui_hello"), "Hello");
}

TEST_F(SubStateLoadLocalization, AChangedLanguageReadsTheHeldTableUntilItsOwnIsImported) {
  Load();
  ASSERT_TRUE(loaded);
  // Counting begins after the first load, so the import of the English table is left out.
  int changes = 0;
  Kelvra::Game::LanguageTextsChangedEvent().AddListener(
      bed.listeners, [&changes] { ++changes; }, false);
  // Until the reload imports French, the texts stay English, never ids.
  LocalizationManager::SetLanguageCode("fr");
  EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), "fr");
  EXPECT_EQ(Localization::LocalizationPackage::Current().CurrentLanguageCode(), "en");
  EXPECT_EQ(LocalizationManager::GetText("ui_hello"), "Hello");
  // Setting the code alone changes no text, so it must not raise the event; listeners would redraw
  // the same words.
  EXPECT_EQ(changes, 0);

  bed.Transport().localizationsAnswer = {
      {"Client:fr", 1, Gzip("Key,French [fr]\nui_hello,Salut\n")}};
  bed.Lobby().EnableDesyncState(eDesyncStateReason::ChangeSettings);
  bed.Frames(12);
  bed.Lobby().StartStatesLoading();
  ASSERT_TRUE(bed.FramesUntilLoaded(20));
  EXPECT_EQ(LocalizationManager::GetText("ui_hello"), "Salut");
  EXPECT_EQ(changes, 1) << "one change, when the French table came in";
}

TEST_F(SubStateLoadLocalization, NoTableForTheDefaultLanguageEitherStopsLoadingWithOneRequest) {
  // Takes away the shipped default table as well, so the fallback has nothing to end on and the
  // step must fail instead of asking again.
  std::filesystem::remove(bed.Shell().Content() / "Localizations/General/en.bytes");
  LocalizationManager::SetLanguageCode("fr");
  Load();
  EXPECT_FALSE(loaded);
  EXPECT_FALSE(LocalizationLoaded());
  EXPECT_EQ(bed.Transport().localizationRequests.size(), 2u) << "one fallback, then it stops";
  bool reported = false;
  for (const auto& e : capture.Events()) {
    reported = reported || e.exceptionText.find(
                               "Not found localization for language 'fr' and for "
                               "default language 'en'!") != std::string::npos;
  }
  EXPECT_TRUE(reported);
}

TEST_F(SubStateLoadLocalization, ACodeThatIsNoLanguageCodeNeverBecomesAPath) {
  LocalizationManager::SetLanguageCode("../../etc");
  Load();
  ASSERT_TRUE(loaded) << "the default language serves";
  // A refused code is handled like a language without a table: it is logged, and the fallback to
  // the default language lets loading finish.
  EXPECT_TRUE(Contains(Messages(capture, "Localization"),
                       "Language code '../../etc' is no plain language code; it has no table."));
  EXPECT_FALSE(std::filesystem::exists(bed.Shell().Persistent().parent_path() / "etc.bytes"));
}

// ---- LoadStatic and LoadDynamic ---------------------------------------------------------

TEST(SubStateLoadStatic, WaitsForEveryStaticSceneAndTemplateThenLoadsOnce) {
  LobbyTestBed bed;
  // One scene and two templates are left pending, so the step needs three Finish calls before it
  // may go on.
  bed.resources.staticScenes = 1;
  bed.resources.reloadListPrefabs = 2;
  bed.StartAndLoad();
  bed.Frames(8);
  EXPECT_EQ(bed.loadingOrder, (Ids{0, 1, 2, 3, 4, 5}));
  AppTest::RecordingLobbyResources::Finish(bed.resources.staticPrefabs);
  bed.Frames(2);
  // One template has arrived, but a second one and the scene are still missing, so no new step has
  // started.
  EXPECT_EQ(bed.loadingOrder.size(), 6u);
  AppTest::RecordingLobbyResources::Finish(bed.resources.scenes);
  AppTest::RecordingLobbyResources::Finish(bed.resources.staticPrefabs);
  bed.Frame();  // the counters' deferred events set the flag
  bed.Frame();
  EXPECT_EQ(bed.loadingOrder, (Ids{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(bed.resources.scenes->ChangeEvent().IsEmpty()) << "listeners end when done";
}

// Characters come from pools: every visitor look twice, each staff member
// once, and their HUD once per pooled character; a name from view data that
// leaves the content root is not pooled.
TEST(SubStateLoadDynamic, PoolsTheCharactersAndTheirHuds) {
  LobbyTestBed bed;
  client_view_data::ViewDataCharactersCollection characters;
  auto* group = characters.mutable_generatedcharactersdata()->add_groups();
  group->add_prefabnames("Prefabs/Characters/A");
  group->add_prefabnames("../Outside/B");
  characters.mutable_generatedcharactersdata()->add_groups()->add_prefabnames(
      "Prefabs/Characters/C");
  characters.mutable_specificcharactersdata()->set_charactercooktypeid("Cook");
  characters.mutable_specificcharactersdata()->set_characterwaitertypeid("Waiter");
  (*characters.mutable_personalizedcharactersdata())["Cook"].set_prefabname(
      "Prefabs/Characters/Cook");
  bed.WriteClientConfig(8, 1, characters.SerializeAsString());
  client_view_data::ViewDataPrefabsCollection prefabs;
  prefabs.mutable_prefabs_global()->set_prefab_character_hud("Prefabs/Level/Hud/CharacterHud");
  bed.WriteClientConfig(1, 1, prefabs.SerializeAsString());

  bed.StartAndLoad();
  ASSERT_TRUE(bed.FramesUntilLoaded(20));
  Journal pools;
  for (const auto& pool : bed.resources.pools) {
    // The step also registers pools that have nothing to do with characters, so the list is
    // narrowed before it is compared.
    if (pool.path.find("Characters") != std::string::npos ||
        pool.path.find("Hud") != std::string::npos)
      pools.push_back(pool.path + " " + std::to_string(pool.minCount) + "/" +
                      std::to_string(pool.preferablyCount));
  }
  // The HUD count is the sum of the others: 2 for A, 2 for C and 1 for the cook make 5. The waiter
  // type has no prefab in the view data, so it gets no pool and adds nothing.
  EXPECT_EQ(pools, (Journal{"Prefabs/Characters/A 2/0", "Prefabs/Characters/C 2/0",
                            "Prefabs/Characters/Cook 1/0", "Prefabs/Level/Hud/CharacterHud 5/0"}));
}

TEST(SubStateLoadDynamic, RegistersThePoolsInTableOrderAndPreloadsTheTutorialCutscenes) {
  LobbyTestBed bed;
  // Coins get a UI prefab; the gems entry is created without one and must not lead to a pool.
  client_view_data::ViewDataTokensCollection tokens;
  (*tokens.mutable_tokensdata())["coins"].mutable_prefabsdata()->set_prefab_ui("Prefabs/UI/Coin");
  (*tokens.mutable_tokensdata())["gems"];
  bed.WriteClientConfig(3, 1, tokens.SerializeAsString());
  client_view_data::ViewDataBankScreenCollection bank;
  // The same prefab is listed twice here and once in the gold group. Its pool is registered once,
  // at its first place in the order, with the counts added up: 2 + 1 = 3.
  bank.mutable_specialoffersgroup()->add_items()->set_prefab_name("Bank/Offer");
  bank.mutable_specialoffersgroup()->add_items()->set_prefab_name("Bank/Pack");
  bank.mutable_specialoffersgroup()->add_items()->set_prefab_name("Bank/Offer");
  bank.mutable_goldgroup()->add_items()->set_prefab_name("Bank/Offer");
  bank.mutable_gemsgroup()->add_items()->set_prefab_name("Bank/Gems");
  bed.WriteClientConfig(19, 1, bank.SerializeAsString());
  client_view_data::ViewDataShopScreenCollection shop;
  shop.set_defaultdecorlotprefab("Shop/Decor");
  shop.set_specialingredientslotprefab("Shop/Spice");
  bed.WriteClientConfig(14, 1, shop.SerializeAsString());

  bed.StartAndLoad();
  ASSERT_TRUE(bed.FramesUntilLoaded(20));

  Journal pools;
  for (const auto& pool : bed.resources.pools) {
    pools.push_back(pool.path + " " + std::to_string(pool.minCount) + "/" +
                    std::to_string(pool.preferablyCount));
  }
  EXPECT_EQ(pools, (Journal{"Prefabs/UI/Coin 1/0", "Prefabs/UI/Suppliers/UI_SupplierCard 23/0",
                            "Prefabs/UI/Suppliers/UI_ExtraSupplierCard 12/0", "Bank/Offer 3/0",
                            "Bank/Pack 1/0", "Bank/Gems 1/0", "Shop/Decor 60/0", "Shop/Spice 10/0",
                            "Prefabs/UI/Widgets/attention_arrow_down_left 3/0",
                            "Prefabs/UI/Widgets/attention_arrow_down_right 3/0",
                            "Prefabs/UI/Widgets/attention_arrow_up_left 3/0",
                            "Prefabs/UI/Widgets/attention_arrow_up_right 3/0"}));
  // The count and three picked entries stand in for the full list, so a change to the cutscene
  // list has to be matched here.
  ASSERT_EQ(bed.resources.preloads.size(), 50u);
  EXPECT_EQ(bed.resources.preloads.front(), "Prefabs/Cutscenes/Utils/Utils_PrepareToNarrative");
  EXPECT_EQ(bed.resources.preloads[3], "Prefabs/Cutscenes/Tutorial/tut_st_0");
  EXPECT_EQ(bed.resources.preloads.back(), "Prefabs/Cutscenes/Tutorial/tut_st_add_stove_extension");
}

TEST(SubStateLoadDynamic, WaitsForTheStartListBeforeTheMainPart) {
  LobbyTestBed bed;
  bed.resources.startListPrefabs = 1;
  bed.StartAndLoad();
  // Ten frames would finish an unhindered chain. Here it stops at LoadDynamic, id 6, and the
  // missing model shows that the main part has not begun.
  bed.Frames(10);
  EXPECT_FALSE(bed.model.exists);
  EXPECT_EQ(bed.loadingOrder.back(), 6);
  AppTest::RecordingLobbyResources::Finish(bed.resources.dynamicPrefabs);
  bed.Frames(2);
  EXPECT_TRUE(bed.model.exists);
  // Id 9 follows id 6 because the chain goes by position, not by number.
  EXPECT_EQ(bed.loadingOrder.back(), 9);
}

// ---- WipeCompensation, PrivacyPolicy, LoadScripts --------------------------------------------

class SubStateAfterMainPart : public ::testing::Test {
 protected:
  // Sets what a new player is given, the base that held items are measured against. It has to run
  // before loading, since the configs are read during the chain.
  void WriteStartingItems() {
    config_game::ConfigGlobal global;
    auto* items = global.mutable_gamesettings()->mutable_initialitems();
    auto* coins = items->add_tokens();
    coins->set_tokentypeid("coins");
    coins->set_count(100);
    auto* energy = items->add_tokens();
    energy->set_tokentypeid("energy_for_pizzas");
    energy->set_count(10);
    bed.WriteGameConfig(cGlobalConfigId, 1, global.SerializeAsString());
  }

  LobbyTestBed bed;
};

TEST_F(SubStateAfterMainPart, WipeCompensationListsWhatIsHeldBeyondTheStartingItems) {
  WriteStartingItems();
  bed.model.inventory = {{"coins", 500}, {"gems", 2}, {"energy_for_pizzas", 5}};
  bed.StartAndLoad();
  bed.Frames(12);
  // The widget lists the surplus: 500 coins less the starting 100 give 400, and the 2 gems count
  // in full as none are given at the start. Energy is left out, because 5 is below the starting
  // 10.
  EXPECT_EQ(bed.ui.journal, Journal{"wipe coins:400 gems:2"});
  EXPECT_EQ(bed.loadingOrder.back(), 9) << "waits for the widget";
  bed.ui.CloseWipeCompensation();
  ASSERT_TRUE(bed.FramesUntilLoaded(5));
}

TEST_F(SubStateAfterMainPart, WipeCompensationIsNotCheckedOnceTheTutorialBegan) {
  WriteStartingItems();
  bed.model.inventory = {{"coins", 500}};
  // This token marks the tutorial as begun. The 400 surplus coins would otherwise bring up the
  // widget, so the empty journal comes from the token.
  bed.model.setSimpleTokens = {"tut_st_0"};
  bed.StartAndLoad();
  ASSERT_TRUE(bed.FramesUntilLoaded(20));
  EXPECT_TRUE(bed.ui.journal.empty());
}

TEST_F(SubStateAfterMainPart, PrivacyPolicyWaitsForTheAgreementRequestToSucceed) {
  // A profile without agreement is what makes the widget appear; the other tests load without
  // seeing it.
  bed.Transport().profileShared.mutable_settings()->mutable_gdprdata()->set_agreement(false);
  bed.Transport().Game().Expect<profiles::AgreeWithGDPRRequest>(Answer::Ok().After(50));
  bed.StartAndLoad();
  bed.Frames(12);
  EXPECT_EQ(bed.ui.journal, Journal{"privacy"});
  EXPECT_EQ(bed.loadingOrder.back(), 8);
  // Two minutes is a longer pause than the one that reloads a loaded game, yet here the chain
  // stays where it is.
  bed.Shell().Runtime().Clock().AdvanceMs(120'000);
  bed.Frames(3);
  EXPECT_EQ(bed.loadingOrder.back(), 8) << "no inactivity reload while the widget waits";

  bed.ui.AnswerPrivacyPolicy(true);
  ASSERT_TRUE(bed.FramesUntilLoaded(5));
  ASSERT_EQ(bed.Transport().Game().PushedTypes(), Journal{"AgreeWithGDPRRequest"});
  // Once the request has succeeded, the profile held by the lobby says yes as well, so it matches
  // what was sent to the server.
  EXPECT_TRUE(bed.Lobby().LastValidPDataShared()->settings().gdprdata().agreement());
}

TEST_F(SubStateAfterMainPart, LoadScriptsWaitsForTheCutscenesAndIsLoadedAtOnceWhenPrepared) {
  // Keeps the preparation open until Complete is called, so the waiting can be observed.
  bed.cutscenes.completeOnPrepare = false;
  bed.StartAndLoad();
  bed.Frames(12);
  EXPECT_EQ(bed.loadingOrder.back(), 7);
  // All ten steps have started by now, but the last, id 7, is unfinished, and that alone keeps the
  // state from counting as loaded.
  EXPECT_FALSE(AppState::IsStateLoaded().Value());
  EXPECT_EQ(bed.cutscenes.prepares, 1);
  bed.cutscenes.Complete();
  ASSERT_TRUE(bed.FramesUntilLoaded(3));

  // Prepared already at the next pass: loaded inside the start call.
  bed.Lobby().EnableDesyncState(eDesyncStateReason::Testing);
  bed.Frames(12);
  bed.Lobby().StartStatesLoading();
  // The last step starts in the ninth frame. Completing on prepare is still switched off, so it is
  // loaded only because the cutscenes stayed prepared from the first pass.
  bed.Frames(10);
  EXPECT_TRUE(bed.Lobby().SubStatesEntries()[9]->IsLoadedNow());
  // The second pass asks for the preparation again even though it is already done.
  EXPECT_EQ(bed.cutscenes.prepares, 2);
}

}  // namespace
