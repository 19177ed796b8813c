/*
 * Checks the stove and the delivery object, which store an item in their own inventory and ask the
 * level for a goal. The fixture puts three dishes into the configs, loads the model and creates
 * objects in the active scene. A fake level manager writes the calls it gets to a journal, which
 * the tests compare as text; a fake order supplies the id that ties a dish to it.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "model/commerce/BM_RewardList.h"
#include "simulation/ai/BM_DeliveryInteractionObject.h"
#include "simulation/ai/BM_SimpleItem.h"
#include "simulation/ai/BM_StoveInteractionObject.h"
#include "tests/model/support/ModelFixture.h"
#include "tests/simulation/support/AiFakes.h"

namespace {

using Token = client_view_data::ViewData_Token;

// An order reduced to its id, 41, which the stove has to pass on to the item and to the goal. The
// rest are fixed answers, and TrySatisfy never calls its callback.
class Order : public Engine::WeakReferenceable, public GameModels::IBM_Order {
 public:
  uint32_t OrderGameCycleUniqueId() const override { return 41; }
  bool IsReal() const override { return true; }
  bool IsSpecial() const override { return false; }
  const GameModels::BM_RewardList& OrderRewardList() const override { return rewards; }
  CoreGame::TimeStamp* OrderCompleteTime() const override { return nullptr; }
  std::size_t OrderPortionsCount() const override { return 0; }
  GameModels::IBM_OrderTask* OrderPortionAt(std::size_t) const override { return nullptr; }
  CoreGame::IEventedProperty<CoreGame::UpdatableObject, bool>& OrderIsCompleted() override {
    return completed;
  }
  void TrySatisfy(GameModels::IBM_OrderTask&, uint32_t, SatisfyCallback) override {}
  std::string GetDebugInfo() const override { return "order"; }

  GameModels::BM_RewardList rewards;
  CoreGame::EventedProperty<CoreGame::UpdatableObject, bool> completed{false, nullptr};
};

class SpecialisedObjectsTest : public ModelTest::ModelFixture {
 protected:
  // The dishes go into configs before Load() and CreateModel() run. The order of a dish's groups
  // matters, as the first pizza or snack group wins.
  SpecialisedObjectsTest() {
    AddDish("margherita", {Token::Food, Token::Prod_Pizza, Token::Prod_Snacks});
    AddDish("fries", {Token::Prod_Snacks, Token::Prod_Pizza});
    AddDish("cola", {Token::Prod_Drink});
    Load();
    CreateModel();
  }
  void AddDish(const std::string& id, std::vector<Token::eSpecificGroupType> groups) {
    configs.AddToken(id, config_game::TokenGroupID_Product);
    Token view;
    for (auto group : groups)
      view.add_specificgroupstype(group);
    configs.tokensView.emplace_back(id, view);
  }
  // The type id also names the scene object; it is what the journal prints for the object.
  template <class T>
  T& Object(const std::string& typeId) {
    auto& object = scene.CreateObject(typeId).AddComponent<T>();
    object.typeId = typeId;
    return object;
  }

  SimTest::FakeLevelManager level;
  Engine::Scene& scene = rt.Scenes().ActiveScene();
  Order order;
};

// The item's data id comes from the dish's first pizza or snack group.
TEST_F(SpecialisedObjectsTest, StartingProductionStoresTheDishAndAsksForItsServing) {
  auto& stove = Object<BM_StoveInteractionObject>("Stove");
  // The start-production action finds the stove by a cross-cast.
  ASSERT_EQ(dynamic_cast<IBM_StoveInteractionObject*>(static_cast<IBM_InteractionObject*>(&stove)),
            &stove);
  const struct {
    const char* dish;
    const char* itemDebug;
  } cases[] = {
      {"margherita", "CreateGoal_ServeProduct Stove 41 margherita Order: 41 1"},
      {"fries", "CreateGoal_ServeProduct Stove 41 fries Order: 41 1"},
      {"cola", "CreateGoal_ServeProduct Stove 41 cola Order: 41 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dish);
    stove.StartProduction(c.dish, order, 1);
    EXPECT_EQ(level.journal.back(), c.itemDebug);
  }
  // A reference to the live list, so the size check after the throw also shows that the failed
  // dish added nothing.
  const auto& slots = stove.Inventory().Slots();
  ASSERT_EQ(slots.size(), 3u);
  // margherita lists Food, Pizza, Snacks: Food is skipped and pizza comes first. fries lists
  // Snacks before Pizza and so becomes a snack.
  EXPECT_EQ(slots[0].Item->DataId(), "pizza");
  EXPECT_EQ(slots[1].Item->DataId(), "snack");
  EXPECT_EQ(slots[2].Item->DataId(), "");  // a drink only
  const auto* ordered = dynamic_cast<const BM_OrderedItem*>(slots[0].Item.get());
  ASSERT_NE(ordered, nullptr);
  EXPECT_EQ(ordered->OrderInvId(), 41u);
  // The dish's view data is required.
  EXPECT_THROW(stove.StartProduction("unknown", order, 1), CoreGame::NullReferenceException);
  EXPECT_EQ(slots.size(), 3u);
}

TEST_F(SpecialisedObjectsTest, ADeliveryGoesToTheFirstInventoryObjectOfTheTargetType) {
  auto& truck = Object<BM_DeliveryInteractionObject>("Truck");
  auto& counter = Object<BM_InteractionObject>("FoodTruck");
  const auto box = std::make_shared<BM_SimpleItem>("FoodTruckBox");
  level.objectByInteraction = &counter;
  truck.CreateDeliveryTask(box, "FoodTruck");
  EXPECT_EQ(level.journal, (std::vector<std::string>{
                               "FindObjectByInteraction 4 FoodTruck",
                               "CreateGoal_DeliveryProduct Truck FoodTruck FoodTruckBox 1 6"}));
  EXPECT_TRUE(truck.HasInInventory(*box, 1));

  level.journal.clear();
  level.objectByInteraction = nullptr;  // no such target: nothing at all
  truck.CreateDeliveryTask(box, "Nobody");
  // The cast picks the overload that takes the object itself. It runs no search, so the journal
  // holds just the line of the call before.
  truck.CreateDeliveryTask(box, static_cast<IBM_InteractionObject*>(nullptr));
  EXPECT_EQ(level.journal, (std::vector<std::string>{"FindObjectByInteraction 4 Nobody"}));
  // Still the one box of the first delivery: a call without a target stores none.
  EXPECT_FALSE(truck.HasInInventory(*box, 2));
}

}  // namespace
