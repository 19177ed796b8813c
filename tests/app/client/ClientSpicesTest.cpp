// The spice storage and the safe on the real client, touched by the tap
// driver: a new profile's first run ends in the spice storage, which the
// first story brings on its way, where the spice crate of the starting
// items filled box 1 and the table. Unlocking,
// dragging and atomizing each send one request that is predicted,
// confirmed by the fake server and found equal; drops that move nothing
// send nothing.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "app/client/ClientApp.h"
#include "app/client/ScriptedSession.h"
#include "app/states/AppState_Lobby.h"
#include "core/view/CameraManager.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_InventorySpicesBox.h"
#include "model/inventory/BM_ValuableElement.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "requests/Request.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "view/ui/controls/UI_BuyStateButton.h"
#include "view/ui/controls/UI_ValuableElement.h"
#include "view/ui/cooking/UI_HandWidget.h"
#include "view/ui/cooking/UI_OrderScreeen.h"
#include "view/ui/hud/UI_CharacterHUD.h"
#include "view/ui/hud/UI_InteractionElement_Order.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_ScreensControllerBase.h"
#include "view/ui/spices/UI_SpiceScreenCell.h"
#include "view/ui/spices/UI_SpiceScreenItem.h"
#include "view/ui/spices/UI_SpiceStorageScreen.h"
#include "view/ui/spices/UI_StorageScreen.h"
#include "view/ui/widgets/UI_LvlUpWidgets.h"
#include "view/world/environment/V_Character.h"
#include "view/world/environment/V_EnvManager.h"
#include "view/world/environment/V_EnvObject.h"

namespace {

using CoreGame::UI_SpiceScreenItem;
using CoreGame::UI_SpiceStorageScreen;

class ClientSpices : public ClientTest::ClientTestBed {
 protected:
  ClientSpices() : ClientTestBed("client-spices") {}

  struct Answered {
    std::string type;
    std::string data;
    bool success;
  };

  void SetUp() override {
    client = Make(7);
    ASSERT_TRUE(client->StepUntilLoaded(60)) << out.str();
    // The first run plays to the spice storage the tip leads into.
    ClientTest::PlayFirstTutorial(*client, CoreGame::App::SpiceTableClearing::Leave);
    client->Lobby().ServerProcessedRequestEvent().AddListener(
        listeners, [this](CoreGame::Requests::IRequest& r, const pdata::PDataGameBase&) {
          // The client's own requests (tasks, visitors) are not the screen's.
          const std::string type = r.RequestData().GetTypeName();
          if (type.find("Spice") != std::string::npos)
            answered.push_back({type, r.RequestData().ShortDebugString(), r.IsSuccess()});
        });
    Frames(30);
    screen = Shown();
    ASSERT_NE(screen, nullptr) << out.str();
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i)
      client->Step();
  }
  // Steps until `count` requests have been answered (or the frames run out).
  void UntilAnswered(size_t count, int maxFrames = 300) {
    for (int i = 0; i < maxFrames && answered.size() < count; ++i)
      client->Step();
    Frames(30);
  }

