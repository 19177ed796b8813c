// Scripted touches on the sample restaurant through the real client: the
// level scene's gesture router and camera rig turn pointer events into a
// tap on an appliance that reaches its cooking HUD, and into a long press
// that opens the placement editor on a table, a drag that moves it and a
// confirmation that the offline fake server applies to the model. The
// client also starts the developer overlay and releases it when it goes.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "app/client/ClientApp.h"
#include "core/events/WeakEvent.h"
#include "core/view/CameraManager.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/LongPressGesture.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "model/state/environment/BM_EnvObject.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "view/ui/hud/UI_EnvObjProdHUD.h"
#include "view/world/camera/CameraRig.h"
#include "view/world/debug/DebugManager.h"
#include "view/world/environment/V_EnvEditorSession.h"
#include "view/world/environment/V_EnvGrid.h"
#include "view/world/environment/V_EnvManager.h"
#include "view/world/environment/V_EnvObject.h"
#include "view/world/environment/V_EnvObjectEditor.h"
#include "view/world/environment/V_EnvObject_Prod.h"
#include "view/world/input/V_LobbyGameControl.h"
#include "view/world/ui/IUI_Manager.h"

namespace {

using CoreGame::App::ClientApp;
using Kind = Engine::PointerEvent::Kind;

class ClientInputTest : public ClientTest::ClientTestBed {
 protected:
  ClientInputTest() : ClientTestBed("client-input") {}

  void Start() {
    client = Make(7);
    ASSERT_TRUE(client->StepUntilLoaded(60)) << out.str();
    Frames(30);
    ASSERT_TRUE(V_LobbyGameControl::IsAlive());
    ASSERT_TRUE(CameraRig::IsAlive());
    ASSERT_TRUE(V_EnvManager::IsAlive());
    // The cutscene runtime's global game state sets the switches; it is
    // not part of the client yet, so the test turns them on as it would.
    V_LobbyGameControl& router = V_LobbyGameControl::Instance();
    router.EnableCameraControl();
    router.EnableSceneOverlayControl();
    router.EnableUiControl();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i)
      client->Step();
  }
  void Pointer(Kind kind, glm::vec2 at) {
    client->Runtime().Events().GetInput().PushPointer({kind, 0, at, {}, 0});
  }
  static glm::vec2 ScreenOf(const glm::vec3& world) {
    const glm::vec3 screen =
        CoreGame::CameraManager::Instance().MainCamera().WorldToScreenPoint(world);
    return {screen.x, screen.y};
  }
  // The middle of the view's first tap collider.
  static glm::vec3 TapPoint(const V_EnvObject& view) {
    const auto* collider = view.GetSceneObject().GetComponentInChildren<Engine::Collider>();
    EXPECT_NE(collider, nullptr) << view.GetSceneObject().Name();
    return collider != nullptr ? collider->WorldBounds().center : view.GetTransform().Position();
  }
  static V_EnvObject* Find(const std::string& type) {
    for (const auto& [id, view] : V_EnvManager::Instance().EnvObjects().Elements())
      if (view->EnvObjectTypeId() == type)
        return view;
    return nullptr;
  }

  std::unique_ptr<ClientApp> client;
};

TEST_F(ClientInputTest, ATapOnTheOvenReachesItsCookingHud) {
  Start();
  auto* oven = dynamic_cast<V_EnvObject_Prod*>(Find("oven"));
  ASSERT_NE(oven, nullptr);
  Engine::SceneObject* hudObject = oven->ProgressHUDObject();
  ASSERT_NE(hudObject, nullptr) << "the oven loads its cooking HUD";
  // The oven's template carries the real production HUD; the tap shows its
  // cooking HUD (the cook's hand is closed).
  auto* hud = hudObject->GetComponent<CoreGame::UI_EnvObjProdHUD>();
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(hud->CookingHud(), nullptr);
  ASSERT_FALSE(hud->CookingHud()->IsActive().Value());
  int clicks = 0;
  oven->ClickEvent().AddListener(listeners, [&](IUI_TapHandler*) { ++clicks; });

  const glm::vec2 at = ScreenOf(TapPoint(*oven));
  Pointer(Kind::Down, at);
  Frames(1);
  Pointer(Kind::Up, at);
  Frames(2);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(hud->CookingHud()->IsActive().Value());
  EXPECT_EQ(Errors(), ClientTest::Journal{});
}

