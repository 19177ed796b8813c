// The bank played by taps on a client: the HUD's bank button opens it with
// its four groups; a gold lot priced in gems buys on the first tap, a gems
// offer asks first, and a real-money lot goes through the development store
// with the input closed until the request is answered; the store confirms
// a tapped purchase only on the fake server's verdict, and its watchdog
// ends one the store leaves waiting. A bought lot's gold flies from its buy
// button to the gold wallet.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/client/ClientApp.h"
#include "app/client/ClientNetApp.h"
#include "core/app/DevelopmentBuild.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "model/commerce/BM_TradeLot.h"
#include "model/commerce/M_AbstractOperationData.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_ValuableElement.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "store/Store.h"
#include "store/dev/LedgerPurchasingModule.h"
#include "tests/app/client/support/BankContent.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "tests/app/client/support/DeviceNetwork.h"
#include "view/cutscenes/runtime/CS_GlobalGameState.h"
#include "view/ui/bank/UI_BankLotWidget.h"
#include "view/ui/bank/UI_BankLotsGroup.h"
#include "view/ui/bank/UI_BankScreen.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_ScreensControllerBase.h"
#include "view/ui/widgets/UI_MessageBoxWidget.h"
#include "view/ui/widgets/UI_MessageBoxWidget_Frame.h"
#include "view/ui/widgets/UI_SilverWalletWidget.h"
#include "view/world/visual/V_VisualEffect.h"
#include "view/world/visual/V_VisualSystem.h"

namespace {

using CoreGame::eScreenType;
using CoreGame::eWidgetType;
using CoreGame::UI_Manager;
using MessageBoxFrame = Client::View::UI::Widgets::Frames::UI_MessageBoxWidget_Frame;
using MessageBox = Client::View::UI::Widgets::UI_MessageBoxWidget;

// Drives the bank by taps and compares what the screen shows with what the profile holds. A test
// loads a client, lets OpenBank tap its way in and wait for the content, finds a lot by type id
// with Lot, and measures a purchase as the difference between two readings of Held. The helpers
// that look for a message box, closed input or the processing widget read shared singletons, so
// they describe whatever client is running at that moment. Where a state lasts only from the tap
// to the store's answer, the test steps a single frame after the tap instead of the usual 60.
class ClientBank : public ClientTest::ClientTestBed {
 protected:
  ClientBank() : ClientTestBed("client-bank") {}

  // The test bed's loaded client, its store scripted by `storeScript`.
  std::unique_ptr<CoreGame::App::ClientApp> Loaded(const std::string& storeScript = "") {
    CoreGame::App::ClientOptions options = Options();
    options.storeScript = storeScript;
    // The qualified name is needed: this class's Loaded hides the base's overloads, so a plain
    // call would not find the one that takes options.
    return ClientTestBed::Loaded(options);
  }
  // Gives the taps made through it the same 60. A test that must see the first frame after a tap
  // goes through Taps().TapUi with 1 instead.
  void Tap(const Engine::SceneObject& object) { ClientTestBed::Tap(object, 60); }