  static V_EnvObject* Find(const std::string& type) {
    for (const auto& [id, view] : V_EnvManager::Instance().EnvObjects().Elements())
      if (view->EnvObjectTypeId() == type)
        return view;
    return nullptr;
  }
  static GameModels::BM_InventorySpicesBox& ModelBox(size_t position) {
    return *GameModels::GameModelsRoot::BaseRoot().Inventory().SpicesBoxes().Elements().at(
        position);
  }
  UI_SpiceStorageScreen* Shown() {
    for (UI_SpiceStorageScreen* found :
         client->Runtime().Scenes().FindComponents<UI_SpiceStorageScreen>())
      if (found->GetSceneObject().ActiveInHierarchy())
        return found;
    return nullptr;
  }
  glm::vec2 PointOf(const Engine::Component& c) {
    const CoreGame::App::TapResult point = Taps().Driver().PointOfUi(c.GetSceneObject());
    EXPECT_TRUE(point.ok) << point.error;
    return point.at;
  }
  // The middle of a cell, on the overlay canvas: the drop grids, not a
  // graphic, take a drop there.
  static glm::vec2 DropPointOf(const Engine::Component& c) {
    return glm::vec2(c.GetSceneObject().GetTransform().Position());
  }
  // Whether no character's tap collider lies, on the screen, over the point
  // a tap on `object` takes (their screen rectangles, from the colliders'
  // corners).
  bool NoCharacterBefore(const V_EnvObject& object) {
    const CoreGame::App::TapResult at = Taps().Driver().PointOfWorldObject(object.GetSceneObject());
    const Engine::Camera& camera = CoreGame::CameraManager::Instance().MainCamera();
    for (V_Character* character : client->Runtime().Scenes().FindComponents<V_Character>()) {
      if (!character->GetSceneObject().ActiveInHierarchy())
        continue;
      std::vector<Engine::Collider*> colliders;
      character->GetSceneObject().GetComponentsInChildren(colliders);
      for (const Engine::Collider* collider : colliders) {
        if (!collider->IsActiveAndEnabled())
          continue;
        const auto bounds = collider->WorldBounds();
        glm::vec2 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
        for (int corner = 0; corner < 8; ++corner) {
          const glm::vec3 offset((corner & 1) != 0 ? bounds.extents.x : -bounds.extents.x,
                                 (corner & 2) != 0 ? bounds.extents.y : -bounds.extents.y,
                                 (corner & 4) != 0 ? bounds.extents.z : -bounds.extents.z);
          const glm::vec2 point(camera.WorldToScreenPoint(bounds.center + offset));
          low = glm::min(low, point);
          high = glm::max(high, point);
        }
        if (glm::all(glm::greaterThanEqual(at.at, low)) &&
            glm::all(glm::lessThanEqual(at.at, high)))
          return false;
      }
    }
    return true;
  }
  // Press, a few moves and a release through the tap driver.
  void Drag(glm::vec2 from, glm::vec2 to) {
    ASSERT_TRUE(Taps().PressAt(from));
    for (int i = 1; i <= 4; ++i)
      Taps().MoveTo(from + (to - from) * (static_cast<float>(i) / 4.0f));
    lifted = screen->DraggableItem() != nullptr;
    Taps().Release();
    Frames(30);
  }
  void DragItem(UI_SpiceScreenItem* item, const Engine::Component& onto) {
    ASSERT_NE(item, nullptr);
    Drag(PointOf(*item), DropPointOf(onto));
  }
  void UnlockBoxTwo() {
    CoreGame::UI_BuyStateButton* unlock = screen->CupboardCell(1)->lockWidget.unlockButton.Get();
    ASSERT_NE(unlock, nullptr);
    ASSERT_TRUE(Taps().TapUi(unlock->GetSceneObject()));
    UntilAnswered(answered.size() + 1);
    ASSERT_FALSE(ModelBox(1).IsLocked().Value());
  }
  // Every request answered so far succeeded, was predicted and matched.
  void ExpectConfirmedAndEqual() {
    for (const Answered& a : answered)
      EXPECT_TRUE(a.success) << a.type;
    EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
    EXPECT_EQ(client->Lobby().RequestRoad().PendingPredictionCount(), 0u);
    for (const auto& e : capture.Events())
      EXPECT_EQ(e.Msg().find("Missmatch error"), std::string::npos) << e.Msg();
  }
  // Nothing went wrong on the way (a pooled visual destroyed with its
  // item, a missing template, a refused request).
  void ExpectNoErrors() { EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors()); }
  // What box `position` shows: spice and count, or "" for none.
  std::string BoxShows(size_t position) const {
    UI_SpiceScreenItem* item = screen->CupboardItem(position);
    return item == nullptr ? std::string()
                           : item->ModelData_StoredTokentTypeId() + " " +
                                 std::to_string(item->ModelData_TokensCount());
  }
  std::vector<std::string> TableShows() const {
    std::vector<std::string> shown;
    for (size_t k = 0; k < screen->TableCount(); ++k) {
      UI_SpiceScreenItem* item = screen->TableItem(k);
      shown.push_back(item == nullptr ? "-"
                                      : item->ModelData_StoredTokentTypeId() + " " +
                                            std::to_string(item->ModelData_TokensCount()));
    }
    return shown;
  }
  using Shows = std::vector<std::string>;

  std::unique_ptr<CoreGame::App::ClientApp> client;
  UI_SpiceStorageScreen* screen = nullptr;
  std::vector<Answered> answered;
  bool lifted = false;  // the last drag held an item before its release
};

