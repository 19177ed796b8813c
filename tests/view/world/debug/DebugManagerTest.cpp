/*
 * Checks the debug manager from creation to release: which views it holds, the order in which a
 * frame calls them, when the statistics view shows by itself, how loading times are measured and
 * how a page blocks input. Views are driven by real frames, with clicks and keys queued as input
 * and read back from the GUI records of the last frame. The manager is a process-wide singleton,
 * so tests that depend on a fresh one release it first, and settings read by Init must be in place
 * before Init is called.
 */
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "pdata/pdata_shared.pb.h"
#include "pdata/settings.pb.h"

#include "engine/gui/Gui.h"
#include "rules/HandlersUtils.h"
#include "tests/requests/support/NullNetTransport.h"
#include "tests/view/world/debug/DebugTestSupport.h"
#include "tests/view/world/support/FakeAppState_Lobby.h"
#include "view/world/debug/DebugViewStats.h"
#include "view/world/debug/DebugViewVars.h"
#include "view/world/debug/TemplateDebugView.h"
#include "view/world/services/IAppState_Lobby.h"

namespace {

using Sources::Debugs::Debugging::DebugManager;
using Sources::Debugs::Debugging::DebugViewBase;
using Sources::Debugs::Debugging::DebugViewStats;
using Sources::Debugs::Debugging::DebugViewVars;
using Journal = std::vector<std::string>;

// A view that journals its hooks and answers scripted triggers.
class RecordingView : public DebugViewBase {
 public:
  // Holds the hook names in call order, so one comparison checks both which hooks ran and their
  // sequence.
  Journal journal;
  // Answers for the two triggers; they stay as set until a test changes them, over as many frames
  // as it runs.
  bool open = false, close = false;
  void OnShow() override { journal.push_back("OnShow"); }
  void OnClose() override { journal.push_back("OnClose"); }
  bool OpenTrigger() override {
    journal.push_back("OpenTrigger");
    return open;
  }
  bool CloseTrigger() override {
    journal.push_back("CloseTrigger");
    return close;
  }
  void Update() override { journal.push_back("Update"); }
  void Draw() override { journal.push_back("Draw"); }
};

// A page with one button of its own, used to prove that clicks get through to the content as well
// as to the page's CLOSE button.
class Page final : public Sources::Debugs::Debugging::TemplateDebugView {
 public:
  int presses = 0;

 protected:
  void DrawContent() override {
    if (DrawButton("Press me"))
      ++presses;
  }
};

// The transport as the manager reads it: a held shared document and its event.
class ProfileTransport final : public RequestsTest::NullNetTransport {
 public:
  std::optional<pdata::PDataShared> held;

