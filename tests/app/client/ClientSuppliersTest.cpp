// The suppliers screen on a client, with a phone task of two suppliers in
// the save (no generator makes phone tasks yet): buying one by its button
// pays its price and completes its sub-task once, the card turns sold out
// and the other stays for sale.
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pdata/pdata_game_base.pb.h"

#include "app/client/ClientApp.h"
#include "core/components/GameTagsManager.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_ValuableElement.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/subtasks/BM_SubTask_SpendResources.h"
#include "requests/IRequest.h"
#include "requests/Requester.h"
#include "schemas/value_rules/SavedPdata.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "tests/app/client/support/OfflineSave.h"
#include "tests/app/client/support/SavedPhoneTask.h"
#include "tests/shell/support/ShellTestRuntime.h"
#include "view/ui/controls/UI_BuyStateButton.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_ScreensControllerBase.h"
#include "view/ui/suppliers/UI_SupplierCard.h"
#include "view/ui/suppliers/UI_SuppliersScreen.h"

namespace {

using CoreGame::eScreenType;
using CoreGame::UI_Manager;

class ClientSuppliers : public ClientTest::ClientTestBed {
 protected:
  ClientSuppliers() : ClientTestBed("client-suppliers") {}

  // A new profile past its first run, then loaded again from its save with
  // a phone task of suppliers priced `prices` and `gold` in the wallet.
  std::unique_ptr<CoreGame::App::ClientApp> LoadedWithSuppliers(
      std::initializer_list<uint32_t> prices,
      uint32_t gold) {
    auto first = Loaded();
    StopAndEditSave(first, [&](pdata::PDataGameBase& document) {
      document.clear_phonetasksprogress();
      ClientTest::AddPhoneSuppliers(document, 41, prices);
      ClientTest::SetSavedToken(document, "gold", gold);
    });
    auto client = Make();
    EXPECT_TRUE(client->StepUntilLoaded(600)) << out.str();
    for (int i = 0; i < 60; ++i)
      client->Step();
    return client;
  }
};

TEST_F(ClientSuppliers, ABoughtSupplierCompletesItsSubTaskOnceAndSellsOut) {
  auto client = LoadedWithSuppliers({30, 45}, 100);
  ASSERT_EQ(Current(), eScreenType::Ovenry);
  // A tap on the level's phone opens the screen.
  Engine::SceneObject* phone =
      CoreGame::GameTagsManager::Instance().TryFindEntity("EnvObject_logic_comm_phone");
  ASSERT_NE(phone, nullptr) << "the level has its phone";
  ASSERT_TRUE(Taps().TapWorldObject(*phone, 30));
  ASSERT_EQ(Current(), eScreenType::Suppliers);
  auto* frame =
      dynamic_cast<CoreGame::UI_SuppliersScreen_Frame*>(UI_Manager::Instance().CurrentScreenPtr());
  ASSERT_NE(frame, nullptr);
  CoreGame::UI_SuppliersScreen* suppliers = nullptr;
  for (int i = 0; i < 300 && (suppliers == nullptr || suppliers->SupplierCardCount() < 2); ++i) {
    client->Step();
    suppliers = frame->Content().Value();
  }
  for (int i = 0; i < 30; ++i)
    client->Step();
  ASSERT_NE(suppliers, nullptr);
  ASSERT_EQ(suppliers->SupplierCardCount(), 2u);
  CoreGame::UI_SupplierCard* cheap = nullptr;
  CoreGame::UI_SupplierCard* dear = nullptr;
  for (size_t i = 0; i < 2; ++i) {
    CoreGame::UI_SupplierCard* card = suppliers->SupplierCardAt(i);
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->Model(), nullptr);
    EXPECT_FALSE(card->IsSoldOut());
    (card->Model()->ProgressMax().Value() == 30 ? cheap : dear) = card;
  }
  ASSERT_NE(cheap, nullptr);
  ASSERT_NE(dear, nullptr);

  std::vector<std::shared_ptr<CoreGame::Requests::IRequest>> sent;
  CoreGame::WeakCallbacksStorage listener;
  CoreGame::Requests::Requester::Instance()->AddedEvent().AddListener(
      listener, [&sent](const std::shared_ptr<CoreGame::Requests::IRequest>& request) {
        sent.push_back(request);
      });
  const int64_t gold = Gold();
  // Two taps while the first purchase runs buy once.
  ASSERT_TRUE(Taps().TapUi(cheap->buyButton.Get()->GetSceneObject(), 1));
  Taps().TapUi(cheap->buyButton.Get()->GetSceneObject(), 1);
  ASSERT_TRUE(client->StepUntilIdle(600));
  for (int i = 0; i < 30; ++i)
    client->Step();
  EXPECT_EQ(sent.size(), 1u) << "one request for the supplier";
  EXPECT_TRUE(cheap->Model() != nullptr && cheap->Model()->IsCompleted().Value());
  EXPECT_TRUE(cheap->IsSoldOut());
  EXPECT_FALSE(dear->IsSoldOut()) << "the other supplier is still for sale";
  EXPECT_EQ(Gold(), gold - 30);
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

}  // namespace
