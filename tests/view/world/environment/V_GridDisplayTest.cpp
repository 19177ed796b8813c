#include <gtest/gtest.h>

#include "core/view/CameraManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "shell/styles/SD_EnvObject.h"
#include "tests/model/support/ModelTestSupport.h"
#include "tests/view/world/support/EnvViewFixture.h"
#include "tests/view/world/support/RecordingEditorScreen.h"
#include "view/world/camera/CameraRig.h"
#include "view/world/environment/V_EnvGridMeshHidable.h"
#include "view/world/environment/V_EnvObject.h"
#include "view/world/environment/V_GridRenderer.h"

namespace {

using EnvViewTest::EnvViewFixture;
using WorldViewTest::RecordingEditorScreen;

TEST(V_GridRendererTest, OneQuadPerCellNamedByACounter) {
  V_GridRenderer renderer;
  const uint32_t n = V_GridRenderer::MeshUidCounter();
  renderer.Create({3, 2}, 0.5f);
  const Engine::Mesh& mesh = *renderer.ViewMesh();
  EXPECT_EQ(mesh.Name(), "GeneratedMesh_3_2_" + std::to_string(n));
  EXPECT_EQ(mesh.VertexCount(), 24u);
  EXPECT_EQ(mesh.Triangles().size(), 36u);
  // Cell (1, 1) is quad 4: its corners from (-0.25, 0, 0) on, centred grid.
  EXPECT_EQ(mesh.Vertices()[16], glm::vec3(-0.25f, 0.0f, 0.0f));
  EXPECT_EQ(mesh.Vertices()[18], glm::vec3(0.25f, 0.0f, 0.5f));
  EXPECT_EQ(mesh.Triangles()[24], 16);
  EXPECT_EQ(mesh.Triangles()[28], 18);
  EXPECT_EQ(mesh.Triangles()[29], 19);
  EXPECT_EQ(mesh.UVs()[19], glm::vec2(0.25f, 0.0f));

  V_GridRenderer next;
  next.Create({1, 1}, 1.0f);
  EXPECT_EQ(next.ViewMesh()->Name(), "GeneratedMesh_1_1_" + std::to_string(n + 1));
}

TEST(V_GridRendererTest, CoordinatesReachTheMeshOnlyOnRefresh) {
  V_GridRenderer renderer;
  renderer.Create({2, 2}, 1.0f);
  std::shared_ptr<Engine::Mesh> mesh = renderer.ViewMesh();
  renderer.ChangeUV(1, 0, eTileState::Wrong);
  EXPECT_EQ(mesh->UVs()[4], glm::vec2(0.0f, 0.0f));
  renderer.RefreshGridUVs();
  EXPECT_EQ(mesh->UVs()[4], glm::vec2(0.75f, 0.0f));
  EXPECT_EQ(mesh->UVs()[6], glm::vec2(1.0f, 1.0f));
  // Nothing is drawn like Free; a cell off the grid changes nothing.
  const std::vector<glm::vec2> before = renderer.UVs();
  renderer.ChangeUV(0, 0, eTileState::Nothing);
  renderer.ChangeUV(2, 0, eTileState::Allow);
  renderer.ChangeUV(-1, 1, eTileState::Allow);
  EXPECT_EQ(renderer.UVs(), before);
  renderer.SetUV({0, 1}, {2, 2}, eTileState::Allow);
  EXPECT_EQ(mesh->UVs()[8], glm::vec2(0.5f, 0.0f));
  EXPECT_EQ(mesh->UVs()[12], glm::vec2(0.5f, 0.0f));
  renderer.Dispose();
  EXPECT_EQ(renderer.ViewMesh(), nullptr);
  EXPECT_FALSE(Engine::Object::Alive(mesh.get()));
  renderer.Dispose();  // nothing left to dispose
}

class V_GridDisplayTest : public EnvViewFixture {
 protected:
  void SetUp() override {
    AddGrid(doc, 1, "floor");
    AddGrid(doc, 2, "top");
    AddGrid(doc, 3, "top_b");
    Start(doc);
  }
  // A mounted grid with its mesh on a child, as the level templates have it.
  V_EnvGrid& ShownGrid(uint32_t id, glm::vec3 position = glm::vec3(0.0f)) {
    V_EnvGrid& grid = NewGrid("grid" + std::to_string(id), position);
    Engine::SceneObject& mesh = grid.GetSceneObject().CreateChild("mesh");
    mesh.AddComponent<Engine::MeshFilter>();
    mesh.AddComponent<Engine::MeshRenderer>();
    grid.MountData(&ModelGrid(id));
    return grid;
  }
  // The state column of every cell, rows from y = 0, as digits.
  static std::string States(const V_EnvGrid& grid) {
    const Engine::Mesh* mesh =
        grid.GetSceneObject().GetComponentInChildren<Engine::MeshFilter>()->SharedMesh();
    std::string out;
    const glm::ivec2 size = grid.GridSize();
    for (int32_t y = 0; y < size.y; ++y) {
      if (y > 0)
        out += "/";
      for (int32_t x = 0; x < size.x; ++x) {
        const size_t q = static_cast<size_t>(y * size.x + x);
        out += static_cast<char>('0' + static_cast<int>(mesh->UVs()[q * 4].x * 4.0f + 0.5f));
      }
    }
    return out;
  }
  static Engine::MeshRenderer& RendererOf(const V_EnvGrid& grid) {
    return *grid.GetSceneObject().GetComponentInChildren<Engine::MeshRenderer>(true);
  }
  V_EnvObject& Sofa(glm::ivec2 size, config_game::EnvGridGroupType group, glm::vec3 position) {
    config_game::EnvObjType type;
    type.set_envobjtypeid("sofa");
    type.set_grouptype(group);
    type.set_sizex(static_cast<uint32_t>(size.x));
    type.set_sizey(static_cast<uint32_t>(size.y));
    const auto& sd = *data.emplace_back(
        std::make_unique<CoreGameImpl::SD_EnvObject>("sofa", type, view, nullptr, nullptr));
    Engine::SceneObject& root = rt.Scenes().ActiveScene().CreateObject("Sofa");
    root.CreateChild("content");
    root.GetTransform().SetPosition(position);
    V_EnvObject& object = root.AddComponent<V_EnvObject>();
    CoreGame::BaseUtils::TryInitialize(object);
    object.InitStatic("sofa", sd);
    return object;
  }

