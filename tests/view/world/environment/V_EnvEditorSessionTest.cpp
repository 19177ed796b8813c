// The editor as the gesture router reaches it: a long press on a movable
// object opens the editor session on it, the drag moves the view over the
// grid, the release ends the drag, and confirming sends the move.
#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "core/app/AppState.h"
#include "engine/input/GestureManager.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "requests/RequestResultCodes.h"
#include "shell/styles/SD_EnvObject.h"
#include "tests/model/support/ModelTestSupport.h"
#include "tests/view/world/support/EnvViewFixture.h"
#include "tests/view/world/support/RecordingWorldUiManager.h"
#include "tests/view/world/support/RouterScene.h"
#include "view/world/environment/V_ConstantStorage.h"
#include "view/world/environment/V_EnvEditorSession.h"
#include "view/world/environment/V_EnvObject.h"
#include "view/world/environment/V_EnvObjectEditor.h"

namespace {

using EnvViewTest::EnvViewFixture;
using K = Engine::PointerEvent::Kind;
using ::testing::ElementsAre;

using EnvViewTest::kFloor;
using EnvViewTest::kSofa;

// Places one sofa of 2 x 1 cells at (1, 1) on a floor grid and connects three parts: the router
// scene that turns pointer events into gestures, the recording UI manager, and the session that
// this manager hands out as its editor screen. Tests either go through the router or mount the
// session directly.
class V_EnvEditorSessionTest : public EnvViewFixture {
 protected:
  void SetUp() override {
    configs.AddSimpleToken("main_level_ready", 0);
    config_game::EnvObjType& type = configs.AddEnvObject("sofa");
    // Relies on back() being the view entry of the sofa, so it has to stay right behind
    // AddEnvObject.
    configs.envObjectsView.back().second.set_levelprefabname("Prefabs/Level/Sofa");
    type.set_grouptype(config_game::EnvGridGroupType_Floor);
    type.set_sizex(2);
    type.set_sizey(1);
    type.mutable_decor();
    // The path must equal the prefab name set above, since that name is the link between the
    // object type and this template.
    WriteTemplate("Prefabs/Level/Sofa", R"({"name": "Sofa",
      "components": [{"type": "V_EnvObject"}], "children": [{"name": "content"}]})");
    AddGrid(doc, kFloor, "floor");
    auto* object = doc.mutable_environments()->add_placedobjects();
    object->set_envobjtypeid("sofa");
    object->set_envobjinvid(kSofa);
    // Ties the sofa to the floor grid by its inventory id, so both records must use kFloor.
    object->set_parentgridinvid(kFloor);
    object->set_posx(1);
    object->set_posy(1);
    ModelTest::SetSimpleTokens(doc, {0});
    Start(doc);
    // The session answers the grids' seam too; the floor's mesh follows it.
    CoreGame::IUI_EnvironmentEditorScreen::SetInstance(&session);
    // The grid is created without a model so that the mesh child can be attached before MountData.
    // The quaternion takes w first, so (1, 0, 0, 0) means no rotation.
    floor = &NewGrid("grid" + std::to_string(kFloor), glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    Engine::SceneObject& mesh = floor->GetSceneObject().CreateChild("mesh");
    mesh.AddComponent<Engine::MeshFilter>();
    floorMesh = &mesh.AddComponent<Engine::MeshRenderer>();
    floor->MountData(&ModelGrid(kFloor));
    Manager();
    Flush();
    // A press has to be held for 0.5 before it counts, which decides how many frames a test must
    // run after pressing.
    scene.longPress->SetTimeToPress(0.5f);
    // With the tap recognizer off, a press and release cannot be taken for a tap on the sofa.
    scene.tap->SetEnabled(false);
    ui.editorScreen = &session;
    scene.StartLoading();
    scene.Frame(3);
  }

  void TearDown() override {
    // The static instance points at a member of this fixture. It is cleared before the base
    // teardown, so nothing can reach the session through it once the fixture is gone.
    CoreGame::IUI_EnvironmentEditorScreen::SetInstance(nullptr);
    EnvViewFixture::TearDown();
  }

  V_EnvObject& Sofa() { return *Manager().EnvObjects().Elements().at(kSofa); }
  // A unit tap box on the object layer, as the templates give them.
  void GiveTapCollider(V_EnvObject& view) {
    Engine::SceneObject& colliders = view.GetSceneObject().CreateChild("colliders");
    Engine::SceneObject& box = colliders.CreateChild("box");
    box.SetLayer(V_ConstantStorage::cEnvObjectLayerId());
    box.AddComponent<Engine::BoxCollider>().SetSize(glm::vec3(1.0f));
    view.interactionCollidersContainer = &colliders;
  }
  // Converts a world point to the pixel a pointer event needs and drops the depth.
  glm::vec2 ScreenOf(const glm::vec3& world) const {
    const glm::vec3 p = scene.camera->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  // The session is a plain member and not a scene component, so it is ticked by hand, after the
  // scene has handled the input of that frame.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      scene.Frame();
      session.Tick();
    }
  }

