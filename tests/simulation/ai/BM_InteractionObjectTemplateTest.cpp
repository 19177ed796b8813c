// Interaction objects, characters and the level manager as templates write
// them: the interactions are records of their object, bound to the nodes of
// the copied tree and initialised with it.
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "core/app/AppState_Lobby.h"
#include "core/components/BaseUtils.h"
#include "core/components/GameTagsManager.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateError.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "simulation/SimulationComponents.h"
#include "simulation/ai/BM_CharacterInteractionObject.h"
#include "simulation/ai/BM_Interaction.h"
#include "simulation/ai/BM_InteractionObject.h"
#include "simulation/ai/tasks/BM_DummyTask.h"
#include "simulation/level/BM_LevelManager.h"
#include "simulation/motion/BM_ObjectProps.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/simulation/support/AiFakes.h"

namespace {

using GameModels::Base::Level::AI::Tasks::BM_DummyTask;

// Stands in for the lobby state and reports from the start that the main part is loaded. It
// registers itself with its own life token, and the destructor body unregisters it while its base
// classes, and so the token, are still intact.
class LoadedLobby : public Engine::WeakReferenceable, public CoreGame::AppState_Lobby {
 public:
  LoadedLobby() { RegisterInstance(*this, GetLifeToken()); }
  ~LoadedLobby() override { UnregisterInstance(*this); }
  bool IsMainPartLoadingComplete() const override { return true; }
  bool isMainPartPostCompleteFired() const override { return true; }
};

// A value starting with "#" refers to a node of the same tree by name. The tests find the nodes by
// index, so the order of the children counts: SeatA 0, Counter 1, QueueHead 2, QueueEnd 3. The
// second interaction writes an empty usersQueueTreeId on purpose, to tell a given empty value from
// a field left out.
constexpr std::string_view kTable = R"({ "name": "table",
  "components": [ { "type": "BM_InteractionObject", "fields": {
    "typeId": "table",
    "interactions": [
      { "type": "EatingPlace", "usePoint": "#SeatA", "usersLimit": 1, "queueLimit": 2,
        "queueDesignType": "Linear", "queueDesignPoints": ["#QueueHead", "#QueueEnd"],
        "behavioursInfo": [
          { "TaskId": "MakeOrder", "ActionTreeId": "CustomerSitAndOrder",
            "AvailableForUsersTypeId": ["customer"] },
          { "TaskId": "EatOrder", "ActionTreeId": "CustomerEat",
            "AvailableForUsersTypeId": ["customer"] } ] },
      { "type": "Order", "targetType": "OnlyOther", "usePoint": "#Counter",
        "usersQueueTreeId": "" } ] } } ],
  "children": [
    { "name": "SeatA", "position": [0.5, 0.4, 0] },
    { "name": "Counter", "position": [0, 0, -1] },
    { "name": "QueueHead", "position": [2, 0, 0] },
    { "name": "QueueEnd", "position": [5, 0, 0] } ] })";

// The lobby is declared after the runtime, so it registers once the runtime is up and unregisters
// before the runtime goes. The component types are registered in the body because templates name
// them as text; this happens again for each test, so repeated registration must be harmless.
class InteractionObjectTemplateTest : public ::testing::Test {
 protected:
  InteractionObjectTemplateTest() { CoreGame::RegisterSimulationComponents(); }
  CoreGameTest::CoreTestRuntime rt;
  LoadedLobby lobby;
};

