// The HUD's currency wallets (what each shows and which bank group it
// opens, over the strict bank frame), the seat places wallet and the level
// slot: the level shown plus one, the bar's fill (full at the top and when
// the thresholds leave no step), the switch's order and the tips.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_ValuableElement.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "tests/view/ui/widgets/PopupFixture.h"
#include "tests/view/world/support/RecordingNotifications.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/widgets/UI_GoldWalletWidget.h"
#include "view/ui/widgets/UI_LevelHUD.h"
#include "view/ui/widgets/UI_LevelHUDWidget.h"
#include "view/ui/widgets/UI_SilverWalletWidget.h"

namespace PopupTest {
namespace {

using CoreGame::UI_AccountLevelHUDWidget;
using CoreGame::UI_Button;
using CoreGame::UI_LevelHUD;
using CoreGame::UI_LevelHUDWidget;

// Builds wallets and level widgets by hand on bare scene nodes, wires their labels and buttons,
// initializes them and then feeds them documents through Holdings or Account. Most checks read a
// label, a fill or the fixture's journal, where the bank frame notes the group it was scrolled to.
// The wiring comes before TryInitialize throughout, and the model is already created by the
// constructor. One test loads the shipped top HUD instead, to check the same bindings in the
// template, and the bar's arithmetic is tested without a model.
class UI_HudWalletsTest : public PopupFixture {
 protected:
  UI_HudWalletsTest() {
    for (const char* id : {"gold", "gems"})
      configs.tokensView.emplace_back(id, client_view_data::ViewData_Token());
    Load();
    CreateModel();
  }

