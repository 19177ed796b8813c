/*
 * Drives the buy button of an area through its locked and unlocked looks and checks what a tap
 * leads to. The fixture configures two areas, of which one is sold by a lot that requires a token,
 * and registers fake widgets with the UI manager. The fake buy frame and the fake notifications
 * write to one shared journal, so a test can see which of them a tap reached. Changing the tokens
 * in the document and flushing it moves the widget from one look to the other.
 */
#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "core/components/BaseUtils.h"
#include "core/logging/CapturingAppender.h"
#include "model/commerce/BM_TradeLot.h"
#include "model/inventory/BM_SimpleToken.h"
#include "tests/model/support/ModelTestSupport.h"
#include "tests/view/world/support/EnvViewFixture.h"
#include "tests/view/world/support/RecordingAreaWidgets.h"
#include "tests/view/world/support/RecordingNotifications.h"
#include "tests/view/world/support/RecordingWorldUiManager.h"
#include "view/world/environment/V_EnvBuyAreaWidget.h"

namespace {

using EnvViewTest::EnvViewFixture;

class V_EnvBuyAreaWidgetTest : public EnvViewFixture {
 protected:
  void SetUp() override {
    // The numbers given here are the ids later passed to SetSimpleTokens, so {0} leaves beauty_2
    // missing and {0, 1} grants it.
    configs.AddSimpleToken("main_level_ready", 0);
    configs.AddSimpleToken("beauty_2", 1);
    for (const char* area : {"terrace", "patio"})
      configs.structures.emplace_back(area, config_game::EnvStructureType())
          .second.mutable_areadetails();
    // The lot rewards the terrace and requires beauty_2. The patio gets no lot, which is the case
    // without a token to name as the reason.
    auto& lot = configs.AddLot("lot_terrace");
    lot.mutable_reward()->add_envareas()->set_envareatypeid("terrace");
    lot.add_requiredsimpletokens("beauty_2");
    ModelTest::SetSimpleTokens(doc, {0});
    Start(doc);
    ui.widgets[static_cast<int>(CoreGame::eWidgetType::BuyArea)] = &buyFrame;
    Engine::SceneObject& handObject = rt.Scenes().ActiveScene().CreateObject("hand");
    hand = &handObject.AddComponent<FakeHand>();
    // The hand starts inactive, because an active hand makes the button refuse taps.
    handObject.SetActive(false);
    ui.widgets[static_cast<int>(CoreGame::eWidgetType::Hand)] = hand;
  }
  using FakeHand = WorldViewTest::FakeHandWidget;

  V_EnvBuyAreaWidget& Widget(const std::string& area) {
    Engine::SceneObject& object = rt.Scenes().ActiveScene().CreateObject("AreaBtn");
    auto& widget = object.AddComponent<V_EnvBuyAreaWidget>();
    widget.areaTypeId = area;
    widget.lockedStateObject = &object.CreateChild("locked");
    widget.unlockedStateObject = &object.CreateChild("unlocked");
    // Initialization comes last: it resolves the area id to a model and throws when there is none.
    CoreGame::BaseUtils::TryInitialize(object);
    return widget;
  }
  // Joins the names of the active state objects. If both were on the result would be
  // "lockedunlocked", and if neither was it would be empty, so a comparison with a single name
  // also proves the other is off.
  static std::string Looks(V_EnvBuyAreaWidget& w) {
    return std::string(w.lockedStateObject->ActiveSelf() ? "locked" : "") +
           (w.unlockedStateObject->ActiveSelf() ? "unlocked" : "");
  }

  ModelTest::FakeLobby lobby;
  pdata::PDataGameBase doc;
  WorldViewTest::RecordingWorldUiManager ui;
  // Declared ahead of the two fakes below because they are constructed with it.
  std::vector<std::string> journal;
  WorldViewTest::FakeBuyAreaFrame buyFrame{journal};
  WorldViewTest::RecordingNotifications notifications{journal};
  FakeHand* hand = nullptr;
};

TEST_F(V_EnvBuyAreaWidgetTest, LooksFollowTheLotAndATapSellsOnlyAnAvailableArea) {
  V_EnvBuyAreaWidget& widget = Widget("terrace");
  ASSERT_NE(widget.AreaModel(), nullptr);
  EXPECT_EQ(Looks(widget), "locked");
  EXPECT_EQ(widget.SettedGameTags(), std::vector<std::string>{"UI_AreaBtn_terrace"});
  int clicks = 0;
  CoreGame::WeakCallbacksStorage listeners;
  // Counts 1 for the expected sender and 100 for another one, so a wrong argument cannot pass as a
  // correct number of clicks.
  widget.ClickEvent().AddListener(
      listeners, CoreGame::Callback<IUI_TapHandler*>(
                     [&](IUI_TapHandler* t) { clicks += t == &widget ? 1 : 100; }));

  // Unavailable: the missing token's reason, and no buy widget.
  const std::string reason =
      widget.AreaModel()->TradeLot()->GetNotEnoughSimpleToken()->GetNotHaveReasonLocalizedText();
  widget.OnTap();
  EXPECT_EQ(journal, std::vector<std::string>{"note:" + reason + ":0"});
  EXPECT_EQ(clicks, 1);

  // Clears the refusal from the first tap so that the next comparison sees the second tap alone.
  journal.clear();
  ModelTest::SetSimpleTokens(doc, {0, 1});
  ApplyAndFlush(doc);
  EXPECT_EQ(Looks(widget), "unlocked");
  widget.OnTap();
  EXPECT_EQ(journal, (std::vector<std::string>{"mount terrace", "show 1"}));
  // The click event fires for the refused tap as well as for the accepted one, hence 2.
  EXPECT_EQ(clicks, 2);
}

TEST_F(V_EnvBuyAreaWidgetTest, WithoutAMissingTokenTheBeautyTextIsShown) {
  V_EnvBuyAreaWidget& widget = Widget("patio");  // no lot sells it
  EXPECT_EQ(Looks(widget), "locked");
  CoreGame::ScopedLogCapture capture;  // the text id has no text here
  widget.OnTap();
  EXPECT_EQ(journal, std::vector<std::string>{"note:notification_msg_not_enough_bauty_lvl:0"});
}

TEST_F(V_EnvBuyAreaWidgetTest, ReadyOnlyWhileTheHandIsNotActive) {
  V_EnvBuyAreaWidget& widget = Widget("terrace");
  EXPECT_TRUE(widget.IsReadyToTap());
  // Showing the hand is enough to block the button; nothing on the widget itself changes.
  hand->ShowWidget(true);
  EXPECT_FALSE(widget.IsReadyToTap());
}

TEST_F(V_EnvBuyAreaWidgetTest, AnAreaTheModelLacksIsAnErrorAtInit) {
  Engine::SceneObject& object = rt.Scenes().ActiveScene().CreateObject("AreaBtn");
  auto& widget = object.AddComponent<V_EnvBuyAreaWidget>();
  // No structure with this id was added in SetUp, so the lookup during initialization finds
  // nothing.
  widget.areaTypeId = "moon";
  EXPECT_THROW(CoreGame::BaseUtils::TryInitialize(object), CoreGame::NullReferenceException);
  EXPECT_EQ(widget.AreaModel(), nullptr);
  // The failed initialization must leave no game tag behind, or other code could find a button
  // that has no area.
  EXPECT_TRUE(widget.SettedGameTags().empty());
}

}  // namespace
