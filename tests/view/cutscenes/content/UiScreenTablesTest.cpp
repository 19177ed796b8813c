// The screens controller's tables on the sample bare screens and screen
// widgets: a whole table loads every entry; a table of the wrong size, an
// entry without a loader, a loader used twice or a template without its
// component is refused with the entry named. And the canvas sorting check.
// It sits with the cutscenes since their screens are in the tables too.
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "core/logging/CapturingAppender.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "shell/ShellComponents.h"
#include "shell/resources/PrefabLoader.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/support/SourceFiles.h"
#include "tests/view/ui/support/UiTestLobby.h"
#include "view/cutscenes/registration/CutsceneRegistration.h"
#include "view/ui/UiComponents.h"
#include "view/ui/framework/UI_Screen.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_ScreensControllerBase.h"
#include "view/world/WorldViewComponents.h"

namespace CoreGame {
namespace {

namespace fs = std::filesystem;
using Loader = CoreGameImpl::PrefabLoader;

// Each test gets a controller whose tables are complete, and then damages it or reads it. The
// controller pointer does not own its object: the scene does, so the pointer is stale from the
// moment that object is destroyed until BuildController() sets it again.
class UiScreenTablesTest : public testing::Test {
 protected:
  void SetUp() override {
    RegisterShellComponents();
    // The HUD's open-screen buttons are the world view's handlers.
    RegisterWorldViewComponents();
    RegisterUiComponents();
    RegisterCutsceneComponents();
    BaseUtils::TryInitialize(Scene().CreateObject("ui").AddComponent<UI_Manager>());
    BuildController();
  }

  // Fills both tables by walking the enums from 0, so an entry's index is its type's value and its
  // path ends in the type's name: index 3 gives "Prefabs/UI/Screens/UI_Screen_Shop". The
  // controller field has to be set before the loops, because MakeLoader() hangs each loader under
  // the controller's object.
  void BuildController() {
    Engine::SceneObject& object = Scene().CreateObject("controller", Engine::TransformKind::Rect);
    controller = &object.AddComponent<UI_ScreensController_MainGame>();
    BaseUtils::TryInitialize(*controller);
    for (size_t i = 0; i < cScreenTypesCount; ++i)
      controller->screens.items.emplace_back(
          &MakeLoader("Prefabs/UI/Screens/UI_Screen_" + ToString(static_cast<eScreenType>(i))));
    for (size_t i = 0; i < cWidgetTypesCount; ++i)
      controller->widgets.items.emplace_back(&MakeLoader(
          "Prefabs/UI/ScreenWidgets/UI_ScreenWidget_" + ToString(static_cast<eWidgetType>(i))));
  }

  // The path doubles as the child object's name. It is written before the loader is initialized,
  // and nothing is loaded here: that waits for LoadAndCheckTables().
  Loader& MakeLoader(const std::string& path) {
    Engine::SceneObject& object =
        controller->GetSceneObject().CreateChild(path, Engine::TransformKind::Rect);
    Loader& loader = object.AddComponent<Loader>();
    loader.EditorUpdatePrefabPath(path);
    BaseUtils::TryInitialize(loader);
    return loader;
  }

  // Runs the real load and turns its outcome into text: "" when the tables are accepted, otherwise
  // the message of the refusal. An exception that is not a std::logic_error passes through and
  // fails the test.
  std::string Refusal() {
    try {
      controller->LoadAndCheckTables();
    } catch (const std::logic_error& e) {
      return e.what();
    }
    return "";
  }

  Engine::Scene& Scene() { return rt.Runtime().Scenes().ActiveScene(); }