  // Null stands for no profile received yet. The pointer leads into held, so assigning or
  // resetting held changes what earlier callers see.
  const pdata::PDataShared* PdataShared() const override { return held ? &*held : nullptr; }
};

pdata::PDataShared Profile(bool tester) {
  pdata::PDataShared p;
  CoreGameImpl::Requests::Handlers::HandlersUtils::SetProfileAttrs(
      true, p, {tester ? pdata::ProfileAttr_Tester : pdata::ProfileAttr_None});
  return p;
}

class DebugManagerTest : public DebugTest::DebugFixture {
 protected:
  DebugManager& Manager() { return DebugManager::Instance(); }
  // Creates the statistics view if it is not there yet, so the result is a plain yes or no with no
  // null to handle.
  bool StatsShown() { return Manager().GetOrCreateView<DebugViewStats>().Show(); }
  // Looks through the records of the last GUI pass and returns null if no button bears the text.
  // Use the result before the next frame, which draws its records anew.
  const Engine::GuiRecord* FindButton(const std::string& text) {
    for (const auto& r : rt.Runtime().GetGui().Records())
      if (r.kind == Engine::GuiRecordKind::Button && r.text == text)
        return &r;
    return nullptr;
  }
  // Aims at the middle of the button. GUI rectangles count y from the top and pointers from the
  // bottom, hence the flip with the fixture's screen height of 800: a button at y 0 and 40 high is
  // hit at 780. The press and release are only queued here and take effect in the next Frame.
  void Click(const Engine::GuiRecord& button) {
    const glm::vec2 at{button.rect.x + button.rect.width / 2,
                       800.0f - (button.rect.y + button.rect.height / 2)};
    GetInput().PushPointer({Engine::PointerEvent::Kind::Down, 0, at, {}, 0});
    GetInput().PushPointer({Engine::PointerEvent::Kind::Up, 0, at, {}, 0});
  }
};

TEST(Singleton, TryNeverCreatesAndReleaseForgets) {
  // An earlier test in the same process may have left an instance behind.
  DebugManager::ReleaseInstance();
  int calls = 0;
  EXPECT_FALSE(DebugManager::Try([&](DebugManager&) { ++calls; }));
  EXPECT_EQ(calls, 0);
  DebugManager& first = DebugManager::Instance();
  // Adding 1 for the right instance and 100 for another lets the single total of 1 prove both that
  // the callback ran once and that it got the same object.
  EXPECT_TRUE(DebugManager::Try([&](DebugManager& m) { calls += &m == &first ? 1 : 100; }));
  EXPECT_EQ(calls, 1);
  DebugManager::ReleaseInstance();
  // With no instance the callback is not reached, so even an empty one is accepted.
  EXPECT_FALSE(DebugManager::Try(nullptr));
}

TEST_F(DebugManagerTest, TheManagerAnswersTheMainMenusSeamWhileItLives) {
  DebugManager::ReleaseInstance();
  EXPECT_EQ(CoreGame::IDebugManager::Instance(), nullptr);
  Manager().Init();
  CoreGame::IDebugManager* seam = CoreGame::IDebugManager::Instance();
  ASSERT_EQ(seam, &Manager());
  seam->SetActiveDebugViewStats(true);
  EXPECT_TRUE(StatsShown());
  seam->SetActiveDebugViewStats(false);
  EXPECT_FALSE(StatsShown());
  DebugManager::ReleaseInstance();
  EXPECT_EQ(CoreGame::IDebugManager::Instance(), nullptr);
}

// The view stands alone here, outside the manager. Hiding a hidden view and showing a shown one
// must reach neither the hooks nor the listener, so four calls leave two entries in each journal.
TEST_F(DebugManagerTest, SettingShowToItsValueDoesNothing) {
  RecordingView view;
  Journal changes;
  view.SetOnShowStateChange(
      [&](DebugViewBase&, bool shown) { changes.push_back(shown ? "shown" : "hidden"); });
  view.Show(false);
  EXPECT_TRUE(view.journal.empty());
  view.Show(true);
  view.Show(true);
  view.Show(false);
  EXPECT_EQ(view.journal, (Journal{"OnShow", "OnClose"}));
  EXPECT_EQ(changes, (Journal{"shown", "hidden"}));
}

TEST_F(DebugManagerTest, ViewsAreOnePerTypeInRegistrationOrder) {
  Manager().Init();
  EXPECT_EQ(Manager().Views().size(), 2u);
  EXPECT_NE(Manager().GetView<DebugViewStats>(), nullptr);
  EXPECT_EQ(Manager().GetView<RecordingView>(), nullptr);
  // Activating a type not held yet creates its view and appends it at the end. Deactivating it
  // later hides the view but keeps it, so the count stays at 3.
  Manager().SetActiveDebugView<RecordingView>(true);
  ASSERT_EQ(Manager().Views().size(), 3u);
  EXPECT_EQ(Manager().Views().back().get(), Manager().GetView<RecordingView>());
  EXPECT_TRUE(Manager().GetView<RecordingView>()->Show());
  Manager().SetActiveDebugView<RecordingView>(false);
  EXPECT_EQ(Manager().Views().size(), 3u);
  EXPECT_FALSE(Manager().GetView<DebugViewStats>()->Show());
}

TEST_F(DebugManagerTest, AClosingViewIsNotAskedToOpenInTheSameFrame) {
  Manager().Init();
  RecordingView& view = Manager().GetOrCreateView<RecordingView>();
  view.Show(true);
  view.close = true;
  // Drops the OnShow entry written by Show, so that the journal holds just what the frame adds.
  view.journal.clear();
  Frame();
  EXPECT_EQ(view.journal, (Journal{"Update", "CloseTrigger", "OnClose"}));
  view.journal.clear();
  // close is still true, yet the hidden view is asked only whether to open. One trigger is asked
  // per frame, chosen by whether the view shows, so opening and closing cannot both happen in one
  // frame.
  view.open = true;
  Frame();
  // Shown in the late step, drawn in the same frame's GUI pass.
  EXPECT_EQ(view.journal, (Journal{"Update", "OpenTrigger", "OnShow", "Draw"}));
  view.journal.clear();
  view.close = false;
  Frame();
  EXPECT_EQ(view.journal, (Journal{"Update", "CloseTrigger", "Draw"}));
}

TEST_F(DebugManagerTest, OfflineTheStatisticsShowOnlyForATesterWhoAskedForThem) {
  struct Case {
    const char* label;
    bool prefSet;
    bool tester;
    bool shown;
  };
  const Case cases[] = {
      {"asked, tester", true, true, true},
      {"asked, not a tester", true, false, false},
      {"not asked, tester", false, true, false},
  };
  for (const Case& c : cases) {
    // Init reads the preference and the tester flag once, so each case needs a new manager; a kept
    // one would also carry over the view shown by the case before.
    DebugManager::ReleaseInstance();
    Engine::Prefs::Shared().SetInt(DebugManager::cAutoShowPrefs, c.prefSet ? 1 : 0);
    SetOffline(c.tester);
    Manager().Init();
    EXPECT_EQ(StatsShown(), c.shown) << c.label;
  }
}

TEST_F(DebugManagerTest, OnlineEachProfileDecidesWhenAsked) {
  CoreGame::AppSettings::Instance().SetTransportType(CoreGame::eTransportTypes::Kelvra);
  ProfileTransport transport;
  WorldViewTest::FakeAppState_Lobby lobby;
  lobby.transport = &transport;
  // Held before Init, so that the first decision comes from this profile without an event. The
  // later profiles arrive through the event alone.
  transport.held = Profile(true);
  Engine::Prefs::Shared().SetInt(DebugManager::cAutoShowPrefs, 1);
  Manager().Init();
  EXPECT_TRUE(StatsShown()) << "the held profile is read at once";
  transport.profilesReceivedEvent.Invoke(Profile(false));
  EXPECT_FALSE(StatsShown());
  transport.profilesReceivedEvent.Invoke(Profile(true));
  EXPECT_TRUE(StatsShown());
  // Not asked any more: a profile leaves the view as it is.
  Engine::Prefs::Shared().SetInt(DebugManager::cAutoShowPrefs, 0);
  transport.profilesReceivedEvent.Invoke(Profile(false));
  EXPECT_TRUE(StatsShown());
  // The fake lobby records these, so a profile handled as a fault would show up here.
  EXPECT_TRUE(lobby.desyncs.empty()) << "unexpected desync";
  EXPECT_EQ(lobby.offlineResets, 0) << "unexpected offline reset";
}

TEST_F(DebugManagerTest, StartUpAndLoadingTimesInTicks) {
  // Times are given in seconds and reported in ticks, 10,000,000 to the second: 3.5 - 1.0 makes
  // 25,000,000. The chosen seconds are exact in binary, which allows equality checks.
  realtime.Set(1.0);
  DebugManager::PreloadHook();
  realtime.Set(3.5);
  DebugManager::InitHook();
  EXPECT_EQ(DebugManager::PreloadTime(), 25'000'000);
  EXPECT_EQ(Manager().Views().size(), 2u) << "the init hook initialises the manager";
  // The loading screen shows while the stopwatch still runs: no restart.
  realtime.Set(4.0);
  DebugManager::LoadingShowed();
  // Measured from the init hook at 3.5, not from the loading screen at 4.0: 2.5 s. Hiding stops
  // the stopwatch, so the next showing starts it from zero and 7.0 to 7.25 gives 2,500,000.
  realtime.Set(6.0);
  DebugManager::LoadingHided();
  EXPECT_EQ(DebugManager::LoadTime(), 25'000'000);
  realtime.Set(7.0);
  DebugManager::LoadingShowed();
  realtime.Set(7.25);
  DebugManager::LoadingHided();
  EXPECT_EQ(DebugManager::LoadTime(), 2'500'000);
}

TEST_F(DebugManagerTest, APageTakesInputUntilClosedAndTheTokenGoesAFrameLater) {
  Manager().Init();
  Page& page = Manager().GetOrCreateView<Page>();
  page.Show(true);
  EXPECT_TRUE(Manager().LockInput());
  int released = 0;
  // The token is a callback that hands control back. It must run once, in the frame after the page
  // closes: released is still 0 when LockInput has already turned false.
  Manager().SetBlockControlToken([&] { ++released; });
  Frame();
  const Engine::GuiRecord* press = FindButton("Press me");
  ASSERT_NE(press, nullptr);
  Click(*press);
  Frame();
  EXPECT_EQ(page.presses, 1);
  const Engine::GuiRecord* close = FindButton("CLOSE");
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->rect.height, 40.0f) << "5% of the screen's height";
  Click(*close);
  Frame();
  EXPECT_FALSE(page.Show());
  EXPECT_FALSE(Manager().LockInput());
  EXPECT_EQ(released, 0);
  Frame();
  EXPECT_EQ(released, 1);
  EXPECT_FALSE(Manager().HasBlockControlToken());
  EXPECT_EQ(FindButton("CLOSE"), nullptr) << "a hidden page draws nothing";
}