  pdata::PDataGameBase doc;
  WorldViewTest::RouterScene scene{&rt};
  WorldViewTest::FakeGlobalGameState state;
  WorldViewTest::RecordingWorldUiManager ui;
  V_EnvEditorSession session;
  V_EnvGrid* floor = nullptr;
  Engine::MeshRenderer* floorMesh = nullptr;
};

TEST_F(V_EnvEditorSessionTest, ALongPressOpensTheEditorAndADragMovesTheViewThenConfirmSendsIt) {
  V_EnvObject& sofa = Sofa();
  GiveTapCollider(sofa);
  const glm::vec3 home = sofa.GetTransform().Position();
  // The grid position names the first cell of the footprint, and the size offset shifts the result
  // to its centre. Without the offset the expected point would not match the view's position.
  const glm::vec3 there = floor->FromGridPos({3, 2}, sofa.RealSizeOffset());
  const glm::vec2 from = ScreenOf(home);
  const glm::vec2 to = ScreenOf(there);

  scene.Pointer(K::Down, from);
  // Forty frames have to outlast the press time from SetUp. If they did not, the journal would
  // still be empty and the test would stop at the next check.
  Frames(40);
  ASSERT_THAT(ui.journal, ElementsAre("show env editor"));
  ASSERT_TRUE(session.IsOpen());
  EXPECT_TRUE(session.IsReady().Value());
  EXPECT_TRUE(session.IsMovementUpdateEnabled());
  EXPECT_TRUE(Manager().IsEditModeEnabled().Value());
  EXPECT_TRUE(sofa.IsEditModeEnabled().Value());
  EXPECT_EQ(session.EnvObjEditor()->Target(), &sofa);

  // Moves in ten equal parts with a frame after each, as a finger would. Step 10 gives a factor of
  // 1.0, so the last move lands on the target point.
  for (int step = 1; step <= 10; ++step) {
    scene.Pointer(K::Move, from + (to - from) * (static_cast<float>(step) / 10.0f));
    Frames(1);
  }
  scene.Pointer(K::Up, to);
  Frames(2);
  // Letting go ends the dragging but not the edit: the editor is still there and holds the new
  // cell until it is completed.
  EXPECT_FALSE(session.IsMovementUpdateEnabled());
  V_EnvObjectEditor& editor = *session.EnvObjEditor();
  EXPECT_EQ(editor.PositionOnGrid(), glm::ivec2(3, 2));
  EXPECT_TRUE(editor.CanBePlaced());
  // The view stands exactly on the cell's position, not merely near the pointer, because the
  // editor places it by the grid.
  EXPECT_EQ(sofa.GetTransform().Position(), there);

  editor.Complete();
  const auto request = PopRequest();
  const auto* move = As<tavrel::MoveEnvObjRequest>(request);
  ASSERT_NE(move, nullptr);
  ASSERT_EQ(move->objects_size(), 1);
  EXPECT_EQ(move->objects(0).objectinvid(), kSofa);
  EXPECT_EQ(move->objects(0).posx(), 3);
  EXPECT_EQ(move->objects(0).posy(), 2);
  // The closing of the session is checked after this successful answer, which the test supplies
  // itself.
  request->Complete(CoreGame::Requests::cResCodeSuccess, nullptr);
  EXPECT_FALSE(session.IsOpen());
  EXPECT_FALSE(Manager().IsEditModeEnabled().Value());
  EXPECT_FALSE(sofa.IsEditModeEnabled().Value());
  EXPECT_THAT(ui.journal, ElementsAre("show env editor", "show screen 0"));
  // Ticks the session once more after it has closed, when it no longer has an edit to update.
  Frames(1);
}

