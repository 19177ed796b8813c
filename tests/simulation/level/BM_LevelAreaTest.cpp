/*
 * Checks whom a level area admits, which objects it holds, and how the level manager answers
 * searches across its areas. The fixture creates the level manager first, so an area made by
 * Area() joins it while being prepared and takes its permissions from its door. Thing() and
 * Character() only build objects and people; a test then registers them, lets them come in, or
 * steps the runtime so that the trigger volume picks them up. The scene owns areas and objects,
 * while fake characters belong to the test and may be destroyed while an area still lists them.
 */
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "simulation/ai/BM_EntranceInteractionObject.h"
#include "simulation/ai/BM_Interaction.h"
#include "simulation/ai/BM_InteractionObject.h"
#include "simulation/ai/BM_ProductionInteractionObject.h"
#include "simulation/ai/BM_SimpleItem.h"
#include "simulation/ai/tasks/BM_DummyTask.h"
#include "simulation/level/BM_LevelArea.h"
#include "simulation/level/BM_LevelManager.h"
#include "simulation/level/IBM_CharacterSpawnLevel.h"
#include "simulation/level/IV_Character.h"
#include "tests/engine/TestSupport.h"
#include "tests/simulation/support/AiFakes.h"

namespace {

using SimTest::FakeCharacter;
using SimTest::FakeInteraction;
using ::testing::ElementsAre;

// Opens the lifecycle steps the lobby drives in the game.
class TestArea : public BM_LevelArea {
 public:
  // Ends the life token in the most derived destructor, before the base parts are torn down, so
  // that weak references stop resolving to an area that is already half destroyed.
  ~TestArea() override { KillLifeToken(); }
  void Prepare() { InitialPrepare(); }
  void Despawn() { ClearBeforeDespawn(); }
};

// A character view that records only its crossings of an area's border; the other setters and
// switches do nothing. The journal pointer starts null, so it has to be set before the view can
// touch a trigger volume.
class ShadowedView : public Engine::Component, public IV_Character {
 public:
  // Both bases declare a life token. Answering with the component's makes weak references to the
  // view end together with the component in the scene.
  const Engine::LifeToken& GetLifeToken() const override {
    return Engine::Component::GetLifeToken();
  }
  const std::string& InstanceUid() const override { return uid; }
  const std::string& CharacterName() const override { return uid; }
  std::string SmallIconName() const override { return uid; }
  Engine::SceneObject& SceneNode() override { return GetSceneObject(); }
  IBM_Character* CharacterInteraction() override { return nullptr; }
  void SetTask(const std::shared_ptr<GameModels::Base::Tasks::BM_Task>&,
               bool,
               ReadyCallback) override {}
  void SetFakeOrder(BM_Order_Fake&) override {}
  bool HudShowsOrderBubble() const override { return false; }
  void OnEnterArea() override { journal->push_back("view inside"); }
  void OnLeaveArea() override { journal->push_back("view outside"); }
  void Init(const std::string&,
            Engine::SceneObject&,
            const std::string&,
            const client_view_data::ViewData_Icons&) override {}
  void Enable() override {}
  void Disable() override {}
  void EnableControl() override {}
  void DisableControl() override {}
  bool IsLockedSpawnResource() const override { return false; }
  void SetIsLockedSpawnResource(bool) override {}
  CoreGame::IWeakEventArgs1<IV_Character*>& TaskTimeComeEvent() override { return taskTimeCome; }
  CoreGame::WeakEventArgs1<IV_Character*> taskTimeCome;
  std::string uid = "v";
  std::vector<std::string>* journal = nullptr;
};

// Names the one token an appliance stores. The name is empty until a test sets it.
class StoredTokenView : public Engine::WeakReferenceable, public IV_EnvObject_Prod {
 public:
  const Engine::LifeToken& GetLifeToken() const override {
    return Engine::WeakReferenceable::GetLifeToken();
  }
  const std::string& StoredTokenTypeID() const override { return token; }
  std::string token;
};

class LevelAreaTest : public ::testing::Test {
 protected:
  LevelAreaTest() { level = &scene.CreateObject("level").AddComponent<BM_LevelManager>(); }

