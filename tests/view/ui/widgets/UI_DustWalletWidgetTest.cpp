// The ticket wallet on the shipped tickets (blue, then gold) and its
// wallet template: which ticket it chooses from what the store holds, what
// it stores, when the drop-down may open, and that a wallet made again
// (the next run) chooses the same.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "client_view_data/view_data_prefabs.pb.h"
#include "client_view_data/view_data_tokens.pb.h"
#include "pdata/pdata_game_base.pb.h"

#include "core/app/AppState.h"
#include "core/components/BaseUtils.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "model/inventory/BM_Inventory.h"
#include "model/state/GameModelsRoot.h"
#include "shell/storages/AppStorage.h"
#include "tests/view/ui/widgets/PopupFixture.h"
#include "view/ui/widgets/UI_DustWalletWidget.h"

namespace PopupTest {
namespace {

using CoreGame::AppStorage;
using CoreGame::UI_DustWalletWidget;

// Checks how the ticket wallet picks its current ticket from three inputs: the tokens marked as
// tickets in the view config, the amounts in the model and the id saved in app storage. The
// amounts are applied first, then the wallet is made, because it chooses and saves during
// initialisation. The saved id is shared state that outlives a wallet, which lets a destroyed and
// remade wallet stand for the next run. The reload test instead keeps one wallet and replaces the
// model beneath it.
class UI_DustWalletWidgetTest : public PopupFixture {
 protected:
  // With false the two tokens still exist and have views, but lack the ticket group, which is what
  // the derived fixture needs.
  explicit UI_DustWalletWidgetTest(bool tickets = true) {
    for (const char* id : {"ticket_blue", "ticket_gold"}) {
      configs.AddToken(id, config_game::TokenGroupID_Sys);
      client_view_data::ViewData_Token view;
      if (tickets)
        view.add_specificgroupstype(client_view_data::ViewData_Token::Ticket);
      configs.tokensView.emplace_back(id, view);
    }
    client_view_data::ViewDataPrefabsCollection prefabs;
    prefabs.mutable_prefabs_global()->set_prefab_ui_currencywallet(
        "Prefabs/UI/Widgets/UI_CurrencyWallet");
    configs.prefabs = prefabs;
    Load();
    CreateModel();
    // Storage outlives the fixture, so the key is removed before and after each test; an id left
    // by an earlier one would otherwise steer the first choice.
    AppStorage::Remove(UI_DustWalletWidget::lastTokenSaveKey);
  }
  ~UI_DustWalletWidgetTest() override { AppStorage::Remove(UI_DustWalletWidget::lastTokenSaveKey); }

  // Builds a fresh document each time, with both tickets listed even at zero. The model must
  // already exist, as the document is applied and flushed at once.
  void Tickets(uint32_t blue, uint32_t gold) {
    pdata::PDataGameBase doc;
    ModelTest::SetToken(doc, "gems", 1);
    ModelTest::SetToken(doc, "ticket_blue", blue);
    ModelTest::SetToken(doc, "ticket_gold", gold);
    ApplyAndFlush(doc);
  }

