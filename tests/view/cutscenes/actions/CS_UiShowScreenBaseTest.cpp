// The show-screen action base: a screen already open, the opening lock of
// another owner, a screen that takes the front meanwhile, and what the lock
// does once the action ends.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/app/AppState.h"
#include "core/components/BaseUtils.h"
#include "engine/scene/SceneManager.h"
#include "tests/view/cutscenes/support/ActionStageFixture.h"
#include "view/cutscenes/actions/base/CS_UiShowScreenBase.h"
#include "view/ui/framework/UI_Screen.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_ScreensControllerBase.h"

namespace CutsceneTest {
namespace {

using CoreGame::eScreenType;

// Shows the screen of the int `screen`; opened, it finishes (or sends
// `openedEvent`). Journals "<hook> <screen>".
class ShowScreenAction final : public CoreGame::CS_UiShowScreenBase<CoreGame::UI_Screen> {
 public:
  // The machine system creates the actions from the document, so a test has no chance to hand one
  // a journal. The fixture sets this shared pointer instead, and while it is null the notes are
  // dropped.
  static inline Journal* journal = nullptr;
  ShowScreenAction() = default;
  // The fields are copied by hand. A field added to this class has to be added here too, or a
  // copied action would run with its default value.
  ShowScreenAction(const ShowScreenAction& other)
      : CS_UiShowScreenBase(other), screen(other.screen), openedEvent(other.openedEvent) {}
  // The names given here are the keys used in the documents. The base describes its own fields
  // first, so they can be set from a document as well.
  void Describe(Engine::FieldVisitor& v) override {
    CS_UiShowScreenCore::Describe(v);
    v.Field("screen", screen);
    v.Field("openedEvent", openedEvent);
  }
  Engine::Fsm::IntParam screen{0};
  std::string openedEvent;

 protected:
  void OnEnterImpl() override {
    // The type has to be set before the base enters, so that the base works with the screen named
    // in the document.
    NextScreentType = static_cast<eScreenType>(screen.Get());
    CS_UiShowScreenBase::OnEnterImpl();
  }
  void OnScreenLoaded(CoreGame::UI_Screen& s) override { Note("loaded", s); }
  void OnScreenOpened(CoreGame::UI_Screen& s) override {
    Note("opened", s);
    // An empty event name ends the action, which sends FINISHED. A named event that has no
    // transition leaves the action running in its state, and one test below relies on that.
    if (openedEvent.empty())
      FinishImpl();
    else
      SendEvent(openedEvent);
  }

 private:
  static void Note(const char* hook, CoreGame::UI_Screen& s) {
    if (journal != nullptr)
      journal->push_back(std::string(hook) + " " + CoreGame::ToString(*s.ScreenType()));
  }
};

// Screens and widgets come from plain tables that the fixture fills. The index is the numeric
// value of the enum, and an entry stays null until it is filled.
class TestController : public CoreGame::UI_ScreensController_MainGame {
 public:
  CoreGame::UI_Screen* ScreenAt(size_t index) override { return screenTable[index]; }
  CoreGame::UI_ScreenWidget* WidgetAt(size_t index) override { return widgetTable[index]; }
  eScreenType GetFirstScreenType() override { return DefaultScreen(); }
  std::array<CoreGame::UI_Screen*, CoreGame::cScreenTypesCount> screenTable{};
  std::array<CoreGame::UI_ScreenWidget*, CoreGame::cWidgetTypesCount> widgetTable{};
};

// The constructor brings up a whole small UI: the manager, one object for each screen and widget
// type, and last the controller over them. It then runs enough frames for the first screen to
// open, so the tests begin with Ovenry in front and an empty journal.
class CS_UiShowScreenBaseTest : public ActionStageFixture {
 protected:
  CS_UiShowScreenBaseTest() {
    // The action type must be known before a stage document that names it is parsed, so it is
    // registered ahead of everything else.
    rt.Runtime().Machines().GetRegistry().RegisterAction<ShowScreenAction>("Test.ShowScreen");
    ShowScreenAction::journal = &screens;
    CoreGame::AppState::SetStateLoaded(true);
    auto& ui = Scene().CreateObject("ui", Engine::TransformKind::Rect);
    ui.AddComponent<CoreGame::UI_Manager>();
    CoreGame::BaseUtils::TryInitialize(*ui.GetComponent<CoreGame::UI_Manager>());
    auto& object = Scene().CreateObject("controller", Engine::TransformKind::Rect);
    auto& c = object.AddComponent<TestController>();
    // The loop counter is cast to the enum, so the values have to run from 0 to the count without
    // gaps. The same number is then the object's index in the table.
    for (size_t i = 0; i < CoreGame::cScreenTypesCount; ++i) {
      auto& o = Scene().CreateObject(CoreGame::ToString(static_cast<eScreenType>(i)),
                                     Engine::TransformKind::Rect);
      c.screenTable[i] = &o.AddComponent<CoreGame::UI_Screen>();
      CoreGame::BaseUtils::TryInitialize(*c.screenTable[i]);
    }
    for (size_t i = 0; i < CoreGame::cWidgetTypesCount; ++i) {
      auto& o = Scene().CreateObject(CoreGame::ToString(static_cast<CoreGame::eWidgetType>(i)),
                                     Engine::TransformKind::Rect);
      c.widgetTable[i] = &o.AddComponent<CoreGame::UI_ScreenWidget>();
      CoreGame::BaseUtils::TryInitialize(*c.widgetTable[i]);
    }
    // The controller is initialised only after both tables are full, so it cannot meet a null
    // entry when it asks for a screen or widget.
    CoreGame::BaseUtils::TryInitialize(c);
    controller = &c;
    FrameUi();
  }
  ~CS_UiShowScreenBaseTest() override {
    // The journal belongs to this fixture while the pointer is static, so it must not outlive the
    // test. The loaded flag is shared in the same way and is put back for the tests that follow.
    ShowScreenAction::journal = nullptr;
    CoreGame::AppState::SetStateLoaded(false);
  }
  Engine::Scene& Scene() { return rt.Scenes().ActiveScene(); }
  // Enough frames for a screen to finish opening.
  void FrameUi() { Frame(30); }
  std::optional<eScreenType> Current() const { return controller->CurrentScreen(); }
  // The extra text goes in right after the "screen" field, so further fields have to begin with a
  // comma. FINISHED and "opened" both lead to Done, whichever way the action reports.
  static std::string ShowState(int screen, const std::string& extra = "") {
    return R"({ "name": "Show", "actions": [ { "$type": "Test.ShowScreen, Fsm", "screen": { "value": )" +
           std::to_string(screen) + " } " + extra + R"( } ],
        "transitions": [ { "event": "FINISHED", "to": "Done" }, { "event": "opened", "to": "Done" } ] }, )" +
           NoteState("Done");
  }
  size_t Count(const std::string& entry) const {
    return static_cast<size_t>(std::count(screens.begin(), screens.end(), entry));
  }