  // Builds an area with a single door that lets the given groups in. The door has to be in the
  // entrances list before Prepare() is called, since permissions and the area's first objects come
  // from that list. An empty group list gives an area that admits nobody.
  TestArea& Area(const std::string& name, std::vector<std::string> groups) {
    Engine::SceneObject& node = scene.CreateObject(name);
    auto& area = node.AddComponent<TestArea>();
    auto& entrance =
        scene.CreateObject(name + " door").AddComponent<BM_EntranceInteractionObject>();
    entrance.typeId = "Door";
    entrance.availableForUsersGroupTypeId = std::move(groups);
    area.entrances.items.emplace_back(&entrance);
    area.Prepare();
    return area;
  }
  // An object with one interaction of each given type.
  template <class Object = BM_InteractionObject>
  Object& Thing(const std::string& typeId, std::vector<eInteractionType> types) {
    auto& object = scene.CreateObject(typeId).AddComponent<Object>();
    object.typeId = typeId;
    for (eInteractionType type : types) {
      auto interaction = std::make_unique<BM_Interaction>();
      interaction->type = type;
      object.AddInteraction(std::move(interaction));
    }
    return object;
  }
  std::unique_ptr<FakeCharacter> Character(const std::string& typeId,
                                           const std::string& group = "Visitors") {
    auto character = std::make_unique<FakeCharacter>();
    character->objectTypeId = typeId;
    character->userGroup = group;
    // Ids count up from 1000, so the characters of one test never share one; areas find their
    // members by this id.
    character->instanceId = nextId++;
    return character;
  }
  // Compares addresses, so another character of the same type and group is not taken for this one.
  bool Outside(const IBM_Character& character) const {
    for (const auto& ref : level->CharactersOutside())
      if (ref.Target() == &character)
        return true;
    return false;
  }

  // A ShadowedView in the scene keeps a pointer to this vector. Declared before runtime, it is
  // destroyed after it, so the pointer holds while the scene is torn down.
  std::vector<std::string> journal;
  int32_t nextId = 1000;
  EngineTest::CapturedErrors errors;
  // Members are initialised in declaration order: runtime takes the clock's address and scene is a
  // reference obtained from runtime, so these three must stay in this sequence.
  Engine::ManualClock clock;
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, 0.1f}};
  Engine::Scene& scene = runtime.Scenes().ActiveScene();
  BM_LevelManager* level = nullptr;
};

TEST_F(LevelAreaTest, PermissionsAreTheUnionOfTheEntrancesGroups) {
  TestArea& area = Area("hall", {"Visitors", "Staff"});
  // Built by hand instead of through Area(), because the test needs the door itself to ask which
  // area holds it.
  auto& back = scene.CreateObject("back door").AddComponent<BM_EntranceInteractionObject>();
  back.availableForUsersGroupTypeId = {"Staff", "Story"};
  TestArea& kitchen = scene.CreateObject("kitchen").AddComponent<TestArea>();
  kitchen.entrances.items.emplace_back(&back);
  kitchen.Prepare();
  EXPECT_TRUE(area.IsAvailableForUse("Visitors"));
  EXPECT_TRUE(area.IsAvailableForUse("Staff"));
  EXPECT_FALSE(area.IsAvailableForUse("Story"));
  EXPECT_TRUE(kitchen.IsAvailableForUse("Story"));
  EXPECT_FALSE(kitchen.IsAvailableForUse("Visitors"));
  // Entrances are the areas' first objects, and both areas are the level's.
  EXPECT_EQ(area.GetObject(back.InstanceId()), nullptr);
  EXPECT_EQ(kitchen.GetObject(back.InstanceId()), &back);
  EXPECT_EQ(back.CurrentLevelArea(), &kitchen);
  EXPECT_EQ(level->LevelAreas().size(), 2u);
  // Both areas admit Staff, and the hall wins because it was registered first. Story finds the
  // kitchen, the only area admitting it, and a group that no area admits throws instead of
  // returning nothing.
  EXPECT_EQ(&level->FindFirstLevelArea("Staff"), &area);
  EXPECT_EQ(&level->FindFirstLevelArea("Story"), &kitchen);
  EXPECT_THROW(level->FindFirstLevelArea("Nobody"), CoreGame::InvalidOperationException);
}

