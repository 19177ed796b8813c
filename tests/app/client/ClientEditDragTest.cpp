// The object being edited follows a finger pressed on it, from a new
// profile by taps: a placed table lifted by a long press, and a new table
// bought in the shop, are pressed where they stand and dragged; each goes
// to another cell of the floor (its world position changes, not only the
// camera), and the HUD's place button sends one request with that cell.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "app/client/ClientApp.h"
#include "core/view/CameraManager.h"
#include "engine/input/LongPressGesture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_EnvObject.h"
#include "model/state/environment/BM_Environments.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "tests/app/client/support/RequestLog.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shop/UI_EditEnvObjectHUD.h"
#include "view/ui/shop/UI_EnvironmentEditorScreen.h"
#include "view/ui/shop/UI_ShopScreen.h"
#include "view/ui/shop/UI_ShopTab.h"
#include "view/ui/shop/UI_TradeLot.h"
#include "view/world/environment/V_EnvGrid.h"
#include "view/world/environment/V_EnvManager.h"
#include "view/world/environment/V_EnvObject.h"
#include "view/world/environment/V_EnvObjectEditor.h"
#include "view/world/input/V_LobbyGameControl.h"

namespace {

using CoreGame::eScreenType;
using CoreGame::UI_Manager;

// Where the edited object stands: its world position, its grid and cell.
struct Standing {
  glm::vec3 position{0.0f};
  uint32_t grid = 0;
  glm::ivec2 cell{0};
  int32_t rotation = 0;
};

class ClientEditDrag : public ClientTest::ClientTestBed {
 protected:
  ClientEditDrag() : ClientTestBed("client-edit-drag") {}

  static V_EnvObjectEditor* Editor() {
    auto* screen = dynamic_cast<CoreGame::UI_EnvironmentEditorScreen*>(
        UI_Manager::Instance().GetCurrentEnvironmentEditorScreen());
    return screen != nullptr ? screen->EnvObjEditor() : nullptr;
  }
  static Standing Now(V_EnvObjectEditor& editor) {
    const V_EnvGrid* grid = editor.Grid();
    return {editor.Target()->GetTransform().Position(), grid != nullptr ? grid->GridInvID() : 0u,
            editor.PositionOnGrid(), editor.RotationOnGrid()};
  }

  // A finger pressed on the edited object drags it up and left across the
  // floor, then lets go. Returns where it stood before.
  Standing DragTheEditedObject() {
    V_EnvObjectEditor* editor = Editor();
    EXPECT_NE(editor, nullptr);
    if (editor == nullptr)
      return {};
    EXPECT_TRUE(editor->IsReady().Value());
    V_EnvObject& target = *editor->Target();
    const Standing before = Now(*editor);
    EXPECT_NE(before.grid, 0u) << "it stands on a grid of the model";
    EXPECT_TRUE(Taps().PressWorldObject(target.GetSceneObject()));
    const glm::vec2 start = *Taps().Driver().Finger();
    for (int step = 1; step <= 12; ++step)
      Taps().MoveTo(start + glm::vec2(-14.0f, 16.0f) * static_cast<float>(step));
    Taps().Driver().Frames(10);
    Taps().Release();
    Taps().Driver().Frames(10);
    EXPECT_EQ(Editor(), editor) << "still editing";
    const Standing after = Now(*editor);
    EXPECT_GT(glm::length(after.position - before.position), 0.1f) << "the object itself moved";
    EXPECT_NE(after.cell, before.cell) << "to another cell";
    EXPECT_EQ(after.rotation, before.rotation) << "a drag turns nothing";
    EXPECT_TRUE(editor->CanBePlaced()) << "where it fits";
    return before;
  }

  // The HUD's place button ends the edit: the one request it sends names
  // the object's grid and cell after the drag. Returns its entry.
  template <class Request>
  std::optional<typename Request::Entry> PlaceByTheHud(const Standing& dragged) {
    CoreGame::UI_EditEnvObjectHUD* hud = EditHud();
    EXPECT_NE(hud, nullptr);
    if (hud == nullptr || hud->purchaseButton.Get() == nullptr)
      return std::nullopt;
    requests.Clear();
    EXPECT_TRUE(Taps().TapUi(hud->purchaseButton.Get()->GetSceneObject(), 120));
    EXPECT_EQ(UI_Manager::Instance().GetCurrentEnvironmentEditorScreen(), nullptr) << "ended";
    EXPECT_EQ(requests.Sent<tavrel::MoveEnvObjRequest>().size() +
                  requests.Sent<tavrel::PlaceEnvObjRequest>().size(),
              1u)
        << ::testing::PrintToString(requests.Types());
    const std::vector<Request> sent = requests.Sent<Request>();
    if (sent.size() != 1 || sent.front().objects_size() != 1) {
      ADD_FAILURE() << "one request with one entry";
      return std::nullopt;
    }
    const typename Request::Entry& entry = sent.front().objects(0);
    EXPECT_EQ(entry.envgridinvid(), dragged.grid);
    EXPECT_EQ(glm::ivec2(entry.posx(), entry.posy()), dragged.cell);
    EXPECT_EQ(entry.rotation(), dragged.rotation);
    EXPECT_EQ(requests.Failed(), std::vector<std::string>{});
    return entry;
  }

