// The answer boxes: the message box (answer and purchase forms, the
// remount that drops the old answer uncalled), the cooking-slot offer and
// the rate request, which the main screen brings up only once a cutscene
// manager is installed.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "profiles/profiles.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/app/AppState.h"
#include "core/events/WeakCallbacksStorage.h"
#include "engine/platform/Application.h"
#include "model/commerce/BM_PriceList_InGame.h"
#include "model/commerce/M_OperationsMediator.h"
#include "model/state/BM_Root.h"
#include "model/state/environment/BM_EnvObject_Prod.h"
#include "model/state/environment/BM_Environments.h"
#include "tests/view/ui/support/RecordingCutsceneManager.h"
#include "tests/view/ui/widgets/PopupFixture.h"
#include "view/ui/shell/UI_OvenryScreen.h"
#include "view/ui/widgets/UI_ExchangeTokensWidget_Frame.h"
#include "view/ui/widgets/UI_MessageBoxWidget_Frame.h"
#include "view/ui/widgets/UI_OpenCookingSlotWidget_Frame.h"
#include "view/ui/widgets/UI_RateRequestWidget_Frame.h"
#include "view/world/services/RateRequestManager.h"

namespace PopupTest {
namespace {

using Client::View::UI::Widgets::UI_MessageBoxWidget;
using Client::View::UI::Widgets::UI_RateRequestWidget;
using Client::View::UI::Widgets::Frames::UI_MessageBoxWidget_Frame;
using Client::View::UI::Widgets::Frames::UI_RateRequestWidget_Frame;
using CoreGame::eWidgetType;

// The constructor loads the configs and creates the model but leaves BuildUi to each test, so a
// test or a derived fixture can still set things up before the main screen exists.
class UI_MessageBoxesTest : public PopupFixture {
 protected:
  UI_MessageBoxesTest() {
    Load();
    CreateModel();
  }

  // Builds a callback that writes who was answered and how: Answer("quit") called with true
  // appends "quit:true". Comparing the whole journal then shows which callback ran, with what
  // value and how many times. The delegate is tied to the answers storage, and the lambda captures
  // this, so both must live while a box may still answer.
  CoreGame::WeakDelegateArgs1<bool> Answer(const std::string& who) {
    return {answers,
            [this, who](bool confirm) { journal.push_back(who + (confirm ? ":true" : ":false")); }};
  }
  UI_MessageBoxWidget_Frame& Box() {
    return WidgetFrame<UI_MessageBoxWidget_Frame>(eWidgetType::MessageBox);
  }
  // Expects loaded content, which the tests get by showing the box and running a frame. They fetch
  // it anew for each showing instead of keeping the reference across a hide.
  UI_MessageBoxWidget& BoxContent() {
    UI_MessageBoxWidget* content = Box().Content().Value();
    EXPECT_NE(content, nullptr);
    return *content;
  }
  // A missing button and a disabled one both count as not shown, so the tests need not care which
  // of the two ways a box uses to leave a button out.
  static bool Shown(CoreGame::UI_Widget* widget) {
    return widget != nullptr && widget->IsWidgetEnabled().Value();
  }