TEST_F(ClientSpices, TheFirstRunEndsInTheStorageWithTheCrateInBoxOneAndOnTheTable) {
  EXPECT_EQ(Current(), CoreGame::eScreenType::SpiceStorage);
  EXPECT_EQ(BoxShows(0), "oregano 5");
  EXPECT_EQ(TableShows(), (Shows{"oregano 7", "basil 8"}));
  // Box 2 is the next to buy (open lock, 2 gems), box 3 closed.
  EXPECT_TRUE(ModelBox(1).IsLocked().Value());
  EXPECT_TRUE(ModelBox(1).CanUnlock().Value());
  EXPECT_FALSE(ModelBox(2).CanUnlock().Value());
  // While the table holds spices the close button only explains.
  EXPECT_FALSE(screen->IsCloseAvailable());
  ASSERT_NE(screen->closeButton.Get(), nullptr);
  ASSERT_TRUE(Taps().TapUi(screen->closeButton.Get()->GetSceneObject(), 30));
  EXPECT_EQ(Current(), CoreGame::eScreenType::SpiceStorage);
  EXPECT_TRUE(answered.empty());
  ExpectNoErrors();
}

TEST_F(ClientSpices, UnlockingBoxTwoCostsTwoGemsAndDraggingOreganoIntoItMovesTheStack) {
  const int64_t gems = Held("gems");
  ASSERT_NO_FATAL_FAILURE(UnlockBoxTwo());
  ASSERT_EQ(answered.size(), 1u) << out.str();
  EXPECT_EQ(answered[0].type, "tavrel.OpenSpicesBoxRequest");
  EXPECT_EQ(Held("gems"), gems - 2);
  ExpectConfirmedAndEqual();
  // Box 3 is now the next to buy.
  EXPECT_TRUE(ModelBox(2).CanUnlock().Value());

  DragItem(screen->TableItem(0), *screen->CupboardCell(1));
  UntilAnswered(2);
  ASSERT_EQ(answered.size(), 2u) << out.str();
  EXPECT_EQ(answered[1].type, "tavrel.MoveUnallocatedSpicesRequest");
  EXPECT_EQ(answered[1].data, "InSpiceBoxInvID: 2 TokenTypeID: \"oregano\" Count: 99");
  ExpectConfirmedAndEqual();
  EXPECT_EQ(BoxShows(1), "oregano 5");
  EXPECT_EQ(TableShows(), (Shows{"oregano 2", "basil 8"}));
  EXPECT_EQ(screen->DraggableItem(), nullptr);
  ExpectNoErrors();
}

