// The top HUD across desync reloads, from a new profile by taps: each of its
// widgets, shown, then a forced reload, then acted on (its button tapped),
// shows the new model's values and acts on it (one reload: the test support
// tells a new model by its address, which a second reload's may reuse); and
// a language change by taps reloads the game, after which the open settings
// screen reads in German, and the gold and the level bar follow the
// customers served.
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/client/ClientApp.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_ValuableElement.h"
#include "model/state/BM_Account.h"
#include "model/state/BM_Energy.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_Environments.h"
#include "shell/localization/LocalizationManager.h"
#include "tests/app/client/support/BankContent.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "tests/app/client/support/DesyncReload.h"
#include "tests/app/client/support/MainScreenHud.h"
#include "tests/app/client/support/SeatedCustomers.h"
#include "view/ui/bank/UI_BankScreen.h"
#include "view/ui/controls/UI_PopupInfo.h"
#include "view/ui/controls/UI_StateButton.h"
#include "view/ui/cooking/UI_OpenRecipeWidget.h"
#include "view/ui/cooking/UI_OrderScreeen.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_SettingsScreen.h"
#include "view/ui/widgets/UI_ChooseLanguageWidget.h"
#include "view/ui/widgets/UI_DustWalletWidget.h"
#include "view/ui/widgets/UI_GoldWalletWidget.h"
#include "view/ui/widgets/UI_LevelHUD.h"
#include "view/ui/widgets/UI_LevelHUDWidget.h"
#include "view/ui/widgets/UI_SeatPlacesWalletWidget.h"
#include "view/ui/widgets/UI_SilverWalletWidget.h"
#include "view/ui/widgets/UI_VisitorsFlowWidget.h"

namespace {

using Client::View::UI::Widgets::UI_ChooseLanguageWidget;
using Client::View::UI::Widgets::UI_PopupInfo;
using Client::View::UI::Widgets::V_CommonState;
using Client::View::UI::Widgets::VisitorsFlow::UI_VisitorsFlowWidget;
using CoreGame::eScreenType;
using CoreGame::eWidgetType;
using CoreGame::UI_Manager;

// Looked up on each call and not kept, because a reload replaces the model: a reference taken
// before the reload would still belong to the old one.
GameModels::BM_Root& Root() {
  return GameModels::GameModelsRoot::BaseRoot();
}
// The address matters as much as the value: the tests compare it with a widget's Model(), which
// tells a widget still bound to the old model from one that took up the new, even when both hold
// the same amount.
GameModels::BM_ValuableElement& Element(const std::string& id) {
  return *Root().Inventory().ValuableElements().Elements().at(id);
}

class ClientReloadHudTop : public ClientTest::ClientTestBed {
 protected:
  ClientReloadHudTop() : ClientTestBed("client-reload-hud-top") {}

  void SetUp() override {
    client = Make(7);
    ASSERT_TRUE(client->StepUntilLoaded(60)) << out.str();
    ClientTest::PlayFirstTutorial(*client);
    client->Step();
  }

