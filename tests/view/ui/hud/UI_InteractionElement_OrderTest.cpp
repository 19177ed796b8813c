// The order bubble's look as dishes cook and come out, and its taps.
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "tests/view/ui/hud/HudFixture.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"
#include "view/world/toolkit/V_EntityComponentAccessor.h"

namespace HudTest {
namespace {

using CoreGame::UI_CommonIconsStorage;
using CoreGame::UI_InteractionElement_Order;

class UI_InteractionElement_OrderTest : public HudFixture {
 protected:
  // A hidden icon gives a word that matches no sprite path, so a test expecting an icon fails when
  // the image is switched off.
  static std::string Icon(const UI_InteractionElement_Order& bubble) {
    const Engine::Image* icon = bubble.IconImage();
    return icon->GetSceneObject().ActiveSelf() ? icon->SpriteName().Path() : "(hidden)";
  }
  static std::string Back(const UI_InteractionElement_Order& bubble) {
    return bubble.BackImage()->SpriteName().Path();
  }
  // The badge's number, "" while it is hidden.
  std::string Badge(const UI_InteractionElement_Order& bubble) {
    // The badge is looked up by its part name through the node's accessor, so it follows the
    // template and not a fixed place among the children.
    Engine::SceneObject* back =
        bubble.GetSceneObject().GetComponent<CoreGame::V_EntityComponentAccessor>()->TryFindEntity(
            UI_InteractionElement_Order::cCountBackPart);
    // A missing part and an inactive one both count as hidden.
    if (back == nullptr || !back->ActiveSelf())
      return "";
    return back->GetComponentInChildren<Engine::TextLabel>(true)->Text();
  }
};

TEST_F(UI_InteractionElement_OrderTest, TheLookFollowsTheDishesOfTheOrder) {
  struct Case {
    const char* label;
    uint32_t required;
    int cooking;
    int cooked;
    std::string icon;
    std::string badge;
    bool ready;
  };
  const std::string order = UI_CommonIconsStorage::GetCustomerOrderIcon_Common().Path();
  const std::string wait = UI_CommonIconsStorage::GetCustomerOrderIcon_Wait().Path();
  const std::string done = UI_CommonIconsStorage::GetCustomerOrderIcon_Ready().Path();
  // One cooked dish is enough for ready. The wait icon needs every required portion on the stove,
  // so one cooking of two still shows the plain order. The badge counts the dishes behind the
  // current icon and appears from two on: one cooked and one cooking gives the ready icon without
  // a number.
  const Case cases[] = {
      {"nothing cooking", 1, 0, 0, order, "", false},
      {"one of two cooking", 2, 1, 0, order, "", false},
      {"the only dish cooking", 1, 1, 0, wait, "", false},
      {"both dishes cooking", 2, 2, 0, wait, "2", false},
      {"one dish cooked", 1, 0, 1, done, "", true},
      {"two dishes cooked", 2, 0, 2, done, "2", true},
      {"one cooked, one cooking", 2, 1, 1, done, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case builds its whole world again, so the document must not carry dishes over from the
    // case before.
    doc = {};
    Start({5}, c.required);
    // Both loops draw from one counter, which keeps the dish ids distinct within a case.
    uint32_t id = 1;
    for (int i = 0; i < c.cooking; ++i)
      Cook(id++, 5, false);
    for (int i = 0; i < c.cooked; ++i)
      Cook(id++, 5, true);
    ApplyAndFlush(doc);
    V_Character& character = Character("visitor");
    UI_InteractionElement_Order& bubble = OrderBubble(character, "c1", 5);
    EXPECT_EQ(Icon(bubble), c.icon);
    EXPECT_EQ(Back(bubble), UI_CommonIconsStorage::GetCustomerOrderBackground().Path());
    EXPECT_EQ(Badge(bubble), c.badge);
    EXPECT_EQ(bubble.IsReady(), c.ready);
    // The ready state is tagged on the bubble and on its character, and both tags have to agree
    // with IsReady.
    EXPECT_EQ(HasTag(bubble, "UI_InteractionHud_ReadyToSatisfyOrder"), c.ready);
    EXPECT_EQ(HasTag(character, "Character_ReadyToSatisfyOrder"), c.ready);
    EXPECT_EQ(bubble.clickAudioType,
              c.ready ? eAudioEventType::FoodDelivery : eAudioEventType::ButtonClick);
    // Takes the case's world down before the next Start: first the character and the level, then
    // the UI, and last the models they read. A root left alive would bring this case's state into
    // the next one.
    CoreGame::BaseUtils::DestroyImmediate(&character.GetSceneObject());
    CoreGame::BaseUtils::DestroyImmediate(&level->GetSceneObject());
    ui.reset();
    GameModels::GameModelsRoot::DestroyInstance();
  }
}

TEST_F(UI_InteractionElement_OrderTest, ADishCookedLaterTurnsTheBubbleReadyAndServingTurnsItBack) {
  // Two portions are required and one dish is cooking, so the bubble can become ready and still
  // have a portion open after serving.
  Start({5}, 2);
  Cook(1, 5, false);
  ApplyAndFlush(doc);
  V_Character& character = Character("visitor");
  UI_InteractionElement_Order& bubble = OrderBubble(character, "c1", 5);
  EXPECT_FALSE(bubble.IsReady());
  // The dish comes out: the model's cooking update turns the bubble ready.
  doc.mutable_hand()->mutable_cookingitems(0)->set_finishtime(ModelTest::kNow - 1);
  // The finish time now lies one second in the past, so the dish counts as cooked without the
  // clock being moved.
  ApplyAndFlush(doc);
  // The view is refreshed by hand here. The serving step below gets by with the flush alone.
  bubble.UpdateOrderStateView();
  EXPECT_TRUE(bubble.IsReady());
  EXPECT_TRUE(HasTag(character, "Character_ReadyToSatisfyOrder"));
  // Served (the dish leaves the hand), one portion still open.
  doc.mutable_hand()->clear_cookingitems();
  ApplyAndFlush(doc);
  EXPECT_FALSE(bubble.IsReady());
  EXPECT_FALSE(HasTag(bubble, "UI_InteractionHud_ReadyToSatisfyOrder"));
  EXPECT_FALSE(HasTag(character, "Character_ReadyToSatisfyOrder"));
}

TEST_F(UI_InteractionElement_OrderTest, ATapOnACookedDishServesItThroughTheModel) {
  Start({5});
  Cook(1, 5, true);
  ApplyAndFlush(doc);
  // Drops the requests already queued by the set-up, so the one found at the end can only come
  // from the tap.
  while (PopRequest() != nullptr) {
  }
  V_Character& character = Character("visitor");
  UI_InteractionElement_Order& bubble = OrderBubble(character, "c1", 5);
  ASSERT_TRUE(bubble.IsReadyToTap());
  int clicks = 0;
  CoreGame::WeakCallbacksStorage listener;
  bubble.ClickEvent().AddListener(listener, [&clicks](IUI_TapHandler*) { ++clicks; });
  bubble.OnTap();
  // The click animation holds the latch; the dish is served at its end.
  EXPECT_TRUE(CoreGame::UI_Manager::IsAnyButtonClicked());
  // The click is reported when the animation ends, not at the tap itself.
  EXPECT_EQ(clicks, 0);
  // Sixty frames are enough for the click animation to run out and release the latch.
  rt.Frame(60);
  EXPECT_FALSE(CoreGame::UI_Manager::IsAnyButtonClicked());
  EXPECT_EQ(clicks, 1);
  EXPECT_NE(PopRequest(), nullptr);
}

TEST_F(UI_InteractionElement_OrderTest, ASecondTapWaitsForTheFirstClickAndADisabledBubbleFreesIt) {
  Start({5, 6});
  Cook(1, 5, true);
  Cook(2, 6, true);
  ApplyAndFlush(doc);
  // Two characters with separate tasks and dishes: the one thing that ties the bubbles together is
  // the click latch in UI_Manager.
  UI_InteractionElement_Order& first = OrderBubble(Character("a"), "a", 5);
  UI_InteractionElement_Order& second = OrderBubble(Character("b"), "b", 6);
  int firstClicks = 0;
  int secondClicks = 0;
  CoreGame::WeakCallbacksStorage listener;
  first.ClickEvent().AddListener(listener, [&](IUI_TapHandler*) { ++firstClicks; });
  second.ClickEvent().AddListener(listener, [&](IUI_TapHandler*) { ++secondClicks; });
  first.OnTap();
  // This tap falls into the first bubble's animation and is dropped, not queued: after 60 frames
  // the second bubble still has no click.
  second.OnTap();
  rt.Frame(60);
  EXPECT_EQ(firstClicks, 1);
  EXPECT_EQ(secondClicks, 0);

  // Disabled mid-click: the latch is free for the other bubble at once.
  first.OnTap();
  ASSERT_TRUE(CoreGame::UI_Manager::IsAnyButtonClicked());
  // The animation can no longer reach its end once the object is inactive, so disabling has to
  // release the latch. Otherwise it would stay held and block the taps of the other bubbles.
  first.GetSceneObject().SetActive(false);
  EXPECT_FALSE(CoreGame::UI_Manager::IsAnyButtonClicked());
  // The latch is taken again, which shows that it was really free and the second bubble was not
  // harmed by its dropped tap.
  second.OnTap();
  EXPECT_TRUE(CoreGame::UI_Manager::IsAnyButtonClicked());
}

TEST_F(UI_InteractionElement_OrderTest, WithTheHandClosedAnOpenPortionOpensTheOrderScreen) {
  // Nothing is cooked, so there is no dish to serve and the bubble can only lead to the order
  // screen.
  Start({5});
  UI_InteractionElement_Order& bubble = OrderBubble(Character("visitor"), "c1", 5);
  EXPECT_TRUE(bubble.IsReadyToTap());
  bubble.StartInteract();
  EXPECT_EQ(ui->journal.back(), "show screen 7");
  // The screen has its task before it shows.
  const std::vector<std::string> opened(ui->journal.end() - 3, ui->journal.end());
  // In these entries 7 is the screen and 5 the task. The mount stands between fetching the screen
  // and showing it, so the screen never appears without its order.
  EXPECT_EQ(opened,
            (std::vector<std::string>{"screen 7", "mount order screen 5", "show screen 7"}));
  // With the hand open, an order still to cook takes no tap.
  hand.active = true;
  EXPECT_FALSE(bubble.IsReadyToTap());
}

TEST_F(UI_InteractionElement_OrderTest, ACourierTaskOpensTheMultiOrdersScreenWithItsTask) {
  // Both the group's config and the courier task must be in place before Start, which builds the
  // models from them.
  configs.AddTaskGroup("Courier");
  pdata::TaskProgressEntry& courier =
      ModelTest::AddTask(*doc.mutable_regulartasksprogress(), "Courier", "Regular", 7);
  pdata::SubTaskProgressEntry* order = courier.add_subtasks();
  order->set_tasktype(pdata::SubTaskTypeOrder);
  auto* portion = order->mutable_order()->add_ordertasks();
  portion->set_resulttokentypeid("pizza");
  portion->set_requiredcount(1);
  Start({});
  const auto& tasks = Root().Tasks().FindTasksEntry("Courier", "Regular").EntryTasks().Elements();
  // The list must hold this single task, because front() below is taken to be task 7.
  ASSERT_EQ(tasks.size(), 1u);
  V_Character& character = Character("courier");
  CoreGame::UI_CharacterHUD& hud = SpawnedHud(character, "c1");
  // Assigning the task is what makes the character's HUD create its bubble, so the HUD has to
  // exist before this call.
  character.SetTask(tasks.front(), true, std::nullopt);
  auto* bubble =
      dynamic_cast<CoreGame::UI_InteractionElement_Order*>(hud.CurrentAvailableInteraction());
  ASSERT_NE(bubble, nullptr);
  bubble->StartInteract();
  const std::vector<std::string> opened(ui->journal.end() - 3, ui->journal.end());
  // The trailing 7 of the middle entry is the task id here, not a screen. The same bubble class
  // picks screen 25 for a courier task and screen 7 for a visitor's.
  EXPECT_EQ(opened, (std::vector<std::string>{"screen 25", "mount multi-orders screen 7",
                                              "show screen 25"}));
}

}  // namespace
}  // namespace HudTest