TEST_F(ClientSpices, DropsThatMoveNothingSendNothing) {
  UI_SpiceScreenItem* oregano = screen->TableItem(0);
  ASSERT_NE(oregano, nullptr);
  const glm::vec2 home = PointOf(*oregano);
  struct Case {
    const char* name;
    glm::vec2 to;
    bool lifts;
  };
  const Case cases[] = {
      {"a tap without movement", home, false},
      {"on the locked box", DropPointOf(*screen->CupboardCell(2)), true},
      {"outside both grids", {home.x, 5.0f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drag(home, c.to);
    if (c.lifts) {
      EXPECT_TRUE(lifted);
    }
    EXPECT_TRUE(answered.empty());
    EXPECT_EQ(screen->DraggableItem(), nullptr);
    EXPECT_EQ(screen->TableItem(0), oregano);
    EXPECT_EQ(oregano->ModelData_TokensCount(), 7u);
  }
  EXPECT_EQ(TableShows(), (Shows{"oregano 7", "basil 8"}));
  ExpectNoErrors();
}

TEST_F(ClientSpices, BasilOntoBoxOnePutsItsOreganoBackOnTheTable) {
  DragItem(screen->TableItem(1), *screen->CupboardCell(0));
  UntilAnswered(1);
  ASSERT_EQ(answered.size(), 1u) << out.str();
  EXPECT_EQ(answered[0].data, "InSpiceBoxInvID: 1 TokenTypeID: \"basil\" Count: 99");
  ExpectConfirmedAndEqual();
  EXPECT_EQ(BoxShows(0), "basil 5");
  EXPECT_EQ(TableShows(), (Shows{"oregano 12", "basil 3"}));
  EXPECT_EQ(screen->DraggableItem(), nullptr);
  EXPECT_EQ(screen->AdditionalDraggableItem(), nullptr);
  ExpectNoErrors();
}

TEST_F(ClientSpices, BoxToBoxSwapsTheirSpicesAndBoxToTablePutsTheBoxBack) {
  ASSERT_NO_FATAL_FAILURE(UnlockBoxTwo());
  DragItem(screen->TableItem(1), *screen->CupboardCell(1));
  UntilAnswered(2);
  ASSERT_EQ(BoxShows(1), "basil 5");

  DragItem(screen->CupboardItem(0), *screen->CupboardCell(1));
  UntilAnswered(3);
  ASSERT_EQ(answered.size(), 3u) << out.str();
  EXPECT_EQ(answered[2].type, "tavrel.MoveSpicesRequest");
  EXPECT_EQ(BoxShows(0), "basil 5");
  EXPECT_EQ(BoxShows(1), "oregano 5");
  EXPECT_EQ(ModelBox(0).StoredTokentTypeID().Value(), "basil");

  ASSERT_GE(screen->TableCount(), 1u);
  DragItem(screen->CupboardItem(1), *screen->TableCell(0));
  UntilAnswered(4);
  ASSERT_EQ(answered.size(), 4u) << out.str();
  EXPECT_EQ(answered[3].type, "tavrel.MoveSpicesToUnallocatedRequest");
  ExpectConfirmedAndEqual();
  EXPECT_EQ(BoxShows(1), "");
  EXPECT_TRUE(ModelBox(1).IsEmpty());
  EXPECT_EQ(TableShows(), (Shows{"oregano 12", "basil 3"}));
  EXPECT_EQ(screen->DraggableItem(), nullptr);
  ExpectNoErrors();
}

TEST_F(ClientSpices, AtomizeExchangesTheWholeTableThenTheStorageClosesAndATapReopensIt) {
  ASSERT_NE(screen->atomizeButton.Get(), nullptr);
  ASSERT_TRUE(Taps().TapUi(screen->atomizeButton.Get()->GetSceneObject()));
  UntilAnswered(1);
  ASSERT_EQ(answered.size(), 1u) << out.str();
  EXPECT_EQ(answered[0].type, "tavrel.DispersionUnallocatedSpicesRequest");
  // One entry per stack, each with its whole count (oregano 7, basil 8).
  EXPECT_EQ(answered[0].data,
            "Entries { ExchangeTypeID: 5 Count: 7 } Entries { ExchangeTypeID: 6 Count: 8 }");
  ExpectConfirmedAndEqual();
  EXPECT_EQ(screen->TableCount(), 0u);
  EXPECT_TRUE(screen->IsCloseAvailable());
  ASSERT_NE(screen->closeButton.Get(), nullptr);
  ASSERT_TRUE(Taps().TapUi(screen->closeButton.Get()->GetSceneObject()));
  Frames(60);
  EXPECT_EQ(Current(), CoreGame::eScreenType::Ovenry);
  // The table's pooled spice visuals went back to their pool.
  ExpectNoErrors();

  V_EnvObject* storage = Find("logic_comm_spices");
  ASSERT_NE(storage, nullptr) << "the level holds no spice storage";
  // The first run's storage comes in the middle of the first story, and by
  // then customers sit before the storage: a character before an object
  // takes the tap. The player serves them first; they eat and leave, and
  // none comes while the story waits. The level-up the serving brings is
  // skipped.
  CoreGame::App::ScriptedSession::Options serving;
  serving.orders = 1 << 20;
  serving.openChestAndEvent = false;
  CoreGame::App::ScriptedSession session(*client, serving);
  ASSERT_TRUE(session.PlayUntil(
      [&] {
        if (Taps().Driver().PointOfTag(CoreGame::UI_LvlUpWidget::cSkipBtnTag).ok)
          Taps().TapTag(CoreGame::UI_LvlUpWidget::cSkipBtnTag);
        return NoCharacterBefore(*storage) &&
               Taps().Driver().PointOfWorldObject(storage->GetSceneObject()).ok;
      },
      20 * 60 * 60))
      << out.str();
  ASSERT_TRUE(Taps().TapWorldObject(storage->GetSceneObject(), 60));
  EXPECT_EQ(Current(), CoreGame::eScreenType::SpiceStorage);
  screen = Shown();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(BoxShows(0), "oregano 5");
  EXPECT_EQ(screen->TableCount(), 0u);
  EXPECT_TRUE(screen->IsCloseAvailable());
  ExpectNoErrors();
}

// The safe answers a tap while the cook holds an order: a customer's order
// is taken by taps first.
TEST_F(ClientSpices, TheSafeShowsTheTicketsFirstByAmountPaddedToNineSlots) {
  ASSERT_NE(screen->atomizeButton.Get(), nullptr);
  ASSERT_TRUE(Taps().TapUi(screen->atomizeButton.Get()->GetSceneObject()));
  UntilAnswered(1);
  ASSERT_TRUE(Taps().TapUi(screen->closeButton.Get()->GetSceneObject(), 60));
  ASSERT_EQ(Current(), CoreGame::eScreenType::Ovenry);

  std::string bubble;
  for (int i = 0; i < 60 * 180 && bubble.empty(); ++i) {
    client->Step();
    for (V_Character* c : client->Runtime().Scenes().FindComponents<V_Character>()) {
      if (!c->IsActiveAndEnabled() || !c->HudShowsOrderBubble() || !c->IsReadyToTap())
        continue;
      auto* hud = dynamic_cast<CoreGame::UI_CharacterHUD*>(c->Hud());
      auto* order = hud != nullptr ? dynamic_cast<CoreGame::UI_InteractionElement_Order*>(
                                         hud->CurrentAvailableInteraction())
                                   : nullptr;
      if (order != nullptr && order->TaskModel() != nullptr) {
        bubble =
            std::string(CoreGame::UI_InteractionElement::cInteractionHudTag) + c->InstanceUid();
        break;
      }
    }
  }
  ASSERT_FALSE(bubble.empty()) << "no customer asked for an order";
  ASSERT_TRUE(Taps().TapTag(bubble, 30));
  ASSERT_TRUE(Taps().TapTag(CoreGame::UI_OrderScreeen::cAcceptBtnTag, 60));
  ASSERT_TRUE(client->StepUntilIdle(120));
  Frames(30);
  ASSERT_EQ(Current(), CoreGame::eScreenType::Ovenry);

  V_EnvObject* safe = Find("safe");
  ASSERT_NE(safe, nullptr) << "the level holds no safe";
  ASSERT_TRUE(Taps().TapWorldObject(safe->GetSceneObject(), 60));
  ASSERT_EQ(Current(), CoreGame::eScreenType::Storage);
  CoreGame::UI_StorageScreen* storage = nullptr;
  for (auto* found : client->Runtime().Scenes().FindComponents<CoreGame::UI_StorageScreen>())
    if (found->GetSceneObject().ActiveInHierarchy())
      storage = found;
  ASSERT_NE(storage, nullptr);
  ASSERT_NE(storage->grid.Get(), nullptr);
  // The slots as the grid shows them.
  std::vector<int32_t> counts;
  Engine::SceneObject& grid = storage->grid->GetSceneObject();
  for (size_t i = 0; i < grid.ChildCount(); ++i)
    if (auto* slot = grid.Child(i).GetComponent<CoreGame::UI_ValuableElement>())
      counts.push_back(slot->Count());
  EXPECT_EQ(counts, (std::vector<int32_t>{5, 3, 0, 0, 0, 0, 0, 0, 0}));
  ASSERT_NE(storage->closeBtn.Get(), nullptr);
  ASSERT_TRUE(Taps().TapUi(storage->closeBtn.Get()->GetSceneObject(), 60));
  EXPECT_NE(Current(), CoreGame::eScreenType::Storage);
  ExpectNoErrors();
}

}  // namespace