// One customer per eating place, one story character per story place;
// other types only need their group.
TEST_F(LevelAreaTest, AdmissionCountsPlacesByCharacterType) {
  struct Case {
    const char* label;
    std::string typeId;
    std::string group;
    int admitted;  // of four that try
  };
  const Case cases[] = {
      {"customers, three eating places", "Customer", "Visitors", 3},
      {"story characters, one story place", "StoryCharacter", "Visitors", 1},
      {"cooks: no limit", "Cook", "Visitors", 4},
      {"a group the area does not admit", "Cook", "Drivers", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case adds another hall to the same level, so the counts are read from the area and not
    // from the level.
    TestArea& area = Area(std::string("hall ") + c.label, {"Visitors"});
    // The table brings two eating places and one story place, the chair one more eating place. Of
    // four customers three get in, of four story characters one, and cooks are not counted against
    // places at all.
    area.RegistryInteractionObject(Thing(
        "Table",
        {eInteractionType::EatingPlace, eInteractionType::EatingPlace, eInteractionType::Story}));
    area.RegistryInteractionObject(Thing("Chair", {eInteractionType::EatingPlace}));
    std::vector<std::unique_ptr<FakeCharacter>> people;
    int admitted = 0;
    for (int i = 0; i < 4; ++i) {
      people.push_back(Character(c.typeId, c.group));
      if (area.TryComeIn(*people.back()))
        ++admitted;
    }
    EXPECT_EQ(admitted, c.admitted);
    // A refused character must not be registered either, so the area's own count has to equal the
    // number of successful tries.
    EXPECT_EQ(area.GetSpecificUserCount(c.typeId), c.admitted);
  }
}

TEST_F(LevelAreaTest, ComingInTwiceRaisesTheAreaChangeOnce) {
  TestArea& area = Area("hall", {"Visitors"});
  auto cook = Character("Cook");
  level->AddOutsideCharacter(*cook);
  level->AddOutsideCharacter(*cook);  // never listed twice
  EXPECT_EQ(level->CharactersOutside().size(), 1u);
  EXPECT_TRUE(area.TryComeIn(*cook));
  // The second call still succeeds, since the cook is already inside, but adds nothing to the
  // journal: one pair of entries covers both calls. The first call also took the cook off the
  // outside list.
  EXPECT_TRUE(area.TryComeIn(*cook));
  EXPECT_THAT(cook->journal, ElementsAre("EmitAreaChangeEvent", "UpdateCurrentLevelArea"));
  EXPECT_EQ(area.GetObject(cook->InstanceId()), cook.get());
  EXPECT_FALSE(Outside(*cook));
  EXPECT_EQ(level->GetSpecificCharactersInsideCount("Cook"), 1);
}

TEST_F(LevelAreaTest, ForceComeInIgnoresTheLimitsAndGoOutListsTheCharacterOutside) {
  TestArea& area = Area("hall", {"Visitors"});
  area.RegistryInteractionObject(
      Thing("Bench", std::vector<eInteractionType>(4, eInteractionType::EatingPlace)));
  std::vector<std::unique_ptr<FakeCharacter>> customers;
  for (int i = 0; i < 4; ++i) {
    customers.push_back(Character("Customer"));
    ASSERT_TRUE(area.TryComeIn(*customers.back()));
  }
  // Refused twice over: the four eating places are taken, and Strangers is not a group of this
  // hall. Forcing it in raises the count to 5; after that going out, clearing and destroying one
  // customer each bring it to 4, 3 and 2.
  auto fifth = Character("Customer", "Strangers");
  EXPECT_FALSE(area.TryComeIn(*fifth));
  area.ForceComeIn(*fifth);
  EXPECT_EQ(area.GetSpecificUserCount("Customer"), 5);

  // Going out does two things at once: it drops the customer from the area's objects and puts it
  // on the level's outside list. ClearCharacter further down does only the first.
  EXPECT_TRUE(area.GoOut(*customers[0]));
  EXPECT_EQ(area.GetSpecificUserCount("Customer"), 4);
  EXPECT_TRUE(Outside(*customers[0]));
  EXPECT_EQ(area.GetObject(customers[0]->InstanceId()), nullptr);
  // Unregistering leaves the character's area as it was.
  EXPECT_EQ(customers[0]->CurrentLevelArea(), &area);
  EXPECT_EQ(customers[0]->journal.back(), "EmitAreaChangeEvent none");

  area.ClearCharacter(*customers[1]);  // out of the area, not onto the list
  EXPECT_EQ(area.GetSpecificUserCount("Customer"), 3);
  EXPECT_FALSE(Outside(*customers[1]));

  customers[2].reset();  // a destroyed member is no longer counted
  EXPECT_EQ(area.GetSpecificUserCount("Customer"), 2);
}

TEST_F(LevelAreaTest, AnAreaWhoseEntrancesNameNoGroupAdmitsNobodyAndOffersNothing) {
  TestArea& area = Area("closed", {});
  BM_InteractionObject& table = Thing("Table", {});
  // Gives the table something to use, so that the refusals below come from the area's missing
  // groups and not from a lack of interactions.
  table.AddInteraction(std::make_unique<FakeInteraction>(journal, "Seat"));
  area.RegistryInteractionObject(table);
  auto cook = Character("Cook");
  EXPECT_FALSE(area.TryComeIn(*cook));
  GameModels::Base::Level::AI::Tasks::BM_DummyTask task("Default");
  EXPECT_FALSE(area.HasAvailableObjectForUse(task, *cook));
  // Its objects serve only the groups it admits.
  EXPECT_FALSE(table.IsValidFor(cook.get()));
  EXPECT_FALSE(table.AvailableForUse("Default", *cook, ""));
  TestArea& open = Area("open", {"Visitors"});
  open.RegistryInteractionObject(table);  // the latest area is its area
  EXPECT_EQ(table.CurrentLevelArea(), &open);
  EXPECT_TRUE(table.IsValidFor(cook.get()));
  BM_InteractionObject& free = Thing("Bin", {});
  EXPECT_TRUE(free.IsValidFor(cook.get()));  // in no area: everyone
  EXPECT_FALSE(table.IsValidFor(nullptr));   // nobody's group
}

TEST_F(LevelAreaTest, ObjectsJoinThroughTheTriggerVolumeAndCharactersOnlyChangeShadows) {
  TestArea& area = Area("hall", {"Visitors"});
  // The box reaches 5 units from the area's centre along each axis. Everything is created at the
  // origin and so starts inside it; a move to z = 100 takes a shape well out.
  auto& volume = area.GetSceneObject().AddComponent<Engine::BoxCollider>();
  volume.SetSize({10, 10, 10});
  volume.SetIsTrigger(true);
  BM_InteractionObject& table = Thing("Table", {eInteractionType::EatingPlace});
  // Two colliders under one table mean two enter events for the same object. It still has to be
  // registered once, with its eating place counted once.
  for (const char* part : {"top", "legs"}) {
    Engine::SceneObject& shape = table.GetSceneObject().CreateChild(part);
    shape.AddComponent<Engine::SphereCollider>().SetRadius(0.5f);
  }
  BM_InteractionObject& street = Thing("Lamp", {eInteractionType::EatingPlace});
  street.isOutsideObject = true;
  street.GetSceneObject().AddComponent<Engine::SphereCollider>();
  Engine::SceneObject& person = scene.CreateObject("person");
  person.AddComponent<ShadowedView>().journal = &journal;
  Engine::SceneObject& body = person.CreateChild("body");
  body.AddComponent<Engine::SphereCollider>();

  runtime.Step(0.1f);
  EXPECT_EQ(area.GetObject(table.InstanceId()), &table);  // two shapes, once
  EXPECT_EQ(area.GetSpecificTypeInteractionsCount(eInteractionType::EatingPlace), 1);
  EXPECT_EQ(area.GetObject(street.InstanceId()), nullptr);
  EXPECT_THAT(journal, ElementsAre("view inside"));

  table.GetSceneObject().GetTransform().SetPosition({0, 0, 100});
  person.GetTransform().SetPosition({0, 0, 100});
  // A child's position is relative to its parent: the table stands at z = 100, so -100 brings the
  // top back to 0, inside the box. Only the legs leave, and that is enough to unregister the
  // table.
  table.GetSceneObject().Child(0).GetTransform().SetPosition({0, 0, -100});  // top stays
  runtime.Step(0.1f);
  // The first shape to leave unregisters it.
  EXPECT_EQ(area.GetObject(table.InstanceId()), nullptr);
  EXPECT_EQ(area.GetSpecificTypeInteractionsCount(eInteractionType::EatingPlace), 0);
  EXPECT_THAT(journal, ElementsAre("view inside", "view outside"));
  EXPECT_EQ(area.GetObject(static_cast<int32_t>(person.InstanceId())), nullptr);
  EXPECT_TRUE(errors.entries.empty());
}

TEST_F(LevelAreaTest, ProductionsAndOrderedItemsAreAnsweredFromTheRegisteredObjects) {
  TestArea& area = Area("kitchen", {"Staff"});
  auto& fridge = Thing<BM_ProductionInteractionObject>("Fridge", {eInteractionType::Storage});
  auto& oven = Thing<BM_ProductionInteractionObject>("Oven", {eInteractionType::ProductionPlace});
  StoredTokenView cheese, dough;
  cheese.token = "cheese";
  dough.token = "dough";
  fridge.SetEnvObject(&cheese);
  oven.SetEnvObject(&dough);  // not a storage interaction: not a storage production
  area.RegistryInteractionObject(fridge);
  area.RegistryInteractionObject(oven);
  EXPECT_TRUE(area.HasProductionWithTokenTypeId("cheese"));
  EXPECT_FALSE(area.HasProductionWithTokenTypeId("dough"));
  // Token ids are matched with regard to case.
  EXPECT_FALSE(area.HasProductionWithTokenTypeId("Cheese"));
  EXPECT_TRUE(level->HasProductionWithTokenTypeId("cheese"));

  BM_InteractionObject& table = Thing("Table", {});
  area.RegistryInteractionObject(table);
  // The two pizzas differ only in their order number, so they keep separate slots, and removing
  // order 5 takes just the first. The box belongs to no order and stays.
  table.AddToInventory(std::make_shared<BM_OrderedItem>("Pizza", 5u), 1);
  table.AddToInventory(std::make_shared<BM_OrderedItem>("Pizza", 6u), 1);
  table.AddToInventory(std::make_shared<BM_SimpleItem>("Box"), 1);
  area.RemoveFormInventory(5);
  ASSERT_EQ(table.Inventory().Slots().size(), 2u);
  EXPECT_EQ(table.Inventory().Slots()[0].Item->GetDebugInfo(), "Pizza Order: 6");
  EXPECT_EQ(table.Inventory().Slots()[1].Item->GetDebugInfo(), "Box");
}

TEST_F(LevelAreaTest, AProductionApplianceNeverRunsOutAndNeverFills) {
  auto& fridge = Thing<BM_ProductionInteractionObject>("Fridge", {});
  const auto cheeseItem = std::make_shared<BM_SimpleItem>("cheese");
  const auto milkItem = std::make_shared<BM_SimpleItem>("milk");
  EXPECT_FALSE(fridge.HasInInventory(*cheeseItem, 1));  // no view: it stores nothing
  StoredTokenView cheese;
  cheese.token = "cheese";
  fridge.SetEnvObject(&cheese);
  // Removing reports success but uses nothing up: after 1 and then 7 pieces are taken, 1000 are
  // still there. The request matches by token type, so an item that carries an order number is
  // found as well.
  for (uint32_t count : {1u, 7u, 1000u}) {
    EXPECT_TRUE(fridge.HasInInventory(*cheeseItem, count));
    EXPECT_TRUE(fridge.RemoveFromInventory(cheeseItem, count));
  }
  EXPECT_TRUE(fridge.HasInInventory(BM_OrderedItem("cheese", 3u), 2));
  EXPECT_FALSE(fridge.RemoveFromInventory(milkItem, 1));
  // Adding is accepted without an error, yet nothing is kept. The appliance offers only the token
  // its view names, and its slots stay empty.
  fridge.AddToInventory(milkItem, 1);
  EXPECT_FALSE(fridge.HasInInventory(*milkItem, 1));
  EXPECT_TRUE(fridge.Inventory().Slots().empty());
}

// Free-will tasks ask the areas in registration order, then the outside
// objects; outside tasks search every registered object.
TEST_F(LevelAreaTest, TheLevelSearchesItsAreasFirst) {
  TestArea& staffOnly = Area("kitchen", {"Staff"});
  TestArea& hall = Area("hall", {"Visitors"});
  // Registers each object with the level only; joining an area is a separate step below. The fake
  // interaction carries the object's name as its use point, which lets Found() report who
  // answered. Registration order is stove, table, bench.
  auto Object = [&](const std::string& name, bool outside) -> BM_InteractionObject& {
    BM_InteractionObject& object = Thing(name, {});
    object.isOutsideObject = outside;
    auto interaction = std::make_unique<FakeInteraction>(journal, name);
    interaction->object = &object;
    object.AddInteraction(std::move(interaction));
    level->RegistryInteractionObject(object);
    return object;
  };
  BM_InteractionObject& stove = Object("stove", false);
  BM_InteractionObject& table = Object("table", false);
  BM_InteractionObject& bench = Object("bench", true);
  staffOnly.RegistryInteractionObject(stove);
  hall.RegistryInteractionObject(table);
  auto visitor = Character("Customer");
  GameModels::Base::Level::AI::Tasks::BM_DummyTask task("Default");

  auto Found = [&]() -> std::string {
    IBM_Interaction* found =
        level->TryFindBestInteraction(task, *visitor, eInteractionSearchType::FirstAvailable);
    return found != nullptr ? found->UsePointName() : "none";
  };
  // The kitchen's stove answers the search (it does not look at groups),
  // but is not available for a visitor.
  EXPECT_EQ(Found(), "stove");
  EXPECT_TRUE(level->HasAvailableObjectForUse(task, *visitor));
  // Takes the stove out of the kitchen but not out of the level, which is why the search for an
  // outside task can still find it later.
  staffOnly.UnregistryInteractionObject(stove);
  EXPECT_EQ(Found(), "table");
  hall.UnregistryInteractionObject(table);
  EXPECT_EQ(Found(), "bench");
  // The same task now skips the areas: with the source set to Outside, the level goes through its
  // own list, where the stove comes first.
  task.SetSource(eSource::Outside);
  EXPECT_EQ(Found(), "stove");  // every registered object, in registration order
  EXPECT_EQ(level->GetObject(bench.InstanceId()), nullptr);  // outside: not searched
  hall.RegistryInteractionObject(bench);
  EXPECT_EQ(level->GetObject(bench.InstanceId()), &bench);
  // Two different counts: asked with a group, the level looks into areas admitting it, and the
  // hall now holds just the bench. AllInteractions() covers what is registered with the level
  // itself, where stove, table and bench are all still listed.
  EXPECT_EQ(level->GetSpecificTypeInteractionsCount(eInteractionType::NotSpecialized, "Visitors"),
            1);
  EXPECT_EQ(level->AllInteractions().Count(eInteractionType::NotSpecialized), 3);
}

TEST_F(LevelAreaTest, AnAreaLeavesTheLevelAtDespawn) {
  TestArea& area = Area("hall", {"Visitors"});
  // The area's node is still in the scene at this point, so it is the despawn step that takes the
  // area off the level's list, not its destruction.
  area.Despawn();
  EXPECT_TRUE(level->LevelAreas().empty());
}

}  // namespace

