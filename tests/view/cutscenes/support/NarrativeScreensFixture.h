#pragma once
// NarrativeScreensFixture: a model run with the shipped content and a UI
// whose screen table holds the real frames of the narrative screens (and
// the main screen), loaded from their templates, with the cinematic and
// tips widget frames real too and bare screens and widgets elsewhere. The
// UI and cutscene layers are registered; templates load at once. Build()
// after the test has set its view data.
#include <array>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/fsm/MachineSystem.h"
#include "engine/scene/SceneManager.h"
#include "shell/ShellComponents.h"
#include "tests/model/support/ModelFixture.h"
#include "tests/support/SourceFiles.h"
#include "tests/view/ui/support/UiTestLobby.h"
#include "view/cutscenes/registration/CutsceneRegistration.h"
#include "view/cutscenes/runtime/CS_GlobalGameState.h"
#include "view/ui/UiComponents.h"
#include "view/ui/framework/UI_Screen.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_OvenryScreen.h"
#include "view/ui/shell/UI_ScreensControllerBase.h"
#include "view/world/WorldViewComponents.h"

namespace NarrativeTest {

// Answers the controller's lookups from two tables indexed by enum value. The slots are null until
// Build() fills them, and an index must be below the matching type count.
class TestController : public CoreGame::UI_ScreensController_MainGame {
 public:
  CoreGame::UI_Screen* ScreenAt(size_t index) override { return screenTable[index]; }
  CoreGame::UI_ScreenWidget* WidgetAt(size_t index) override { return widgetTable[index]; }
  std::array<CoreGame::UI_Screen*, CoreGame::cScreenTypesCount> screenTable{};
  std::array<CoreGame::UI_ScreenWidget*, CoreGame::cWidgetTypesCount> widgetTable{};
};

class NarrativeScreensFixture : public ModelTest::ModelFixture {
 protected:
  NarrativeScreensFixture() : ModelTest::ModelFixture(TestSupport::ContentResources()) {
    CoreGame::RegisterShellComponents();
    CoreGame::RegisterWorldViewComponents();
    CoreGame::RegisterUiComponents();
    CoreGame::RegisterCutsceneComponents();
    CoreGame::RegisterCutsceneActions(rt.Runtime().Machines().GetRegistry());
    // The group registers are static and outlive a fixture, so they are reset both here and in the
    // destructor to keep one test's widgets out of the next.
    CoreGame::UI_ScreenWidget::ResetGroupRegisters();
  }
  ~NarrativeScreensFixture() override { CoreGame::UI_ScreenWidget::ResetGroupRegisters(); }

  Engine::Scene& Scene() { return rt.Scenes().ActiveScene(); }

  // A type listed here needs a template whose file name ends in its ToString() name, because
  // Build() composes the path from it.
  static bool IsReal(CoreGame::eScreenType type) {
    using T = CoreGame::eScreenType;
    return type == T::CutsceneMode || type == T::Video || type == T::Conversation ||
           type == T::CharacterCard || type == T::Tablet || type == T::Chapters;
  }
  static bool IsReal(CoreGame::eWidgetType type) {
    return type == CoreGame::eWidgetType::Cinematic || type == CoreGame::eWidgetType::Tips;
  }

  template <class T>
  T* Instantiate(const std::string& path) {
    auto source = Engine::Resources::Current()->LoadTemplate(path);
    // EXPECT records the failure without stopping the test, hence the separate null return below.
    // The result is also null when the template's root has no T.
    EXPECT_NE(source, nullptr) << path;
    if (source == nullptr)
      return nullptr;
    Engine::SceneObject& o =
        CoreGame::BaseUtils::InstantiateWithInitialize(source->Root(), nullptr);
    return o.GetComponent<T>();
  }