TEST_F(InteractionObjectTemplateTest, InteractionsComeFromTheTemplateAndAreReadyAfterPreparation) {
  auto t = Engine::Template::Parse("Prefabs/Level/table", kTable);
  Engine::SceneObject& copy = t->Instantiate();
  // The copy is moved before it is prepared, so the positions checked below must come from the
  // copy in the scene and not from the numbers in the template.
  copy.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
  auto* table = copy.GetComponent<BM_InteractionObject>();
  ASSERT_NE(table, nullptr);
  CoreGame::BaseUtils::TryInitialize(*table);

  ASSERT_EQ(table->Interactions().size(), 2u);
  // The list holds its interactions through a base type, and they keep the order of the template:
  // the seat first, the counter second.
  auto* seat = dynamic_cast<BM_Interaction*>(table->Interactions()[0].get());
  auto* counter = dynamic_cast<BM_Interaction*>(table->Interactions()[1].get());
  ASSERT_NE(seat, nullptr);
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(seat->type, eInteractionType::EatingPlace);
  EXPECT_EQ(counter->type, eInteractionType::Order);
  EXPECT_EQ(counter->targetType, eInteractionTargetType::OnlyOther);
  EXPECT_EQ(seat->usersQueueTreeId, "WaitInQueue");  // the default stays
  EXPECT_TRUE(counter->usersQueueTreeId.empty());
  // The use point is the copy's node, not the template's.
  EXPECT_EQ(seat->usePoint.Get(), &copy.Child(0));
  EXPECT_EQ(seat->UsePointName(), "SeatA");
  // The node's 0.5 is added to the 10 of the moved table. The height is 0.1 and not the node's
  // 0.4, because a use point is reported just above the floor.
  EXPECT_FLOAT_EQ(seat->GetUsePointPosition().x, 10.5f);
  EXPECT_FLOAT_EQ(seat->GetUsePointPosition().y, 0.1f);
  ASSERT_EQ(seat->queueDesignPoints.Size(), 2u);
  // Child 3 is QueueEnd, so the list of points keeps its order, which gives the queue its
  // direction.
  EXPECT_EQ(seat->queueDesignPoints[1], &copy.Child(3));

  // Initialised with its object at preparation: the infos answer.
  SimTest::FakeCharacter customer;
  customer.objectTypeId = "customer";
  SimTest::FakeCharacter cook;
  cook.objectTypeId = "cook";
  BM_DummyTask order{"MakeOrder"};
  BM_DummyTask eat{"EatOrder"};
  BM_DummyTask cookTask{"StartProduction"};
  // Both the task id and the user type must match one info. The cook fails on the type, and
  // "StartProduction" fails because no info of the seat names it.
  EXPECT_TRUE(seat->IsAvailableForUse("MakeOrder", customer));
  EXPECT_TRUE(seat->IsAvailableForUse("EatOrder", customer));
  EXPECT_FALSE(seat->IsAvailableForUse("MakeOrder", cook));
  EXPECT_FALSE(seat->IsAvailableForUse("StartProduction", customer));
  EXPECT_EQ(seat->Object(), table);
  // The last argument narrows the question to one use point, and an empty name admits them all.
  // "Counter" is refused although the table offers "MakeOrder", because the interaction standing
  // there has no infos.
  EXPECT_TRUE(table->AvailableForUse("MakeOrder", customer, ""));
  EXPECT_TRUE(table->AvailableForUse("MakeOrder", customer, "SeatA"));
  EXPECT_FALSE(table->AvailableForUse("MakeOrder", customer, "Counter"));
}

// A bar table: a High object whose use points sit in a container, with a
// dish that switches between its looks.
TEST_F(InteractionObjectTemplateTest, HeightUsePointsAndMultiPropsComeFromTheTemplate) {
  // References are resolved from the root of the template, not from the node that carries the
  // component: the dish names its own children as "#Dish/Pizza".
  auto t = Engine::Template::Parse("Prefabs/Level/bar_table", std::string_view(R"({
    "name": "bar_table",
    "components": [ { "type": "BM_InteractionObject", "fields": {
      "typeId": "bar_table", "interactionHeightType": "High",
      "usePointsContainer": "#UsePoints" } } ],
    "children": [
      { "name": "UsePoints" },
      { "name": "Dish", "components": [ { "type": "BM_ObjectMultiProps", "fields": {
          "typeId": "Food",
          "subProps": [ { "TypeId": "Pizza", "View": "#Dish/Pizza" },
                        { "TypeId": "Salad", "View": "#Dish/Salad" } ] } } ],
        "children": [ { "name": "Pizza" }, { "name": "Salad" } ] } ] })"));
  Engine::SceneObject& copy = t->Instantiate();
  auto* table = copy.GetComponent<BM_InteractionObject>();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->InteractionHeightType(), eInteractionHeightType::High);
  EXPECT_EQ(table->UsePointsContainer(), &copy.Child(0));

  Engine::SceneObject& dishNode = copy.Child(1);
  auto* dish = dishNode.GetComponent<BM_ObjectMultiProps>();
  ASSERT_NE(dish, nullptr);
  ASSERT_EQ(dish->subProps.size(), 2u);
  EXPECT_EQ(dish->subProps[1].TypeId, "Salad");
  Engine::SceneObject& pizza = dishNode.Child(0);
  Engine::SceneObject& salad = dishNode.Child(1);
  EXPECT_EQ(dish->subProps[0].View.Get(), &pizza);  // the copy's node
  // Here the whole copy is prepared rather than one component, because the dish sits on a child
  // node and not beside the table's component.
  CoreGame::BaseUtils::TryInitialize(copy);
  EXPECT_FALSE(pizza.ActiveSelf());  // spawned with no look chosen
  EXPECT_FALSE(salad.ActiveSelf());
  dish->SetCurrentSubProps("Salad");
  EXPECT_TRUE(salad.ActiveSelf());
  // Choosing another look must also hide the last one; otherwise both would show, as the two nodes
  // are switched separately.
  dish->SetCurrentSubProps("Pizza");
  EXPECT_TRUE(pizza.ActiveSelf());
  EXPECT_FALSE(salad.ActiveSelf());
  // The id comes as a pointer, so it is checked before it is read.
  ASSERT_NE(dish->CurrentSubPropsTypeId(), nullptr);
  EXPECT_EQ(*dish->CurrentSubPropsTypeId(), "Pizza");
}