  // The first `T` under the HUD widgets of the main screen.
  template <class T>
  static T* InHud() {
    // HUD_Top is searched first, so a type found under both frames comes from there. A frame that
    // is missing or is no UI_ScreenWidget is passed over.
    for (eWidgetType type : {eWidgetType::HUD_Top, eWidgetType::HUD_MiddleRight}) {
      auto* widget =
          dynamic_cast<CoreGame::UI_ScreenWidget*>(UI_Manager::Instance().GetWidgetFrame(type));
      if (T* found = widget != nullptr ? widget->GetSceneObject().GetComponentInChildren<T>(true)
                                       : nullptr)
        return found;
    }
    // Null when neither frame holds the type, so the tests assert on each pointer before using it.
    return nullptr;
  }
  // A missing label yields a placeholder text, so the comparison fails with a readable message
  // instead of dereferencing null.
  static std::string Text(const Engine::Ref<Engine::TextLabel>& label) {
    return label.Get() != nullptr ? label.Get()->Text() : std::string("<no label>");
  }
  // Counts client steps at sixty to the second and does not wait on a clock: 0.5f makes about 30
  // steps.
  void Seconds(float seconds) {
    for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f)
      client->Step();
  }
  // A tap that opens the bank; its close button leads back.
  void InAndOutOfTheBank(const Engine::SceneObject& button) {
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller has to
    // look at HasFatalFailure() before going on.
    ASSERT_TRUE(Taps().TapUi(button, 60));
    ASSERT_EQ(Current(), eScreenType::Bank);
    auto* frame =
        dynamic_cast<CoreGame::UI_BankScreen_Frame*>(UI_Manager::Instance().CurrentScreenPtr());
    ASSERT_NE(frame, nullptr);
    // The close button belongs to the bank's content and not to its frame, so the content is
    // waited for before the button is looked up.
    CoreGame::UI_BankScreen* bank = ClientTest::WaitForBankContent(*client, *frame);
    ASSERT_NE(bank, nullptr);
    ASSERT_NE(bank->closeButton.Get(), nullptr);
    ASSERT_TRUE(Taps().TapUi(bank->closeButton.Get()->GetSceneObject(), 60));
    // The way back is part of the check: the next row starts by asserting that the main screen is
    // up.
    ASSERT_EQ(Current(), eScreenType::Ovenry);
  }

  // A seated customer's order taken, cooked and served by taps.
  void ServeACustomer() {
    // The same customer tag is tapped twice below: first to open the order, then, once the bubble
    // is ready, to serve the dish. The customer is therefore kept for the whole method.
    const ClientTest::SeatedCustomer customer = ClientTest::WaitForASeatedCustomer(*client);
    ASSERT_NE(customer.task, nullptr) << "a customer sits with an order";
    ASSERT_TRUE(Taps().TapTag(customer.tag, 30));
    ASSERT_EQ(Current(), eScreenType::OrderScreen);
    ASSERT_TRUE(Taps().TapTag(CoreGame::UI_OrderScreeen::cAcceptBtnTag, 60));
    ASSERT_TRUE(client->StepUntilIdle(120));
    Frames(*client, 30);
    CookWhatTheHandNeeds(*client);
    // A fatal failure while cooking returns only from that call; without this check the loop below
    // would wait its full length for a dish that was never started.
    if (HasFatalFailure())
      return;
    // Waits at most 7200 steps, two minutes at sixty steps a second, and ends as soon as the
    // bubble is ready. A recipe popup can come up during the wait, so it is looked for after each
    // step. The result of the tap on it is ignored: if the popup is still there, the next pass
    // taps again.
    for (int i = 0; i < 60 * 120 && !customer.bubble->IsReady(); ++i) {
      client->Step();
      if (auto* popup = UI_Manager::Instance()
                            .GetSceneObject()
                            .GetComponentInChildren<CoreGame::UI_OpenRecipeWidget>())
        if (popup->okButton.Get() != nullptr)
          Taps().TapUi(popup->okButton.Get()->GetSceneObject(), 30);
    }
    // The loop also ends when its steps run out, and this tells the two endings apart.
    ASSERT_TRUE(customer.bubble->IsReady()) << "the dish is cooked";
    ASSERT_TRUE(Taps().TapTag(customer.tag, 30));
    ASSERT_TRUE(client->StepUntilIdle(120));
  }

  std::unique_ptr<CoreGame::App::ClientApp> client;
};

// One row a widget: the tap on its button after the reload, then what it
// shows against the new model.
struct HudCase {
  const char* name;
  // Both functions return void because the ASSERT macros they use can only return from a void
  // function.
  std::function<void()> act;
  std::function<void()> check;
};

