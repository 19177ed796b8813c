// Screen switches, previous screens, Back and the mask.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/view/ui/support/UiTestLobby.h"
#include "view/ui/framework/UI_Screen.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/shell/UI_BakedScreenBackground.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_ScreensControllerBase.h"
#include "view/world/ui/IUI_EnvironmentEditorScreen.h"

namespace CoreGame {
namespace {

// Stands for screens that Back must skip: the controller does not save one as the previous screen
// of the next.
class NoReturnScreen : public UI_Screen {
 public:
  bool IsSupportReturnToThisScreen() const override { return false; }
};

// An editor screen frame as the shop's screens will make it.
class EditorScreen : public UI_Screen, public IUI_EnvironmentEditorScreen {
 public:
  bool IsCurrentScreen() const override { return true; }
  // Answers the interface with the screen's own flag; the qualified name keeps the call from
  // coming back to this override.
  IFlag& IsReady() override { return UI_Screen::IsReady(); }
  V_EnvObject* Target() const override { return nullptr; }
  const CoreGameImpl::SD_EnvObject* TargetStaticData() const override { return nullptr; }
  bool IsMovementUpdateEnabled() const override { return false; }
  void MountData(V_EnvObject&, float, float, float, float) override {}
  void MountData(GameModels::BM_TradeLot&, bool) override {}
  void StartMove(const glm::vec2&, const glm::vec2&) override {}
  void StopMove() override {}
  void UpdateInput(const glm::vec2&) override {}
  void TrySingleMove(const glm::vec2&) override {}
};

// The face of a screen with a subject.
class ISubjectFrame {
 public:
  virtual ~ISubjectFrame() = default;
  virtual void MountData(const std::string& subject) = 0;
};

// Records each mount and whether the screen was showing then.
class SubjectScreen : public UI_Screen, public ISubjectFrame {
 public:
  void MountData(const std::string& subject) override {
    // The flag is read at the moment of the mount, so the entry keeps the order of mounting and
    // showing: "task 5 before showing" or "task 6 while shown".
    mounts.push_back(subject + (IsShowing().Value() ? " while shown" : " before showing"));
  }
  std::vector<std::string> mounts;
};

// Screens and widgets made in code stand in for the loaders' instances.
class TestController : public UI_ScreensController_MainGame {
 public:
  UI_Screen* ScreenAt(size_t index) override { return screenTable[index]; }
  UI_ScreenWidget* WidgetAt(size_t index) override { return widgetTable[index]; }
  // No model here: the first screen is the default one.
  eScreenType GetFirstScreenType() override { return DefaultScreen(); }
  // Null until SetUp fills them, which must happen before the controller is initialised. The scene
  // owns the objects.
  std::array<UI_Screen*, cScreenTypesCount> screenTable{};
  std::array<UI_ScreenWidget*, cWidgetTypesCount> widgetTable{};
};

// Builds a UI with an object for each screen and widget type and no model behind it. Tests switch
// screens through the controller or through the manager and then read the state of screens and
// widgets from the controller's tables.
class UI_ScreensControllerTest : public testing::Test {
 protected:
  // The order matters: the manager first, then the screens and widgets, each initialised as it is
  // stored, and the controller last, because its initialisation brings up the first screen from
  // the full tables.
  void SetUp() override {
    AppState::SetStateLoaded(true);
    auto& ui = Scene().CreateObject("ui", Engine::TransformKind::Rect);
    manager = &Init(ui.AddComponent<UI_Manager>());
    auto& object = Scene().CreateObject("controller", Engine::TransformKind::Rect);
    auto& c = object.AddComponent<TestController>();
    for (size_t i = 0; i < cScreenTypesCount; ++i) {
      auto type = static_cast<eScreenType>(i);
      // These three types refuse to be returned to; EnvEditor and OrderScreen get frames of their
      // own below, and the rest are plain screens.
      bool noReturn = type == eScreenType::Conversation || type == eScreenType::CharacterCard ||
                      type == eScreenType::BuySingleLotScreen;
      auto& o = Scene().CreateObject(ToString(type), Engine::TransformKind::Rect);
      if (type == eScreenType::EnvEditor)
        c.screenTable[i] = &Init<UI_Screen>(o.AddComponent<EditorScreen>());
      else if (type == eScreenType::OrderScreen)
        c.screenTable[i] = &Init<UI_Screen>(o.AddComponent<SubjectScreen>());
      else
        c.screenTable[i] = noReturn ? &Init<UI_Screen>(o.AddComponent<NoReturnScreen>())
                                    : &Init(o.AddComponent<UI_Screen>());
    }
    for (size_t i = 0; i < cWidgetTypesCount; ++i) {
      auto& o =
          Scene().CreateObject(ToString(static_cast<eWidgetType>(i)), Engine::TransformKind::Rect);
      c.widgetTable[i] = &Init(o.AddComponent<UI_ScreenWidget>());
    }
    controller = &Init(c);
  }
  // The loaded state is static and would outlast the test.
  void TearDown() override { AppState::SetStateLoaded(false); }