TEST_F(V_EnvEditorSessionTest, TheBackButtonCancelsAndASessionDroppedOpenCancelsToo) {
  V_EnvObject& sofa = Sofa();
  const glm::vec3 home = sofa.GetTransform().Position();
  {
    // The inner scope ends with the session still open, so its destructor has to undo the move to
    // (3, 2).
    V_EnvEditorSession dropped;
    dropped.MountData(sofa, 0.5f, 0.5f, 0.5f, 0.5f);
    ASSERT_TRUE(dropped.IsOpen());
    dropped.EnvObjEditor()->MoveToBestPosition(floor->FromGridPos({3, 2}, sofa.RealSizeOffset()),
                                               false, false);
  }
  EXPECT_FALSE(sofa.IsEditModeEnabled().Value());
  EXPECT_EQ(sofa.GetTransform().Position(), home);
  {
    V_EnvEditorSession dropped;
    dropped.MountData(sofa, 0.5f, 0.5f, 0.5f, 0.5f);
    dropped.EnvObjEditor()->MoveToBestPosition(floor->FromGridPos({3, 2}, sofa.RealSizeOffset()),
                                               false, false);
    // Blocking this tag makes Cancel return without closing the session, as the next check shows.
    // The destructor then has to end the edit by another way than a permitted cancel.
    ui.blockedTags.insert("UI_EnvEditor_EditObject_Cancel");
    dropped.Cancel();
    EXPECT_TRUE(dropped.IsOpen());
  }
  // Dropped with its cancel refused: nothing stays picked up.
  EXPECT_FALSE(Manager().IsEditModeEnabled().Value());
  EXPECT_FALSE(sofa.IsEditModeEnabled().Value());
  EXPECT_EQ(sofa.GetTransform().Position(), home);
  // The block must be lifted here, or the ordinary cancel below would be refused as well.
  ui.blockedTags.clear();
  session.MountData(sofa, 0.5f, 0.5f, 0.5f, 0.5f);
  session.Cancel();
  EXPECT_FALSE(session.IsOpen());
  EXPECT_FALSE(Manager().IsEditModeEnabled().Value());
  // Three edits were abandoned and two of them had moved the sofa, yet no move request may have
  // been queued.
  EXPECT_EQ(PopRequest(), nullptr);
}

TEST_F(V_EnvEditorSessionTest, TheGridMeshFollowsTheEditorsReadinessWithNobodyReadingIt) {
  EXPECT_FALSE(floorMesh->IsEnabled());
  // Opened straight (not through the router, which reads the flag).
  session.MountData(Sofa(), 0.5f, 0.5f, 0.5f, 0.5f);
  ASSERT_TRUE(session.IsOpen());
  ASSERT_TRUE(session.EnvObjEditor()->IsReady().Value());
  // The mesh reacts at the flush, so checking it straight after MountData would be too early.
  Flush();
  EXPECT_TRUE(floorMesh->IsEnabled());
  session.Cancel();
  ASSERT_FALSE(session.IsOpen());
  Flush();
  EXPECT_FALSE(floorMesh->IsEnabled());
  EXPECT_FALSE(session.IsReady().Value());
}

}  // namespace

// A desync reload ends the edit at once, even with its cancel blocked, and
// opens its next screen only once the reload has loaded.
TEST_F(V_EnvEditorSessionTest, ADesyncEndsTheEditAndItsNextScreenWaitsForTheReloadsLoad) {
  session.MountData(Sofa(), 0.5f, 0.5f, 0.5f, 0.5f);
  ASSERT_TRUE(session.IsOpen());
  // With cancel blocked, the session can close only because the desync does not ask for that
  // permission.
  ui.blockedTags.insert("UI_EnvEditor_EditObject_Cancel");
  // Removes what opening may have written, so later checks see only the screens opened after the
  // desync.
  ui.journal.clear();
  CoreGame::AppState::StateEnterToDesyncEvent().Invoke(nullptr,
                                                       CoreGame::eDesyncStateReason::Testing);
  EXPECT_FALSE(session.IsOpen());
  EXPECT_EQ(session.EnvObjEditor(), nullptr);
  EXPECT_EQ(session.Target(), nullptr);
  EXPECT_FALSE(session.IsReady().Value());
  EXPECT_FALSE(Manager().IsEditModeEnabled().Value());
  // The journal is checked before each event is raised, so the first pass covers the time right
  // after the desync and the second the time after loading has started. The check behind the loop
  // covers the last event.
  for (auto* event : {&CoreGame::AppState::StateStartLoadingEvent(),
                      &CoreGame::AppState::StateMainPartLoadingEvent()}) {
    EXPECT_TRUE(ui.journal.empty()) << ::testing::PrintToString(ui.journal);
    event->Invoke(nullptr);
  }
  EXPECT_TRUE(ui.journal.empty()) << "nothing opens before the reload has loaded";
  CoreGame::AppState::StateCompleteLoadingEvent().Invoke(nullptr);
  EXPECT_THAT(ui.journal, ElementsAre("show screen 0"));
  // A second completed load must find no screen waiting, otherwise a later reload would open it
  // again.
  CoreGame::AppState::StateCompleteLoadingEvent().Invoke(nullptr);
  EXPECT_THAT(ui.journal, ElementsAre("show screen 0")) << "once";
  EXPECT_EQ(PopRequest(), nullptr);
}
