// Reward, price, currency, inventory, discount, countdown and requirement
// widgets against the real model, styles, icons and translations.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "core/timing/TimeStamp.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "model/commerce/BM_PriceList_InGame.h"
#include "model/commerce/BM_Reward.h"
#include "model/inventory/BM_ValuableElement.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/config/GameConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/localization/LocalizationPackage.h"
#include "tests/model/support/ModelFixture.h"
#include "tests/view/ui/support/ScopedAssetField.h"
#include "tests/view/ui/support/UiTestLobby.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"
#include "view/ui/controls/UI_CurrencyWidget.h"
#include "view/ui/controls/UI_DiscountWidget.h"
#include "view/ui/controls/UI_PriceListWidget.h"
#include "view/ui/controls/UI_RemainingTimeWidget.h"
#include "view/ui/controls/UI_RewardWidget.h"
#include "view/ui/controls/UI_SimpleTokensRequirementsWidget.h"
#include "view/ui/controls/UI_ValuableElement.h"
#include "view/ui/framework/UI_LayeredElement.h"
#include "view/ui/framework/UI_StylesStorage.h"
#include "view/ui/shell/UI_Manager.h"

namespace CoreGame {
namespace {

using Kelvra::Game::LocalizationManager;

// A reward of fixed texts: the widgets read nothing else.
class FakeReward final : public GameModels::BM_Reward {
 public:
  // The count is a field of the base class, so it is set in the body and not in the initialiser
  // list.
  FakeReward(std::string icon, std::string name, int32_t n) : textName(std::move(name)) {
    icons.set_small_icon(std::move(icon));
    count = n;
  }
  const client_view_data::ViewData_Icons& IconsData() const override { return icons; }
  const std::string& TextName() const override { return textName; }
  const std::string& TextDescription() const override { return textName; }
  // The copy constructor gives the copy its own icons, name and count.
  std::shared_ptr<BM_Reward> GetCopy() const override {
    return std::make_shared<FakeReward>(*this);
  }

 private:
  client_view_data::ViewData_Icons icons;
  std::string textName;
};

// Runs the widgets on the model fixture's configs and model, and adds token views, translations,
// sprites and styles of its own. Most tests then change model data and read the labels, images and
// active flags.
class UI_ValueWidgetsTest : public ModelTest::ModelFixture {
 protected:
  // The steps depend on their order: the configs are filled before Load and CreateModel read them,
  // and the package is made current and filled before the localization starts.
  UI_ValueWidgetsTest() {
    for (const char* id : {"gold", "gems"}) {
      client_view_data::ViewData_Token view;
      // From "gold" come the icon "gold_small" and the text id "token_gold", from "gems" the same
      // pattern. Of the two text ids just the gold one has a translation below.
      view.mutable_iconsdata()->set_small_icon(std::string(id) + "_small");
      view.set_textname(std::string("token_") + id);
      configs.tokensView.emplace_back(id, view);
    }
    // The 3 is the number the requirement test later sets in the player's data to grant this
    // token.
    configs.AddSimpleToken("lvl_4", 3);
    Load();
    CreateModel();
    Localization::LocalizationPackage::SetCurrent(&package);
    package.GlobalSources()[0]->ImportCSV(
        "Key,Type,Desc,English [en]\n"
        "m_common_discount_positive,Text,,-{0}%\n"
        "m_common_discount_negative,Text,,+{0}% more\n"
        "token_gold,Text,,Gold\n"
        "TIME_COMMON_DAYS,,,{0}d\n"
        "TIME_COMMON_MINUTES,,,{2}m\n"
        "TIME_COMMON_SECONDS,,,{3}s\n");
    LocalizationManager::Init("en");
    BaseUtils::TryInitialize(Object("ui").AddComponent<UI_Manager>());
    // The tests' own icons and styles, whole: run where the real content
    // is found, the assets would otherwise hold the content's first.
    std::vector<SpriteStorageDataEntry> sprites;
    // The names match the icon names of the tokens and rewards; each leads to a path such as
    // "Sprites/gold_small", which the tests compare.
    for (const char* name : {"gold_small", "gems_small", "xp_icon", "chest_small"})
      sprites.push_back({name, Engine::AssetRef(std::string("Sprites/") + name)});
    // The field overrides are optionals because they are made here in the body, once their values
    // are ready. They last as long as the fixture.
    icons_.emplace(&UI_CommonIconsStorage::spritesData, std::move(sprites));
    styles_.emplace(&UI_StylesStorage::commonStyles,
                    std::vector<UI_Style>{Style("StorageItem_Active", glm::vec4(1.0f)),
                                          Style("StorageItem_Inactive", glm::vec4(0.5f))});
  }
  // The package is a member and about to be destroyed, so the global pointer to it has to be
  // dropped first.
  ~UI_ValueWidgetsTest() override { Localization::LocalizationPackage::SetCurrent(nullptr); }

