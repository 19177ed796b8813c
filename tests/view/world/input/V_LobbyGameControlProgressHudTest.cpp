// The router loads the long press's progress HUD itself, from the global
// prefabs' selection-progress path, and keeps it hidden.
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/ComponentRegistry.h"
#include "tests/view/world/support/EnvViewFixture.h"
#include "tests/view/world/support/RouterScene.h"
#include "view/world/input/V_LobbyGameControl.h"
#include "view/world/ui/IUI_SelectObjProgressHUD.h"

namespace {

class TemplateProgressHud final : public Engine::Component, public IUI_SelectObjProgressHUD {
 public:
  void Show() override { shown = true; }
  void Hide() override {
    shown = false;
    ++hides;
  }
  bool IsShown() const override { return shown; }
  void Init(const glm::vec2&) override {}
  void SetProgress(float) override {}

  // Starts as shown, so a hidden HUD in the test proves that Hide was called and is not just the
  // default.
  bool shown = true;
  int hides = 0;
};

class ProgressHudTest : public EnvViewTest::EnvViewFixture {
 protected:
  // The component type is registered under the same name that the template uses, before anything
  // loads that template.
  void SetUp() override {
    Engine::ComponentRegistry::Register<TemplateProgressHud>("Test.TemplateProgressHud");
    WriteTemplate("UI/SelectProgress", R"({"name": "SelectProgress",
      "components": [{"type": "Test.TemplateProgressHud"}]})");
  }
  // The router starts once the configs are loaded.
  void StartRouter(const std::string& path) {
    // The path goes into the configs before Load, and the router's scene is built after it,
    // because the router reads the path when it starts.
    configs.prefabs.emplace().mutable_prefabs_global()->set_prefab_select_object_progress_hud(path);
    Load();
    scene.emplace(&rt);
  }
  TemplateProgressHud* LoadedHud() {
    const auto huds = rt.Scenes().FindComponents<TemplateProgressHud>(true);
    return huds.empty() ? nullptr : huds.front();
  }

  // Optional, because the scene must not exist until the configs are loaded; it then runs on the
  // fixture's own runtime.
  std::optional<WorldViewTest::RouterScene> scene;
};

TEST_F(ProgressHudTest, TheRouterLoadsItsProgressHudHidden) {
  StartRouter("UI/SelectProgress");
  TemplateProgressHud* hud = LoadedHud();
  ASSERT_NE(hud, nullptr);
  EXPECT_FALSE(hud->IsShown());
  // The count shows that the HUD is hidden once at loading, with no repeated calls.
  EXPECT_EQ(hud->hides, 1);
}

TEST_F(ProgressHudTest, WithoutAConfiguredPathThereIsNoHud) {
  StartRouter("");
  EXPECT_EQ(LoadedHud(), nullptr);
}

}  // namespace
