/*
 * Tests small developer-panel components, a name-based registration of them, and a helper that
 * shows a file in the system's file browser. The component tests build a row under a panel object,
 * since a click on a row's component has to find the panel above it and hide it. Time passes by
 * counted frames of a sixtieth of a second. The browser tests replace the process starter with a
 * recorder, so no program is launched.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/app/DevelopmentBuild.h"
#include "core/components/GameTagsManager.h"
#include "core/components/TaggedBehaviour.h"
#include "core/logging/CapturingAppender.h"
#include "engine/assets/Template.h"
#include "engine/platform/Device.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "view/world/debug/IDeveloperPanel.h"
#include "view/world/debug/OpenInFileBrowser.h"
#include "view/world/debug/TestComponents.h"

namespace {

using OurEditor::Tools::OpenInFileBrowser;
using Calls = std::vector<std::string>;

// Counts the requests to hide instead of hiding, so each click can be seen to reach the panel
// exactly once.
class Panel final : public Engine::Component, public Tests::IDeveloperPanel {
 public:
  int hides = 0;
  void HideDeveloperPanel() override { ++hides; }
};

class TestComponentsTest : public ::testing::Test {
 protected:
  CoreGameTest::CoreTestRuntime rt;
  // Order matters: rt makes the scene, panelObject lives in it, and panel is added to that object.
  Engine::SceneObject& panelObject = rt.Scenes().ActiveScene().CreateObject("Panel");
  Panel& panel = panelObject.AddComponent<Panel>();
  Engine::SceneObject& row = rt.Scenes().ActiveScene().CreateObject("Row");
  void SetUp() override { row.SetParent(&panelObject, false); }
  // Shader limits are process-wide and would otherwise be seen by the next test.
  void TearDown() override { Engine::QualitySettings::Reset(); }
};

// The tagged object exists before the component is added, so it is collected at once. The list
// keeps its entry after the object is destroyed, and a click must pass over it and still hide the
// panel.
TEST_F(TestComponentsTest, GraphicsDetailsFlipTheTaggedObjectsThenHideThePanel) {
  (void)CoreGame::GameTagsManager::Instance();
  Engine::SceneObject& detail = rt.Scenes().ActiveScene().CreateObject("Detail");
  detail.AddComponent<CoreGame::TaggedBehaviour>().RegisterDynamicGameTag({"GraphicDetails"});
  auto& details = row.AddComponent<Tests::TestGraphicsDetails>();
  ASSERT_TRUE(details.collected);
  ASSERT_EQ(details.objGraphicsDetails.size(), 1u);
  details.OnClick();
  EXPECT_FALSE(detail.ActiveSelf()) << "the first click hides them";
  EXPECT_EQ(panel.hides, 1);
  details.OnClick();
  EXPECT_TRUE(detail.ActiveSelf()) << "the second shows them again";
  EXPECT_EQ(panel.hides, 2);
  // A destroyed object is skipped.
  Engine::DestroyImmediate(&detail);
  details.OnClick();
  EXPECT_EQ(panel.hides, 3);
}

TEST_F(TestComponentsTest, LowGraphicsSwitchesTheListedAndLaterTaggedObjectsOff) {
  (void)CoreGame::GameTagsManager::Instance();
  Engine::SceneObject& listed = rt.Scenes().ActiveScene().CreateObject("Listed");
  auto& btn = row.AddComponent<Tests::TestDisableEnableShadowsBtn>();
  btn.graphicObject.items.emplace_back(&listed);
  btn.HighGraphic = false;
  btn.shaders = {"Custom/Env"};
  // Tagged after creation but within 2 s: collected all the same.
  Engine::SceneObject& detail = rt.Scenes().ActiveScene().CreateObject("Detail");
  detail.AddComponent<CoreGame::TaggedBehaviour>().RegisterDynamicGameTag({"GraphicDetails"});
  // 60 frames make 1 s, too early for the collection. The 61 that follow bring the total to 121,
  // just over 2 s, and the object tagged late is found.
  rt.Frame(60);
  EXPECT_TRUE(btn.objGraphicsDetails.empty());
  rt.Frame(61);
  ASSERT_EQ(btn.objGraphicsDetails.size(), 1u);
  // With HighGraphic false the click turns off both the listed and the collected object and limits
  // the named shader to 400.
  btn.OnClick();
  EXPECT_FALSE(listed.ActiveSelf());
  EXPECT_FALSE(detail.ActiveSelf());
  EXPECT_EQ(Engine::QualitySettings::ShaderMaximumLOD("Custom/Env"), 400);
  EXPECT_EQ(panel.hides, 1);
}

TEST_F(TestComponentsTest, ShaderLodSetsEveryShaderNamed) {
  auto& lod = row.AddComponent<Tests::TestShaderLod>();
  lod.lodLvl = 150;
  lod.shaders = {"Custom/A", "Custom/B"};
  lod.OnClick();
  EXPECT_EQ(Engine::QualitySettings::ShaderMaximumLOD("Custom/A"), 150);
  EXPECT_EQ(Engine::QualitySettings::ShaderMaximumLOD("Custom/B"), 150);
  EXPECT_EQ(panel.hides, 1);
}

TEST_F(TestComponentsTest, TheSpinnerTurnsAboutItsLocalAxes) {
  // The starting turn about z makes local and world axes differ; without it, a spinner that turned
  // about the world axes would pass as well.
  row.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
  row.AddComponent<Spinner>().EulersPerSecond = {0.0f, 60.0f, 0.0f};
  rt.Frame(30);  // half a second: 30 degrees about the local y axis
  // The new turn stands on the right of the product, which applies it about the object's own axes:
  // 60 degrees a second x 0.5 s = 30.
  const glm::quat expected = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)) *
                             glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
  const glm::quat got = row.GetTransform().LocalRotation();
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // dropped.
  EXPECT_NEAR(std::abs(glm::dot(got, expected)), 1.0f, 1e-4f);
}

TEST_F(TestComponentsTest, GlowObjectColoursEveryMaterialBelowIt) {
  Engine::SceneObject& child = rt.Scenes().ActiveScene().CreateObject("Child");
  child.SetParent(&row, false);
  // An inactive child and an empty material slot: the first must be coloured too, the second
  // passed over without harm to the rest.
  child.SetActive(false);
  auto a = std::make_shared<Engine::Material>("Custom/A");
  auto b = std::make_shared<Engine::Material>("Custom/B");
  row.AddComponent<Engine::MeshRenderer>().SetSharedMaterials({a});
  child.AddComponent<Engine::MeshRenderer>().SetSharedMaterials({b, nullptr});
  auto& glow = row.AddComponent<GlowObject>();
  glow.GlowColor = {1.0f, 0.5f, 0.0f, 1.0f};
  rt.Frame();
  EXPECT_EQ(a->GetColor("_GlowColor"), glow.GlowColor);
  EXPECT_EQ(b->GetColor("_GlowColor"), glow.GlowColor);
  EXPECT_EQ(glow.Renderers.size(), 2u);
  EXPECT_EQ(glow.CurrentColor(), glow.GlowColor);
}

TEST_F(TestComponentsTest, TestShaderLogsTheShaderOfItsImagesMaterialEachFrame) {
  // Must exist before the frames run, as it collects what is logged while it lives.
  CoreGame::ScopedLogCapture capture;
  auto& shader = row.AddComponent<TestShader>();
  rt.Frame();  // no icon
  auto& image = rt.Scenes().ActiveScene().CreateObject("Icon").AddComponent<Engine::Image>();
  shader.icon.Set(&image);
  rt.Frame();  // no material
  image.SetMaterial("Custom/UI/BlackAndWhite");
  rt.Frame(2);
  std::vector<std::string> lines;
  for (const auto& e : capture.EventsOf("TestShader"))
    lines.push_back(e.Msg());
  // Four frames have run, but the two without an icon or material log nothing.
  EXPECT_EQ(lines, (Calls{"Custom/UI/BlackAndWhite", "Custom/UI/BlackAndWhite"}));
}

TEST_F(TestComponentsTest, OcclusionDisablerLeavesDynamicOcclusionOnForItsActiveRenderers) {
  // The scene switched it off on every renderer of the lamp.
  auto lampTemplate = Engine::Template::Parse("Lamp", std::string_view(R"({
      "components": [{"type": "MeshRenderer", "fields": {"allowOcclusionWhenDynamic": false}}],
      "children": [
        {"name": "Shade", "components": [
          {"type": "MeshRenderer", "fields": {"allowOcclusionWhenDynamic": false}}]},
        {"name": "Spare", "active": false, "components": [
          {"type": "MeshRenderer", "fields": {"allowOcclusionWhenDynamic": false}}]}]})"));
  Engine::SceneObject& lamp = lampTemplate->Instantiate();
  std::vector<Engine::MeshRenderer*> renderers;
  // The true includes inactive objects. The renderers come as lamp, Shade, Spare, which gives the
  // digits in flags their order.
  lamp.GetComponentsInChildren(renderers, true);
  ASSERT_EQ(renderers.size(), 3u);
  // One digit per renderer, so a failed check shows at once which of them differs.
  auto flags = [&] {
    std::string out;
    for (const Engine::MeshRenderer* r : renderers)
      out += r->AllowOcclusionWhenDynamic() ? "1" : "0";
    return out;
  };
  ASSERT_EQ(flags(), "000");
  lamp.AddComponent<nTest::DebugOclusionDisabler>();
  rt.Frame();
  EXPECT_EQ(flags(), "110")
      << "its own and its active descendants' end on, inactive ones keep theirs";
  // Switched off by hand after the component has acted; if it acted in each frame, the result
  // would be 110 again.
  renderers[0]->SetAllowOcclusionWhenDynamic(false);
  rt.Frame();
  EXPECT_EQ(flags(), "010") << "it acts once, when it starts";
}

TEST_F(TestComponentsTest, TestComponentsExistOnlyInDevelopmentBuilds) {
  // Makes the names known. Adding a component by a name that is not registered gives null, which
  // is what the checks below rely on.
  Tests::RegisterTestComponents();
  EXPECT_NE(row.AddComponent("FPSDisplay"), nullptr);
  Engine::Component* marker = row.AddComponent("TestSendBuyRequest");
  Engine::Component* shader = row.AddComponent("TestShader");
  for (const char* name : {"DebugOclusionDisabler", "TestKelvra"})
    EXPECT_EQ(row.AddComponent(name) != nullptr, CoreGame::cIsDevelopmentBuild) << name;
  // Outside a template both branches are still compiled, so the names used in either must exist in
  // both kinds of build.
  if constexpr (CoreGame::cIsDevelopmentBuild) {
    EXPECT_NE(shader, nullptr);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(dynamic_cast<Client::Tests::TestSendBuyRequest*>(marker)->test, "test_internal_lot");
  } else {
    EXPECT_EQ(shader, nullptr);
    EXPECT_EQ(marker, nullptr);
  }
}

class FileBrowserTest : public ::testing::Test {
 protected:
  Calls calls;
  // What the recorder reports back for each start; a test sets it to play a missing program or a
  // failure.
  OpenInFileBrowser::StartResult answer = OpenInFileBrowser::StartResult::Started;
  std::filesystem::path folder = std::filesystem::temp_directory_path();
  void SetUp() override {
    // Puts each argument in brackets, so the record shows where one ends and the next begins, even
    // if it holds spaces.
    OpenInFileBrowser::SetStarter(
        [this](const std::string& program, const std::vector<std::string>& args) {
          std::string line = program;
          for (const auto& a : args)
            line += " [" + a + "]";
          calls.push_back(line);
          return answer;
        });
  }
  void TearDown() override {
    // The recorder captures this fixture, so it must not stay installed after the fixture is gone.
    OpenInFileBrowser::SetStarter(nullptr);
    Engine::Device::Configure({});
  }
  // The helper picks the browser by this description of the system, so any platform can be played
  // on any machine.
  void System(const char* description) {
    Engine::DeviceInfo info;
    info.operatingSystem = description;
    Engine::Device::Configure(info);
  }
};

TEST_F(FileBrowserTest, EachSystemItsBrowserAndLinuxNone) {
  System("Windows 11 (10.0.22000) 64bit");
  OpenInFileBrowser::Open("C:/games/save.json");
  System("Mac OS X 14.1");
  OpenInFileBrowser::Open("/Users/me/save.json");
  System("Linux 6.1 Debian GNU/Linux 12 64bit");
  OpenInFileBrowser::Open("/home/me/save.json");
  // Three opens leave two records, as the Linux one starts nothing. The Windows path gets
  // backslashes, and both paths are selected rather than opened.
  EXPECT_EQ(calls, (Calls{"explorer.exe [/select,C:\\games\\save.json]",
                          "open [-R] [/Users/me/save.json]"}));
}

TEST_F(FileBrowserTest, TheArgumentsAreOneVectorWithNoShellQuoting) {
  // A folder is opened, a file is selected; the path stays one argument
  // whatever it holds, and a pair of quotes around it is not doubled.
  EXPECT_EQ(OpenInFileBrowser::MacArguments("/a b/\"x\";rm -rf ~", false),
            (std::vector<std::string>{"-R", "/a b/\"x\";rm -rf ~"}));
  // true marks the path as a folder: it goes without -R, and for this system backslashes become
  // slashes.
  EXPECT_EQ(OpenInFileBrowser::MacArguments("\"C:\\dir\\f\"", true),
            (std::vector<std::string>{"C:/dir/f"}));
  EXPECT_EQ(OpenInFileBrowser::MacArguments("\"/dir\"", false),
            OpenInFileBrowser::MacArguments("/dir", false));
  EXPECT_EQ(OpenInFileBrowser::WinArguments("C:/dir", true),
            (std::vector<std::string>{"/root,C:\\dir"}));
  // The temporary folder exists on disk and is recognised as a folder, so it is opened with no -R.
  OpenInFileBrowser::OpenInMac(folder.string());
  EXPECT_EQ(calls, (Calls{"open [" + folder.string() + "]"}));
}

TEST_F(FileBrowserTest, AMissingProgramIsDroppedAndOtherFailuresRaised) {
  // A program that is not there is passed over in silence, while a start that fails for another
  // reason comes out as std::system_error.
  answer = OpenInFileBrowser::StartResult::ProgramNotFound;
  EXPECT_NO_THROW(OpenInFileBrowser::OpenInWin("C:/x"));
  answer = OpenInFileBrowser::StartResult::Failed;
  EXPECT_THROW(OpenInFileBrowser::OpenInWin("C:/x"), std::system_error);
  EXPECT_TRUE(OpenInFileBrowser::IsInWinOS("Microsoft Windows 10"));
  EXPECT_FALSE(OpenInFileBrowser::IsInMacOS("Linux"));
}

}  // namespace
