/*
 * Drives V_EnvObject without mounting a model: footprint and rotation, tap colliders, edit mode
 * with its clips and tags, clicks and custom bounds. The fixture starts on an empty document, View
 * builds an initialized object with two colliders, and Data supplies the static data that
 * InitStatic hands to it. Tests then call the view and read its state at once, and run frames only
 * where clips have to play out.
 */
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "core/view/CameraManager.h"
#include "engine/animation/Animation.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "shell/styles/SD_EnvObject.h"
#include "tests/view/world/support/EnvViewFixture.h"
#include "view/world/environment/V_ConstantStorage.h"
#include "view/world/environment/V_EnvObject.h"
#include "view/world/visual/V_VisualController.h"

namespace {

using EnvViewTest::EnvViewFixture;
using CS = V_ConstantStorage;

class V_EnvObjectTest : public EnvViewFixture {
 protected:
  void SetUp() override { Start(pdata::PDataGameBase()); }

  // The vector holds pointers, so a returned reference stays valid when later calls make the
  // vector grow. Clip names come from the shared view message, so a test that needs them fills the
  // message before it calls this.
  const CoreGameImpl::SD_EnvObject& Data(config_game::EnvGridGroupType group,
                                         uint32_t x,
                                         uint32_t y) {
    config_game::EnvObjType type;
    type.set_envobjtypeid("sofa");
    type.set_grouptype(group);
    type.set_sizex(x);
    type.set_sizey(y);
    return *data.emplace_back(
        std::make_unique<CoreGameImpl::SD_EnvObject>("sofa", type, view, nullptr, nullptr));
  }

  // A view whose colliders container holds two boxes on the object layer.
  V_EnvObject& View() {
    Engine::SceneObject& root = rt.Scenes().ActiveScene().CreateObject("Sofa");
    root.CreateChild("content");
    Engine::SceneObject& colliders = root.CreateChild("colliders");
    for (const char* name : {"seat", "back"}) {
      Engine::SceneObject& box = colliders.CreateChild(name);
      box.SetLayer(CS::cEnvObjectLayerId());
      box.AddComponent<Engine::BoxCollider>().SetSize({1, 2, 3});
    }
    V_EnvObject& object = root.AddComponent<V_EnvObject>();
    // The container is set before TryInitialize, because the low-priority copies exist as soon as
    // View returns, with no further call.
    object.interactionCollidersContainer = &colliders;
    CoreGame::BaseUtils::TryInitialize(object);
    return object;
  }
  // Writes a layer letter and ten times the scaled width for each child, in child order. A box of
  // width 1 on the object layer gives "N10", a low-priority one of effective width 1.2 gives
  // "L12". Size and scale are multiplied, so it does not matter which of them the view changes.
  // Each child must have a BoxCollider.
  static std::string Layout(Engine::SceneObject& container) {
    std::string out;
    for (size_t i = 0; i < container.ChildCount(); ++i) {
      Engine::SceneObject& c = container.Child(i);
      const glm::vec3 size = c.GetComponent<Engine::BoxCollider>()->Size();
      out += c.Layer() == CS::cEnvObjectLayerId()              ? "N"
             : c.Layer() == CS::cEnvObjectLowPriorityLayerId() ? "L"
             : c.Layer() == CS::cEditObjectLayerId()           ? "E"
                                                               : "?";
      out += std::to_string(static_cast<int>(size.x * c.GetTransform().LocalScale().x * 10)) + " ";
    }
    return out;
  }

