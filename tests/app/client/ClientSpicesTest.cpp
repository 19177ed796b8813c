// The spice storage and the safe on the real client, touched by the tap
// driver: the spice crate of the starting items fills box 1 and the table;
// a tap on the spice storage opens its screen, where unlocking, dragging
// and atomizing each send one request that is predicted, confirmed by the
// fake server and found equal; drops that move nothing send nothing.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "app/client/ClientApp.h"
#include "app/states/AppState_Lobby.h"
#include "model/inventory/BM_Chest.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_ValuableElement.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "requests/Request.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "view/ui/controls/UI_BuyStateButton.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_ScreensControllerBase.h"
#include "view/ui/spices/UI_SpiceScreenCell.h"
#include "view/ui/spices/UI_SpiceScreenItem.h"
#include "view/ui/spices/UI_SpiceStorageScreen.h"
#include "view/world/environment/V_EnvManager.h"
#include "view/world/environment/V_EnvObject.h"

namespace {

using CoreGame::UI_SpiceScreenItem;
using CoreGame::UI_SpiceStorageScreen;

// The "spice_crate" of the starting items.
constexpr uint32_t cSpiceCrateTypeId = 2;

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
    client->Lobby().ServerProcessedRequestEvent().AddListener(
        listeners, [this](CoreGame::Requests::IRequest& r, const pdata::PDataGameBase&) {
          // The client's own requests (tasks, visitors) are not the screen's.
          const std::string type = r.RequestData().GetTypeName();
          if (type.find("Spice") != std::string::npos || type.find("Chest") != std::string::npos)
            answered.push_back({type, r.RequestData().ShortDebugString(), r.IsSuccess()});
        });
    Frames(30);
    OpenSpiceCrate();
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
  void OpenSpiceCrate() {
    GameModels::BM_Chest* crate = nullptr;
    for (const auto& [id, chest] :
         GameModels::GameModelsRoot::BaseRoot().Inventory().Chests().Elements())
      if (chest->ChestTypeId() == cSpiceCrateTypeId)
        crate = chest.get();
    ASSERT_NE(crate, nullptr) << "the starting items hold no spice crate";
    ASSERT_NE(crate->GetOperationData_OpenChest().CreateRequest(), nullptr);
    UntilAnswered(1);
    ASSERT_EQ(answered.size(), 1u);
    EXPECT_TRUE(answered[0].success);
    answered.clear();
  }