TEST_F(DebugManagerTest, TheBackQuoteReleaseClosesAPage) {
  Manager().Init();
  Page& page = Manager().GetOrCreateView<Page>();
  page.Show(true);
  // Holding the key down is not enough; the page closes in the frame that sees the key go up.
  GetInput().PushKey(Engine::KeyCode::BackQuote, true);
  Frame();
  EXPECT_TRUE(page.Show());
  GetInput().PushKey(Engine::KeyCode::BackQuote, false);
  Frame();
  EXPECT_FALSE(page.Show());
}

TEST_F(DebugManagerTest, TheVariablesPageClosesByItsButton) {
  Manager().Init();
  Manager().SetActiveDebugView<DebugViewVars>(true);
  Frame();
  const Engine::GuiRecord* close = FindButton("CLOSE");
  ASSERT_NE(close, nullptr);
  Click(*close);
  Frame();
  EXPECT_FALSE(Manager().GetView<DebugViewVars>()->Show());
}

TEST_F(DebugManagerTest, ReleasingTheManagerRemovesItsObjectsAndStopsItsSteps) {
  Manager().Init();
  RecordingView& view = Manager().GetOrCreateView<RecordingView>();
  Frame();
  // A hidden view is updated too, so this entry shows the manager was stepping it before the
  // release.
  EXPECT_EQ(view.journal.front(), "Update");
  // The manager owns its views, so view must not be touched from here on; the GUI's records and
  // handler count are checked instead.
  DebugManager::ReleaseInstance();
  Frame();
  EXPECT_TRUE(rt.Runtime().GetGui().Records().empty());
  EXPECT_EQ(rt.Runtime().GetGui().HandlerCount(), 0u);
}

}  // namespace