  template <class T>
  T& Init(T& component) {
    BaseUtils::TryInitialize(component);
    return component;
  }
  Engine::Scene& Scene() { return rt.Scenes().ActiveScene(); }
  // Each screen keeps its own previous screen, so the way back is a chain through the table;
  // nullopt ends it.
  std::optional<eScreenType> Previous(eScreenType type) {
    return controller->screenTable[static_cast<size_t>(type)]->PreviousScreen();
  }

  CoreGameTest::CoreTestRuntime rt;
  UiTest::UiTestLobby lobby;
  UI_Manager* manager = nullptr;
  TestController* controller = nullptr;
};

TEST_F(UI_ScreensControllerTest, FirstScreenIsTheDefaultAndTheMaskApplies) {
  // No ShowScreen came before this: the controller's initialisation alone picked the screen.
  EXPECT_EQ(controller->CurrentScreen(), eScreenType::Ovenry);
  EXPECT_TRUE(controller->screenTable[0]->IsReady().Value());
  EXPECT_EQ(controller->screenTable[0]->ElementGameTag(), "UI_Screen_Ovenry");
  EXPECT_TRUE(
      controller->widgetTable[static_cast<size_t>(eWidgetType::Hand)]->IsWidgetEnabled().Value());
  EXPECT_FALSE(controller->widgetTable[static_cast<size_t>(eWidgetType::Cinematic)]
                   ->IsWidgetEnabled()
                   .Value());
  // Video's row enables one widget, so the loop checks that the switch turned the others off as
  // well as leaving that one on.
  controller->ShowScreen(eScreenType::Video);
  for (size_t i = 0; i < cWidgetTypesCount; ++i)
    EXPECT_EQ(controller->widgetTable[i]->IsWidgetEnabled().Value(),
              i == static_cast<size_t>(eWidgetType::WaitingForProcessing))
        << i;
  EXPECT_FALSE(controller->screenTable[0]->IsActive().Value());
}

// The world view's seam gives the controller's evented current screen type:
// set after the current screen itself, so a listener finds that screen.
TEST_F(UI_ScreensControllerTest, TheSeamsCurrentScreenFollowsEverySwitch) {
  IUI_Manager::CurrentScreenProperty* current = IUI_Manager::Instance()->CurrentScreen();
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->Value(), eScreenType::Ovenry);
  WeakCallbacksStorage callbacks;
  std::vector<std::string> seen;
  current->InstantChangeEvent().AddListener(
      callbacks, Callback<IUI_Manager::CurrentScreenProperty::EventArg>([&](auto* p) {
        // Looks up the screen for the new type in the table and compares it with the manager's
        // current one. If the type were set first, the entry would get the suffix and the final
        // comparison would fail.
        const bool ptrFirst = manager->CurrentScreenPtr() ==
                              controller->screenTable[static_cast<size_t>(*p->Value())];
        seen.push_back(ToString(*p->Value()) + (ptrFirst ? "" : " (screen not yet current)"));
      }),
      false);
  controller->ShowScreen(eScreenType::Shop);
  controller->ShowScreen(eScreenType::Shop);  // already current: no change
  controller->ShowPreviousScreen();
  EXPECT_EQ(seen, (std::vector<std::string>{"Shop", "Ovenry"}));
  // Without a controller there is no property to give, so callers of the seam have to be ready for
  // null.
  manager->SetScreensController(nullptr);
  EXPECT_EQ(IUI_Manager::Instance()->CurrentScreen(), nullptr);
}

// What the gesture router asks of the UI through the world view's seam.
TEST_F(UI_ScreensControllerTest, TheWorldViewSeesActiveWidgetsTheCanvasGroupAndTheEditorScreen) {
  IUI_Manager& seam = *IUI_Manager::Instance();
  ASSERT_EQ(&seam, manager);
  // The bare hand widget is shown and active like any widget, but only a
  // hand frame can say the cook's hand is open.
  EXPECT_TRUE(controller->widgetTable[static_cast<size_t>(eWidgetType::Hand)]->IsActive().Value());
  EXPECT_TRUE(seam.IsWidgetActive(eWidgetType::Hand));
  EXPECT_FALSE(seam.IsHandOpen());
  EXPECT_FALSE(seam.IsWidgetActive(eWidgetType::Cinematic));
  // Null until a group is set on the manager.
  EXPECT_EQ(seam.UICanvasGroup(), nullptr);
  manager->uiCanvasGroup = &manager->GetSceneObject().AddComponent<Engine::CanvasGroup>();
  EXPECT_EQ(seam.UICanvasGroup(), manager->uiCanvasGroup.Get());

  EXPECT_EQ(seam.GetCurrentEnvironmentEditorScreen(), nullptr) << "the main screen is not one";
  auto* editor = dynamic_cast<EditorScreen*>(
      controller->screenTable[static_cast<size_t>(eScreenType::EnvEditor)]);
  IUI_EnvironmentEditorScreen* handed = nullptr;
  // The callback gets the editor frame itself, not a UI_Screen, and the switch is done when the
  // call returns.
  seam.ShowEnvironmentEditorScreen([&](IUI_EnvironmentEditorScreen& s) { handed = &s; });
  EXPECT_EQ(handed, editor);
  EXPECT_EQ(controller->CurrentScreen(), eScreenType::EnvEditor);
  EXPECT_EQ(seam.GetCurrentEnvironmentEditorScreen(), editor);
  seam.ShowPreviousScreen();
  // EditorScreen still answers IsCurrentScreen() with true here, so the null has to come from the
  // change of current screen.
  EXPECT_EQ(seam.GetCurrentEnvironmentEditorScreen(), nullptr);
}

TEST_F(UI_ScreensControllerTest, AScreenWithASubjectIsMountedBeforeItShowsOrNotAtAll) {
  auto& frame = dynamic_cast<SubjectScreen&>(
      *controller->screenTable[static_cast<size_t>(eScreenType::OrderScreen)]);
  IUI_Manager& seam = *IUI_Manager::Instance();
  const std::string task = "task 5";
  // With opening disabled the call gives false and leaves both alone: no subject is mounted on a
  // screen that will not show, and no switch happens.
  controller->SetDisableNewScreensOpening(true);
  EXPECT_FALSE(seam.ShowScreenMounted<ISubjectFrame>(eScreenType::OrderScreen, task));
  EXPECT_TRUE(frame.mounts.empty());
  EXPECT_EQ(controller->CurrentScreen(), eScreenType::Ovenry);
  controller->SetDisableNewScreensOpening(false);
  // A screen that is not of the frame's kind is refused the same way.
  EXPECT_FALSE(seam.ShowScreenMounted<ISubjectFrame>(eScreenType::MultiOrders, task));
  // MultiOrders holds a plain UI_Screen, which is no ISubjectFrame; the mismatch must be found
  // before the switch, so Ovenry stays.
  EXPECT_EQ(controller->CurrentScreen(), eScreenType::Ovenry);
  EXPECT_TRUE(seam.ShowScreenMounted<ISubjectFrame>(eScreenType::OrderScreen, task));
  EXPECT_EQ(frame.mounts, (std::vector<std::string>{"task 5 before showing"}));
  EXPECT_EQ(controller->CurrentScreen(), eScreenType::OrderScreen);
  EXPECT_TRUE(frame.IsShowing().Value());
  // A mounted switch saves the screen it came from as a plain ShowScreen does, so Back works from
  // it.
  EXPECT_EQ(Previous(eScreenType::OrderScreen), eScreenType::Ovenry);
  // Again while it is up: mounted in place.
  EXPECT_TRUE(seam.ShowScreenMounted<ISubjectFrame>(eScreenType::OrderScreen, "task 6"));
  EXPECT_EQ(frame.mounts.back(), "task 6 while shown");
}

TEST_F(UI_ScreensControllerTest, BackWalksThePreviousScreens) {
  controller->ShowScreen(eScreenType::OrderScreen);
  controller->ShowScreen(eScreenType::Recipes);
  // OrderScreen has Ovenry saved and Recipes has OrderScreen. Going back to OrderScreen must not
  // save Recipes there, or the second step back would return to Recipes and not reach Ovenry.
  controller->ShowPreviousScreen();
  EXPECT_EQ(controller->CurrentScreen(), eScreenType::OrderScreen);
  controller->ShowPreviousScreen();
  EXPECT_EQ(controller->CurrentScreen(), eScreenType::Ovenry);
  controller->ShowPreviousScreen();  // on the default screen: nothing
  EXPECT_EQ(controller->CurrentScreen(), eScreenType::Ovenry);
}

TEST_F(UI_ScreensControllerTest, ScreenThatCannotBeReturnedToIsNotSaved) {
  controller->ShowScreen(eScreenType::Conversation);
  controller->ShowScreen(eScreenType::Shop);
  // The way here was Ovenry, Conversation, Shop. Conversation cannot be saved, and Ovenry is not
  // put in its place, so Shop has no previous screen.
  EXPECT_EQ(Previous(eScreenType::Shop), std::nullopt);
  controller->ShowPreviousScreen();
  EXPECT_EQ(controller->CurrentScreen(), eScreenType::Ovenry);
  // Falling back to the default screen saves Shop as its previous one, unlike a step back along
  // the chain.
  EXPECT_EQ(Previous(eScreenType::Ovenry), eScreenType::Shop);
}

TEST_F(UI_ScreensControllerTest, SameTypeOnlyHandsTheCurrentScreenToTheCallback) {
  controller->ShowScreen(eScreenType::Shop);
  UI_Screen* got = nullptr;
  controller->ShowScreen(eScreenType::Shop, [&](UI_Screen* s) { got = s; });
  EXPECT_EQ(got, controller->screenTable[static_cast<size_t>(eScreenType::Shop)]);
  // If the repeated call saved Shop as its own previous screen, Back would lead from Shop to Shop.
  EXPECT_EQ(Previous(eScreenType::Shop), eScreenType::Ovenry);
}

TEST_F(UI_ScreensControllerTest, CallbackRunsBeforeTheTargetShows) {
  // Starts as true, so a callback that never runs fails the test as well.
  bool wasShowing = true;
  controller->ShowScreen(eScreenType::Bank,
                         [&](UI_Screen* s) { wasShowing = s->IsShowing().Value(); });
  EXPECT_FALSE(wasShowing);
  // Index 10 is eScreenType::Bank.
  EXPECT_TRUE(controller->screenTable[10]->IsShowing().Value());
}

TEST_F(UI_ScreensControllerTest, DisabledOpeningChangesNothing) {
  controller->SetDisableNewScreensOpening(true);
  bool called = false;
  controller->ShowScreen(eScreenType::Bank, [&](UI_Screen*) { called = true; });
  // The callback must not run either, as it would set up a screen that is not going to show.
  EXPECT_FALSE(called);
  EXPECT_EQ(controller->CurrentScreen(), eScreenType::Ovenry);
}

TEST_F(UI_ScreensControllerTest, ManagerFacadeAndCurrentScreenIgnoringItsType) {
  manager->ShowScreen(eScreenType::Settings);
  EXPECT_EQ(controller->CurrentScreen(), eScreenType::Settings);
  // The type argument is not consulted.
  EXPECT_EQ(manager->GetCurrentScreen<UI_Screen>(eScreenType::Bank),
            controller->screenTable[static_cast<size_t>(eScreenType::Settings)]);
  // The current screen is a plain UI_Screen, so asking for it as another class gives null, not a
  // wrong pointer.
  EXPECT_EQ(manager->GetCurrentScreen<NoReturnScreen>(eScreenType::Settings), nullptr);
  // The back key on a screen goes back.
  EXPECT_TRUE(controller->screenTable[static_cast<size_t>(eScreenType::Settings)]->OnBackButton());
  EXPECT_EQ(controller->CurrentScreen(), eScreenType::Ovenry);
}

TEST_F(UI_ScreensControllerTest, ManagerIsTheWorldViewsUiSeamWhileItLives) {
  IUI_Manager* seam = IUI_Manager::Instance();
  ASSERT_EQ(seam, manager);
  EXPECT_EQ(seam->GetWidgetFrame(eWidgetType::Tips),
            controller->widgetTable[static_cast<size_t>(eWidgetType::Tips)]);
  EXPECT_EQ(seam->GetScreenFrame(eScreenType::Shop),
            controller->screenTable[static_cast<size_t>(eScreenType::Shop)]);
  EXPECT_EQ(seam->RootRect(), manager->GetSceneObject().GetRectTransform());
  seam->ShowScreen(eScreenType::Shop);
  // The widget is reached and hidden through its frame alone, without the controller.
  seam->GetWidgetFrame(eWidgetType::Tips)->ShowWidget(false);
  EXPECT_FALSE(
      controller->widgetTable[static_cast<size_t>(eWidgetType::Tips)]->IsActiveSelf().Value());
  seam->ShowPreviousScreen();
  EXPECT_EQ(controller->CurrentScreen(), eScreenType::Ovenry);
  // Destroying the object ends the manager at once, and its instance with it; the manager pointer
  // must not be used after this line.
  rt.Scenes().DestroyImmediate(manager->GetSceneObject());
  EXPECT_EQ(IUI_Manager::Instance(), nullptr);
}

}  // namespace
}  // namespace CoreGame

namespace CoreGame {
namespace {

// Full-screen screens freeze the scene behind them; the others let it run.
TEST_F(UI_ScreensControllerTest, TheBakedBackgroundFollowsTheCurrentScreen) {
  auto& object = Scene().CreateObject("baked", Engine::TransformKind::Rect);
  auto& background = Init(object.AddComponent<UI_BakedScreenBackground>());
  manager->bakedBackground = &background;
  // Set on each screen before the switch; the two differ, so the background has to change both on
  // the way in and on the way back.
  controller->screenTable[static_cast<size_t>(eScreenType::Ovenry)]->bakeBackground = false;
  controller->screenTable[static_cast<size_t>(eScreenType::Shop)]->bakeBackground = true;
  controller->ShowScreen(eScreenType::Shop);
  // A frame runs before each check, which gives the background its turn to take up the switch.
  rt.Frame();
  EXPECT_TRUE(background.IsActive());
  controller->ShowPreviousScreen();
  rt.Frame();
  EXPECT_FALSE(background.IsActive());
}

}  // namespace
}  // namespace CoreGame