  // Call it after Tickets(): the choice is made inside TryInitialize from the amounts held at that
  // moment. The label and the drop-down are assigned before that call so that initialisation finds
  // them.
  UI_DustWalletWidget& MakeWallet() {
    auto& o = Scene().CreateObject("tickets", Engine::TransformKind::Rect);
    auto& drop = Scene().CreateObject("drop", Engine::TransformKind::Rect);
    drop.SetParent(&o, false);
    auto& wallet = o.AddComponent<UI_DustWalletWidget>();
    wallet.label = &o.AddComponent<Engine::TextLabel>();
    wallet.dropDownContainer = &drop.AddComponent<Engine::CanvasGroup>();
    CoreGame::BaseUtils::TryInitialize(wallet);
    return wallet;
  }
  static std::string Stored() {
    // The default tells a key that was never written apart from a stored ticket id.
    return AppStorage::Get(UI_DustWalletWidget::lastTokenSaveKey, std::string("<none>"));
  }
  // The index follows the order of the config: 0 is blue, 1 is gold.
  static bool Enabled(const UI_DustWalletWidget& wallet, size_t i) {
    return wallet.TicketWallets().at(i)->IsWidgetEnabled().Value();
  }
};

TEST_F(UI_DustWalletWidgetTest, AnEmptyFirstTicketGivesWayToTheNextHoldingAnyAndThatIsStored) {
  Tickets(0, 3);
  UI_DustWalletWidget& wallet = MakeWallet();
  ASSERT_EQ(wallet.TicketWallets().size(), 2u);
  EXPECT_EQ(wallet.CurrentTokenTypeId(), "ticket_gold");
  EXPECT_EQ(Stored(), "ticket_gold");
  EXPECT_FALSE(Enabled(wallet, 0));
  EXPECT_TRUE(Enabled(wallet, 1));
  EXPECT_EQ(wallet.label.Get()->Text(), "3");
  // One ticket holds any and it is the chosen one: nothing to change to.
  EXPECT_FALSE(wallet.IsTicketChangeAvailable());

  // The next run chooses the stored ticket again.
  rt.Scenes().Destroy(wallet.GetSceneObject());
  Frame();
  UI_DustWalletWidget& again = MakeWallet();
  EXPECT_EQ(again.CurrentTokenTypeId(), "ticket_gold");
}

TEST_F(UI_DustWalletWidgetTest, AStoredTicketThatNamesNoWalletFallsBackAsAnEmptyOneDoes) {
  struct Case {
    const char* stored;
    uint32_t blue, gold;
    const char* chosen;
  };
  // Traced in order: an unknown id falls back to blue, the first ticket holding any; a stored gold
  // with 0 left also gives way to blue, which has 2; a stored gold with 3 is kept although blue
  // comes first; with both empty the first ticket, blue, is taken anyway.
  for (const Case& c :
       {Case{"ticket_nope", 2, 3, "ticket_blue"}, Case{"ticket_gold", 2, 0, "ticket_blue"},
        Case{"ticket_gold", 2, 3, "ticket_gold"}, Case{"ticket_gold", 0, 0, "ticket_blue"}}) {
    // Must precede MakeWallet(), which reads the stored id while initialising.
    AppStorage::Add(UI_DustWalletWidget::lastTokenSaveKey, std::string(c.stored));
    Tickets(c.blue, c.gold);
    UI_DustWalletWidget& wallet = MakeWallet();
    EXPECT_EQ(wallet.CurrentTokenTypeId(), c.chosen) << c.stored;
    // The fallback also overwrites the stored id, so "ticket_nope" does not survive the first
    // case.
    EXPECT_EQ(Stored(), c.chosen) << c.stored;
    // A change needs a second ticket to go to. With two tickets that means both amounts above
    // zero: 2 and 3 allow it, 2 and 0 or 0 and 0 do not.
    EXPECT_EQ(wallet.IsTicketChangeAvailable(), c.blue > 0 && c.gold > 0) << c.stored;
    rt.Scenes().Destroy(wallet.GetSceneObject());
    Frame();
  }
}

// A desync reload destroys the inventory the wallets show: released, the
// change button does nothing; mounted on the new model, every wallet shows
// its ticket there and the change button opens the drop-down.
TEST_F(UI_DustWalletWidgetTest, AReloadMountsEveryTicketWalletOnTheNewInventory) {
  Tickets(2, 3);
  UI_DustWalletWidget& wallet = MakeWallet();
  ASSERT_EQ(wallet.TicketWallets().size(), 2u);
  ASSERT_EQ(wallet.CurrentTokenTypeId(), "ticket_blue");

  // The order matters: the desync event comes while the old model still exists, so the wallets can
  // let go of it before DestroyInstance() frees it.
  CoreGame::AppState::StateEnterToDesyncEvent().Invoke(nullptr,
                                                       CoreGame::eDesyncStateReason::Testing);
  GameModels::GameModelsRoot::DestroyInstance();
  wallet.OnChangeButton();
  EXPECT_EQ(wallet.dropDownContainer.Get()->Alpha(), 0.0f) << "released: nothing opens";
  CreateModel();
  // The new model gets its amounts before the loading events are raised, so the wallets mount on
  // an inventory that already holds 4 and 5.
  Tickets(4, 5);
  CoreGame::AppState::StateStartLoadingEvent().Invoke(nullptr);
  CoreGame::AppState::StateMainPartLoadingEvent().Invoke(nullptr);
  CoreGame::AppState::StateMainPartLoadingEvent().Clear();

  ASSERT_EQ(wallet.TicketWallets().size(), 2u) << "the wallets are kept";
  for (CoreGame::UI_CurrencyWidget* ticket : wallet.TicketWallets()) {
    ASSERT_NE(ticket->Model(), nullptr);
    const auto& elements = GameModels::GameModelsRoot::BmInventory().ValuableElements().Elements();
    // Comparing addresses, not ids, shows that each wallet points into the new inventory; an id
    // alone would look the same for an element of the old one.
    EXPECT_EQ(ticket->Model(), elements.at(ticket->Model()->ValuableTypeId()).get());
  }
  EXPECT_EQ(wallet.CurrentTokenTypeId(), "ticket_blue");
  // The label reads the new amount, 4, not the 2 shown before the reload, while the chosen ticket
  // stays blue.
  EXPECT_EQ(wallet.label.Get()->Text(), "4");
  EXPECT_TRUE(wallet.IsTicketChangeAvailable());
  wallet.OnChangeButton();
  Frame();
  // Only one frame has run since the button, so any alpha above zero counts as opening.
  EXPECT_GT(wallet.dropDownContainer.Get()->Alpha(), 0.0f);
}

// The same tokens, none of them in the ticket group.
class UI_DustWalletWidgetNoTicketsTest : public UI_DustWalletWidgetTest {
 protected:
  UI_DustWalletWidgetNoTicketsTest() : UI_DustWalletWidgetTest(false) {}
};

TEST_F(UI_DustWalletWidgetNoTicketsTest, WithNoTicketTheWalletHidesAndStoresNothing) {
  // Both tokens are held, so it is the missing ticket group and not an empty store that hides the
  // wallet.
  Tickets(2, 3);
  UI_DustWalletWidget& wallet = MakeWallet();
  EXPECT_TRUE(wallet.TicketWallets().empty());
  EXPECT_FALSE(wallet.IsActive().Value());
  EXPECT_EQ(Stored(), "<none>");
}

}  // namespace
}  // namespace PopupTest