  // Without a parent the node stays at the root of the scene.
  Engine::SceneObject& Node(const char* name, Engine::SceneObject* parent = nullptr) {
    auto& o = Scene().CreateObject(name, Engine::TransformKind::Rect);
    if (parent != nullptr)
      o.SetParent(parent, false);
    return o;
  }
  // Fills the component while it is still detached, so attaching and initializing it find its
  // inner button in place. The scene object takes ownership and hands back a base reference, hence
  // the cast.
  UI_Button& Button(Engine::SceneObject& parent) {
    auto& o = Node("button", &parent);
    auto button = std::make_unique<UI_Button>();
    button->button = &o.AddComponent<Engine::Button>();
    button->clickAudioType = eAudioEventType::Empty;
    auto& b = static_cast<UI_Button&>(o.AttachComponent(std::move(button)));
    CoreGame::BaseUtils::TryInitialize(b);
    return b;
  }
  // Works for any wallet type with a label and an addButton. The initialization comes last, and
  // the wallet shows the current holdings from then on without a frame in between.
  template <class Wallet>
  Wallet& MakeWallet() {
    auto& o = Node("wallet");
    auto& wallet = o.AddComponent<Wallet>();
    wallet.label = &Node("label", &o).AddComponent<Engine::TextLabel>();
    wallet.addButton = &Button(o);
    CoreGame::BaseUtils::TryInitialize(wallet);
    return wallet;
  }
  // Starts from a new document that names no level or experience; tests that need those go through
  // Account.
  void Holdings(uint32_t gold, uint32_t gems) {
    pdata::PDataGameBase doc;
    ModelTest::SetToken(doc, "gold", gold);
    ModelTest::SetToken(doc, "gems", gems);
    ApplyAndFlush(doc);
  }
  // A document replaces the holdings: one call sets them all.
  void Account(uint32_t level, uint32_t xp, uint32_t gold = 0, uint32_t gems = 0) {
    pdata::PDataGameBase doc;
    ModelTest::SetToken(doc, "gold", gold);
    ModelTest::SetToken(doc, "gems", gems);
    doc.mutable_stats()->set_accountlevel(level);
    // Kept equal to the reached level, so no reward is pending.
    doc.mutable_stats()->set_rewardedaccountlevel(level);
    // Experience travels as a token, just like the currencies.
    ModelTest::SetToken(doc, "xp", xp);
    ApplyAndFlush(doc);
  }
  std::optional<CoreGame::eScreenType> Current() {
    auto* screen = CoreGame::IUI_Manager::Instance()->CurrentScreen();
    return screen != nullptr ? screen->Value() : std::nullopt;
  }
};

// The names are swapped: the "gold" wallet holds the gems and the "silver"
// one the gold.
TEST_F(UI_HudWalletsTest, EachCurrencyWalletShowsItsElementAndOpensTheBankAtItsGroup) {
  BuildUi();
  // Applied before the wallets exist, so the first texts come from their initialization; the
  // second call below checks that they follow a change.
  Holdings(1250, 7);  // gold in hundredths: 12.50
  auto& gems = MakeWallet<CoreGame::UI_GoldWalletWidget>();
  auto& gold = MakeWallet<CoreGame::UI_SilverWalletWidget>();
  ASSERT_NE(gems.Model(), nullptr);
  ASSERT_NE(gold.Model(), nullptr);
  EXPECT_EQ(gems.Model()->ValuableTypeId(), "gems");
  EXPECT_EQ(gold.Model()->ValuableTypeId(), "gold");
  EXPECT_EQ(gems.label->Text(), "7");
  // Compared with the model's own formatting, so the test does not fix how hundredths are written.
  EXPECT_EQ(gold.label->Text(), gold.Model()->GetUiCount(false));
  Holdings(1300, 9);
  EXPECT_EQ(gems.label->Text(), "9");

  gems.addButton->OnTap();
  EXPECT_EQ(journal, (Journal{"bank.scroll:gems"}));
  EXPECT_EQ(Current(), CoreGame::eScreenType::Bank);
  // Leaves the bank and empties the journal; otherwise the screen check after the second tap would
  // already hold from the first one.
  controller->ShowScreen(CoreGame::eScreenType::Ovenry);
  journal.clear();
  gold.addButton->OnTap();
  EXPECT_EQ(journal, (Journal{"bank.scroll:gold"}));
  EXPECT_EQ(Current(), CoreGame::eScreenType::Bank);
}

TEST_F(UI_HudWalletsTest, AWalletWithoutItsElementFailsNamingIt) {
  // Has to happen before the wallet is initialized, which is when it looks for its element.
  GameModels::GameModelsRoot::BmInventory().ValuableElements().Remove(std::string("gems"));
  // MakeWallet is not used, because it would initialize the wallet outside the try block below.
  auto& o = Node("wallet");
  auto& wallet = o.AddComponent<CoreGame::UI_GoldWalletWidget>();
  try {
    CoreGame::BaseUtils::TryInitialize(wallet);
    ADD_FAILURE() << "no error";
  } catch (const std::exception& e) {
    // Any standard exception will do, as long as its message names the missing element.
    EXPECT_NE(std::string(e.what()).find("gems"), std::string::npos) << e.what();
  }
}

// The expected fill is (current - min) / (max - min), held at 0 from below. For 100, 250 and 175
// that is 75 / 150 = 0.5; for a current of 50 it would be negative and becomes 0. A max that is
// not above min gives a full bar, which covers the top level, where max is 0.
struct ProgressCase {
  const char* label;
  float min, max, current, fill;
};

TEST(UI_LevelHUDWidgetTest, TheBarFillsFromThePreviousStepAndIsFullWithoutAStep) {
  const ProgressCase cases[] = {
      {"half way", 100.0f, 250.0f, 175.0f, 0.5f},
      {"top level", 100.0f, 0.0f, 300.0f, 1.0f},
      {"no step between the thresholds", 100.0f, 100.0f, 100.0f, 1.0f},
      {"thresholds reversed", 250.0f, 100.0f, 175.0f, 1.0f},
      {"below the previous step", 100.0f, 250.0f, 50.0f, 0.0f},
  };
  CoreGameTest::CoreTestRuntime rt;
  auto& o = rt.Scenes().ActiveScene().CreateObject("level", Engine::TransformKind::Rect);
  auto& widget = o.AddComponent<UI_AccountLevelHUDWidget>();
  widget.progressImage = &o.AddComponent<Engine::Image>();
  for (const ProgressCase& c : cases) {
    // Presets a fill that no case expects, so a call that left the image untouched would fail in
    // every row.
    widget.progressImage->SetFillAmount(0.25f);
    widget.UpdateProgress(c.min, c.max, c.current);
    EXPECT_FLOAT_EQ(widget.progressImage->FillAmount(), c.fill) << c.label;
  }
}

TEST_F(UI_HudWalletsTest, TheAccountLevelShowsOneMoreAndFollowsTheExperience) {
  // 175 lies half way between the two thresholds, so the bar must read 0.5, and level 1 must show
  // as "2".
  Account(1, 175);  // grades: 100 xp for level 1, 250 for level 2
  auto& o = Node("level");
  auto& widget = o.AddComponent<UI_AccountLevelHUDWidget>();
  widget.progressImage = &Node("bar", &o).AddComponent<Engine::Image>();
  widget.levelLabel = &Node("label", &o).AddComponent<Engine::TextLabel>();
  CoreGame::BaseUtils::TryInitialize(widget);
  EXPECT_EQ(widget.levelLabel->Text(), "2");
  EXPECT_FLOAT_EQ(widget.progressImage->FillAmount(), 0.5f);
  Account(2, 300);  // the top level: no next threshold
  EXPECT_EQ(widget.levelLabel->Text(), "3");
  EXPECT_FLOAT_EQ(widget.progressImage->FillAmount(), 1.0f);
  // The tip names the level and the experience inside and still to go.
  EXPECT_EQ(widget.GetTipTextKey().substr(0, 30), "ui_top_hud_level_notification\n");
}

// A level whose tip is the name of its node, so a test can tell from the tip which level was
// asked.
class NamedLevel final : public UI_LevelHUDWidget {
 public:
  // Runs while the derived part is still whole, before the base destructors begin.
  ~NamedLevel() override { MarkDestroyed(); }
  std::string GetTipTextKey() override { return GetSceneObject().Name(); }
};

TEST_F(UI_HudWalletsTest, TheSwitchCyclesTheLevelsAndTheTipIsTheShownOnes) {
  BuildUi();
  auto& o = Node("hud");
  auto& hud = o.AddComponent<UI_LevelHUD>();
  std::vector<NamedLevel*> levels;
  for (const char* name : {"first", "second", "third"}) {
    auto& level = Node(name, &o).AddComponent<NamedLevel>();
    CoreGame::BaseUtils::TryInitialize(level);
    // Every level is hidden first, so the "100" below can only be the work of the HUD's
    // initialization.
    level.ShowWidget(false);
    hud.widgets.items.emplace_back(&level);
    levels.push_back(&level);
  }
  hud.switchButton = &Button(o);
  hud.tipButton = &Button(o);
  CoreGame::BaseUtils::TryInitialize(hud);
  ASSERT_EQ(hud.ActiveWidget(), levels[0]);
  // One digit for each level in list order, so a single comparison shows both which level is
  // visible and that the others are not.
  auto shown = [&] {
    std::string out;
    for (NamedLevel* level : levels)
      out += level->IsActiveSelf().Value() ? '1' : '0';
    return out;
  };
  EXPECT_EQ(shown(), "100");
  // Four taps over three levels: the third wraps round to the first, and the fourth leaves the
  // second showing for the tip check.
  const char* expected[] = {"010", "001", "100", "010"};
  for (const char* want : expected) {
    hud.switchButton->OnTap();
    Frame(1);
    EXPECT_EQ(shown(), want);
  }
  EXPECT_EQ(hud.ActiveWidget(), levels[1]);
  Journal tips;
  WorldViewTest::RecordingNotifications notes(tips);
  hud.tipButton->OnTap();
  EXPECT_EQ(tips, (Journal{"tip:second"}));
}

// The shipped top HUD binds its wallets and level slot through the real
// registry and shows the holdings and the level at once.
TEST_F(UI_HudWalletsTest, TheTopHudTemplateShowsBothCurrenciesAndTheLevel) {
  BuildUi();
  // Applied before the HUD is instantiated, so no frame or later change is needed for the values
  // to appear.
  Account(1, 175, 1250, 7);
  auto source = Engine::Resources::Current()->LoadTemplate(
      "Prefabs/UI/ScreenWidgets/UI_ScreenWidget_HUD_Top");
  ASSERT_NE(source, nullptr);
  Engine::SceneObject& hud =
      CoreGame::BaseUtils::InstantiateWithInitialize(source->Root(), nullptr);
  auto* gems = hud.GetComponentInChildren<CoreGame::UI_GoldWalletWidget>(true);
  auto* gold = hud.GetComponentInChildren<CoreGame::UI_SilverWalletWidget>(true);
  auto* levels = hud.GetComponentInChildren<UI_LevelHUD>(true);
  ASSERT_NE(gems, nullptr);
  ASSERT_NE(gold, nullptr);
  ASSERT_NE(levels, nullptr);
  EXPECT_EQ(gems->label->Text(), "7");
  EXPECT_EQ(gold->label->Text(), gold->Model()->GetUiCount(false));
  ASSERT_NE(gems->addButton.Get(), nullptr);
  ASSERT_EQ(levels->widgets.items.size(), 2u);
  // The template holds two levels; the cast fails unless the active one is the account level.
  auto* account = dynamic_cast<UI_AccountLevelHUDWidget*>(levels->ActiveWidget());
  ASSERT_NE(account, nullptr);
  EXPECT_EQ(account->levelLabel->Text(), "2");
  EXPECT_FLOAT_EQ(account->progressImage->FillAmount(), 0.5f);
  gems->addButton->OnTap();
  EXPECT_EQ(journal, (Journal{"bank.scroll:gems"}));
}

TEST_F(UI_HudWalletsTest, ALevelHudWithoutLevelsIsRefused) {
  // Neither levels nor buttons are wired, and the refusal must come from the initialization
  // itself.
  auto& hud = Node("hud").AddComponent<UI_LevelHUD>();
  EXPECT_THROW(CoreGame::BaseUtils::TryInitialize(hud), CoreGame::ArgumentNullException);
}

}  // namespace
}  // namespace PopupTest