  pdata::PDataGameBase doc;
  client_view_data::ViewData_EnvObject view;
  std::vector<std::unique_ptr<CoreGameImpl::SD_EnvObject>> data;
};

TEST_F(V_GridDisplayTest, AGridPaintsItsMasksAndTheEditedFootprint) {
  V_EnvGrid& grid = ShownGrid(1);
  EXPECT_EQ(States(grid), "00000/00000/00000/00000");
  grid.AddOccupiedMask({3, 2}, {2, 2});
  EXPECT_EQ(States(grid), "00000/00000/00033/00033");

  // A 2 x 1 sofa centred at (-1.5, 0, -1.5): lowest cell (0, 0), all Free.
  V_EnvObject& sofa = Sofa({2, 1}, config_game::EnvGridGroupType_Floor, {-1.5f, 0.0f, -1.5f});
  sofa.FitMask().Reset(eTileState::Free);
  grid.UpdateEditObjectRegion(&sofa);
  EXPECT_EQ(States(grid), "22000/00000/00033/00033");
  // One fit cell not Free: the whole footprint shows Wrong, clipped to the grid.
  sofa.FitMask().Set(1, 0, eTileState::Occupied);
  sofa.GetTransform().SetPosition({2.5f, 0.0f, -1.5f});  // cells (4, 0) and (5, 0)
  grid.UpdateGrid();
  EXPECT_EQ(States(grid), "00003/00000/00033/00033");
  // A reset paints the masks; the object is still remembered.
  grid.ResetEditObjectRegion();
  EXPECT_EQ(States(grid), "00000/00000/00033/00033");
  grid.RemoveOccupiedMask({3, 2}, {2, 2});
  EXPECT_EQ(States(grid), "00003/00000/00000/00000");
  // A destroyed object is simply not painted.
  Engine::DestroyImmediate(&sofa.GetSceneObject());
  grid.UpdateGrid();
  EXPECT_EQ(States(grid), "00000/00000/00000/00000");
}

TEST_F(V_GridDisplayTest, SlotGridsPaintWholeOnlyWhileTheEditorIsCurrent) {
  RecordingEditorScreen editor;
  V_EnvGrid& top = ShownGrid(2);
  V_EnvGrid& other = ShownGrid(3, {5.0f, 0.0f, 0.0f});
  V_EnvObject& lamp = Sofa({1, 1}, config_game::EnvGridGroupType_Tables, {0.0f, 0.0f, 0.0f});
  V_EnvObject& rug = Sofa({1, 1}, config_game::EnvGridGroupType_Floor, {0.0f, 0.0f, 0.0f});
  editor.target = &lamp;

  // Not the current screen: the last colours stay whatever the masks do.
  top.AddOccupiedMask({0, 0}, {2, 2});
  EXPECT_EQ(States(top), "00/00");
  editor.current = true;
  top.RemoveOccupiedMask({0, 0}, {2, 2});
  EXPECT_EQ(States(top), "22/22");  // a free slot for the lamp, the whole grid
  other.UpdateGrid();
  EXPECT_EQ(States(other), "22/22");
  // An object of another group: Nothing, drawn like Free.
  editor.target = &rug;
  other.UpdateGrid();
  EXPECT_EQ(States(other), "00/00");
  // Editing nothing: the last colours stay.
  editor.target = nullptr;
  top.UpdateGrid();
  EXPECT_EQ(States(top), "22/22");
}

TEST_F(V_GridDisplayTest, TheMeshShowsOnlyWhileTheEditorIsReadyForItsGroup) {
  // No editor at all: hidden.
  V_EnvGrid& floor = ShownGrid(1);
  EXPECT_FALSE(RendererOf(floor).IsEnabled());
  ASSERT_NE(floor.MeshHidable(), nullptr);
  EXPECT_EQ(floor.MeshHidable()->EnvGridGroupType(), config_game::EnvGridGroupType_Floor);

  RecordingEditorScreen editor;
  V_EnvGrid& top = ShownGrid(2);
  V_EnvObject& lamp = Sofa({1, 1}, config_game::EnvGridGroupType_Tables, {0.0f, 0.0f, 0.0f});
  editor.target = &lamp;
  editor.SetReady(true);
  Flush();
  EXPECT_TRUE(RendererOf(top).IsEnabled());
  editor.SetReady(false);
  Flush();
  EXPECT_FALSE(RendererOf(top).IsEnabled());
  // Ready for another group: hidden.
  V_EnvObject& rug = Sofa({1, 1}, config_game::EnvGridGroupType_Floor, {0.0f, 0.0f, 0.0f});
  editor.target = &rug;
  editor.SetReady(true);
  Flush();
  EXPECT_FALSE(RendererOf(top).IsEnabled());
  // Despawned grids stop following.
  top.MeshHidable()->Dispose();
  editor.target = &lamp;
  editor.SetReady(false);
  Flush();
  editor.SetReady(true);
  Flush();
  EXPECT_FALSE(RendererOf(top).IsEnabled());
}

TEST_F(V_GridDisplayTest, MountingAgainMakesANewMeshAndClearingDisposesIt) {
  V_EnvGrid& grid = ShownGrid(1);
  Engine::MeshFilter& filter = *grid.GetSceneObject().GetComponentInChildren<Engine::MeshFilter>();
  Engine::Mesh* first = filter.SharedMesh();
  ASSERT_NE(first, nullptr);
  grid.Disable();
  EXPECT_EQ(filter.SharedMesh(), nullptr);
  grid.MountData(&ModelGrid(1));
  EXPECT_NE(filter.SharedMesh(), nullptr);
  EXPECT_EQ(grid.GridRenderer().ViewMesh()->VertexCount(), 80u);
}

}  // namespace

