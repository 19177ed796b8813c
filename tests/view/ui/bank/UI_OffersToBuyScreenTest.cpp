// The offers screen on the shipped templates: a group's offers on the
// swipe cards with their PromoURL contents filled from the lot, an empty
// group showing only the no-offers view, and an unsafe PromoURL loading
// nothing.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/logging/CapturingAppender.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "model/commerce/BM_OffersGroupEntry.h"
#include "model/commerce/BM_TradeLots.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/localization/LocalizationPackage.h"
#include "tests/view/ui/bank/BankFixture.h"
#include "view/ui/bank/UI_OffersToBuyHudBtnWidget.h"
#include "view/ui/bank/UI_OffersToBuyScreen.h"
#include "view/world/toolkit/VA_Anim.h"
#include "view/world/toolkit/VA_AnimController.h"
#include "view/world/toolkit/V_EntityComponentAccessor.h"

namespace {

using CoreGame::UI_OffersToBuyScreen;

// The constructor configures the offers, a test picks some of them by id through Open, and Open
// puts those lots in `group` and mounts it on the screen. The HUD button tests reuse Open for its
// group and localization.
class UI_OffersToBuyScreenTest : public BankTest::BankFixture {
 protected:
  UI_OffersToBuyScreenTest() {
    Offer("offer_a", "Prefabs/UI/Offers/UI_Offer_Default", "text_a;text_b;text_c");
    Offer("offer_b", "Prefabs/UI/Offers/UI_Offer_Default", "text_a;text_b;text_c");
    // The path climbs out of the content, so this offer's template must not be loaded. Its
    // description is empty because no text is ever filled.
    Offer("offer_bad", "../../outside", "");
  }
  // The current package is set globally but is a member here. The destructor's body runs before
  // members are destroyed, so the global pointer is dropped while the package still exists.
  ~UI_OffersToBuyScreenTest() override { Localization::LocalizationPackage::SetCurrent(nullptr); }

  // The title and description are localization ids, not texts; the description may hold several,
  // separated by semicolons. The reward is gold alone, which decides the reward parts shown on the
  // content.
  void Offer(const std::string& id, const std::string& promo, const std::string& description) {
    config_game::LotType& lot = configs.AddLot(id);
    lot.mutable_content()->set_promourl(promo);
    lot.mutable_content()->set_title("offer_title");
    lot.mutable_content()->set_description(description);
    auto* gold = lot.mutable_reward()->add_tokens();
    gold->set_tokentypeid("gold");
    gold->set_count(250);
  }
  // The order matters: Start creates the model lots, the texts are imported before the language is
  // chosen, the group is filled before it is mounted, and the screen is shown before it gets the
  // group.
  UI_OffersToBuyScreen& Open(const std::vector<std::string>& lots) {
    Start();
    // Made current before Init("en"), so the texts imported here are the ones the language is
    // chosen for.
    Localization::LocalizationPackage::SetCurrent(&package);
    package.GlobalSources()[0]->ImportCSV(
        "Key,Type,Desc,English [en]\n"
        "offer_title,Text,,Big offer\n"
        "text_a,Text,,First\n"
        "text_b,Text,,Second\n"
        "text_c,Text,,Third\n");
    Kelvra::Game::LocalizationManager::Init("en");
    // at() throws for an id that was not configured, so a mistyped id stops the test here instead
    // of giving a shorter group.
    for (const std::string& id : lots)
      group.Add(Root().TradeLots().Lots().at(id));
    Engine::SceneObject& screen =
        rt.Runtime().Scenes().ActiveScene().CreateObject("Screen", Engine::TransformKind::Rect);
    screen.GetRectTransform()->SetSizeDelta({1080.0f, 1920.0f});
    auto source = Engine::Resources::Current()->LoadTemplate(
        "Prefabs/UI/Screens/Content/UI_OffersToBuyScreen");
    UI_OffersToBuyScreen& offers =
        *CoreGame::BaseUtils::InstantiateWithInitialize(source->Root(), &screen)
             .GetComponent<UI_OffersToBuyScreen>();
    offers.ShowWidget(true);
    // These frames pass with the screen shown and no model; the three after MountModel give the
    // offers' contents time to load before the test looks at them.
    rt.Frame(3);
    offers.MountModel(&group);
    rt.Frame(3);
    return offers;
  }
  // Finds a label by the name the template's accessor gives it. The result is null when the
  // content has no accessor.
  static Engine::TextLabel* Part(CoreGame::UI_OffersToBuy_Content& content,
                                 const std::string& name) {
    auto* parts = content.GetSceneObject().GetComponent<CoreGame::V_EntityComponentAccessor>();
    return parts != nullptr ? parts->TryFindComponent<Engine::TextLabel>(name) : nullptr;
  }