namespace {

TEST_F(LevelAreaTest, DeliveriesFindTheirTargetAmongTheInventoryInteractions) {
  BM_InteractionObject& shelf = Thing("Shelf", {eInteractionType::Inventory});
  // Shares its type id with the truck but offers storage, not inventory. Both the interaction type
  // and the type id have to match, so it is passed over, even after the truck has been
  // unregistered.
  BM_InteractionObject& stand = Thing("FoodTruck", {eInteractionType::Storage});
  BM_InteractionObject& truck = Thing("FoodTruck", {eInteractionType::Inventory});
  for (BM_InteractionObject* object : {&shelf, &stand, &truck})
    level->RegistryInteractionObject(*object);
  EXPECT_EQ(level->FindObjectByInteraction(eInteractionType::Inventory, "FoodTruck"), &truck);
  EXPECT_EQ(level->FindObjectByInteraction(eInteractionType::Inventory, "Van"), nullptr);
  level->UnregistryInteractionObject(truck);
  EXPECT_EQ(level->FindObjectByInteraction(eInteractionType::Inventory, "FoodTruck"), nullptr);

  // The first object is where the item is picked up, the second where it is dropped off. The two
  // tasks must stand in that order in the goal.
  level->CreateGoal_DeliveryProduct(stand, shelf, std::make_shared<BM_SimpleItem>("Box"), 1,
                                    eRole::FoodTruck);
  ASSERT_EQ(level->Goals().size(), 1u);
  BM_Goal& goal = *level->Goals()[0];
  EXPECT_EQ(goal.DebugInfo(), "DeliveryProduct");
  EXPECT_EQ(goal.Priority(), ePriority::Medium);
  EXPECT_EQ(goal.AvailableForRole(), eRole::FoodTruck);
  ASSERT_EQ(goal.GoalTasks().size(), 2u);
  EXPECT_EQ(goal.GoalTasks()[0]->TypeId(), "PickUpDelivery");
  EXPECT_EQ(goal.GoalTasks()[0]->TargetObject(), &stand);
  EXPECT_EQ(goal.GoalTasks()[1]->TypeId(), "DropOffDelivery");
  EXPECT_EQ(goal.GoalTasks()[1]->TargetObject(), &shelf);
}

}  // namespace

