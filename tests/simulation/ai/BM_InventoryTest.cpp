/*
 * Checks how an inventory stacks, counts and removes items, and how its add and remove events move
 * items in and out of equipment slots. The first tests hang a recording hook on a bare inventory
 * and compare the lines it collects. The fixture tests hook a BM_CharacterEquipment instead: the
 * inventory reports an item, the equipment offers it to the slots in list order, and the slot that
 * takes it sets its carry animation and props. The item's view data, found by its data id in a
 * client config the fixture loads, decides which slots fit.
 */
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/logging/CapturingAppender.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "simulation/ai/BM_CharacterInteractionObject.h"
#include "simulation/ai/BM_EquipmentSlot.h"
#include "simulation/ai/BM_Inventory.h"
#include "simulation/ai/BM_SimpleItem.h"
#include "simulation/motion/BM_ObjectProps.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/shell/support/ConfigPayloads.h"

namespace {

using ::testing::ElementsAre;
using Item = std::shared_ptr<const IBM_Item>;

Item Simple(const std::string& type, const std::string& data = {}) {
  return data.empty() ? std::make_shared<BM_SimpleItem>(type)
                      : std::make_shared<BM_SimpleItem>(type, data);
}
Item Ordered(const std::string& type, uint32_t order, const std::string& data = {}) {
  return data.empty() ? std::make_shared<BM_OrderedItem>(type, order)
                      : std::make_shared<BM_OrderedItem>(type, data, order);
}

// Turns each event into one line of text, so a test can compare order and content at once. The
// suffix shows the flag: " new" when no such item was held before the add, " last" when none is
// left after the removal.
struct Journal final : IBM_InventoryHooks {
  std::vector<std::string> lines;
  void OnItemAdded(const Item& item, bool dontHaveBefore) override {
    lines.push_back("added " + item->GetDebugInfo() + (dontHaveBefore ? " new" : ""));
  }
  void OnItemRemoved(const Item& item, bool dontHaveAny) override {
    lines.push_back("removed " + item->GetDebugInfo() + (dontHaveAny ? " last" : ""));
  }
};

TEST(BM_Inventory, OrderedItemsStackByOrderAndPlainOnesByType) {
  Journal hooks;
  BM_Inventory inventory(&hooks);
  inventory.AddToInventory(Ordered("Burger", 5), 1);
  inventory.AddToInventory(Ordered("Burger", 6), 1);
  inventory.AddToInventory(Ordered("Burger", 5), 2);
  ASSERT_EQ(inventory.Slots().size(), 2u);
  // 1 + 2 from the two adds of order 5; order 6 has its own stack with 1.
  EXPECT_EQ(inventory.Slots()[0].Count, 3u);
  // Stored ordered items want an ordered item of their order.
  EXPECT_FALSE(inventory.HasInInventory(*Simple("Burger"), 1));
  EXPECT_TRUE(inventory.HasInInventory(*Ordered("Burger", 6), 1));
  EXPECT_FALSE(inventory.HasInInventory(*Ordered("Burger", 6), 2));
  EXPECT_FALSE(inventory.HasInInventory(*Ordered("Fries", 6), 1));

  // A stored plain item is found by ordered items of its type.
  BM_Inventory plain;
  plain.AddToInventory(Simple("Burger"), 1);
  EXPECT_TRUE(plain.HasInInventory(*Ordered("Burger", 5), 1));
  EXPECT_TRUE(plain.HasInInventory(*Ordered("Burger", 6), 1));
  EXPECT_THAT(hooks.lines, ElementsAre("added Burger Order: 5 new", "added Burger Order: 6 new",
                                       "added Burger Order: 5"));
}

TEST(BM_Inventory, RemovingChecksTheCountAndDropsEmptiedStacks) {
  Journal hooks;
  BM_Inventory inventory(&hooks);
  inventory.AddToInventory(Simple("Fries"), 3);
  // Asking for 4 of 3 takes nothing at all, and neither refusal reaches the hook: the list at the
  // end has no line for them.
  EXPECT_FALSE(inventory.RemoveFromInventory(Simple("Fries"), 4));
  EXPECT_FALSE(inventory.RemoveFromInventory(Simple("Cola"), 1));
  EXPECT_EQ(inventory.Slots().at(0).Count, 3u);
  EXPECT_TRUE(inventory.RemoveFromInventory(Simple("Fries"), 1));
  // The whole rest: the stack goes and the hook hears none is left. It gets
  // the item asked for, an ordered one here.
  EXPECT_TRUE(inventory.RemoveFromInventory(Ordered("Fries", 9), 2));
  EXPECT_TRUE(inventory.Slots().empty());
  EXPECT_THAT(hooks.lines,
              ElementsAre("added Fries new", "removed Fries", "removed Fries Order: 9 last"));
}

TEST(BM_Inventory, RemovingByMatchDropsEveryMatchingStackOfTheClass) {
  Journal hooks;
  BM_Inventory inventory(&hooks);
  inventory.AddToInventory(Ordered("Burger", 5), 2);
  inventory.AddToInventory(Ordered("Fries", 6), 1);
  inventory.AddToInventory(Ordered("Cola", 5), 1);
  inventory.AddToInventory(Simple("Box"), 1);
  hooks.lines.clear();
  // The predicate takes a BM_OrderedItem, so the plain box is no candidate and stays. Both burgers
  // go at once with a single hook line, although their stack held 2.
  inventory.RemoveFormInventory<BM_OrderedItem>(
      [](const BM_OrderedItem& item) { return item.OrderInvId() == 5; });
  ASSERT_EQ(inventory.Slots().size(), 2u);
  EXPECT_EQ(inventory.Slots()[0].Item->TypeId(), "Fries");
  EXPECT_THAT(hooks.lines,
              ElementsAre("removed Burger Order: 5 last", "removed Cola Order: 5 last"));
}

// Wires an inventory to two slots, Hands and Back, that both fit the tray and the pot. Only Hands
// has props and the carry layer, so the tests can tell which slot took an item and what a slot
// without them does.
class EquipmentTest : public ::testing::Test {
 protected:
  EquipmentTest() {
    client_ai_data::AIData ai;
    auto& items = *ai.mutable_itemsaidata();
    client_ai_data::AIData_Item tray;
    tray.set_propstypeid("Tray");
    tray.set_carryanimtype(client_ai_data::AIData_Item::Up);
    tray.add_equipmentgroups("Hands");
    tray.add_equipmentgroups("Back");
    items["tray"] = tray;
    // A copy of the tray, so it keeps both groups and the Up animation; just the props id differs.
    client_ai_data::AIData_Item pot = tray;
    pot.set_propstypeid("Pot");  // no props group shows it
    items["pot"] = pot;
    client_ai_data::AIData_Item hat;
    hat.add_equipmentgroups("Head");
    items["hat"] = hat;
    auto& accessor = CoreGameImpl::ClientConfigsAccessor::CreateInstance();
    ShellTest::CacheList configs;
    configs.emplace_back(7, ShellTest::Record(ai.SerializeAsString()));
    accessor.Init(configs);

    Engine::Scene& scene = runtime.Scenes().ActiveScene();
    Engine::SceneObject& character = scene.CreateObject("character");
    hands = &Slot(character, "Hands", true);
    back = &Slot(character, "Back", false);
    Engine::SceneObject& propsObject = scene.CreateObject("props");
    props = &propsObject.AddComponent<BM_ObjectPropsGroup>();
    auto& trayProps = scene.CreateObject("tray").AddComponent<BM_ObjectProps>();
    trayProps.typeId = "Tray";
    props->groups.items.emplace_back(&trayProps);
    hands->props = props;
  }