  // Owner the answer delegates are bound to. It is a fixture member, so every callback stays
  // callable until the test ends, and an empty journal means that the box did not answer, not that
  // the callback had expired.
  CoreGame::WeakCallbacksStorage answers;
};

TEST_F(UI_MessageBoxesTest, AnAnswerBoxShowsItsTextsAndOkAnswersTrueOnce) {
  BuildUi();
  // Mounting goes through the interface, as a caller that knows no concrete frame would do it. The
  // order of the texts is description, header, OK label, cancel label: "Quit?" must land in
  // descriptionText and "Header" in headerText.
  CoreGame::IUI_MessageBoxWidget_Frame& seam = Box();
  seam.MountData("Quit?", "Header", "Yes", "No", Answer("quit"));
  Box().ShowWidget(true);
  Frame();
  UI_MessageBoxWidget& box = BoxContent();
  EXPECT_EQ(box.headerText.Get()->Text(), "Header");
  EXPECT_EQ(box.descriptionText.Get()->Text(), "Quit?");
  EXPECT_EQ(box.okButton.Get()->Label()->Text(), "Yes");
  EXPECT_EQ(box.cancelButton.Get()->Label()->Text(), "No");
  // This form carries neither price nor operation, so there is nothing to buy and the buy button
  // must stay out.
  EXPECT_FALSE(Shown(box.buyButton.Get()));

  // Both taps come before the next frame, while the box has not been hidden yet. The single
  // journal entry shows that the first tap uses the answer up and does not rely on hiding to stop
  // the second.
  box.okButton.Get()->OnTap();
  box.okButton.Get()->OnTap();
  Frame();
  EXPECT_EQ(journal, (Journal{"quit:true"}));
  EXPECT_FALSE(Box().IsActiveSelf().Value());
}

TEST_F(UI_MessageBoxesTest, TheBackKeyAtTheMainScreenAsksThroughTheBox) {
  // (OK quits: outside a frame the runtime would shut down at once, so the
  // main screen's own test confirms through a recording box.)
  BuildUi();
  // The second round proves that a cancelled question leaves the escape path usable: the key must
  // mount and show the same box again.
  for (int asked = 0; asked < 2; ++asked) {
    SCOPED_TRACE(asked);
    controller->OnEscapeKey();
    Frame();
    ASSERT_TRUE(Box().IsActiveSelf().Value());
    // The texts come back as their localization keys, so the test checks which key was chosen and
    // not a translation.
    EXPECT_EQ(BoxContent().descriptionText.Get()->Text(), "message_box_sure_exit");
    EXPECT_EQ(BoxContent().okButton.Get()->Label()->Text(), "msg_box_default_conf");
    BoxContent().cancelButton.Get()->OnTap();
    Frame();
    EXPECT_FALSE(Box().IsActiveSelf().Value());
    // Cancel has to leave the quit flag alone in both rounds.
    EXPECT_FALSE(Engine::Application::IsQuitRequested());
  }
}

TEST_F(UI_MessageBoxesTest, ARemountedBoxNeverCallsTheReplacedCallback) {
  BuildUi();
  Box().MountData("first", "h", "ok", "cancel", Answer("first"));
  Box().ShowWidget(true);
  Frame();
  // The second mount happens while the box is up, without another ShowWidget.
  Box().MountData("second", "h", "ok", "cancel", Answer("second"));
  // Read before any frame runs: the remount has to change the visible content at once, not at the
  // next showing.
  EXPECT_EQ(BoxContent().descriptionText.Get()->Text(), "second");
  BoxContent().cancelButton.Get()->OnTap();
  Frame();
  // Comparing the whole journal catches a call of the first callback at either moment, during the
  // remount or on the tap.
  EXPECT_EQ(journal, (Journal{"second:false"}));
}

TEST_F(UI_MessageBoxesTest, ButtonsFollowTheLabelsAndTheBackKeyAnswersNothing) {
  BuildUi();
  // An empty price list is enough here, because the choice of buttons turns on whether a price was
  // passed, not on what it costs.
  GameModels::BM_PriceList_InGame price;
  auto& operation = GameModels::M_OperationsMediator::Instance().GetOperationData("Test:buy");
  // One row of the button table: the labels passed in, which halves of a purchase are present, and
  // the three buttons expected to show.
  struct Case {
    const char* name;
    const char* ok;
    const char* cancel;
    bool withPrice;
    bool withOperation;
    bool okShown, cancelShown, buyShown;
  };
  // An empty label hides its button. The buy button follows the purchase instead: it needs the
  // price and the operation together, and the last row shows it although its label is empty. With
  // one half missing, just cancel remains.
  for (const Case& c :
       {Case{"only the close button", "", "", false, false, false, false, false},
        Case{"a purchase without a price", "", "no", false, true, false, true, false},
        Case{"a purchase without an operation", "", "no", true, false, false, true, false},
        Case{"a whole purchase", "", "no", true, true, false, true, true}}) {
    SCOPED_TRACE(c.name);
    // All rows share one fixture, so the "box:false" of the row before must go first.
    journal.clear();
    // One half is enough to choose the purchase form; the other is passed as null. The first row
    // has neither and uses the answer form.
    if (c.withPrice || c.withOperation)
      Box().MountData("m", "h", "", c.cancel, c.withPrice ? &price : nullptr,
                      c.withOperation ? &operation : nullptr, Answer("box"));
    else
      Box().MountData("m", "h", c.ok, c.cancel, Answer("box"));
    Box().ShowWidget(true);
    Frame();
    UI_MessageBoxWidget& box = BoxContent();
    EXPECT_EQ(Shown(box.okButton.Get()), c.okShown);
    EXPECT_EQ(Shown(box.cancelButton.Get()), c.cancelShown);
    EXPECT_EQ(Shown(box.buyButton.Get()), c.buyShown);
    // The back key is taken and the box waits for a button.
    EXPECT_TRUE(Box().OnBackButton());
    EXPECT_TRUE(journal.empty());
    // Closing counts as a refusal, so it answers false even in the first row, where no other
    // button is offered.
    box.closeButton.Get()->OnTap();
    Frame();
    EXPECT_EQ(journal, (Journal{"box:false"}));
  }
}

TEST_F(UI_MessageBoxesTest, ABuyWithoutTheMoneyOpensTheExchangeAndTheBoxStays) {
  BuildUi();
  // The price is 500 gold and this test gives the player none, which is what puts the buy button
  // into NotEnoughMoney. The config is declared before the price list built on its address and
  // therefore outlives it.
  config_game::Price config;
  auto* token = config.add_tokens();
  token->set_tokentypeid("gold");
  token->set_count(500);
  GameModels::BM_PriceList_InGame price(&config);
  auto& operation = GameModels::M_OperationsMediator::Instance().GetOperationData("Test:buy");
  Box().MountData("Buy it?", "h", "Pay", "no", &price, &operation, Answer("buy"));
  Box().ShowWidget(true);
  Frame();
  CoreGame::UI_BuyStateButton* buy = BoxContent().buyButton.Get();
  // Checked before the tap, since with enough money the same tap would take a different path.
  ASSERT_EQ(buy->CurrentBuyState(), CoreGame::eBuyButtonViewState::NotEnoughMoney);
  // The Buy label survives the state's own label.
  EXPECT_EQ(buy->Label()->Text(), "Pay");
  buy->OnTap();
  Frame();
  // The tap leads to the exchange and is not an answer. The box stays up behind it with its
  // callback unused, so the player can come back and pay.
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(Box().IsActiveSelf().Value());
  EXPECT_TRUE(Widget(eWidgetType::ExchangeTokens).IsActiveSelf().Value());
}

// A desync reload destroys what a purchase box holds: the box goes down
// unanswered with its buy button cleared; an answer box stays up.
TEST_F(UI_MessageBoxesTest, ADesyncTakesAPurchaseBoxDownUnansweredAndKeepsAnAnswerBox) {
  BuildUi();
  GameModels::BM_PriceList_InGame price;
  auto& operation = GameModels::M_OperationsMediator::Instance().GetOperationData("Test:buy");
  // Raises the event that announces the desync, with no real model reload behind it. What the box
  // does in response is therefore its own reaction to the event.
  const auto desync = [] {
    CoreGame::AppState::StateEnterToDesyncEvent().Invoke(nullptr,
                                                         CoreGame::eDesyncStateReason::Testing);
  };
  Box().MountData("Buy it?", "h", "Pay", "no", &price, &operation, Answer("buy"));
  Box().ShowWidget(true);
  Frame();
  // Makes sure that a complete purchase is on screen; otherwise the checks after the desync would
  // pass without testing anything.
  ASSERT_TRUE(Shown(BoxContent().buyButton.Get()));
  desync();
  Frame();
  EXPECT_FALSE(Box().IsActiveSelf().Value());
  // Both pointers must be null afterwards, as they refer to model objects that do not survive a
  // real reload.
  EXPECT_EQ(Box().PriceList, nullptr);
  EXPECT_EQ(Box().OperationData, nullptr);
  EXPECT_TRUE(journal.empty()) << "nobody is answered for a model that is gone";

  // Mounted again on the new model, an answer box lives through the next desync.
  CoreGame::AppState::StateStartLoadingEvent().Invoke(nullptr);
  CoreGame::AppState::StateMainPartLoadingEvent().Invoke(nullptr);
  CoreGame::AppState::StateMainPartLoadingEvent().Clear();
  Box().MountData("Quit?", "h", "Yes", "No", Answer("quit"));
  Box().ShowWidget(true);
  Frame();
  // This time the box holds texts and a callback but nothing from the model, so the same event
  // must leave it up and its OK button must still answer.
  desync();
  Frame();
  EXPECT_TRUE(Box().IsActiveSelf().Value());
  BoxContent().okButton.Get()->OnTap();
  Frame();
  EXPECT_EQ(journal, (Journal{"quit:true"}));
}

// ---- the cooking-slot offer ----

class UI_OpenCookingSlotTest : public PopupFixture {
 protected:
  // The oven starts with 1 slot and can have 4, so there are three slots to sell and three prices:
  // 100, 200 and 300 gold. The placed oven has 2 slots already. The 1000 gold covers even the
  // dearest price, which keeps the buy button in its normal state.
  UI_OpenCookingSlotTest() {
    config_game::EnvObjType& oven = configs.AddEnvObject("oven");
    oven.mutable_prod()->set_maxcookingslotcount(4);
    oven.mutable_prod()->set_defaultcookingslotcount(1);
    for (uint32_t gold : {100u, 200u, 300u}) {
      auto* price = oven.mutable_prod()->add_cookingslotprices()->add_tokens();
      price->set_tokentypeid("gold");
      price->set_count(gold);
    }
    Load();
    CreateModel();
    pdata::PDataGameBase doc;
    auto* object = doc.mutable_environments()->add_placedobjects();
    object->set_envobjtypeid("oven");
    object->set_envobjinvid(30);
    object->set_cookingslotcount(2);
    ModelTest::SetToken(doc, "gold", 1000);
    ApplyAndFlush(doc);
  }
  // Finds the placed oven by its inventory id, 30. The result is null when the object is absent
  // and also when it is not a production object, because the cast checks the type.
  GameModels::BM_EnvObject_Prod* Oven() {
    const auto& all = Root().EnvironmentsModel().ObjectsAll().Elements();
    const auto found = all.find(30u);
    return found == all.end() ? nullptr
                              : dynamic_cast<GameModels::BM_EnvObject_Prod*>(found->second.get());
  }
};

TEST_F(UI_OpenCookingSlotTest, TheOfferShowsTheCountsAndItsBuySendsTheSlotRequest) {
  BuildUi();
  GameModels::BM_EnvObject_Prod* oven = Oven();
  ASSERT_NE(oven, nullptr);
  auto& frame = WidgetFrame<Client::View::UI::Widgets::Frames::UI_OpenCookingSlotWidget_Frame>(
      eWidgetType::OpenCookingSlot);
  // Mounted before it shows: the content that loads gets the station.
  frame.MountData(*oven);
  frame.ShowWidget(true);
  Frame();
  auto* content = frame.Content().Value();
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->headerText.Get()->Text(), "open_cooking_slot_widget_header");
  // The counts come from the placed object and not from the config default of 1: it has 2 slots
  // now and would have 2 + 1 = 3.
  EXPECT_EQ(content->prevSlotsCountText.Get()->Text(), "2");
  EXPECT_EQ(content->nextSlotsCountText.Get()->Text(), "3");
  // The top HUD has to be up together with the offer.
  EXPECT_TRUE(Widget(eWidgetType::HUD_Top).IsActiveSelf().Value());
  CoreGame::UI_BuyStateButton* ok = content->okButton.Get();
  ASSERT_EQ(ok->CurrentBuyState(), CoreGame::eBuyButtonViewState::Normal);
  ok->OnTap();
  // Popped without a frame in between, so the request must go out within the tap itself.
  const auto* request = As<tavrel::OpenCookingSlotRequest>(PopRequest());
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->envobjinvid(), 30u);
  // The test delivers no reply, so the offer closes after the tap without waiting for one.
  Frame();
  EXPECT_FALSE(frame.IsActiveSelf().Value());
}