  // Call once, after the view data is set. The UI manager is initialized first, and the controller
  // last, when both of its tables are full.
  void Build() {
    Load();
    CreateModel();
    auto& ui = Scene().CreateObject("ui", Engine::TransformKind::Rect);
    CoreGame::BaseUtils::TryInitialize(ui.AddComponent<CoreGame::UI_Manager>());
    auto& c = Scene()
                  .CreateObject("controller", Engine::TransformKind::Rect)
                  .AddComponent<TestController>();
    for (size_t i = 0; i < CoreGame::cScreenTypesCount; ++i) {
      const auto type = static_cast<CoreGame::eScreenType>(i);
      CoreGame::UI_Screen* screen = nullptr;
      if (IsReal(type)) {
        screen = Instantiate<CoreGame::UI_Screen>("Prefabs/UI/Screens/UI_Screen_" +
                                                  CoreGame::ToString(type));
      } else {
        auto& o = Scene().CreateObject(CoreGame::ToString(type), Engine::TransformKind::Rect);
        // Ovenry gets its own class even though it is not loaded from a template; it is the screen
        // opened at the end of Build().
        if (type == CoreGame::eScreenType::Ovenry)
          screen = &o.AddComponent<CoreGame::UI_OvenryScreen>();
        else
          screen = &o.AddComponent<CoreGame::UI_Screen>();
        // Needed only for the bare screens, since Instantiate() already initializes what it loads.
        CoreGame::BaseUtils::TryInitialize(*screen);
      }
      c.screenTable[i] = screen;
    }
    for (size_t i = 0; i < CoreGame::cWidgetTypesCount; ++i) {
      const auto type = static_cast<CoreGame::eWidgetType>(i);
      CoreGame::UI_ScreenWidget* widget = nullptr;
      if (IsReal(type)) {
        widget = Instantiate<CoreGame::UI_ScreenWidget>(
            "Prefabs/UI/ScreenWidgets/UI_ScreenWidget_" + CoreGame::ToString(type));
      } else {
        auto& o = Scene().CreateObject(CoreGame::ToString(type), Engine::TransformKind::Rect);
        widget = &o.AddComponent<CoreGame::UI_ScreenWidget>();
        // Set before the widget is initialized, and only on the bare ones; the Cinematic and Tips
        // widgets keep the value from their templates.
        widget->isBackButtonAllowed = false;
        CoreGame::BaseUtils::TryInitialize(*widget);
      }
      c.widgetTable[i] = widget;
    }
    controller = &c;
    CoreGame::BaseUtils::TryInitialize(c);
    controller->ShowScreen(CoreGame::eScreenType::Ovenry);
    // With the defaults this is three steps of 0.5, so 1.5 seconds pass before the test's own
    // steps begin.
    Frame();
  }

  // Valid only after Build(), and T must be a class the frame in that slot really has: a bare slot
  // holds a plain UI_Screen, or UI_OvenryScreen for Ovenry.
  template <class T>
  T& ScreenFrame(CoreGame::eScreenType type) {
    auto* frame = dynamic_cast<T*>(controller->screenTable[static_cast<size_t>(type)]);
    EXPECT_NE(frame, nullptr) << CoreGame::ToString(type);
    return *frame;
  }
  template <class T>
  T& WidgetFrame(CoreGame::eWidgetType type) {
    auto* frame = dynamic_cast<T*>(controller->widgetTable[static_cast<size_t>(type)]);
    EXPECT_NE(frame, nullptr) << CoreGame::ToString(type);
    return *frame;
  }
  CoreGame::UI_Screen* Current() { return CoreGame::UI_Manager::Instance().CurrentScreenPtr(); }

  // Use this for an exact time step; each step is followed by a flush, as in Frame().
  void Step(float seconds) {
    rt.Runtime().Step(seconds);
    Flush();
  }
  void Frame(int frames = 3, float seconds = 0.5f) {
    for (int i = 0; i < frames; ++i)
      Step(seconds);
  }

  UiTest::UiTestLobby lobby;
  // The show-screen actions take the opening lock through it.
  CoreGame::CS_GlobalGameState state;
  // Null until Build(); the component belongs to its scene object, so the fixture does not delete
  // it.
  TestController* controller = nullptr;
};

}  // namespace NarrativeTest