  // Three of the four colours are the same in each style, so the text colour is what tells the
  // styles apart.
  static UI_Style Style(const char* name, glm::vec4 text) {
    UI_Style s = UI_Style::CreateStyle(glm::vec4(1.0f), glm::vec4(1.0f), glm::vec4(1.0f), text);
    s.name = name;
    return s;
  }
  Engine::SceneObject& Object(const char* name, Engine::SceneObject* parent = nullptr) {
    auto& o = rt.Scenes().ActiveScene().CreateObject(name, Engine::TransformKind::Rect);
    if (parent != nullptr)
      o.SetParent(parent, false);
    return o;
  }
  Engine::TextLabel& Label(Engine::SceneObject& parent) {
    return Object("label", &parent).AddComponent<Engine::TextLabel>();
  }
  Engine::Image& Image(Engine::SceneObject& parent) {
    return Object("image", &parent).AddComponent<Engine::Image>();
  }
  // The caller owns the element. It starts with the given amount, set in the same way as later
  // changes.
  std::unique_ptr<GameModels::BM_ValuableElement> Element(const char* id, int32_t amount) {
    const auto& config = CoreGameImpl::GameConfigsAccessor::Instance()->Tokens().Find(id);
    auto element = std::make_unique<GameModels::BM_ValuableElement>(id, config);
    SetAmount(*element, amount);
    return element;
  }
  // Goes through UpdateData, as a change in the player's data would, and then flushes so that
  // listeners have been told when it returns. The amount must not be negative: the cast would turn
  // -1 into 4294967295.
  void SetAmount(GameModels::BM_ValuableElement& element, int32_t amount) {
    pdata::TokenEntry entry;
    entry.set_tokentypeid(element.ValuableTypeId());
    entry.set_count(static_cast<uint32_t>(amount));
    element.UpdateData(entry);
    Flush();
  }

  UiTest::UiTestLobby lobby;
  Localization::LocalizationPackage package;
  std::optional<
      UiTest::ScopedAssetField<UI_CommonIconsStorage, std::vector<SpriteStorageDataEntry>>>
      icons_;
  std::optional<UiTest::ScopedAssetField<UI_StylesStorage, std::vector<UI_Style>>> styles_;
};

TEST_F(UI_ValueWidgetsTest, RewardsFillTheElementsInOrderAndTheRestAreHidden) {
  auto& row = Object("rewards");
  auto& widget = row.AddComponent<UI_RewardWidget>();
  std::vector<UI_RewardElementWidget*> elements;
  // Two elements for three rewards, so the last reward finds no place.
  for (int i = 0; i < 2; ++i) {
    auto& o = Object("element", &row);
    auto& e = o.AddComponent<UI_RewardElementWidget>();
    e.label = &Label(o);
    e.icon = &Image(o);
    e.elementName = &Label(o);
    BaseUtils::TryInitialize(e);
    widget.rewardElements.items.emplace_back().Set(&e);
    elements.push_back(&e);
  }
  BaseUtils::TryInitialize(widget);
  const std::vector<std::shared_ptr<GameModels::BM_Reward>> three{
      std::make_shared<FakeReward>("gold_small", "token_gold", 5),
      std::make_shared<FakeReward>("gems_small", "gems_name", 12),
      std::make_shared<FakeReward>("xp_icon", "xp_name", 7)};
  // The third reward is left out without an error.
  widget.MountModel(three);
  EXPECT_TRUE(row.ActiveSelf());
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_TRUE(elements[i]->GetSceneObject().ActiveSelf()) << i;
    // The element holds the very reward that was passed in, not a copy.
    EXPECT_EQ(elements[i]->Model(), three[i].get()) << i;
  }
  EXPECT_EQ(elements[0]->label.Get()->Text(), "5");
  EXPECT_EQ(elements[0]->elementName.Get()->Text(), "Gold");
  EXPECT_EQ(elements[1]->elementName.Get()->Text(), "gems_name");  // no translation: the id
  EXPECT_EQ(elements[1]->icon.Get()->SpriteName().Path(), "Sprites/gems_small");