// ---- the rate request ----

class UI_RateRequestTest : public UI_MessageBoxesTest {
 protected:
  // Runs after the base constructor, so configs and model exist already. The manager is
  // initialized by hand here, before a test builds the screen that will ask it.
  UI_RateRequestTest() {
    CoreGame::AppState::SetStateLoaded(false);
    rate = &Scene().CreateObject("rate").AddComponent<CoreGame::RateRequestManager>();
    CoreGame::BaseUtils::TryInitialize(*rate);
  }
  UI_RateRequestWidget_Frame& Rate() {
    return WidgetFrame<UI_RateRequestWidget_Frame>(eWidgetType::RateRequest);
  }
  // Points at the component on the "rate" scene object; the fixture does not own it.
  CoreGame::RateRequestManager* rate = nullptr;
};

TEST_F(UI_RateRequestTest, TheMainScreenAsksOnlyOnceACutsceneManagerIsInstalled) {
  // Optional, so that the test can begin without a manager and create one halfway through. The
  // assert below makes sure that none is left over from elsewhere.
  std::optional<UiTest::RecordingCutsceneManager> cutscenes;
  ASSERT_EQ(CoreGame::ICS_Manager::Instance(), nullptr);
  BuildUi();
  // The request is accepted although nothing can show yet. It has to be kept, because the test
  // does not repeat it once the manager exists.
  ASSERT_TRUE(rate->RequestRate(true));
  Frame();
  EXPECT_FALSE(Rate().IsActiveSelf().Value());

  // With the manager in place the next look at the main screen asks.
  cutscenes.emplace(true);
  // Going to Recipes and back, with a frame after each step, gives the main screen a new occasion
  // to look for a waiting request.
  controller->ShowScreen(CoreGame::eScreenType::Recipes);
  Frame();
  controller->ShowPreviousScreen();
  Frame();
  EXPECT_TRUE(Rate().IsActiveSelf().Value());
  UI_RateRequestWidget* content = Rate().Content().Value();
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->headerText.Get()->Text(), "rate_request_header");
  ASSERT_EQ(content->stars.Size(), 5u);
  // The default rating lights the stars up to it.
  const auto lit = static_cast<int32_t>(rate->DefaultRating());
  // Ratings count from one and star indices from zero: a rating of 4 would be index 3, with stars
  // 0 to 3 lit and star 4 dark.
  EXPECT_EQ(content->CurrentRatingIndex(), lit - 1);
  for (size_t i = 0; i < content->stars.Size(); ++i)
    EXPECT_EQ(content->stars[i]->IsCustomStateEnabled(), static_cast<int32_t>(i) < lit) << i;
}

