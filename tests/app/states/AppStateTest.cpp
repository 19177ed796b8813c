/*
 * Drives a lobby's chain of ten loading steps on a LobbyTestBed, frame by frame, and checks the
 * step order, the events around it and the way back when a desync tears the state down. Listeners
 * append short strings or counts as events fire, and the tests compare the whole record, so an
 * extra event fails like a missing one. The events come from static functions of AppState, while
 * their listeners are tied to a storage in the bed or the test. Tests that first call
 * StartStatesLoading themselves run a frame before it, because the lobby starts in that frame.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/states/AppState.h"
#include "core/app/AppState.h"
#include "core/components/GameBehaviour.h"
#include "core/logging/CapturingAppender.h"
#include "engine/platform/Clock.h"
#include "tests/app/support/LobbyTestBed.h"

namespace {

using AppTest::LobbyTestBed;
using CoreGame::eDesyncStateReason;
using CoreGame::App::AppState;
using CoreGame::App::DesyncStateError;
using Journal = std::vector<std::string>;

// Journals the desync events by reason number.
struct DesyncJournal {
  // Both listeners capture this, so the journal has to stay at the address where it was built for
  // as long as a desync event can still fire.
  explicit DesyncJournal(CoreGame::WeakCallbacksStorage& storage) {
    AppState::StatePrepareToDesyncEvent().AddListener(
        storage, [this](CoreGame::AppState*, eDesyncStateReason reason) {
          lines.push_back("prepare " + std::to_string(static_cast<int>(reason)));
        });
    AppState::StateEnterToDesyncEvent().AddListener(
        storage, [this](CoreGame::AppState*, eDesyncStateReason reason) {
          lines.push_back("enter " + std::to_string(static_cast<int>(reason)));
        });
  }
  Journal lines;
};

// The flags follow the chain's positions, not the sub-state ids, so index 9 is the last step to
// load and the first to unload.
std::vector<bool> LoadedFlags(const AppState& state) {
  std::vector<bool> flags;
  for (const auto& subState : state.SubStatesEntries())
    flags.push_back(subState->IsLoadedNow());
  return flags;
}

TEST(AppStateChain, SubStatesLoadInChainOrderOneHandOverPerFrame) {
  LobbyTestBed bed;
  // Samples how many steps are loaded at the moment the next one starts. Two overlapping steps
  // would show as a repeated number here, which the loading order alone would not reveal.
  std::vector<std::size_t> loadedWhenStarting;
  AppState::SubStateStartLoadingEvent().AddListener(bed.listeners, [&](CoreGame::App::SubState*) {
    loadedWhenStarting.push_back(bed.Lobby().LoadedSubStatesCount());
  });
  bed.StartAndLoad();
  int frames = 0;
  // 40 is just a ceiling that ends a stuck run; the frames really used come back through the
  // pointer and are checked below.
  ASSERT_TRUE(bed.FramesUntilLoaded(40, &frames));
  // The chain's order, whatever the ids: positions 8 to 10 carry 9, 8, 7.
  EXPECT_EQ(bed.loadingOrder, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 9, 8, 7}));
  // Every step here finishes inside its start call, yet hands over only in
  // the next frame: ten steps, ten frames.
  EXPECT_EQ(frames, 10);
  EXPECT_EQ(loadedWhenStarting, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(bed.Lobby().LoadedSubStatesCount(), 10u);
  EXPECT_EQ(bed.Lobby().SubStatesCount(), 10u);
}

TEST(AppStateChain, MainPartEventsFireOnceAFrameApartAndReplayToLateListeners) {
  LobbyTestBed bed;
  Journal journal;
  // The listeners capture this variable by reference and the loop below counts with it, so an
  // event is journalled with the frame it fired in. A loop variable of its own would leave every
  // entry at 0.
  int frame = 0;
  auto& mainPart = CoreGame::AppState::StateMainPartLoadingEvent();
  auto& mainPartPost = CoreGame::AppState::StateMainPartPostLoadingEvent();
  mainPart.AddListener(bed.listeners, [&](CoreGame::AppState*) {
    journal.push_back("main@" + std::to_string(frame) + " model " +
                      (bed.model.exists ? "made" : "absent"));
  });
  mainPartPost.AddListener(bed.listeners, [&](CoreGame::AppState*) {
    journal.push_back("post@" + std::to_string(frame));
  });
  // Reading the loaded flag inside both handlers pins the moment it flips: still 0 in
  // pre-complete, already 1 in complete.
  AppState::StatePreCompleteLoadingEvent().AddListener(bed.listeners, [&](CoreGame::AppState*) {
    journal.push_back(std::string("pre-complete loaded=") +
                      (AppState::IsStateLoaded().Value() ? "1" : "0"));
  });
  AppState::StateCompleteLoadingEvent().AddListener(bed.listeners, [&](CoreGame::AppState*) {
    journal.push_back(std::string("complete loaded=") +
                      (AppState::IsStateLoaded().Value() ? "1" : "0"));
  });
  bed.StartAndLoad();
  for (frame = 1; frame <= 10; ++frame)
    bed.Frame();

  // LoadDynamic is the seventh step: found loaded in frame 7.
  EXPECT_EQ(journal,
            (Journal{"main@7 model made", "post@8", "pre-complete loaded=0", "complete loaded=1"}));
  // The two main part events let go of their listeners once fired. A listener added later is
  // therefore not stored for a next firing but served from the replay tested below.
  EXPECT_EQ(mainPart.DelegateCount(), 0u);
  EXPECT_EQ(mainPartPost.DelegateCount(), 0u);
  EXPECT_TRUE(bed.Lobby().IsMainPartLoadingComplete());
  EXPECT_TRUE(bed.Lobby().isMainPartPostCompleteFired());

  // No frame runs between these additions and the check, so the four entries can come only from
  // calls made inside AddListener itself.
  Journal late;
  CoreGame::WeakCallbacksStorage lateListeners;
  mainPart.AddListener(lateListeners, [&](CoreGame::AppState*) { late.push_back("main"); });
  mainPartPost.AddListener(lateListeners, [&](CoreGame::AppState*) { late.push_back("post"); });
  AppState::StatePreCompleteLoadingEvent().AddListener(
      lateListeners, [&](CoreGame::AppState*) { late.push_back("pre"); });
  AppState::StateCompleteLoadingEvent().AddListener(
      lateListeners, [&](CoreGame::AppState*) { late.push_back("done"); });
  EXPECT_EQ(late, (Journal{"main", "post", "pre", "done"}));
}

// Stands for a component whose start-up fails; the exception's text is looked for in the log
// afterwards.
class ThrowingOnInit final : public CoreGame::GameBehaviour {
 public:
  void External_Init() override { throw std::runtime_error("broken component"); }
};

TEST(AppStateStart, AFailingComponentIsLoggedAndTheOthersStillStart) {
  // Declared before the bed, so the capture is in place before the bed logs anything and outlives
  // it.
  CoreGame::ScopedLogCapture capture;
  LobbyTestBed bed;
  auto& scene = bed.Shell().Runtime().Scenes().ActiveScene();
  auto& first = scene.CreateObject("First").AddComponent<CoreGame::GameBehaviour>();
  // The broken component sits between two working ones. The one after it shows that the start goes
  // on past the exception, which the first alone could not prove.
  scene.CreateObject("Broken").AddComponent<ThrowingOnInit>();
  auto& last = scene.CreateObject("Last").AddComponent<CoreGame::GameBehaviour>();
  EXPECT_FALSE(first.IsInited());

  bed.Frame();

  EXPECT_TRUE(bed.Lobby().IsStarted());
  EXPECT_TRUE(first.IsInited());
  EXPECT_TRUE(last.IsInited());
  std::vector<std::string> errors;
  for (const auto& event : capture.Appender().EventsOf("AppState"))
    errors.push_back(event.Msg() + " / " + event.exceptionText);
  ASSERT_EQ(errors.size(), 1u);
  // The message and the exception text were joined with " / ", so cutting at the first separator
  // gives the message alone. The exception part is searched rather than compared whole, since it
  // may hold more than the thrown text.
  EXPECT_EQ(errors[0].substr(0, errors[0].find(" / ")),
            "Component 'Broken' failed to initialise at start; the other components are "
            "initialised.");
  EXPECT_NE(errors[0].find("broken component"), std::string::npos);
}

// One row of the pause table; the rows are filled by position, so the order of the three flags
// matters.
struct InactivityCase {
  const char* label;
  int64_t pauseMs;
  bool duringConnect;
  bool pendingPurchase;
  bool desync;
};

class AppStateInactivity : public ::testing::TestWithParam<InactivityCase> {};

TEST_P(AppStateInactivity, APauseLongerThanTheLimitReloads) {
  const InactivityCase& c = GetParam();
  LobbyTestBed bed;
  DesyncJournal desyncs(bed.listeners);
  bed.Frame();
  if (c.duringConnect)
    bed.Transport().startMode = AppTest::LobbyTransport::StartMode::Manual;
  bed.Lobby().StartStatesLoading();
  // Twelve frames are more than the ten a full chain takes, so the state is loaded by now unless
  // Connect is being held back by the manual start mode.
  bed.Frames(12);
  bed.Transport().pendingPurchase = c.pendingPurchase;
  ASSERT_EQ(AppState::IsStateLoaded().Value(), !c.duringConnect);

  // Moving the clock does nothing by itself; the frame after it notices the pause and adds its own
  // 16.7 ms. A pause of 59'983 ms thus counts as 59'999.7 and stays under the limit.
  bed.Shell().Runtime().Clock().AdvanceMs(c.pauseMs);
  bed.Frame();

  const Journal expected = c.desync ? Journal{"prepare 5", "enter 5"} : Journal{};
  EXPECT_EQ(desyncs.lines, expected) << c.label;
}

// The tests are named by index because GoogleTest accepts only letters, digits and underscores in
// such names, and the labels hold spaces and brackets.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    AppStateInactivity,
    ::testing::Values(InactivityCase{"a minute past the limit while playing", 61'000, false, false,
                                     true},
                      InactivityCase{"just under the limit (the frame adds 16.7 ms)", 59'983, false,
                                     false, false},
                      InactivityCase{"during Connect", 600'000, true, false, false},
                      InactivityCase{"while a purchase is pending", 600'000, false, true, false}),
    [](const auto& param) { return std::to_string(param.index); });

TEST(AppStateDesync, ConnectionLossAlertsWhileLoadingAndReloadsAtOnceWhilePlaying) {
  {
    // Each half has its own scope, so the first bed and its listeners are gone before the second
    // bed is built.
    LobbyTestBed bed;
    DesyncJournal desyncs(bed.listeners);
    bed.Frame();
    bed.Transport().startMode = AppTest::LobbyTransport::StartMode::Manual;
    bed.Lobby().StartStatesLoading();
    bed.Frame();
    bed.Transport().FireConnectionLost();
    // While loading, the desync is prepared but not entered: the enter event waits for the alert's
    // button, however many frames pass.
    EXPECT_EQ(desyncs.lines, Journal{"prepare 1"});
    EXPECT_EQ(bed.ui.journal,
              Journal{"alert ui_connection_lost_alert_header|ui_connection_lost_alert_message|"
                      "ui_desync_error_alert_reload_btn|hide"});
    bed.Frames(3);
    EXPECT_EQ(desyncs.lines, Journal{"prepare 1"});
    bed.ui.PressAlertButton();
    EXPECT_EQ(desyncs.lines, (Journal{"prepare 1", "enter 1"}));
  }
  {
    LobbyTestBed bed;
    DesyncJournal desyncs(bed.listeners);
    bed.StartAndLoad();
    ASSERT_TRUE(bed.FramesUntilLoaded(20));
    bed.Transport().FireConnectionLost();
    EXPECT_EQ(desyncs.lines, (Journal{"prepare 1", "enter 1"}));
    EXPECT_TRUE(bed.ui.journal.empty());
    // A loss while the desync is pending changes nothing.
    bed.Transport().FireConnectionLost();
    EXPECT_EQ(desyncs.lines.size(), 2u);
  }
}

TEST(AppStateDesync, UnloadsLastToFirstAfterTheAlertThenLoadsAgainWithTheSameSubStates) {
  LobbyTestBed bed;
  DesyncJournal desyncs(bed.listeners);
  bed.StartAndLoad();
  ASSERT_TRUE(bed.FramesUntilLoaded(20));
  // Plain addresses are kept to compare identity later. The second pass must reuse these same
  // objects, not build equal ones.
  std::vector<const CoreGame::App::SubState*> before;
  for (const auto& s : bed.Lobby().SubStatesEntries())
    before.push_back(s.get());

  bed.Lobby().EnableDesyncState(eDesyncStateReason::Testing, DesyncStateError{"Oops", "Reload"});
  // The transport is reset inside the EnableDesyncState call, before any frame runs and before a
  // step is unloaded.
  EXPECT_EQ(bed.Transport().calls.back(), "Reset");
  EXPECT_EQ(bed.ui.journal.back(), "alert Oops|Reload|ui_desync_error_alert_reload_btn|hide");
  EXPECT_TRUE(AppState::IsStateLoaded().Value()) << "loaded until the alert's button";

  bed.Frame();
  // The last step unloads at once, while the alert is still shown.
  std::vector<bool> lastOnly(10, true);
  lastOnly[9] = false;
  EXPECT_EQ(LoadedFlags(bed.Lobby()), lastOnly);
  bed.Frames(3);
  EXPECT_EQ(LoadedFlags(bed.Lobby()), lastOnly) << "nothing more unloads while the alert waits";
  EXPECT_EQ(desyncs.lines, Journal{"prepare 7"});

  bed.ui.PressAlertButton();
  EXPECT_EQ(desyncs.lines, (Journal{"prepare 7", "enter 7"}));
  // One step went while the alert was up, so counting starts at 2: that frame leaves 8 loaded, and
  // the last one, at 10, leaves 0.
  for (int unloaded = 2; unloaded <= 10; ++unloaded) {
    bed.Frame();
    EXPECT_EQ(bed.Lobby().LoadedSubStatesCount(), static_cast<std::size_t>(10 - unloaded));
  }
  // Having no loaded step is not yet the ready state; it takes one more frame. Code that starts a
  // new pass should wait for this flag, not for a count of zero.
  EXPECT_FALSE(AppState::IsStateUnloadedAndReadyToLoad().Value());
  bed.Frame();
  EXPECT_TRUE(AppState::IsStateUnloadedAndReadyToLoad().Value());
  EXPECT_FALSE(bed.model.exists);

  // Emptied so that the comparison below sees the second pass alone.
  bed.loadingOrder.clear();
  bed.Lobby().StartStatesLoading();
  ASSERT_TRUE(bed.FramesUntilLoaded(20));
  EXPECT_EQ(bed.loadingOrder, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 9, 8, 7}));
  std::vector<const CoreGame::App::SubState*> after;
  for (const auto& s : bed.Lobby().SubStatesEntries())
    after.push_back(s.get());
  EXPECT_EQ(after, before);
  int created = 0;
  for (const std::string& line : bed.model.journal)
    created += line == "create" ? 1 : 0;
  EXPECT_EQ(created, 2) << "a new model root for the new pass";
}

}  // namespace