TEST_F(InteractionObjectTemplateTest, GameTagsFromTheTemplateAreRegisteredAtSpawn) {
  auto t = Engine::Template::Parse("Prefabs/Level/post", std::string_view(R"({ "name": "CookPost",
    "components": [ { "type": "BM_InteractionObject", "fields": {
      "gameTags": ["Cook_SpawnPoint"], "typeId": "post" } } ] })"));
  Engine::SceneObject& copy = t->Instantiate();
  auto* post = copy.GetComponent<BM_InteractionObject>();
  ASSERT_NE(post, nullptr);
  // The tags are optional, so their presence is asserted before the value is read.
  ASSERT_TRUE(post->GameTags().has_value());
  EXPECT_EQ(*post->GameTags(), (std::vector<std::string>{"Cook_SpawnPoint"}));
  CoreGame::BaseUtils::TryInitialize(*post);
  // The tag leads to the scene object that carries the component, not to the component. The node's
  // own name, "CookPost", differs from the tag, so a lookup by name would not pass.
  EXPECT_EQ(CoreGame::GameTagsManager::Instance().TryFindEntity("Cook_SpawnPoint"), &copy);
}

// The outer parts of all three records are valid, so the refusal must come from the inner one: an
// unknown field, an unknown interaction type and an unknown role. The error comes from Parse,
// before a copy could be made.
TEST_F(InteractionObjectTemplateTest, RecordsOfAnInteractionWithAnUnknownFieldOrTypeAreRefused) {
  for (
      std::string_view bad :
      {R"({"components":[{"type":"BM_InteractionObject","fields":{"interactions":[{"kind":2}]}}]})",
       R"({"components":[{"type":"BM_InteractionObject","fields":{"interactions":[{"type":"Bed"}]}}]})",
       R"({"components":[{"type":"BM_CharacterInteractionObject","fields":{"roles":[{"role":"Chef"}]}}]})"}) {
    EXPECT_THROW(Engine::Template::Parse("Prefabs/Bad", bad), Engine::TemplateError) << bad;
  }
}

TEST_F(InteractionObjectTemplateTest, CharactersNameTheirRolesAndTheLevelItsPoints) {
  auto character = Engine::Template::Parse("Prefabs/Characters/Waiter", std::string_view(R"({
    "components": [ { "type": "BM_CharacterInteractionObject", "fields": {
      "typeId": "waiter", "roles": [ { "role": "Waiter" }, { "role": "Delivery" } ] } } ] })"));
  // Read from the template's own root without making a copy: fields and references are already
  // filled in once Parse returns.
  auto* waiter = character->Root().GetComponent<BM_CharacterInteractionObject>();
  ASSERT_NE(waiter, nullptr);
  // Each role is written as a record with one member but arrives as a plain value, in the order of
  // the template.
  EXPECT_EQ(waiter->roles, (std::vector<eRole>{eRole::Waiter, eRole::Delivery}));
  EXPECT_EQ(waiter->TypeId(), "waiter");

  auto level = Engine::Template::Parse("Scenes/Level", std::string_view(R"({ "name": "Level",
    "components": [ { "type": "BM_LevelManager", "fields": {
      "employeesSpawnPoint": "#Staff", "customerSpawnPoint": "#Street",
      "storyCharacterSpawnPoint": "#Street", "spawnCharactersCooldown": 3,
      "goAwayPoints": ["#Left", "#Right"] } } ],
    "children": [ { "name": "Staff" }, { "name": "Street" }, { "name": "Left" },
                  { "name": "Right" } ] })"));
  auto* manager = level->Root().GetComponent<BM_LevelManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->employeesSpawnPoint.Get(), &level->Root().Child(0));
  EXPECT_EQ(manager->customerSpawnPoint.Get(), &level->Root().Child(1));
  // Two fields may name the same node: both "#Street" references lead to child 1.
  EXPECT_EQ(manager->storyCharacterSpawnPoint.Get(), &level->Root().Child(1));
  EXPECT_FLOAT_EQ(manager->spawnCharactersCooldown, 3.0f);
  ASSERT_EQ(manager->goAwayPoints.Size(), 2u);
  // Child 3 is "Right", the second name in the list, so the points keep their written order.
  EXPECT_EQ(manager->goAwayPoints[1], &level->Root().Child(3));
}

}  // namespace