  // The order of calls is the order of the list, and with it which slot counts as first: Hands
  // before Back.
  BM_EquipmentSlot& Slot(Engine::SceneObject& owner, const std::string& type, bool carry) {
    auto& slot = owner.AddComponent<BM_EquipmentSlot>();
    slot.type = type;
    slot.useCarryAnimLayer = carry;
    slots.items.emplace_back(&slot);
    return slot;
  }

  CoreGameTest::CoreTestRuntime runtime;
  Engine::RefList<BM_EquipmentSlot> slots;
  BM_EquipmentSlot* hands = nullptr;
  BM_EquipmentSlot* back = nullptr;
  BM_ObjectPropsGroup* props = nullptr;
  std::vector<eCarryAnimationType> carried;
  // Initialised while slots is still empty: the constructor body fills it afterwards, so the
  // equipment must look at the live list and not at its contents at this point. The lambda writes
  // to carried, which is therefore declared earlier.
  BM_CharacterEquipment equipment{slots, [this](eCarryAnimationType t) { carried.push_back(t); }};
  BM_Inventory inventory{&equipment};
};

TEST_F(EquipmentTest, TheFirstFittingSlotEquipsANewItemAndTheLastOneLeavesIt) {
  const Item tray = Ordered("Burger", 5, "tray");
  ASSERT_NE(tray->ViewData(), nullptr);
  inventory.AddToInventory(tray, 1);
  EXPECT_EQ(hands->EquipedItem(), tray);
  EXPECT_TRUE(back->IsEmpty());  // both fit; only the first takes it
  // Up is the tray's own setting; a slot that finds no props for its item gives Default instead.
  EXPECT_EQ(hands->CarryAnimType().Value(), client_ai_data::AIData_Item::Up);
  ASSERT_NE(props->CurrentActiveGroupId(), nullptr);
  EXPECT_EQ(*props->CurrentActiveGroupId(), "Tray");

  inventory.AddToInventory(tray, 1);  // not new: nothing more is equipped
  EXPECT_TRUE(back->IsEmpty());
  inventory.RemoveFromInventory(tray, 1);
  EXPECT_EQ(hands->EquipedItem(), tray);  // one is still held
  inventory.RemoveFromInventory(tray, 1);
  EXPECT_TRUE(hands->IsEmpty());
  EXPECT_EQ(hands->CarryAnimType().Value(), client_ai_data::AIData_Item::Default);
  // Two calls in all: the second add and the first removal change nothing in the slot and report
  // no animation.
  EXPECT_THAT(carried,
              ElementsAre(client_ai_data::AIData_Item::Up, client_ai_data::AIData_Item::Default));
}

// The character's own inventory drives its slots; its equipment groups
// show and hide their props by slot type.
TEST_F(EquipmentTest, ACharacterEquipsThroughItsInventorysHooks) {
  auto& character = runtime.Scenes()
                        .ActiveScene()
                        .CreateObject("cook")
                        .AddComponent<BM_CharacterInteractionObject>();
  character.equipment.items = slots.items;
  character.AddSimpleItem("Burger", "tray");
  ASSERT_FALSE(hands->IsEmpty());
  EXPECT_EQ(hands->EquipedItem()->TypeId(), "Burger");
  EXPECT_TRUE(back->IsEmpty());
  character.AddSimpleItem("Burger", "tray");  // a second one: nothing more
  EXPECT_TRUE(back->IsEmpty());
  // The item asked for carries no data id, yet it matches the stored one by type. On the second
  // call the slot gives its item up for it too.
  EXPECT_TRUE(character.RemoveFromInventory(Simple("Burger"), 1));
  EXPECT_FALSE(hands->IsEmpty());  // one is still held
  EXPECT_TRUE(character.RemoveFromInventory(Simple("Burger"), 1));
  EXPECT_TRUE(hands->IsEmpty());

  character.EnableEquipmentGroups(false, {"Back"});
  EXPECT_TRUE(props->IsShown());  // the hands' props are not in the group
  // The names are compared with slot types: Hands is the slot that owns the props, Back owns none.
  character.EnableEquipmentGroups(false, {"Hands"});
  EXPECT_FALSE(props->IsShown());
  character.EnableEquipmentGroups(true, {"Head", "Hands"});
  EXPECT_TRUE(props->IsShown());
}

TEST_F(EquipmentTest, ItemsWithoutAFittingSlotOrViewStayUnequipped) {
  inventory.AddToInventory(Simple("Hat", "hat"), 1);  // no slot of its group
  inventory.AddToInventory(Simple("Plate"), 1);       // no view data
  inventory.AddToInventory(Simple("Plate", "none"), 1);
  EXPECT_TRUE(hands->IsEmpty());
  EXPECT_TRUE(back->IsEmpty());
  EXPECT_TRUE(carried.empty());
}

TEST_F(EquipmentTest, MissingPropsLogAndASlotWithoutPropsCarriesDefault) {
  CoreGame::ScopedLogCapture capture;
  const Item pot = Simple("Soup", "pot");
  // Missing props don't stop the slot from taking the item. It logs the gap, shows no group and
  // falls back to Default, although the pot's data says Up.
  EXPECT_TRUE(hands->TryEquip(pot));
  EXPECT_EQ(hands->CarryAnimType().Value(), client_ai_data::AIData_Item::Default);
  EXPECT_EQ(props->CurrentActiveGroupId(), nullptr);
  const auto log = capture.EventsOf("BM_EquipmentSlot");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].Msg(), "Equipment slot 'Hands' has no props of type 'Pot'.");

  EXPECT_TRUE(back->TryEquip(Simple("Burger", "tray")));
  EXPECT_EQ(back->CarryAnimType().Value(), client_ai_data::AIData_Item::Default);
  // A refusal leaves the burger in place for the next call to take off.
  EXPECT_FALSE(back->TakeOff(*Simple("Fries")));
  EXPECT_TRUE(back->TakeOff(*Ordered("Burger", 3)));  // the plain stored item is the same
}

}  // namespace
