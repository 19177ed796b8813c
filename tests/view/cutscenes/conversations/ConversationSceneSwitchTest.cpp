/*
 * Checks the rule that decides whether a conversation has to load a scene or can keep the one it
 * has. A request names a scene id and answers with a ticket, and handing that ticket to OnLoaded()
 * makes the scene current. Only the ticket of the latest request counts, and hiding clears the
 * current scene.
 */
#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "view/cutscenes/conversations/ConversationSceneSwitch.h"

namespace {

client_view_data::ViewDataConversationScreen Screen() {
  client_view_data::ViewDataConversationScreen s;
  (*s.mutable_scenes())["PizzaSofa"].set_prefab("Conversations/pizza_sofa");
  (*s.mutable_scenes())["Kitchen"].set_prefab("Conversations/kitchen");
  return s;
}

TEST(ConversationSceneSwitch, SameSceneOnlyMovesTheLookPoint) {
  const auto screen = Screen();
  ViewRules::ConversationSceneSwitch sw;
  auto first = sw.Request(screen, "PizzaSofa");
  ASSERT_TRUE(first.Load);
  EXPECT_EQ(*first.Prefab, "Conversations/pizza_sofa");
  EXPECT_FALSE(sw.IsReadyToShow());
  EXPECT_TRUE(sw.OnLoaded(first.Ticket));
  EXPECT_EQ(sw.CurrentSceneId(), "PizzaSofa");
  EXPECT_TRUE(sw.IsReadyToShow());
  EXPECT_FALSE(sw.Request(screen, "PizzaSofa").Load);
}

TEST(ConversationSceneSwitch, LaterRequestCancelsALoadUnderWay) {
  const auto screen = Screen();
  ViewRules::ConversationSceneSwitch sw;
  auto a = sw.Request(screen, "PizzaSofa");
  auto b = sw.Request(screen, "Kitchen");
  EXPECT_TRUE(b.CancelPending);
  // The first load finishes late: its ticket was replaced by the second request, so it is turned
  // down and no scene becomes current.
  EXPECT_FALSE(sw.OnLoaded(a.Ticket));
  EXPECT_EQ(sw.CurrentSceneId(), "");
  EXPECT_TRUE(sw.OnLoaded(b.Ticket));
  EXPECT_EQ(sw.CurrentSceneId(), "Kitchen");
}

TEST(ConversationSceneSwitch, HidingForgetsTheScene) {
  const auto screen = Screen();
  ViewRules::ConversationSceneSwitch sw;
  sw.OnLoaded(sw.Request(screen, "Kitchen").Ticket);
  sw.OnHidden();
  EXPECT_EQ(sw.CurrentSceneId(), "");
  // Without OnHidden() this repeat of the same id would answer Load as false.
  EXPECT_TRUE(sw.Request(screen, "Kitchen").Load);
}

TEST(ConversationSceneSwitch, EmptyAndUnknownIds) {
  const auto screen = Screen();
  ViewRules::ConversationSceneSwitch sw;
  try {
    sw.Request(screen, "");
    FAIL();
  } catch (const CoreGame::ArgumentException& e) {
    EXPECT_STREQ(e.what(),
                 "Scene Id for ConversationScreen in cutscene is empty! (Parameter 'sceneId')");
  }
  // "Garden" is not among the scenes that Screen() fills in.
  EXPECT_THROW(sw.Request(screen, "Garden"), CoreGame::NullReferenceException);
  EXPECT_TRUE(sw.IsReadyToShow());  // a refused request changes nothing
}

}  // namespace