TEST_F(LevelAreaTest, SpawningWatchesTheEatingPlacesOfTheFirstAreaServingTheGroup) {
  TestArea& hall = Area("hall", {"Visitors"});
  hall.RegistryInteractionObject(
      Thing("Bench", std::vector<eInteractionType>(4, eInteractionType::EatingPlace)));
  IBM_CharacterSpawnLevel& spawning = level->SpawnLevel();
  CoreGame::WeakCallbacksStorage storage;
  std::vector<int32_t> seen;
  // Returns the present count, 4, and does not call back for it. The callback then runs only when
  // the number of eating places changes: 5 with the chair, nothing for the stove, and 4 once the
  // chair is gone.
  EXPECT_EQ(spawning.WatchEatingPlaces("Visitors", storage, [&](int32_t n) { seen.push_back(n); }),
            4);
  EXPECT_EQ(spawning.GetSpecificTypeInteractionsCount(eInteractionType::EatingPlace, "Visitors"),
            4);
  BM_InteractionObject& chair = Thing("Chair", {eInteractionType::EatingPlace});
  hall.RegistryInteractionObject(chair);
  hall.RegistryInteractionObject(Thing("Stove", {eInteractionType::Storage}));
  hall.UnregistryInteractionObject(chair);
  EXPECT_THAT(seen, ElementsAre(5, 4));

  auto customer = Character("Customer");
  spawning.LetComeIn(*customer, "Visitors");
  EXPECT_EQ(spawning.GetSpecificCharactersInsideCount("Customer"), 1);
  // Watching needs an area that admits the group. With none there is nothing to count, and the
  // call throws instead of returning 0.
  EXPECT_THROW(spawning.WatchEatingPlaces("Drivers", storage, [](int32_t) {}),
               CoreGame::InvalidOperationException);
}