TEST_F(ClientInputTest, ALongPressDragAndConfirmMovesATableThroughTheOfflineServer) {
  Start();
  // The bare table of the hall (the kitchen's grid is static).
  V_EnvObject* table = nullptr;
  for (const auto& [id, view] : V_EnvManager::Instance().EnvObjects().Elements())
    if (view->EnvObjectTypeId() == "table_two" &&
        view->CurrentModel()->GridPos().Value().first == 4)
      table = view;
  ASSERT_NE(table, nullptr);
  GameModels::BM_EnvObject* model = table->CurrentModel();
  ASSERT_NE(model, nullptr);
  const auto [startX, startY] = model->GridPos().Value();

  // Held past the long press's time: the editor opens on the table.
  const glm::vec2 from = ScreenOf(TapPoint(*table));
  Pointer(Kind::Down, from);
  const float hold = V_LobbyGameControl::Instance().longPressGesture.Get()->TimeToPress();
  Frames(static_cast<int>(hold * 60.0f) + 10);
  CoreGame::IUI_EnvironmentEditorScreen* screen =
      CoreGame::IUI_Manager::Instance()->GetCurrentEnvironmentEditorScreen();
  ASSERT_NE(screen, nullptr) << "the long press opens the editor";
  EXPECT_EQ(screen->Target(), table);
  EXPECT_TRUE(table->IsEditModeEnabled().Value());

  // Dragged up the screen, over the kitchen floor, and let go.
  const glm::vec2 to = from + glm::vec2(0.0f, 120.0f);
  for (int i = 1; i <= 12; ++i) {
    Pointer(Kind::Move, from + (to - from) * (static_cast<float>(i) / 12.0f));
    Frames(1);
  }
  Pointer(Kind::Up, to);
  Frames(2);
  auto* session = dynamic_cast<V_EnvEditorSession*>(screen);
  ASSERT_NE(session, nullptr);
  V_EnvObjectEditor* editor = session->EnvObjEditor();
  ASSERT_NE(editor, nullptr);
  ASSERT_NE(editor->Grid(), nullptr);
  const glm::ivec2 cell = editor->PositionOnGrid();
  const uint32_t grid = editor->Grid()->GridInvID();
  EXPECT_NE(cell, glm::ivec2(startX, startY)) << "the drag moved the table";
  ASSERT_TRUE(editor->CanBePlaced());

  // The edit HUD's place button.
  editor->Complete();
  ASSERT_TRUE(client->StepUntilIdle(120));
  Frames(2);
  EXPECT_EQ(model->ParentGridInvID().Value(), grid);
  const auto [x, y] = model->GridPos().Value();
  EXPECT_EQ(glm::ivec2(x, y), cell);
  EXPECT_FALSE(table->IsEditModeEnabled().Value());
  EXPECT_EQ(table->ParentGrid(), V_EnvManager::Instance().FindGrid(grid));
  EXPECT_EQ(CoreGame::IUI_Manager::Instance()->GetCurrentEnvironmentEditorScreen(), nullptr);
  EXPECT_EQ(Errors(), ClientTest::Journal{});
  EXPECT_EQ(desyncs, ClientTest::Journal{});
}

TEST_F(ClientInputTest, TheDeveloperOverlayStartsWithTheClient) {
  client = Make(7);
  using Sources::Debugs::Debugging::DebugManager;
  bool started = false;
  DebugManager::Try([&](DebugManager& manager) {
    started = manager.FpsTracker() != nullptr && manager.Views().size() == 2u;
  });
  EXPECT_TRUE(started);
  client.reset();
  EXPECT_FALSE(DebugManager::Try(nullptr));
}

}  // namespace