namespace {

// The level's camera rig, as CameraRigScene builds it, in the fixture's run.
class V_GridCameraTest : public V_GridDisplayTest {
 protected:
  void MakeRig(glm::vec3 pivotPosition) {
    Engine::Scene& scene = rt.Scenes().ActiveScene();
    Engine::SceneObject& rigObject = scene.CreateObject("CameraRig");
    auto& cameras = rigObject.AddComponent<CoreGame::CameraManager>();
    Engine::Transform& pivot = scene.CreateObject("Pivot").GetTransform();
    pivot.SetPosition(pivotPosition);
    Engine::Transform& distance = scene.CreateObject("DistancePivot").GetTransform();
    distance.GetSceneObject().SetParent(&pivot.GetSceneObject(), false);
    distance.SetLocalPosition(glm::vec3(0.0f, 10.0f, -10.0f));
    Engine::SceneObject& eye = scene.CreateObject("MainCamera");
    eye.SetParent(&distance.GetSceneObject(), false);
    eye.GetTransform().SetLocalRotation(
        glm::angleAxis(glm::radians(45.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    cameras.SetMainCamera(&eye.AddComponent<Engine::Camera>());
    rig =
        &static_cast<CameraRig&>(rigObject.AttachComponentDeferred(std::make_unique<CameraRig>()));
    rig->SetPivots(pivot, distance);
    rig->rotatableAndScalableCameraController.rotateCameraComponent.xAngleChange =
        Engine::AnimationCurve::Flat(0.0f, 45.0f, 1.0f, 45.0f);
    rigObject.AwakeDeferred();
    CoreGame::BaseUtils::TryInitialize(*rig);
  }
  ModelTest::FakeLobby lobby;
  CameraRig* rig = nullptr;
};

TEST_F(V_GridCameraTest, AnEnteringObjectStartsAtThePivotClampedIntoTheGrid) {
  MakeRig({10.0f, 0.0f, 0.4f});
  V_EnvGrid& floor = ShownGrid(1);
  auto& sofa = Footprint({2, 1});
  // The pivot lies right of the 5 x 4 floor: the sofa's last column.
  EXPECT_EQ(floor.EnterObjectToGrid(sofa), glm::vec3(1.5f, 0.0f, 0.5f));
  // A wall object goes by the camera's ray to the pivot on the grid's plane.
  // Standing at z = 2 facing the camera: local z runs up the wall.
  V_EnvGrid& wall = NewGrid("wall", glm::vec3(0.0f, 1.0f, 2.0f),
                            glm::angleAxis(glm::radians(-90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
  pdata::PDataGameBase more = doc;
  AddGrid(more, 9, "wall");
  ApplyAndFlush(more);
  wall.MountData(&ModelGrid(9));
  auto& frame = Footprint({1, 1}, 0.5f, config_game::EnvGridGroupType_Wall);
  const glm::vec3 at = wall.EnterObjectToGrid(frame);
  // The ray meets the wall's plane at (10, -1.6, 2); at height 999 it
  // clamps to the top row, and x = 10 to the last of 4 columns.
  EXPECT_NEAR(at.x, 0.75f, 1e-5f);
  EXPECT_NEAR(at.y, 1.25f, 1e-5f);
  EXPECT_NEAR(at.z, 2.0f, 1e-5f);
}

TEST_F(V_GridCameraTest, GridsFollowTheCameraFromTheirInitPass) {
  MakeRig({0.0f, 0.0f, 0.0f});
  // A ceiling grid faces down: the camera above sees its back at once.
  V_EnvGrid& ceiling = NewGrid("ceiling", glm::vec3(0.0f, 3.0f, 0.0f),
                               glm::angleAxis(glm::radians(180.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
  V_EnvGrid& floor = NewGrid("floor", glm::vec3(0.0f));
  // The rig publishes the camera's place on its first tick.
  EXPECT_TRUE(ceiling.IsEnvObjectsVisible());
  rt.Frame(1);
  EXPECT_FALSE(ceiling.IsEnvObjectsVisible());
  EXPECT_TRUE(floor.IsEnvObjectsVisible());
}

}  // namespace