  Journal screens;
  TestController* controller = nullptr;
};

constexpr int kShop = static_cast<int>(eScreenType::Shop);

TEST_F(CS_UiShowScreenBaseTest, AClosedScreenOpensAndTheHooksRunInOrder) {
  Stage("show", "", ShowState(kShop));
  Run({"show"});
  FrameUi();
  EXPECT_EQ(Current(), eScreenType::Shop);
  EXPECT_EQ(screens, (Journal{"loaded Shop", "opened Shop"}));
  EXPECT_TRUE(Noted("show", "Done"));
  EXPECT_TRUE(controller->IsOpeningScreenDisabled())
      << "a screen other than the main one keeps the lock after the action";
}

TEST_F(CS_UiShowScreenBaseTest, TheMainScreenAsTargetFreesTheLockWhenTheActionEnds) {
  // Ovenry is the main screen, so unlike Shop above it must leave the opening lock free.
  Stage("main", "", ShowState(static_cast<int>(eScreenType::Ovenry)));
  Run({"main"});
  FrameUi();
  EXPECT_EQ(Count("opened Ovenry"), 1u) << ::testing::PrintToString(screens);
  EXPECT_FALSE(controller->IsOpeningScreenDisabled());
}

TEST_F(CS_UiShowScreenBaseTest,
       AnOpenScreenRunsTheHooksAtOnceAndAgainOnTheNextFrameWhileUnfinished) {
  // The action waits for an event after opening: it neither finishes nor
  // leaves, so the next frame asks for its screen again.
  Stage("open", "", R"({ "name": "Show", "actions": [ { "$type": "Test.ShowScreen, Fsm",
        "screen": { "value": 0 }, "openedEvent": "never" } ] })");
  Run({"open"});
  // The two reads below index the journal, so a shorter one has to stop the test here.
  ASSERT_GE(screens.size(), 2u);
  EXPECT_EQ(screens[0], "loaded Ovenry");
  EXPECT_EQ(screens[1], "opened Ovenry");
  FrameUi();
  // The second "loaded" can come only from another request in a later frame, because the action
  // was entered just once.
  EXPECT_GE(Count("loaded Ovenry"), 2u) << ::testing::PrintToString(screens);
}

TEST_F(CS_UiShowScreenBaseTest, AnotherOwnersLockHoldsTheScreenBackUntilItIsFreed) {
  Engine::SceneObject& other = Scene().CreateObject("other");
  // The lock is held in the name of an object, and the same object frees it further down. The
  // action runs under another owner and so has to wait.
  ASSERT_TRUE(state.UpdateOpeningScreenDisabledMode(other, true));
  Stage("show", "", ShowState(kShop));
  Run({"show"});
  FrameUi();
  EXPECT_EQ(Current(), eScreenType::Ovenry);
  // An empty journal shows that the hooks did not run early, even though the action has already
  // been entered.
  EXPECT_TRUE(screens.empty());
  ASSERT_TRUE(state.UpdateOpeningScreenDisabledMode(other, false));
  FrameUi();
  EXPECT_EQ(Current(), eScreenType::Shop);
  // The whole journal is compared, so the hooks must have run once in spite of the many frames
  // spent waiting.
  EXPECT_EQ(screens, (Journal{"loaded Shop", "opened Shop"}));
}

}  // namespace
}  // namespace CutsceneTest