  // The model's object of `type` at the grid's cell, or null.
  static GameModels::BM_EnvObject* InTheModelAt(const std::string& type, const Standing& at) {
    for (const auto& [id, object] :
         GameModels::GameModelsRoot::BaseRoot().EnvironmentsModel().ObjectsAll().Elements()) {
      const auto [x, y] = object->GridPos().Value();
      if (object->EnvObjTypeId().Value() == type && object->ParentGridInvID().Value() == at.grid &&
          glm::ivec2(x, y) == at.cell)
        return object.get();
    }
    return nullptr;
  }

  void ExpectClean() {
    EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
    EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
  }

  ClientTest::RequestLog requests;
};

TEST_F(ClientEditDrag, ALiftedTablePressedAndDraggedMovesToAnotherCellAndThePlaceSendsIt) {
  auto client = Loaded();
  requests.Start();
  V_EnvObject* table = nullptr;
  for (const auto& [id, view] : V_EnvManager::Instance().EnvObjects().Elements())
    if (view->EnvObjectTypeId() == "table_two" && view->CurrentModel() != nullptr)
      table = view;
  ASSERT_NE(table, nullptr);
  const uint32_t tableId = table->CurrentModel()->EnvObjInvId();
  CoreGame::CameraManager::Instance().MovableSteering().TeleportTo(table->GetTransform());
  Frames(*client, 30);

  // A long press lifts it; the finger lets go.
  const float hold = V_LobbyGameControl::Instance().longPressGesture.Get()->TimeToPress();
  ASSERT_TRUE(Taps().PressWorldObject(table->GetSceneObject()));
  Frames(*client, static_cast<int>(hold * 60.0f) + 9);
  Taps().Release();
  Frames(*client, 60);
  ASSERT_EQ(Current(), eScreenType::EnvEditor);
  ASSERT_NE(Editor(), nullptr);
  ASSERT_EQ(Editor()->Target(), table);

  // A new press on it drags it.
  const Standing before = DragTheEditedObject();
  ASSERT_FALSE(HasFailure());
  const Standing dragged = Now(*Editor());
  ASSERT_EQ(table->GetTransform().Position(), dragged.position);

  const auto moved = PlaceByTheHud<tavrel::MoveEnvObjRequest>(dragged);
  ASSERT_TRUE(moved.has_value());
  EXPECT_EQ(moved->objectinvid(), tableId);
  ASSERT_TRUE(client->StepUntilIdle(600));
  EXPECT_EQ(InTheModelAt("table_two", dragged), table->CurrentModel()) << "the model follows";
  EXPECT_EQ(InTheModelAt("table_two", before), nullptr) << "its old cell is left";
  EXPECT_EQ(table->GetTransform().Position(), dragged.position) << "set down where it was dragged";
  ExpectClean();
}

TEST_F(ClientEditDrag, ANewTableFromTheShopPressedAndDraggedMovesToAnotherCellAndThePlaceBuysIt) {
  auto client = Loaded();
  requests.Start();
  CoreGame::UI_ShopScreen* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  CoreGame::UI_TradeLot* lot = shop->tabFurniture.Get()->FindLot("table_lot");
  ASSERT_NE(lot, nullptr);
  const int32_t tables = Placed("table_two");
  ASSERT_TRUE(Taps().TapUi(lot->BuyButton()->GetSceneObject(), 90));
  ASSERT_EQ(Current(), eScreenType::EnvEditor);
  ASSERT_NE(Editor(), nullptr);
  V_EnvObject* preview = Editor()->Target();
  ASSERT_NE(preview, nullptr);
  ASSERT_EQ(preview->CurrentModel(), nullptr) << "a preview without a model";

  DragTheEditedObject();
  ASSERT_FALSE(HasFailure());
  const Standing dragged = Now(*Editor());

  const auto placed = PlaceByTheHud<tavrel::PlaceEnvObjRequest>(dragged);
  ASSERT_TRUE(placed.has_value());
  EXPECT_EQ(placed->objecttypeid(), "table_two");
  ASSERT_TRUE(client->StepUntilIdle(600));
  EXPECT_EQ(Placed("table_two"), tables + 1);
  EXPECT_NE(InTheModelAt("table_two", dragged), nullptr) << "bought where it was dragged";
  ExpectClean();
}

}  // namespace