TEST_F(UI_RateRequestTest, TheThirdStarSendsThreeAndCancelAnswersFalse) {
  UiTest::RecordingCutsceneManager cutscenes{true};
  BuildUi();
  // Mounted directly with a recording callback, past the rate manager, so that the journal shows
  // what the widget itself answers.
  Rate().MountData(Answer("rate"));
  Rate().ShowWidget(true);
  Frame();
  UI_RateRequestWidget* content = Rate().Content().Value();
  ASSERT_NE(content, nullptr);
  // The third star has index 2, and the request must carry 2 + 1 = 3.
  content->stars[2]->OnTap();
  EXPECT_EQ(content->CurrentRatingIndex(), 2);
  content->okButton.Get()->OnTap();
  // The popped request stays in a local because the typed pointer taken from it is read
  // afterwards.
  const auto sent = PopRequest();
  const auto* rating = As<profiles::SetRatingRequest>(sent);
  ASSERT_NE(rating, nullptr);
  EXPECT_EQ(rating->rating(), 3u);
  // Waiting for the back end: no answer yet, both buttons off.
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(content->okButton.Get()->IsEnabled().Value());
  EXPECT_FALSE(content->cancelButton.Get()->IsEnabled().Value());

  // The cancel button is disabled by now, so the test calls its handler directly. Cancelling
  // during the wait must still answer false and close the popup.
  content->OnCancelButton();
  Frame();
  EXPECT_EQ(journal, (Journal{"rate:false"}));
  EXPECT_FALSE(Rate().IsActiveSelf().Value());
}

}  // namespace
}  // namespace PopupTest