TEST_F(ClientReloadHudTop, EachTopHudWidgetActsOnAndShowsTheReloadedModel) {
  // The class names do not match the element ids: the silver widget holds "gold", the gold one
  // "gems", and the dust one the tickets. These pointers are taken before the reload and used
  // after it, so the rows also rely on the HUD objects outliving the model.
  auto* gold = InHud<CoreGame::UI_SilverWalletWidget>();
  auto* gems = InHud<CoreGame::UI_GoldWalletWidget>();
  auto* tickets = InHud<CoreGame::UI_DustWalletWidget>();
  auto* levels = InHud<CoreGame::UI_LevelHUD>();
  auto* seats = InHud<CoreGame::UI_SeatPlacesWalletWidget>();
  auto* flow = InHud<UI_VisitorsFlowWidget>();
  ASSERT_TRUE(gold && gems && tickets && levels && seats && flow);
  // The level row reads items 0 and 1 without a check of its own.
  ASSERT_GE(levels->widgets.items.size(), 2u);
  ASSERT_EQ(Current(), eScreenType::Ovenry);

  // Building the table runs none of it: buttons, labels and model elements are looked up when a
  // row is called, after the reload.
  const HudCase cases[] = {
      {"the gold wallet's add opens the bank",
       [&] { InAndOutOfTheBank(gold->addButton.Get()->GetSceneObject()); },
       [&] {
         EXPECT_EQ(gold->Model(), &Element("gold"));
         EXPECT_EQ(Text(gold->label), Element("gold").GetUiCount(false));
       }},
      {"the gems wallet's add opens the bank",
       [&] { InAndOutOfTheBank(gems->addButton.Get()->GetSceneObject()); },
       [&] {
         EXPECT_EQ(gems->Model(), &Element("gems"));
         EXPECT_EQ(Text(gems->label), Element("gems").GetUiCount(false));
       }},
      {"the ticket wallet's change button opens its drop-down and a ticket is chosen",
       [&] {
         ASSERT_TRUE(Taps().TapUi(tickets->changeButton.Get()->GetSceneObject(), 90));
         EXPECT_GT(tickets->dropDownContainer.Get()->Alpha(), 0.5f) << "the drop-down opened";
         CoreGame::UI_CurrencyWidget* other = nullptr;
         // There is no break, so the last wallet of another type wins: with A current and wallets
         // A, B and C, it is C. Wallets without a model cannot be chosen.
         for (CoreGame::UI_CurrencyWidget* wallet : tickets->TicketWallets())
           if (wallet->Model() != nullptr &&
               wallet->Model()->ValuableTypeId() != tickets->CurrentTokenTypeId())
             other = wallet;
         ASSERT_NE(other, nullptr);
         // Copied before the tap, so the comparison after it does not depend on which model the
         // wallet then holds.
         const std::string chosen = other->Model()->ValuableTypeId();
         ASSERT_NE(other->actionButton.Get(), nullptr);
         ASSERT_TRUE(Taps().TapUi(other->actionButton.Get()->GetSceneObject(), 90));
         EXPECT_EQ(tickets->CurrentTokenTypeId(), chosen);
       },
       [&] {
         ASSERT_NE(tickets->Model(), nullptr);
         EXPECT_EQ(tickets->Model(), &Element(tickets->CurrentTokenTypeId()));
         EXPECT_EQ(Text(tickets->label), tickets->Model()->GetUiCount(false));
         // Each wallet's own type id is looked up in the live model. A wallet left on the old
         // model would have a matching id but another address.
         for (CoreGame::UI_CurrencyWidget* wallet : tickets->TicketWallets()) {
           if (wallet->Model() != nullptr) {
             EXPECT_EQ(wallet->Model(), &Element(wallet->Model()->ValuableTypeId()));
           }
         }
       }},
      {"holding the level bar shows its information",
       [&] {
         UI_PopupInfo* popup = CoreGame::UI_GlobalWidgetsStorage::Instance().PopInfo();
         ASSERT_NE(popup, nullptr);
         // A press that is held, not a tap: the popup is read while the finger is down. The checks
         // before the release are EXPECTs, so a mismatch still lets the finger up.
         ASSERT_TRUE(Taps().PressTag("HUD_Target_Xp"));
         Seconds(0.5f);
         EXPECT_EQ(popup->State(), V_CommonState::Visible);
         EXPECT_EQ(Text(popup->HeaderLabel), "Restaurant level");
         Taps().Release();
       },
       [&] {
         auto* account = levels->widgets.items[0].Get();
         auto* beauty = levels->widgets.items[1].Get();
         // Levels are stored from zero and shown from one: a stored 0 reads "1".
         EXPECT_EQ(Text(account->levelLabel),
                   std::to_string(Root().Account().AccountLevel().Value() + 1u));
         EXPECT_EQ(Text(beauty->levelLabel),
                   std::to_string(Root().Account().BeautyLevel().Value() + 1u));
         EXPECT_FALSE(account->GetTipTextKey().empty()) << "the tip reads the new model";
       }},
      {"the seats wallet's add shows the tip",
       [&] {
         ASSERT_TRUE(Taps().TapUi(seats->addButton.Get()->GetSceneObject(), 30));
         EXPECT_TRUE(UI_Manager::Instance().GetScreenWidget(eWidgetType::Tips)->IsActive().Value());
       },
       [&] {
         auto& env = *Root().Environments().Value();
         EXPECT_EQ(Text(seats->label), std::to_string(env.SeatPlacesCount().Value()) + "/" +
                                           std::to_string(env.MaxSeatPlacesCount().Value()));
       }},
      {"the visitors flow's tap opens its details",
       [&] {
         ASSERT_TRUE(Taps().TapTag("HUD_Target_Energy", 30));
         EXPECT_TRUE(flow->detailsPopupWidget.Get()->GetSceneObject().ActiveSelf());
       },
       [&] {
         GameModels::BM_Energy& energy = Root().Energy();
         EXPECT_EQ(Text(flow->energyLabel), std::to_string(energy.Amount().Value()) + "/" +
                                                std::to_string(energy.MaxAmount().Value()));
       }},
  };
  ASSERT_TRUE(ClientTest::ReloadAfterDesync(*client, out));
  Seconds(0.5f);
  // The rows run in order on one client, so each must leave the main screen clear for the next.
  for (const HudCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Current(), eScreenType::Ovenry);
    c.act();
    // An ASSERT that fails inside a row's function leaves only that function; checking a
    // half-finished row would add misleading failures.
    if (HasFatalFailure())
      return;
    Seconds(1.0f);
    c.check();
    // What the tap left up goes before the next row: the tip, and the
    // details by a press in the hall.
    UI_Manager::Instance().GetScreenWidget(eWidgetType::Tips)->ShowWidget(false);
    // The press is made only when the details are open, since otherwise it would land on whatever
    // is in the hall. On a 1000 by 2000 screen it falls at (500, 900).
    if (flow->detailsPopupWidget.Get()->GetSceneObject().ActiveSelf()) {
      ASSERT_TRUE(Taps().TapAt(glm::vec2(static_cast<float>(Engine::Screen::Width()) * 0.5f,
                                         static_cast<float>(Engine::Screen::Height()) * 0.45f),
                               30));
    }
    Seconds(0.5f);
  }
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(ClientReloadHudTop, AfterAChangeToGermanTheGoldAndTheLevelBarFollowTheServedOrders) {
  auto* gold = InHud<CoreGame::UI_SilverWalletWidget>();
  auto* level = InHud<CoreGame::UI_AccountLevelHUDWidget>();
  ASSERT_TRUE(gold && level);

  // Settings, its language button, Deutsch.
  auto* settingsButton = ClientTest::SettingsButton();
  ASSERT_NE(settingsButton, nullptr);
  ASSERT_TRUE(Taps().TapUi(settingsButton->GetSceneObject(), 90));
  ASSERT_EQ(Current(), eScreenType::Settings);
  auto* settings = OnCurrentScreen<CoreGame::UI_SettingsScreen>();
  ASSERT_NE(settings, nullptr);
  ASSERT_TRUE(Taps().TapUi(settings->languageButton.Get()->GetSceneObject()));
  auto* chooser = dynamic_cast<UI_ChooseLanguageWidget*>(settings->chooseLanguageWidget.Get());
  ASSERT_NE(chooser, nullptr);
  ASSERT_TRUE(Taps().TapUi(chooser->LangButtons().at("de").Target()->GetSceneObject(), 1));
  // Steps one at a time and stops at the first desync, so the journal is read before the reload is
  // waited out. If none comes in 300 steps, the journal is still empty and the next assertion
  // fails.
  for (int i = 0; i < 300 && desyncs.empty(); ++i)
    client->Step();
  ASSERT_EQ(desyncs, (ClientTest::Journal{"ChangeSettings"}));
  ASSERT_TRUE(client->StepUntilLoaded(600)) << out.str();
  ASSERT_TRUE(client->StepUntilIdle(300));
  Seconds(0.5f);
  ASSERT_EQ(Kelvra::Game::LocalizationManager::CurrentLanguageCode(), "de");

  // The settings screen stayed open through the reload: its switches read in German.
  ASSERT_EQ(Current(), eScreenType::Settings);
  // The same content object as before the reload, which is what allows the old pointer to be used
  // below.
  ASSERT_EQ(OnCurrentScreen<CoreGame::UI_SettingsScreen>(), settings);
  EXPECT_EQ(Text(settings->musicButton.Get()->label), "Musik an");
  EXPECT_EQ(Text(settings->soundButton.Get()->label), "Ton an");
  ASSERT_TRUE(Taps().TapUi(settings->closeButton.Get()->GetSceneObject(), 60));
  ASSERT_EQ(Current(), eScreenType::Ovenry);

  // Taken only now, after the language reload; references from before it would belong to the
  // replaced model. No further reload may come before their last use.
  GameModels::BM_ValuableElement& goldElement = Element("gold");
  GameModels::BM_Account& account = Root().Account();
  EXPECT_EQ(Text(gold->label), goldElement.GetUiCount(false)) << "the wallet mounted the new model";
  // Copies, because the references above follow the live model and will give the new amounts after
  // serving.
  const int64_t goldBefore = goldElement.Amount().Value();
  const int32_t xpBefore = account.AccountXp().Value();
  const std::string shownBefore = Text(gold->label);
  const float fillBefore = level->progressImage.Get()->FillAmount();

  ServeACustomer();
  if (HasFatalFailure())
    return;
  // The model is checked before the widgets, so a failure shows whether serving or the display
  // went wrong.
  ASSERT_GT(goldElement.Amount().Value(), goldBefore) << "serving paid";
  ASSERT_GT(account.AccountXp().Value(), xpBefore) << "serving brought experience";
  ASSERT_TRUE(client->StepUntilIdle(300));
  Seconds(0.5f);

  EXPECT_EQ(Text(gold->label), goldElement.GetUiCount(false));
  EXPECT_NE(Text(gold->label), shownBefore) << "the wallet shows the new sum";
  const float previous = static_cast<float>(account.PreviousStepExp().Value());
  const float next = static_cast<float>(account.ExpForNextLvl().Value());
  // The bar's share of the current level: with 100 for the previous step, 300 for the next and 150
  // earned, (150 - 100) / (300 - 100) gives 0.25. When the next step is not above the previous
  // one, a full bar is expected and nothing is divided by zero.
  const float expected =
      next > previous
          ? (static_cast<float>(account.AccountXp().Value()) - previous) / (next - previous)
          : 1.0f;
  EXPECT_FLOAT_EQ(level->progressImage.Get()->FillAmount(), expected);
  EXPECT_NE(level->progressImage.Get()->FillAmount(), fillBefore) << "the bar moved";
  // The level is read after serving, so the check also holds if the order raised it.
  EXPECT_EQ(Text(level->levelLabel), std::to_string(account.AccountLevel().Value() + 1u));
}

}  // namespace