  // Taps `button` (a child of a HUD widget, e.g. "BankBtn" of the bottom
  // HUD) and waits for the bank to be ready and its scroll to end.
  CoreGame::UI_BankScreen* OpenBank(CoreGame::App::ClientApp& client,
                                    eWidgetType hudType = eWidgetType::HUD_Bottom,
                                    const std::string& parent = "",
                                    const std::string& button = "BankBtn") {
    CoreGame::UI_ScreenWidget* hud = UI_Manager::Instance().GetScreenWidget(hudType);
    EXPECT_NE(hud, nullptr);
    // A fatal ASSERT cannot be used in a function that returns a value, so each check here is an
    // EXPECT followed by a plain return of null, and the caller stops on that with its own
    // ASSERT_NE.
    if (hud == nullptr)
      return nullptr;
    // With a `parent` the search is done in two steps, so "Add" is looked for under "GoldWallet"
    // only and not in the whole HUD.
    Engine::SceneObject* from =
        parent.empty() ? &hud->GetSceneObject() : Find(hud->GetSceneObject(), parent);
    Engine::SceneObject* tapped = from != nullptr ? Find(*from, button) : nullptr;
    EXPECT_NE(tapped, nullptr) << parent << "/" << button;
    if (tapped == nullptr)
      return nullptr;
    Tap(*tapped);
    EXPECT_EQ(Current(), eScreenType::Bank);
    // Casting a null screen gives null too, so the one check below covers both no screen and a
    // screen of another type.
    auto* frame =
        dynamic_cast<CoreGame::UI_BankScreen_Frame*>(UI_Manager::Instance().CurrentScreenPtr());
    EXPECT_NE(frame, nullptr) << "the bank's own frame";
    if (frame == nullptr)
      return nullptr;
    CoreGame::UI_BankScreen* bank = ClientTest::WaitForBankContent(client, *frame);
    EXPECT_NE(bank, nullptr);
    // The check above does not stop the function, so `bank` can still be null here and is tested
    // again before it is used.
    EXPECT_TRUE(bank != nullptr && bank->IsReadyToControl().Value()) << "the four groups loaded";
    return bank;
  }
  static CoreGame::UI_BankLotWidget* Lot(CoreGame::UI_BankLotsGroup* group,
                                         const std::string& lotTypeId) {
    // The null test stands in the loop's condition, so a missing group ends in null just as an
    // unknown lot does. Places without a widget and widgets without a model are passed over, and
    // the first match wins.
    for (size_t i = 0; group != nullptr && i < group->LotCount(); ++i)
      if (CoreGame::UI_BankLotWidget* widget = group->LotAt(i))
        if (widget->CurrentModel() != nullptr && widget->CurrentModel()->LotTypeId() == lotTypeId)
          return widget;
    return nullptr;
  }
  static MessageBox* ShownBox() {
    auto* frame = dynamic_cast<MessageBoxFrame*>(
        UI_Manager::Instance().GetScreenWidget(eWidgetType::MessageBox));
    // A missing frame, one of another type and an inactive one all read as no box. The content of
    // an active frame is returned as it is, so callers check it for null before reading its text.
    if (frame == nullptr || !frame->IsActive().Value())
      return nullptr;
    return frame->Content().Value();
  }
  static bool InputClosed() {
    auto* state = CoreGame::CS_GlobalGameState::Instance();
    using Channel = CoreGame::CS_GlobalGameState::eChannel;
    // True only when all three channels are above zero. False therefore says that at least one of
    // them is open, or that there is no state object at all.
    return state != nullptr && state->Summary(Channel::Camera).Value() > 0 &&
           state->Summary(Channel::Scene).Value() > 0 && state->Summary(Channel::Ui).Value() > 0;
  }
  static bool Processing() {
    CoreGame::UI_ScreenWidget* waiting =
        UI_Manager::Instance().GetScreenWidget(eWidgetType::WaitingForProcessing);
    return waiting != nullptr && waiting->IsActive().Value();
  }
};

TEST_F(ClientBank, TheBankButtonOpensTheFourGroupsWithStorePrices) {
  auto client = Loaded();
  ASSERT_EQ(Current(), eScreenType::Ovenry);
  CoreGame::UI_BankScreen* bank = OpenBank(*client);
  ASSERT_NE(bank, nullptr);
  CoreGame::UI_BankLotsGroup* offers = bank->lotsGroupSpecialOffers.Get();
  CoreGame::UI_BankLotsGroup* packages = bank->lotsGroupPackages.Get();
  CoreGame::UI_BankLotsGroup* gems = bank->lotsGroupGems.Get();
  CoreGame::UI_BankLotsGroup* gold = bank->lotsGroupGold.Get();
  ASSERT_TRUE(offers && packages && gems && gold);
  EXPECT_NE(Lot(offers, "big_pack_1"), nullptr);
  ASSERT_EQ(packages->LotCount(), 1u);
  EXPECT_NE(Lot(packages, "starter_pack"), nullptr);
  // The group holds one lot, so one placeholder makes up the two slots: 1 + 1 = 2.
  EXPECT_EQ(packages->PlaceholderCount(), 1u) << "packages show two slots at least";
  EXPECT_EQ(gems->LotCount(), 2u);
  EXPECT_NE(Lot(gold, "gold_lot_1"), nullptr);
  CoreGame::UI_BankLotWidget* small = Lot(gems, "gems_small");
  ASSERT_NE(small, nullptr);
  ASSERT_NE(small->BuyButton()->Label(), nullptr);
  // Searches for the price inside the label, so other text around it does not fail the test.
  EXPECT_NE(small->BuyButton()->Label()->Text().find("0.99 USD"), std::string::npos)
      << small->BuyButton()->Label()->Text();
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

// The offer asks first; then, back on the main screen, the gold wallet's
// add button opens the bank scrolled to its gold, which buys on one tap.
TEST_F(ClientBank, AnOfferAsksFirstAndTheGoldWalletLeadsToGoldThatBuysAtOnce) {
  auto client = Loaded();
  CoreGame::UI_BankScreen* bank = OpenBank(*client);
  ASSERT_NE(bank, nullptr);
  const int64_t gems = Held("gems");
  const int64_t gold = Held("gold");
  // Covers both purchases below: 5 gems for the pack and 1 for the gold lot.
  ASSERT_GE(gems, 6);

  CoreGame::UI_BankLotWidget* pack = Lot(bank->lotsGroupSpecialOffers.Get(), "big_pack_1");
  ASSERT_NE(pack, nullptr);
  Tap(pack->BuyButton()->GetSceneObject());
  MessageBox* box = ShownBox();
  ASSERT_NE(box, nullptr) << "a gems offer asks first";
  EXPECT_EQ(box->descriptionText.Get()->Text(), "Buy Big pack for gems?");
  EXPECT_EQ(Held("gems"), gems) << "nothing bought before the answer";
  Tap(box->okButton.Get()->GetSceneObject());
  // The balances are read only after these extra steps, which give the confirmed purchase time to
  // go through.
  for (int i = 0; i < 30; ++i)
    client->Step();
  EXPECT_EQ(Held("gems"), gems - 5);
  EXPECT_EQ(Held("gold"), gold + 300);

  ASSERT_NE(bank->closeButton.Get(), nullptr);
  Tap(bank->closeButton.Get()->GetSceneObject());
  ASSERT_EQ(Current(), eScreenType::Ovenry);
  // The bank is entered a second time by another button, so the pointer is taken anew and the lots
  // are looked up again from it.
  bank = OpenBank(*client, eWidgetType::HUD_Top, "GoldWallet", "Add");
  ASSERT_NE(bank, nullptr);
  CoreGame::UI_BankLotWidget* goldLot = Lot(bank->lotsGroupGold.Get(), "gold_lot_1");
  ASSERT_NE(goldLot, nullptr);
  Tap(goldLot->BuyButton()->GetSceneObject());
  EXPECT_EQ(ShownBox(), nullptr) << "no question for gold";
  // Both purchases count against the first readings: 5 + 1 = 6 gems gone, 300 + 50 = 350 gold
  // gained.
  EXPECT_EQ(Held("gems"), gems - 5 - 1);
  EXPECT_EQ(Held("gold"), gold + 300 + 50);
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

// The gold wallet's add button opens the bank at its gold; the lot bought
// there sends its gold from the buy button to the wallet, and the wallet
// shows the new amount.
TEST_F(ClientBank, BoughtGoldFliesFromTheBuyButtonToTheGoldWallet) {
  auto client = Loaded();
  CoreGame::UI_ScreenWidget* top = UI_Manager::Instance().GetScreenWidget(eWidgetType::HUD_Top);
  ASSERT_NE(top, nullptr);
  // The widget's type speaks of silver, yet this is the wallet the gold must reach: the flight is
  // recognised by this widget's transform, and its target's name is checked to be "gold".
  auto* wallet =
      top->GetSceneObject().GetComponentInChildren<CoreGame::UI_SilverWalletWidget>(true);
  ASSERT_NE(wallet, nullptr);
  CoreGame::UI_BankScreen* bank = OpenBank(*client, eWidgetType::HUD_Top, "GoldWallet", "Add");
  ASSERT_NE(bank, nullptr);
  CoreGame::UI_BankLotWidget* lot = Lot(bank->lotsGroupGold.Get(), "gold_lot_1");
  ASSERT_NE(lot, nullptr);
  const int64_t gold = Held("gold");
  ASSERT_NE(wallet->label.Get(), nullptr);
  // The text and the button's position are taken before the tap, since they are what the end and
  // the start of the flight are compared with.
  const std::string shownBefore = wallet->label.Get()->Text();
  const Engine::SceneObject& button = lot->BuyButton()->GetSceneObject();
  const glm::vec3 from = button.GetTransform().Position();
  // With no effect alive beforehand, one found after the tap must come from this purchase.
  ASSERT_TRUE(V_VisualSystem::Instance().VisualEffects().empty());
  // One frame after the tap, to see the flight set out.
  ASSERT_TRUE(Taps().TapUi(button, 1));

  // The flight: an effect bound for the wallet's node, from the button.
  const V_VisualEffect* flight = nullptr;
  // Looks before it steps, so a flight already there after the tap's single frame is caught near
  // its start. A step taken first would move it away from the button and break the position check.
  for (int i = 0; i < 120 && flight == nullptr; ++i) {
    for (const auto& effect : V_VisualSystem::Instance().VisualEffects())
      if (effect->Target() != nullptr && effect->Target()->Transform() == &wallet->GetTransform())
        flight = effect.get();
    if (flight == nullptr)
      client->Step();
  }
  // Read when the flight has only just been found, so the gold must already be held before it
  // lands.
  EXPECT_EQ(Held("gold"), gold + 50);
  ASSERT_NE(flight, nullptr) << "the gold flies to the gold wallet";
  EXPECT_EQ(flight->Target()->Name, "gold");
  const Engine::SceneObject* flying = flight->VisualObject();
  ASSERT_NE(flying, nullptr);
  EXPECT_EQ(flying->Parent(), UI_Manager::Instance().VisualEffectsCanvas());
  glm::vec3 last = flying->GetTransform().Position();
  EXPECT_NEAR(last.x, from.x, 1.0f);
  EXPECT_NEAR(last.y, from.y, 1.0f);
  // Until it completes; the system drops it in a later cycle.
  const auto inFlight = [&] {
    // Compares addresses and reads the effect only through the system's own list. `flight` itself
    // may point to a destroyed effect once the system has dropped it, so it must not be
    // dereferenced here.
    for (const auto& effect : V_VisualSystem::Instance().VisualEffects())
      if (effect.get() == flight)
        return !effect->IsCompleted();
    return false;
  };
  for (int i = 0; i < 240 && inFlight(); ++i) {
    // Read before the step, while the effect is known to be in flight, so `last` keeps the final
    // position seen and `flying` is not touched after the effect may be gone.
    last = flying->GetTransform().Position();
    client->Step();
  }
  EXPECT_FALSE(inFlight()) << "the flight ends";
  const glm::vec3 to = wallet->GetTransform().Position();
  EXPECT_NEAR(last.x, to.x, 1.0f);
  EXPECT_NEAR(last.y, to.y, 1.0f);
  // Only a change of the text is asked for; the amount itself was checked on the model above.
  EXPECT_NE(wallet->label.Get()->Text(), shownBefore) << "the wallet shows the new amount";
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(ClientBank, ARealMoneyLotClosesTheInputUntilTheStoreAnswers) {
  auto client = Loaded();
  CoreGame::UI_BankScreen* bank = OpenBank(*client);
  ASSERT_NE(bank, nullptr);
  const int64_t gems = Held("gems");
  CoreGame::UI_BankLotWidget* small = Lot(bank->lotsGroupGems.Get(), "gems_small");
  ASSERT_NE(small, nullptr);
  // Taken before the tap, so that the test can follow the request from its start to its end on the
  // lot's own operation.
  GameModels::M_AbstractOperationData& operation = small->CurrentModel()->GetOperationData();
  // One frame only: with more, the store might already have answered and the closed input would no
  // longer be there to see.
  ASSERT_TRUE(Taps().TapUi(small->BuyButton()->GetSceneObject(), 1));
  ASSERT_NE(operation.ActiveRequest(), nullptr) << "the tap started the purchase";
  EXPECT_TRUE(InputClosed());
  EXPECT_TRUE(Processing());
  // Stops at the answer or after 600 frames, about ten seconds, so a store that never answers
  // fails the check below instead of hanging the test.
  for (int i = 0; i < 600 && operation.ActiveRequest() != nullptr; ++i)
    client->Step();
  ASSERT_EQ(operation.ActiveRequest(), nullptr) << "the store answered";
  // One more frame lets the input and the processing widget follow the end of the request before
  // they are checked.
  client->Step();
  EXPECT_FALSE(InputClosed());
  EXPECT_FALSE(Processing());
  // Other builds refuse the purchase, so the 20 gems are expected here only.
  if (CoreGame::cIsDevelopmentBuild) {
    EXPECT_EQ(Held("gems"), gems + 20);
  }
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
}

TEST_F(ClientBank, ACancelledPurchaseSaysSoAndFreesTheInput) {
  auto client = Loaded("cancel");
  CoreGame::UI_BankScreen* bank = OpenBank(*client);
  ASSERT_NE(bank, nullptr);
  const int64_t gems = Held("gems");
  CoreGame::UI_BankLotWidget* small = Lot(bank->lotsGroupGems.Get(), "gems_small");
  ASSERT_NE(small, nullptr);
  GameModels::M_AbstractOperationData& operation = small->CurrentModel()->GetOperationData();
  ASSERT_TRUE(Taps().TapUi(small->BuyButton()->GetSceneObject(), 1));
  EXPECT_TRUE(InputClosed());
  for (int i = 0; i < 600 && operation.ActiveRequest() != nullptr; ++i)
    client->Step();
  // The request's end alone is not enough: the message box and the freed input are looked for
  // after a few more frames.
  for (int i = 0; i < 10; ++i)
    client->Step();
  EXPECT_FALSE(InputClosed()) << "any completion frees the input";
  EXPECT_FALSE(Processing());
  MessageBox* box = ShownBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->descriptionText.Get()->Text(),
            "The purchase of Handful of gems did not go through.");
  // A cancelled purchase must leave the balance exactly as it was before the tap.
  EXPECT_EQ(Held("gems"), gems);
}

// Runs one purchase per row of the table, each on its own profile and client, and judges it by the
// lines the store and its ledger write, the ledger's entry and the gems held.
TEST_F(ClientBank, ATappedRealMoneyLotIsConfirmedOnlyOnItsVerdictAndTheWatchdogEndsAWait) {
  using Purchasing::Dev::EntryState;
  const bool granted = CoreGame::cIsDevelopmentBuild;
  const std::string product = "com.kelvra.gems_small";
  enum class Then { Answer, GoOffline, WaitPastTheLimit };
  struct StoreCase {
    const char* name;
    const char* script;
    // What happens after the tap: nothing more, the network cut once the transaction is waiting,
    // or time simply running on.
    Then then;
    std::string line;  // what the store says of the purchase
    // The state the ledger's entry must end in. Pending means that the store's transaction was
    // left unconfirmed.
    EntryState entry;
  };
  const StoreCase cases[] = {
      // Outside development builds the offline server refuses real money.
      {"approved", "", Then::Answer,
       granted ? "store: confirmed"
               : "store: purchase failed " + product + " ReceiptValidationFailed",
       EntryState::Consumed},
      {"an empty receipt, which gets no verdict", "empty-receipt", Then::Answer,
       "store: purchase failed " + product + " ReceiptNullOrEmpty", EntryState::Pending},
      {"the device offline in the store", "pending", Then::GoOffline,
       "store: purchase failed " + product + " Unknown", EntryState::Pending},
      {"the store silent past the limit", "pending", Then::WaitPastTheLimit,
       "store: purchase failed " + product + " Unknown", EntryState::Pending},
  };
  for (const StoreCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new profile for each case keeps the purchases apart, so the transaction is number 1 every
    // time, as the line awaited below and the ledger lookup expect.
    NewProfile();
    // The options carry a pointer to this object, so it is declared before the client and outlives
    // it.
    ClientTest::DeviceNetwork network;
    CoreGame::App::ClientOptions options = Options();
    options.storeScript = c.script;
    options.reachability = &network;
    auto client = ClientTestBed::Loaded(options);
    std::vector<std::string> watched;
    // The store and the ledger write into one list, so `said` can count a line from either. It
    // compares whole lines, so the expected text must match exactly.
    client->NetApp().Store().SetWatch([&](const std::string& line) { watched.push_back(line); });
    client->NetApp().Ledger().SetEcho([&](const std::string& line) { watched.push_back(line); });
    const auto said = [&](const std::string& line) {
      return std::count(watched.begin(), watched.end(), line);
    };
    CoreGame::UI_BankScreen* bank = OpenBank(*client);
    ASSERT_NE(bank, nullptr);
    const int64_t gems = Held("gems");
    CoreGame::UI_BankLotWidget* small = Lot(bank->lotsGroupGems.Get(), "gems_small");
    ASSERT_NE(small, nullptr);
    ASSERT_TRUE(Taps().TapUi(small->BuyButton()->GetSceneObject(), 1));
    EXPECT_TRUE(InputClosed());
    // The wait is measured from the moment the ledger reports the transaction as waiting. Going
    // offline earlier would test a purchase that had not yet reached that state.
    if (c.then != Then::Answer) {
      for (int i = 0; i < 600 && said("store (development): transaction 1 of " + product +
                                      " waits for the next initialization") == 0;
           ++i)
        client->Step();
      if (c.then == Then::GoOffline)
        network.online = false;
    }
    const int64_t waitFrom = clock.UtcNowMs();
    // The purchase limit is five minutes of the store's silence.
    for (int i = 0; i < 60 * 320 && said(c.line) == 0; ++i)
      client->Step();
    ASSERT_EQ(said(c.line), 1) << ::testing::PrintToString(watched);
    const int64_t waited = clock.UtcNowMs() - waitFrom;
    if (c.then == Then::GoOffline) {
      // At most 100 + 34 = 134 ms: the watchdog's interval and two frames of 17 ms.
      EXPECT_LE(waited, 100 + 2 * 17) << "the watchdog's next look";
    }
    if (c.then == Then::WaitPastTheLimit) {
      // The purchase began a little before `waitFrom` was read, so the measured wait may fall
      // short of the limit by two frames. The accepted span is 299,966 to 300,200 ms.
      EXPECT_GE(waited, 300'000 - 2 * 17) << "not before the limit";
      EXPECT_LE(waited, 300'000 + 200) << "at the watchdog's first look past the limit";
    }
    // Further frames before counting, so that a line repeated late would show up in the counts.
    Frames(*client, 30);
    // Consumed alone is not enough: outside development builds the refused receipt ends Consumed
    // too, because a refusal is also a verdict. Gems come only when the build grants them as well.
    const bool confirmed = granted && c.entry == EntryState::Consumed;
    EXPECT_EQ(said("store: validated (200)"), confirmed ? 1 : 0) << "judged once";
    EXPECT_EQ(said("store: confirmed"), confirmed ? 1 : 0);
    ASSERT_NE(client->NetApp().Ledger().Entry(1), nullptr);
    EXPECT_EQ(client->NetApp().Ledger().Entry(1)->state, c.entry)
        << "confirmed at the store only on a verdict";
    EXPECT_EQ(Held("gems"), gems + (confirmed ? 20 : 0));
    EXPECT_FALSE(InputClosed()) << "any end frees the input";
    EXPECT_FALSE(Processing());
    EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
    // Must come before the scope ends: the store and the ledger hold callbacks that write to
    // `watched`, which is declared after the client and would otherwise be destroyed first.
    client.reset();
  }
}

}  // namespace