  // Filling starts again from the first element, which now shows the third reward. The second is
  // hidden and lets go of its model.
  widget.MountModel({three[2]});
  EXPECT_TRUE(elements[0]->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(elements[1]->GetSceneObject().ActiveSelf());
  EXPECT_EQ(elements[1]->Model(), nullptr);

  // Clear hides the row itself besides its elements, so the next mount has to show it again.
  widget.Clear();
  EXPECT_FALSE(row.ActiveSelf());
  EXPECT_FALSE(elements[0]->GetSceneObject().ActiveSelf());
  widget.MountModel(three);
  EXPECT_TRUE(row.ActiveSelf());
}

TEST_F(UI_ValueWidgetsTest, CurrencyShowsAmountsAsTheModelWritesThemAndFollowsChanges) {
  auto& o = Object("currency");
  auto& widget = o.AddComponent<UI_CurrencyWidget>();
  widget.label = &Label(o);
  widget.icon = &Image(o);
  BaseUtils::TryInitialize(widget);
  struct Case {
    const char* token;
    int32_t amount;
    const char* text;
  };
  // Gold is counted in hundredths: 1205 reads "12.05" and 5 reads "0.05", while a whole amount
  // such as 1200 drops the decimals and reads "12". Gems are written as they are.
  for (const Case& c : {Case{"gold", 1200, "12"}, Case{"gold", 1205, "12.05"},
                        Case{"gold", 5, "0.05"}, Case{"gems", 1200, "1200"}}) {
    auto element = Element(c.token, c.amount);
    widget.MountData(*element);
    Flush();
    EXPECT_EQ(widget.label.Get()->Text(), c.text) << c.token << " " << c.amount;
    EXPECT_EQ(widget.icon.Get()->SpriteName().Path(), std::string("Sprites/") + c.token + "_small");
    // Cleared before the element goes out of scope, so the widget is not left mounted on a
    // destroyed one.
    widget.Clear();
  }
  auto gold = Element("gold", 100);
  widget.MountData(*gold);
  Flush();
  // No new mount: the widget listens to the element and rewrites its label, 250 giving "2.50".
  SetAmount(*gold, 250);
  EXPECT_EQ(widget.label.Get()->Text(), "2.50");
  widget.Clear();
  SetAmount(*gold, 900);
  EXPECT_EQ(widget.label.Get()->Text(), "2.50");  // cleared: keeps what it shows
  EXPECT_EQ(widget.ClickEvent(), nullptr);
}

TEST_F(UI_ValueWidgetsTest, DiscountPicksItsLayerAndFormatsTheTranslation) {
  auto& o = Object("discount");
  auto& widget = o.AddComponent<UI_DiscountWidget>();
  widget.discountLabel = &Label(o);
  auto& layered = o.AddComponent<UI_LayeredElement>();
  auto& positive = Object("positive", &o);
  auto& negative = Object("negative", &o);
  // The order counts: the first layer is the one for a positive discount, the second the one for a
  // negative.
  layered.layers.items.emplace_back().Set(&positive.GetTransform());
  layered.layers.items.emplace_back().Set(&negative.GetTransform());
  widget.layers = &layered;
  BaseUtils::TryInitialize(widget);

  // The number goes into the translated text "-{0}%", which gives "-15%".
  widget.SetDiscount(15);
  EXPECT_TRUE(o.ActiveSelf());
  EXPECT_TRUE(positive.ActiveSelf());
  EXPECT_FALSE(negative.ActiveSelf());
  EXPECT_EQ(widget.discountLabel.Get()->Text(), "-15%");
  widget.SetDiscount(-15);
  EXPECT_FALSE(positive.ActiveSelf());
  EXPECT_TRUE(negative.ActiveSelf());
  EXPECT_EQ(widget.discountLabel.Get()->Text(), "+-15% more");
  // Zero hides the whole widget and leaves the label with its last text.
  widget.SetDiscount(0);
  EXPECT_FALSE(o.ActiveSelf());
  EXPECT_EQ(widget.discountLabel.Get()->Text(), "+-15% more");
}

TEST_F(UI_ValueWidgetsTest, InventoryElementTurnsInactiveAtZeroAndClearKeepsItsLook) {
  auto& o = Object("element");
  auto& widget = o.AddComponent<UI_ValuableElement>();
  widget.icon = &Image(o);
  widget.background = &Image(o);
  widget.countLabel = &Label(o);
  BaseUtils::TryInitialize(widget);
  // Counts the view change events, which are expected when the look switches and not at the first
  // mount.
  int changes = 0;
  WeakCallbacksStorage storage;
  widget.OnViewChanged().AddListener(storage, {this, [&changes] { ++changes; }});
  auto gems = Element("gems", 1);
  widget.MountModel(gems.get());
  Flush();
  EXPECT_EQ(widget.countLabel.Get()->Text(), "1");
  EXPECT_EQ(widget.countLabel.Get()->Color(), glm::vec4(1.0f));
  EXPECT_EQ(widget.Count(), 1);
  EXPECT_EQ(changes, 0);
  // The amount reaches zero while mounted: the label takes the inactive text colour, 0.5, and the
  // change is announced.
  SetAmount(*gems, 0);
  EXPECT_EQ(widget.countLabel.Get()->Text(), "0");
  EXPECT_EQ(widget.countLabel.Get()->Color(), glm::vec4(0.5f));
  EXPECT_EQ(changes, 1);

  SetAmount(*gems, 3);
  EXPECT_EQ(widget.countLabel.Get()->Color(), glm::vec4(1.0f));
  // Unmounting turns the look inactive and Count to 0, but the text "3" and the icon stay as they
  // were.
  widget.MountModel(nullptr);
  EXPECT_EQ(widget.countLabel.Get()->Color(), glm::vec4(0.5f));
  EXPECT_EQ(widget.countLabel.Get()->Text(), "3");
  EXPECT_EQ(widget.icon.Get()->SpriteName().Path(), "Sprites/gems_small");
  EXPECT_EQ(widget.Count(), 0);
  SetAmount(*gems, 8);
  // One change was counted at zero, and the steps since then add one in all. The element still
  // lives and still changes, so this shows that the widget has let go of it.
  EXPECT_EQ(changes, 2);  // no longer listening
}

TEST_F(UI_ValueWidgetsTest, CountdownPicksTheTimeTextByItsUnits) {
  auto& o = Object("countdown");
  auto& widget = o.AddComponent<UI_RemainingTimeWidget>();
  widget.label = &Label(o);
  BaseUtils::TryInitialize(widget);
  struct Case {
    uint32_t seconds;
    const char* text;
  };
  // The largest unit picks the text, and each text uses its own argument: 86400 seconds are one
  // day and fill {0}, 120 are two minutes and fill {2}, 59 stay seconds and fill {3}. The widget
  // puts the smallcaps tags around the result.
  for (const Case& c :
       {Case{86400, "<smallcaps>1d</smallcaps>"}, Case{59, "<smallcaps>59s</smallcaps>"},
        Case{120, "<smallcaps>2m</smallcaps>"}}) {
    // Lives for one round of the loop and is destroyed while still mounted.
    TimeStamp stamp(c.seconds, true);
    widget.MountModel(&stamp);
    EXPECT_EQ(widget.label.Get()->Text(), c.text) << c.seconds;
  }
  // The widget notices the end of the stamp by itself; it was not cleared or given another.
  EXPECT_EQ(widget.CurrentTimeStamp(), nullptr);  // the last one is gone
}

TEST_F(UI_ValueWidgetsTest, RequirementShowsTheLevelNumberUntilTheTokenIsSet) {
  auto& row = Object("requirements");
  auto& widget = row.AddComponent<UI_SimpleTokensRequirementsWidget>();
  auto& eo = Object("element", &row);
  auto& element = eo.AddComponent<UI_SimpleTokenRequirementsElementWidget>();
  element.icon = &Image(eo);
  element.numberLabel = &Label(eo);
  element.checkMarkImage = &Image(eo);
  widget.elements.items.emplace_back().Set(&element);
  // The element is prepared before the widget that fills it.
  BaseUtils::TryInitialize(element);
  BaseUtils::TryInitialize(widget);

  // With no requirements the whole row is hidden.
  widget.MountModel({});
  EXPECT_FALSE(row.ActiveSelf());
  widget.MountModel({"lvl_4"});
  Flush();
  EXPECT_TRUE(row.ActiveSelf());
  // The level shown is one above the number in the id: "lvl_4" reads "5".
  EXPECT_EQ(element.numberLabel.Get()->Text(), "5");
  EXPECT_EQ(element.icon.Get()->SpriteName().Path(), "Sprites/xp_icon");
  EXPECT_TRUE(element.numberLabel.Get()->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(element.checkMarkImage.Get()->GetSceneObject().ActiveSelf());

  // The token arrives through the player's data, not through a new mount, and the check mark takes
  // the place of the number.
  pdata::PDataGameBase doc;
  ModelTest::SetSimpleTokens(doc, {3});
  ApplyAndFlush(doc);
  EXPECT_FALSE(element.numberLabel.Get()->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(element.checkMarkImage.Get()->GetSceneObject().ActiveSelf());

  // An id that the configs do not know is an error, not an empty element.
  EXPECT_THROW(widget.MountModel({"no_such_token"}), Exception);
}

TEST_F(UI_ValueWidgetsTest, PricesTakeTheWidgetsInOrderAndFollowPriceChanges) {
  auto& row = Object("prices");
  auto& widget = row.AddComponent<UI_PriceListWidget>();
  std::vector<UI_PriceWidget*> prices;
  for (int i = 0; i < 2; ++i) {
    auto& o = Object("price", &row);
    auto& p = o.AddComponent<UI_PriceWidget>();
    p.label = &Label(o);
    p.icon = &Image(o);
    widget.priceWidgets.items.emplace_back().Set(&p);
    prices.push_back(&p);
  }
  BaseUtils::TryInitialize(widget);
  int told = 0;
  WeakCallbacksStorage storage;
  // Adding the listener calls it at once, which is why told is 1 before any price is mounted. It
  // counts only calls that pass this very widget.
  widget.EnoughMoneyChangedEvent().AddListener(
      storage, {this, [&told, &widget](UI_PriceListWidget* w) { told += w == &widget; }});
  EXPECT_EQ(told, 1);

  config_game::Price config;
  auto* gold = config.add_tokens();
  gold->set_tokentypeid("gold");
  gold->set_count(1205);
  GameModels::BM_PriceList_InGame list(&config);
  widget.MountData(list);
  EXPECT_TRUE(prices[0]->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(prices[1]->GetSceneObject().ActiveSelf());
  // The expected text comes from the price itself, so the test checks that the widget shows the
  // model's text and does not fix its format.
  EXPECT_EQ(prices[0]->label.Get()->Text(), list.Prices()[0]->GetUiPriceText(false));
  EXPECT_EQ(prices[0]->icon.Get()->SpriteName().Path(), "Sprites/gold_small");

  auto* gems = config.add_tokens();
  gems->set_tokentypeid("gems");
  gems->set_count(3);
  // Editing the config is not enough; the list takes it over in UpdatePrice. The mounted row then
  // grows from one price to two without a new MountData.
  list.UpdatePrice(config);
  Flush();
  EXPECT_TRUE(prices[1]->GetSceneObject().ActiveSelf());
  EXPECT_EQ(prices[1]->label.Get()->Text(), list.Prices()[1]->GetUiPriceText(false));
  // The new price did not raise the money event again; the one call is still the one from adding
  // the listener.
  EXPECT_EQ(told, 1);

  // Remounted on another list, the row no longer follows the first one.
  config_game::Price single;
  auto* one = single.add_tokens();
  one->set_tokentypeid("gems");
  one->set_count(9);
  GameModels::BM_PriceList_InGame other(&single);
  widget.MountData(other);
  EXPECT_FALSE(prices[1]->GetSceneObject().ActiveSelf());
  // The first list still has two prices, so a row that went on listening to it would show the
  // second widget again.
  list.UpdatePrice(config);
  // The pointer is still good after the gems were added: a protobuf repeated field of messages
  // keeps its elements in place as it grows.
  gold->set_count(7);
  list.UpdatePrice(config);
  Flush();
  EXPECT_FALSE(prices[1]->GetSceneObject().ActiveSelf());
  EXPECT_EQ(prices[0]->label.Get()->Text(), other.Prices()[0]->GetUiPriceText(false));
  // Noted here as the contrast to the price without an icon further down.
  EXPECT_TRUE(prices[0]->icon.Get()->IsEnabled());

  // A price without an icon of its own (as a store price) shows no picture
  // beside its text, not the storage's default; the next one shows its own.
  config_game::Price plain;
  // There is no view data for this token, so there is no icon name to look up.
  auto* unshown = plain.add_tokens();
  unshown->set_tokentypeid("no_view");
  unshown->set_count(2);
  GameModels::BM_PriceList_InGame bare(&plain);
  widget.MountData(bare);
  EXPECT_FALSE(prices[0]->icon.Get()->IsEnabled());
  EXPECT_EQ(prices[0]->label.Get()->Text(), bare.Prices()[0]->GetUiPriceText(false));
  // The image was switched off for the price before, so mounting has to switch it on again as well
  // as set the sprite.
  widget.MountData(other);
  EXPECT_TRUE(prices[0]->icon.Get()->IsEnabled());
  EXPECT_EQ(prices[0]->icon.Get()->SpriteName().Path(), "Sprites/gems_small");
}

}  // namespace
}  // namespace CoreGame