  static V_EnvObject* Find(const std::string& type) {
    for (const auto& [id, view] : V_EnvManager::Instance().EnvObjects().Elements())
      if (view->EnvObjectTypeId() == type)
        return view;
    return nullptr;
  }
  static int64_t Gems() {
    const auto& held =
        GameModels::GameModelsRoot::BaseRoot().Inventory().ValuableElements().Elements();
    auto it = held.find(std::string(GameModels::BM_ValuableElement::cGemsTypeId));
    return it == held.end() ? 0 : it->second->Amount().Value();
  }
  static std::optional<CoreGame::eScreenType> CurrentScreen() {
    CoreGame::UI_ScreensControllerBase* controller =
        CoreGame::UI_Manager::Instance().ScreensController();
    return controller != nullptr ? controller->CurrentScreen() : std::nullopt;
  }
  template <class T>
  static T* Shown() {
    return CoreGame::UI_Manager::Instance().GetSceneObject().GetComponentInChildren<T>();
  }
  UI_SpiceStorageScreen* OpenSpiceStorage() {
    V_EnvObject* storage = Find("logic_comm_spices");
    EXPECT_NE(storage, nullptr) << "the level holds no spice storage";
    if (storage == nullptr || !Taps().TapWorldObject(storage->GetSceneObject()))
      return nullptr;
    Frames(60);
    return Shown<UI_SpiceStorageScreen>();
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
  // Press, a few moves and a release through the tap driver.
  void Drag(glm::vec2 from, glm::vec2 to) {
    ASSERT_TRUE(Taps().PressAt(from));
    for (int i = 1; i <= 4; ++i)
      Taps().MoveTo(from + (to - from) * (static_cast<float>(i) / 4.0f));
    UI_SpiceStorageScreen* screen = Shown<UI_SpiceStorageScreen>();
    lifted = screen != nullptr && screen->DraggableItem() != nullptr;
    Taps().Release();
    Frames(30);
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

  std::unique_ptr<CoreGame::App::ClientApp> client;
  std::vector<Answered> answered;
  bool lifted = false;  // the last drag held an item before its release
};

TEST_F(ClientSpices, TheCrateFillsTheFirstBoxAndTheTableAndATapOpensTheStorage) {
  UI_SpiceStorageScreen* screen = OpenSpiceStorage();
  ASSERT_NE(screen, nullptr) << out.str();
  ASSERT_NE(screen->CupboardItem(0), nullptr);
  EXPECT_EQ(screen->CupboardItem(0)->ModelData_StoredTokentTypeId(), "oregano");
  EXPECT_EQ(screen->CupboardItem(0)->ModelData_TokensCount(), 5u);
  ASSERT_EQ(screen->TableCount(), 2u);
  EXPECT_EQ(screen->TableItem(0)->ModelData_StoredTokentTypeId(), "oregano");
  EXPECT_EQ(screen->TableItem(0)->ModelData_TokensCount(), 7u);
  EXPECT_EQ(screen->TableItem(1)->ModelData_StoredTokentTypeId(), "basil");
  EXPECT_EQ(screen->TableItem(1)->ModelData_TokensCount(), 8u);
  EXPECT_EQ(CurrentScreen(), CoreGame::eScreenType::SpiceStorage);
  EXPECT_FALSE(screen->IsCloseAvailable());
  EXPECT_TRUE(answered.empty());
}

TEST_F(ClientSpices, UnlockingBoxTwoCostsTwoGemsAndDraggingOreganoIntoItMovesTheStack) {
  UI_SpiceStorageScreen* screen = OpenSpiceStorage();
  ASSERT_NE(screen, nullptr) << out.str();
  const int64_t gems = Gems();
  CoreGame::UI_BuyStateButton* unlock = screen->CupboardCell(1)->lockWidget.unlockButton.Get();
  ASSERT_NE(unlock, nullptr);
  ASSERT_TRUE(Taps().TapUi(unlock->GetSceneObject()));
  UntilAnswered(1);
  ASSERT_EQ(answered.size(), 1u) << out.str();
  EXPECT_EQ(answered[0].type, "tavrel.OpenSpicesBoxRequest");
  EXPECT_EQ(Gems(), gems - 2);
  ExpectConfirmedAndEqual();

  UI_SpiceScreenItem* oregano = screen->TableItem(0);
  ASSERT_NE(oregano, nullptr);
  Drag(PointOf(*oregano), DropPointOf(*screen->CupboardCell(1)));
  UntilAnswered(2);
  ASSERT_EQ(answered.size(), 2u) << out.str();
  EXPECT_EQ(answered[1].type, "tavrel.MoveUnallocatedSpicesRequest");
  EXPECT_EQ(answered[1].data, "InSpiceBoxInvID: 2 TokenTypeID: \"oregano\" Count: 99");
  ExpectConfirmedAndEqual();
  ASSERT_NE(screen->CupboardItem(1), nullptr);
  EXPECT_EQ(screen->CupboardItem(1)->ModelData_TokensCount(), 5u);
  ASSERT_NE(screen->TableItem(0), nullptr);
  EXPECT_EQ(screen->TableItem(0)->ModelData_StoredTokentTypeId(), "oregano");
  EXPECT_EQ(screen->TableItem(0)->ModelData_TokensCount(), 2u);
  EXPECT_EQ(screen->DraggableItem(), nullptr);
}

TEST_F(ClientSpices, DropsThatMoveNothingSendNothing) {
  UI_SpiceStorageScreen* screen = OpenSpiceStorage();
  ASSERT_NE(screen, nullptr) << out.str();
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
}

TEST_F(ClientSpices, AtomizeSendsOneExchangeOfTheWholeTableAndTheScreenCloses) {
  UI_SpiceStorageScreen* screen = OpenSpiceStorage();
  ASSERT_NE(screen, nullptr) << out.str();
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
  EXPECT_NE(CurrentScreen(), CoreGame::eScreenType::SpiceStorage);
}

}  // namespace
