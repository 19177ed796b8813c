/*
 * Covers how a carried item finds an equipment slot and its animation values, how a dish's product
 * groups choose an item id, and how character messages are looked up. Unknown item and message ids
 * give null instead of an exception, so callers have to test the pointer.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "schemas/view_rules/AiItemViews.h"

namespace {

using client_ai_data::AIData_Item;

TEST(AiItemViews, SlotChoiceAndCarryType) {
  client_ai_data::AIData data;
  auto& pizza = (*data.mutable_itemsaidata())["pizza"];
  pizza.set_propstypeid("pizza_box");
  pizza.set_carryanimtype(AIData_Item::Up);
  pizza.add_equipmentgroups("hands");
  pizza.add_equipmentgroups("tray");
  // Compares addresses: the result points into data and is valid only while that entry lives.
  ASSERT_EQ(ViewRules::FindItemView(data, "pizza"), &data.itemsaidata().at("pizza"));
  EXPECT_EQ(ViewRules::FindItemView(data, "box"), nullptr);

  const std::vector<ViewRules::EquipmentSlotInfo> slots = {
      {"head", true}, {"hands", false}, {"tray", true}};
  // A slot needs a true flag and a group the item lists. The head slot is not listed and hands has
  // a false flag, so index 2 is chosen.
  EXPECT_EQ(ViewRules::FirstSlotFor(pizza, slots), 2u);
  const std::vector<ViewRules::EquipmentSlotInfo> full = {{"hands", false}, {"tray", false}};
  EXPECT_FALSE(ViewRules::FirstSlotFor(pizza, full).has_value());
  // An item without groups fits no slot, even when some are available.
  AIData_Item nowhere;
  EXPECT_FALSE(ViewRules::FirstSlotFor(nowhere, slots).has_value());

  // The item's own carry type applies only with the true argument and a props id; otherwise
  // Default is used.
  EXPECT_EQ(ViewRules::SlotCarryType(pizza, true), AIData_Item::Up);
  EXPECT_EQ(ViewRules::SlotCarryType(pizza, false), AIData_Item::Default);
  AIData_Item noProps = pizza;
  noProps.clear_propstypeid();
  EXPECT_EQ(ViewRules::SlotCarryType(noProps, true), AIData_Item::Default);
}

TEST(AiItemViews, AnimatorValues) {
  EXPECT_EQ(ViewRules::CarryTypeParameter(AIData_Item::Down), 2.0f);
  EXPECT_EQ(ViewRules::CarryLayerWeight(AIData_Item::Default), 0.0f);
  EXPECT_EQ(ViewRules::CarryLayerWeight(AIData_Item::Up), 1.0f);
  EXPECT_EQ(ViewRules::CarryLayerWeight(AIData_Item::Down), 1.0f);
}

TEST(AiItemViews, DishItemDataIdByFirstProductGroup) {
  const std::vector<std::string> pizzaFirst = {"Prod_Hot", "Prod_Pizza", "Prod_Snacks"};
  const std::vector<std::string> snackFirst = {"Prod_Snacks", "Prod_Pizza"};
  const std::vector<std::string> neither = {"Prod_Drinks"};
  // Both lists contain pizza and snacks, so the earlier one decides. Prod_Hot selects nothing and
  // is skipped.
  EXPECT_EQ(ViewRules::DishItemDataId(pizzaFirst), "pizza");
  EXPECT_EQ(ViewRules::DishItemDataId(snackFirst), "snack");
  EXPECT_EQ(ViewRules::DishItemDataId(neither), "");
}

TEST(AiItemViews, CharacterMessages) {
  client_ai_data::AIData data;
  (*data.mutable_charactermessagesaidata())["DestinationBlocked"].set_messageicon("icon_blocked");
  const auto* message =
      ViewRules::FindCharacterMessage(data, ViewRules::DestinationBlockedMessageId);
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->messageicon(), "icon_blocked");
  EXPECT_TRUE(message->messagetext().empty());
  EXPECT_EQ(ViewRules::FindCharacterMessage(data, "hello"), nullptr);
}

}  // namespace