  // The HUD button's CurrentModel() returns this object's own address, so the group has to outlive
  // the widgets' use of it and is not a local of Open.
  GameModels::BM_OffersGroupEntry group{"offers_test"};
  Localization::LocalizationPackage package;
  CoreGame::ScopedLogCapture capture;
};

TEST_F(UI_OffersToBuyScreenTest, TheFirstOfferShowsItsContentFilledFromTheLot) {
  UI_OffersToBuyScreen& offers = Open({"offer_a", "offer_b"});
  EXPECT_TRUE(offers.groupWidget.Get()->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(offers.noOffersAvailableWidget.Get()->ActiveSelf());
  // Both offers name the same template, and still each gets a content of its own: the count goes
  // by offer, not by template.
  EXPECT_EQ(offers.PreparedCount(), 2u) << "every offer's content loads once";
  // Current() is typed more generally than the offers card, so the cast may give null, and the
  // ASSERT must come before the card is used.
  auto* card = dynamic_cast<CoreGame::UI_OffersToBuy_Card*>(offers.groupWidget.Get()->Current());
  ASSERT_NE(card, nullptr);
  // Compared with the group's own first element and not with "offer_a", as the order belongs to
  // the group.
  EXPECT_EQ(card->CurrentData(), group.ActiveOffersLots().Elements().front().get())
      << "the group's first offer";
  CoreGame::UI_OffersToBuy_Content* content = card->CurrentReadyContent();
  ASSERT_NE(content, nullptr) << "lent to the card";
  EXPECT_TRUE(content->GetSceneObject().ActiveSelf());
  EXPECT_EQ(Part(*content, "title")->Text(), "Big offer");
  // Three ids, two slots: the first two fill them.
  EXPECT_EQ(Part(*content, "description0")->Text(), "First");
  EXPECT_EQ(Part(*content, "description1")->Text(), "Second");
  EXPECT_TRUE(Part(*content, "description1")->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(Part(*content, "remaining_time")->GetSceneObject().ActiveSelf()) << "no end time";
  auto* parts = content->GetSceneObject().GetComponent<CoreGame::V_EntityComponentAccessor>();
  // Reward parts are looked up by token id. The lot gives 250 gold, so the gold part is on, while
  // the energy part exists in the template and has to be switched off.
  ASSERT_NE(parts->TryFindEntity("gold"), nullptr);
  EXPECT_TRUE(parts->TryFindEntity("gold")->ActiveSelf());
  EXPECT_FALSE(parts->TryFindEntity("energy")->ActiveSelf()) << "not a reward of this lot";
  EXPECT_TRUE(rt.EngineErrors().empty()) << rt.EngineErrors().front();
}

TEST_F(UI_OffersToBuyScreenTest, AnEmptyGroupShowsOnlyTheNoOffersView) {
  // The model is still mounted, just without lots, so this covers an empty group and not a missing
  // one.
  UI_OffersToBuyScreen& offers = Open({});
  EXPECT_FALSE(offers.groupWidget.Get()->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(offers.noOffersAvailableWidget.Get()->ActiveSelf());
  EXPECT_EQ(offers.PreparedCount(), 0u);
}

TEST_F(UI_OffersToBuyScreenTest, AnUnsafePromoUrlIsLoggedAndLoadsNothing) {
  // The bad offer is added along with a good one: two lots and one prepared content show that the
  // refusal does not stop the other offer from loading.
  UI_OffersToBuyScreen& offers = Open({"offer_bad", "offer_a"});
  EXPECT_EQ(offers.PreparedCount(), 1u);
  bool logged = false;
  // The lot's id is searched for, so the log has to say which offer was refused, whatever the
  // wording.
  for (const auto& e : capture.Events())
    logged = logged || e.Msg().find("offer_bad") != std::string::npos;
  EXPECT_TRUE(logged);
}

// A card tells its listeners which lot it lets go and which it takes, in
// that order; a clear lets go of the lot once.
TEST_F(UI_OffersToBuyScreenTest, ACardRaisesTheClearOfItsOldLotBeforeTheMountOfTheNew) {
  UI_OffersToBuyScreen& offers = Open({"offer_a", "offer_b"});
  auto* card = dynamic_cast<CoreGame::UI_OffersToBuy_Card*>(offers.groupWidget.Get()->Current());
  ASSERT_NE(card, nullptr);
  GameModels::BM_TradeLot* first = card->CurrentData();
  GameModels::BM_TradeLot* second = Root().TradeLots().Lots().at("offer_a").get();
  // Whichever of the two offers the card already shows, the other is taken, so the mount below is
  // a real change of lot.
  if (second == first)
    second = Root().TradeLots().Lots().at("offer_b").get();
  ASSERT_NE(first, nullptr);
  std::vector<std::pair<std::string, GameModels::BM_TradeLot*>> seen;
  CoreGame::WeakCallbacksStorage listener;
  // The listeners join after the first lot was mounted, so that mount is not in the list. `seen`
  // is declared before `listener` and so outlives it, which matters because the callbacks hold a
  // reference to it.
  card->LotClearEvent().AddListener(
      listener, [&seen](GameModels::BM_TradeLot* lot) { seen.emplace_back("clear", lot); });
  card->LotMountEvent().AddListener(
      listener, [&seen](GameModels::BM_TradeLot* lot) { seen.emplace_back("mount", lot); });
  // Traced: the mount gives "clear" of the first and "mount" of the second, the first Clear gives
  // "clear" of the second, and the last Clear finds no lot and raises nothing. Three entries in
  // all.
  card->MountData(second);
  card->Clear();
  card->Clear();
  const std::vector<std::pair<std::string, GameModels::BM_TradeLot*>> expected{
      {"clear", first}, {"mount", second}, {"clear", second}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(card->CurrentData(), nullptr);
}

}  // namespace

namespace {

using Client::View::UI::Widgets::Buttons::UI_OffersToBuyHudBtnWidget;

// The HUD's offers button: lots without an end stamp have run out, so the
// group's first lot is shown, with no countdown; a cleared button hides.
TEST_F(UI_OffersToBuyScreenTest, TheHudButtonFollowsTheFirstLotAndHidesWhenCleared) {
  Open({"offer_a", "offer_b"});
  auto& o = rt.Runtime().Scenes().ActiveScene().CreateObject("offers", Engine::TransformKind::Rect);
  auto& timer =
      o.CreateChild("timer", Engine::TransformKind::Rect).AddComponent<CoreGame::UI_Widget>();
  // The timer is initialized on its own and handed to the button before the button is initialized,
  // so the button has its countdown widget from the start.
  CoreGame::BaseUtils::TryInitialize(timer);
  auto& hud = o.AddComponent<UI_OffersToBuyHudBtnWidget>();
  hud.timerWidget = &timer;
  CoreGame::BaseUtils::TryInitialize(hud);
  GameModels::BM_OffersGroupEntry empty{"none"};
  // A group without lots gives no lot to show, rather than failing on a first element that is not
  // there.
  EXPECT_EQ(UI_OffersToBuyHudBtnWidget::LotToShow(empty), nullptr);

  hud.MountModel(group);
  rt.Frame(2);
  EXPECT_TRUE(hud.IsActiveSelf().Value());
  EXPECT_EQ(hud.CurrentModel(), &group);
  // The same first lot that the screen's card shows, so the button and the screen agree.
  EXPECT_EQ(hud.ShownLot(), group.ActiveOffersLots().Elements().front().get());
  EXPECT_FALSE(timer.IsActiveSelf().Value()) << "no end stamp, no countdown";
  hud.ClearModel();
  // Showing and hiding are checked after two frames, giving the widget time to apply the change.
  rt.Frame(2);
  EXPECT_FALSE(hud.IsActiveSelf().Value());
  EXPECT_EQ(hud.CurrentModel(), nullptr);
}

// A group shown on a ready button plays the template's new-offers tween; a
// button whose template names none has no tween and still shows.
TEST_F(UI_OffersToBuyScreenTest, AGroupShownOnAReadyHudButtonPlaysTheNewOffersTween) {
  Open({"offer_a"});
  Engine::Scene& scene = rt.Runtime().Scenes().ActiveScene();
  auto& hud = scene.CreateObject("offers", Engine::TransformKind::Rect)
                  .AddComponent<UI_OffersToBuyHudBtnWidget>();
  // The name has to be set before the button is initialized: the tween is expected to exist right
  // after that.
  hud.newOffersAvailableAnim = "Ui/Tweens/Loop/Attention";
  CoreGame::BaseUtils::TryInitialize(hud);
  ASSERT_NE(hud.NewOffersAvailableAnimation(), nullptr);
  // This first mount shows the button and lets it become ready. The tween is checked on the second
  // mount, made when readiness has been confirmed.
  hud.MountModel(group);
  rt.Frame(2);
  ASSERT_TRUE(hud.IsReady().Value());
  hud.MountModel(group);
  // No frame runs after the mount, so the tween must start inside MountModel. The controller has
  // to name that same tween as its current one.
  EXPECT_TRUE(hud.NewOffersAvailableAnimation()->IsPlaying());
  ASSERT_NE(hud.AnimController(), nullptr);
  EXPECT_EQ(hud.AnimController()->CurrentAnim().get(), hud.NewOffersAvailableAnimation());

  // The same two mounts on a button with no tween named: the second reaches the ready path with a
  // null animation and must still leave the button shown.
  auto& plain = scene.CreateObject("plain", Engine::TransformKind::Rect)
                    .AddComponent<UI_OffersToBuyHudBtnWidget>();
  CoreGame::BaseUtils::TryInitialize(plain);
  EXPECT_EQ(plain.NewOffersAvailableAnimation(), nullptr);
  plain.MountModel(group);
  rt.Frame(2);
  plain.MountModel(group);
  EXPECT_TRUE(plain.IsActiveSelf().Value());
}

}  // namespace