  CoreGameTest::CoreTestRuntime rt{TestSupport::ContentResources()};
  UiTest::UiTestLobby lobby;
  UI_ScreensController_MainGame* controller = nullptr;
};

// The Refusal() call is also what loads the tables, so it has to come before ScreenAt() and
// WidgetAt(). The order is proved for screens by their object names; widgets are only checked to
// be present.
TEST_F(UiScreenTablesTest, WholeTablesLoadEveryBareScreenAndWidgetInEnumOrder) {
  EXPECT_EQ(Refusal(), "");
  for (size_t i = 0; i < cScreenTypesCount; ++i) {
    UI_Screen* screen = controller->ScreenAt(i);
    ASSERT_NE(screen, nullptr) << i;
    EXPECT_EQ(screen->GetSceneObject().Name(),
              "UI_Screen_" + ToString(static_cast<eScreenType>(i)));
  }
  for (size_t i = 0; i < cWidgetTypesCount; ++i)
    EXPECT_NE(controller->WidgetAt(i), nullptr) << i;
}

TEST_F(UiScreenTablesTest, ABrokenEntryIsRefusedByName) {
  struct Case {
    const char* label;
    std::function<void(UI_ScreensController_MainGame&)> breakIt;
    std::string refusal;
  };
  // The messages spell out the table sizes and type names, so a change to either enum shows up
  // here. With 31 screen types, dropping one loader leaves 30; with 25 widget types, repeating the
  // last makes 26, and it is the size that gets reported, not the repeated loader.
  const std::vector<Case> cases{
      {"a screen short", [](auto& c) { c.screens.items.pop_back(); },
       "UI screens controller: 'screens' holds 30 loaders, one per type (31) expected"},
      {"a widget too many", [](auto& c) { c.widgets.items.push_back(c.widgets.items.back()); },
       "UI screens controller: 'widgets' holds 26 loaders, one per type (25) expected"},
      {"no loader", [](auto& c) { c.screens.items[3].Set(nullptr); },
       "UI screens controller: screens[3] (Shop) has no loader"},
      {"a loader twice", [](auto& c) { c.widgets.items[5] = c.widgets.items[4]; },
       "UI screens controller: widgets[5] (Tips) repeats the loader of widgets[4] "
       "(HUD_Bottom)"},
      {"a widget in the screens table",
       [](auto& c) {
         // The new path leads to a template that exists, so the refusal is about the missing
         // screen component and not about a failed load.
         c.screens.items[2].Get()->EditorUpdatePrefabPath(
             "Prefabs/UI/ScreenWidgets/UI_ScreenWidget_Hand");
       },
       "UI screens controller: screens[2] (SpiceStorage) loads 'UI_ScreenWidget_Hand', which "
       "lacks its component"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Every case starts from a fresh, complete controller, since the one before was left broken.
    // Nothing may use the pointer between this line and the rebuild.
    rt.Runtime().Scenes().DestroyImmediate(controller->GetSceneObject());
    BuildController();
    c.breakIt(*controller);
    EXPECT_EQ(Refusal(), c.refusal);
  }
}

TEST_F(UiScreenTablesTest, CanvasesWithARepeatedSortingOrderAreLogged) {
  ScopedLogCapture capture("UI_ScreensController");
  Engine::SceneObject& root = controller->GetSceneObject();
  // Adds the canvas under the controller's own object, which is where CheckCanvasSortOrder() is
  // expected to find it.
  auto canvas = [&](const std::string& name, bool overrides, int order) {
    auto& c = root.CreateChild(name, Engine::TransformKind::Rect).AddComponent<Engine::Canvas>();
    c.SetOverrideSorting(overrides);
    c.SetSortingOrder(order);
  };
  EXPECT_TRUE(controller->CheckCanvasSortOrder());
  canvas("Hud", true, 10);
  canvas("Plain", false, 10);  // does not override: takes no part
  canvas("Popups", true, 20);
  EXPECT_TRUE(controller->CheckCanvasSortOrder());
  EXPECT_TRUE(capture.Events().empty());
  // Takes the 10 already held by 'Hud'. 'Plain' has 10 as well, yet the check above passed because
  // it does not override.
  canvas("Tips", true, 10);
  EXPECT_FALSE(controller->CheckCanvasSortOrder());
  std::vector<std::string> errors;
  for (const auto& e : capture.Events())
    if (e.level == Level::ERROR)
      errors.push_back(e.Msg());
  // The duplicate is reported under the name of the earlier canvas, 'Hud', not the newcomer. The
  // second message lists the overriding canvases in creation order, so 'Plain' is absent.
  EXPECT_EQ(errors,
            (std::vector<std::string>{
                "UI issue in Canvas. 'Hud' have duplicate sortingOrder (10);",
                "UI sortingOrder info:\n'Hud', sortingOrder = 10;\n'Popups', sortingOrder = "
                "20;\n'Tips', sortingOrder = 10;"}));
}

}  // namespace
}  // namespace CoreGame