  client_view_data::ViewData_EnvObject view;
  std::vector<std::unique_ptr<CoreGameImpl::SD_EnvObject>> data;
};

TEST_F(V_EnvObjectTest, AQuarterTurnSwapsTheFootprint) {
  V_EnvObject& sofa = View();
  sofa.InitStatic("sofa", Data(config_game::EnvGridGroupType_Floor, 2, 3));
  EXPECT_EQ(sofa.GridSize(), glm::ivec2(2, 3));
  // The offset is half the footprint: 2 by 3 cells give 1.0 and 1.5.
  EXPECT_EQ(sofa.RealSizeOffset(), glm::vec2(1.0f, 1.5f));
  EXPECT_EQ(sofa.FitMask().SizeX(), 2);
  // Turn 3 directly after turn 1 shows that the size is worked out from the initial footprint.
  // Swapping the current size again would bring back 2 by 3.
  for (int32_t turn : {1, 3}) {
    sofa.UpdateRotation(turn);
    EXPECT_EQ(sofa.GridSize(), glm::ivec2(3, 2));
    EXPECT_EQ(sofa.RealSizeOffset(), glm::vec2(1.5f, 1.0f));
    EXPECT_EQ(sofa.CorrectPosByRotate(4, 7), glm::ivec2(7, 4));
  }
  sofa.UpdateRotation(2);
  EXPECT_EQ(sofa.GridSize(), glm::ivec2(2, 3));
  EXPECT_EQ(sofa.CorrectPosByRotate(4, 7), glm::ivec2(4, 7));
  EXPECT_EQ(sofa.InitialGridSize(), glm::ivec2(2, 3));
  EXPECT_FALSE(sofa.IsRealObject());
}

TEST_F(V_EnvObjectTest, TapCollidersGetLargerLowPriorityCopies) {
  V_EnvObject& sofa = View();
  Engine::SceneObject& colliders = *sofa.interactionCollidersContainer.Get();
  // The copies come after the two originals in the same container, 1.2 times as wide.
  EXPECT_EQ(Layout(colliders), "N10 N10 L12 L12 ");
}

TEST_F(V_EnvObjectTest, EditModeGrowsTheCollidersOnceAndRestoresThemExactly) {
  V_EnvObject& sofa = View();
  sofa.InitStatic("sofa", Data(config_game::EnvGridGroupType_Floor, 1, 1));
  Engine::SceneObject& colliders = *sofa.interactionCollidersContainer.Get();
  sofa.EnableEditMode();
  // The second call must change nothing: doubling again would turn the 20 into 40.
  sofa.EnableEditMode();
  // Originals and copies both double, 10 to 20 and 12 to 24, and share the edit layer for as long
  // as the mode is on.
  EXPECT_EQ(Layout(colliders), "E20 E20 E24 E24 ");
  EXPECT_TRUE(sofa.IsEditModeEnabled().Value());
  const auto& tags = sofa.SettedGameTags();
  EXPECT_EQ(tags, (std::vector<std::string>{"EnvObject_Edited", "EnvObject_Edited_sofa"}));
  sofa.DisableEditMode();
  sofa.DisableEditMode();
  // Each collider returns to its own layer and size, so the copies are low priority again. If the
  // second disable halved the sizes once more, the originals would read 5.
  EXPECT_EQ(Layout(colliders), "N10 N10 L12 L12 ");
  EXPECT_TRUE(sofa.SettedGameTags().empty());
  EXPECT_FALSE(sofa.IsEditModeEnabled().Value());
}

TEST_F(V_EnvObjectTest, EditModePlaysPickUpThenIdlesAndTheDropEndsWithTheCellsFollowing) {
  // The names are filled in before Data is called below, since the static data is built with this
  // message.
  view.mutable_animdata()->set_pickupanimname("PickUp");
  view.mutable_animdata()->set_editidleanimname("EditIdle");
  view.mutable_animdata()->set_dropanimname("Drop");
  Engine::SceneObject& root = rt.Scenes().ActiveScene().CreateObject("Sofa");
  Engine::Animation& clips = root.CreateChild("content").AddComponent<Engine::Animation>();
  clips.AddClip({"PickUp", 0.1f, Engine::WrapMode::Once, {}});
  clips.AddClip({"EditIdle", 1.0f, Engine::WrapMode::Loop, {}});
  clips.AddClip({"Drop", 0.1f, Engine::WrapMode::Once, {}});
  V_EnvObject& sofa = root.AddComponent<V_EnvObject>();
  CoreGame::BaseUtils::TryInitialize(sofa);
  sofa.InitStatic("sofa", Data(config_game::EnvGridGroupType_Floor, 1, 1));
  auto* player = dynamic_cast<V_VisualController*>(sofa.VisualController());
  ASSERT_NE(player, nullptr) << "the view gives its content a clip player";
  CoreGame::WeakCallbacksStorage storage;
  int moves = 0;
  sofa.ChangePositionEvent().AddListener(storage, [&](V_EnvObject*) { ++moves; });

  sofa.EnableEditMode();
  EXPECT_EQ(player->CurrentAnimation(), "PickUp");
  EXPECT_EQ(player->IdleAnimation(), "EditIdle");
  // Enough time for the 0.1 second pick-up clip to end and for the idle clip to take over.
  rt.Frame(12);
  EXPECT_EQ(player->CurrentAnimation(), "EditIdle") << "the pick-up gives way to the hover";
  sofa.EnableEditMode();
  EXPECT_EQ(player->CurrentAnimation(), "EditIdle") << "on twice plays nothing again";

  sofa.DisableEditMode();
  EXPECT_EQ(player->CurrentAnimation(), "Drop") << "the hover loops: the drop starts at once";
  EXPECT_EQ(moves, 0);
  rt.Frame(12);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(moves, 1) << "the end of the drop raises the position change";
  EXPECT_TRUE(rt.EngineErrors().empty());
}

TEST_F(V_EnvObjectTest, AnObjectWithoutClipsSwitchesEditModeSilently) {
  view.mutable_animdata()->set_pickupanimname("PickUp");
  // View puts no Animation on the content, so the pick-up name has no clip behind it, and the
  // switch must still work without an engine error.
  V_EnvObject& sofa = View();
  sofa.InitStatic("sofa", Data(config_game::EnvGridGroupType_Floor, 1, 1));
  sofa.EnableEditMode();
  sofa.DisableEditMode();
  EXPECT_FALSE(sofa.IsEditModeEnabled().Value());
  EXPECT_TRUE(rt.EngineErrors().empty());
}

TEST_F(V_EnvObjectTest, AColliderOnAnotherLayerIsATemplateError) {
  V_EnvObject& sofa = View();
  // The layer is changed after View has initialized the object, so it is the switch into edit mode
  // that meets a layer it does not handle.
  sofa.interactionCollidersContainer.Get()->Child(0).SetLayer(0);
  EXPECT_THROW(sofa.EnableEditMode(), CoreGame::NotImplementedException);
}

TEST_F(V_EnvObjectTest, APlainObjectTakesNoTapsButRaisesItsClick) {
  V_EnvObject& sofa = View();
  EXPECT_FALSE(sofa.IsReadyToTap());
  EXPECT_EQ(sofa.ImportanceLevel(), eImportanceLevel::Last);
  EXPECT_FALSE(sofa.CanMove());
  CoreGame::WeakCallbacksStorage storage;
  std::vector<IUI_TapHandler*> clicks;
  sofa.ClickEvent().AddListener(storage, [&](IUI_TapHandler* h) { clicks.push_back(h); });
  // OnTap raises the click although IsReadyToTap is false, so the readiness check is left to
  // whoever sends the tap.
  sofa.OnTap();
  EXPECT_EQ(clicks, std::vector<IUI_TapHandler*>{&sofa});
  EXPECT_TRUE(sofa.GetMountedTasks().empty());
}

TEST_F(V_EnvObjectTest, OnlyFloorObjectsUseTheirFootprintAsBoundsAndOnlyWhileEditing) {
  V_EnvObject& sofa = View();
  sofa.InitStatic("sofa", Data(config_game::EnvGridGroupType_Floor, 2, 3));
  V_EnvObject& clock = View();
  clock.InitStatic("clock", Data(config_game::EnvGridGroupType_Wall, 1, 1));
  V_EnvObject& lamp = View();
  lamp.InitStatic("lamp", Data(config_game::EnvGridGroupType_Tables, 1, 1));
  EXPECT_FALSE(sofa.IsUseCustomBounds());
  // This is the manager's edit mode for the whole level. The sofa's own EnableEditMode is not
  // called, and its bounds change all the same.
  Manager().EnableEditMode(true);
  EXPECT_TRUE(sofa.IsUseCustomBounds());
  EXPECT_FALSE(clock.IsUseCustomBounds());
  EXPECT_FALSE(lamp.IsUseCustomBounds());
  const Engine::Bounds box = sofa.CalcWorldBounds();
  // Extents are half sizes: the 2 by 3 footprint gives 1.0 and 1.5, and the box is a slab 0.1
  // high.
  EXPECT_EQ(box.extents, glm::vec3(1.0f, 0.05f, 1.5f));

  // Seen from behind, the box's minimum corner lands right of its maximum:
  // the screen rectangle still holds every corner, the right way round.
  Engine::Screen::SetSize(1080, 1920);
  auto& rig = rt.Scenes().ActiveScene().CreateObject("rig").AddComponent<CoreGame::CameraManager>();
  auto& eye = rt.Scenes().ActiveScene().CreateObject("eye");
  eye.GetTransform().SetPosition({0, 0, 10});
  eye.GetTransform().SetRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
  auto& camera = eye.AddComponent<Engine::Camera>();
  camera.SetOrthographic(true);
  // The orthographic size is half the view height, and 960 is half of the 1920 pixels.
  camera.SetOrthographicSize(960.0f);  // a world unit a pixel
  rig.SetMainCamera(&camera);
  glm::vec2 min, max;
  sofa.CalcScreenBounds(min, max);
  // The sofa stands at the screen centre, 540 by 960. Its half width of 1 gives 539 to 541, and
  // its half height of 0.05 gives 959.95 to 960.05. Without sorting the projected corners, the
  // turned camera would give min.x as 541.
  EXPECT_NEAR(min.x, 539.0f, 1e-3f);
  EXPECT_NEAR(max.x, 541.0f, 1e-3f);
  EXPECT_NEAR(min.y, 959.95f, 1e-3f);
  EXPECT_NEAR(max.y, 960.05f, 1e-3f);
}

}  // namespace
