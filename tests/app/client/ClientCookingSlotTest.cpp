// The oven's third cooking slot, bought by taps from a new profile: a tap
// on the oven with an empty hand shows its cooking HUD with the free-slot
// counter and the add-slot button; the button opens the slot popup (2 to
// 3), whose buy button sends one purchase for the slot's gold. With every
// slot bought the button shows the maximum toast and opens nothing.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "app/client/ClientApp.h"
#include "core/components/GameTagsManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_ValuableElement.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_EnvObject_Prod.h"
#include "shell/localization/LocalizationManager.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "tests/app/client/support/RequestLog.h"
#include "view/ui/hud/EnvProdCookingHud.h"
#include "view/ui/hud/UI_EnvObjProdHUD.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_Notifications.h"
#include "view/ui/widgets/UI_OpenCookingSlotWidget.h"
#include "view/world/environment/V_EnvObject_Prod.h"

namespace {

using CoreGame::eScreenType;
using CoreGame::UI_Manager;

// Buys a cooking slot for the oven by taps and follows the purchase through the popup, the request
// sent, the oven's model and the gold held. The test reaches the model and the cooking HUD through
// the oven's view, so both belong to the same oven. The order matters: the HUD must be open before
// its button can be tapped, and the second half relies on the slot bought in the first to be at
// the maximum.
class ClientCookingSlot : public ClientTest::ClientTestBed {
 protected:
  ClientCookingSlot() : ClientTestBed("client-cooking-slot") {}

  // Reads the balance from the global model root. A profile without a gold element counts as 0, so
  // differences between two readings still hold.
  static int64_t Gold() {
    auto& held = GameModels::GameModelsRoot::BaseRoot().Inventory().ValuableElements().Elements();
    const auto it = held.find(std::string(GameModels::BM_ValuableElement::cGoldTypeId));
    return it == held.end() ? 0 : it->second->Amount().Value();
  }
  template <class T>
  static T* Shown() {
    // Searches the whole tree under the UI manager and gives the first match, or null when there
    // is none.
    return UI_Manager::Instance().GetSceneObject().GetComponentInChildren<T>();
  }
  static std::string Text(const Engine::Ref<Engine::TextLabel>& label) {
    // An unset label reads as empty text, so it fails the comparison instead of being
    // dereferenced.
    return label.Get() != nullptr ? label.Get()->Text() : std::string();
  }
  void Frames(CoreGame::App::ClientApp& client, int count) {
    for (int i = 0; i < count; ++i)
      client.Step();
  }
};

TEST_F(ClientCookingSlot, ANewProfileBuysTheOvensThirdSlotByItsAddSlotButton) {
  auto client = Loaded();
  ASSERT_EQ(Current(), eScreenType::Ovenry);
  Engine::SceneObject* oven = CoreGame::GameTagsManager::Instance().TryFindEntity("EnvObject_oven");
  ASSERT_NE(oven, nullptr);
  auto* view = oven->GetComponent<V_EnvObject_Prod>();
  ASSERT_NE(view, nullptr);
  // The view hands out its model as a more general type, and the cast gives null if this is not a
  // producing object.
  auto* prod = dynamic_cast<GameModels::BM_EnvObject_Prod*>(view->CurrentModel());
  ASSERT_NE(prod, nullptr);
  ASSERT_NE(view->ProgressHUDObject(), nullptr);
  auto* prodHud = view->ProgressHUDObject()->GetComponent<CoreGame::UI_EnvObjProdHUD>();
  ASSERT_NE(prodHud, nullptr);
  CoreGame::EnvProdCookingHud* cooking = prodHud->CookingHud();
  ASSERT_NE(cooking, nullptr);
  ASSERT_TRUE(cooking->SlotsCountUiActive()) << "the oven counts its slots";
  // The numbers below rest on this start: the popup offers 2 to 3, and the model must end at 3.
  ASSERT_EQ(prod->MaxCookingCount().Value(), 2u);
  ASSERT_NE(cooking->AddSlotsButton(), nullptr);

  // An empty hand: the tap shows the HUD, and its add-slot button with it.
  ASSERT_TRUE(Taps().TapWorldObject(*oven, 30));
  ASSERT_TRUE(cooking->IsActive().Value()) << "the cooking HUD shows";
  ASSERT_TRUE(cooking->AddSlotsButton()->IsVisible());
  // Started before the add-slot button is tapped, so a request sent on merely opening the popup
  // would be counted too.
  ClientTest::RequestLog requests;
  requests.Start();
  ASSERT_TRUE(Taps().TapUi(cooking->AddSlotsButton()->GetSceneObject(), 60));
  auto* popup = Shown<Client::View::UI::Widgets::UI_OpenCookingSlotWidget>();
  ASSERT_NE(popup, nullptr) << "the slot popup shows";
  ASSERT_TRUE(popup->GetSceneObject().ActiveInHierarchy());
  EXPECT_EQ(Text(popup->prevSlotsCountText), "2");
  EXPECT_EQ(Text(popup->nextSlotsCountText), "3");
  EXPECT_EQ(Text(popup->headerText),
            Kelvra::Game::LocalizationManager::GetText("open_cooking_slot_widget_header"));

  // Read just before the buy tap, so the difference checked later is the price of the slot alone.
  const int64_t gold = Gold();
  ASSERT_GE(gold, 50) << "a new profile's first run leaves gold for the slot";
  ASSERT_NE(popup->okButton.Get(), nullptr);
  ASSERT_TRUE(Taps().TapUi(popup->okButton.Get()->GetSceneObject(), 60));
  // The purchase must have been answered before the model and the gold are compared. The frames
  // after it give the popup time to close.
  ASSERT_TRUE(client->StepUntilIdle(120));
  Frames(*client, 30);
  const auto sent = requests.Sent<tavrel::OpenCookingSlotRequest>();
  ASSERT_EQ(sent.size(), 1u);
  // The request must name this oven's own inventory id, not merely be of the right type.
  EXPECT_EQ(sent.front().envobjinvid(), prod->EnvObjInvId());
  EXPECT_EQ(prod->MaxCookingCount().Value(), 3u);
  EXPECT_EQ(Gold(), gold - 50);
  EXPECT_FALSE(popup->GetSceneObject().ActiveInHierarchy()) << "the popup closed";

  // Every slot bought: the button stays, and tells so.
  if (!cooking->IsActive().Value()) {
    // Tapped only if the HUD closed during the purchase, so the button is at hand in either case.
    ASSERT_TRUE(Taps().TapWorldObject(*oven, 30));
  }
  ASSERT_TRUE(cooking->AddSlotsButton()->IsVisible());
  ASSERT_TRUE(Taps().TapUi(cooking->AddSlotsButton()->GetSceneObject(), 30));
  auto* toast = CoreGame::UI_Notifications::Instance().textNotification.Get();
  ASSERT_NE(toast, nullptr);
  EXPECT_TRUE(toast->GetSceneObject().ActiveInHierarchy());
  // The toast is identified by its text, since an active one alone could be showing some other
  // notice.
  EXPECT_EQ(toast->description.Get()->Text(),
            Kelvra::Game::LocalizationManager::GetText("cooking_hud_max_slots_text_notification"));
  EXPECT_FALSE(popup->GetSceneObject().ActiveInHierarchy()) << "no popup at the maximum";
  // Still the one request from the purchase: the tap at the maximum must not send a second.
  EXPECT_EQ(requests.Sent<tavrel::OpenCookingSlotRequest>().size(), 1u);
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

}  // namespace
