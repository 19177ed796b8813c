/*
 * Checks one interaction by itself: whom it admits, when it queues users or turns them away, and
 * where its places lie on the floor. In the first tests a user goes through Use, which picks a
 * tree and passes its id to a maker; the fixture swaps in a maker that notes the id and returns a
 * fake behaviour, so no action tree runs. The state is then read back as users come and go. The
 * later tests put a table, its use points and sometimes a grid into a scene and compare positions
 * worked out by hand. Init comes before Use and UpdatePositions throughout.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/navigation/GridGraph.h"
#include "engine/navigation/PathfindingService.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "simulation/ai/BM_Interaction.h"
#include "simulation/ai/BM_UsePoint.h"
#include "simulation/ai/IBM_LevelArea.h"
#include "simulation/ai/tasks/BM_DummyTask.h"
#include "simulation/motion/BM_LevelObstacle.h"
#include "simulation/motion/V_LevelPathfindingManager.h"
#include "tests/engine/TestSupport.h"
#include "tests/simulation/support/AiFakes.h"

namespace {

using GameModels::Base::Level::AI::Tasks::BM_DummyTask;

// The maker is process-wide and captures this fixture, so the destructor must clear it before the
// lists it writes to are gone.
class InteractionTest : public ::testing::Test {
 protected:
  InteractionTest() {
    table.instanceId = 100;
    for (int i = 0; i < 4; ++i) {
      auto user = std::make_unique<SimTest::FakeCharacter>();
      user->instanceId = i + 1;
      user->objectTypeId = "Customer";
      users.push_back(std::move(user));
    }
    // Both infos share the task "Sit" and differ in trees and user types. The pair shows that the
    // search stops at the first info of a task, even for a cook, whom only the second one admits.
    seat.behavioursInfo = {{"Sit", "SitTree", "SitForced", {"Customer"}},
                           {"Sit", "Other", "", {"Cook"}}};
    BM_Interaction::SetBehaviourMaker(
        [this](IBM_Character&, BM_Interaction::AITask&, BM_Interaction&, const std::string& tree) {
          trees.push_back(tree);
          return std::make_unique<SimTest::FakeBehaviour>(journal, tree);
        });
  }
  ~InteractionTest() override { BM_Interaction::SetBehaviourMaker(nullptr); }
  SimTest::FakeCharacter& User(std::size_t i) { return *users[i]; }
  std::string StateText() const {
    return std::to_string(static_cast<int>(seat.State().Type)) + "/" +
           std::to_string(seat.State().Value);
  }

  EngineTest::CapturedErrors errors;
  // The runtime is given the address of the clock, and the scene is a reference into the runtime,
  // so these three must keep this order.
  Engine::ManualClock clock;
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, 0.1f}};
  Engine::Scene& scene = runtime.Scenes().ActiveScene();
  SimTest::FakeInteractionObject table;
  std::vector<std::unique_ptr<SimTest::FakeCharacter>> users;
  BM_Interaction seat;
  BM_DummyTask sit{"Sit"};
  std::vector<std::string> trees;
  std::vector<std::string> journal;
};

// Both limits are forced into 1 to 100 by Init: 0 and -3 become 1, 500 becomes 100, and 7 is kept.
// An interaction therefore has room for at least one user even when its record says none.
TEST_F(InteractionTest, LimitsAreClampedAtInit) {
  struct Case {
    int32_t given, expected;
  };
  for (Case c : {Case{0, 1}, Case{-3, 1}, Case{500, 100}, Case{7, 7}}) {
    BM_Interaction interaction;
    interaction.usersLimit = c.given;
    interaction.queueLimit = c.given;
    interaction.Init(table);
    EXPECT_EQ(interaction.usersLimit, c.expected) << c.given;
    EXPECT_EQ(interaction.queueLimit, c.expected) << c.given;
  }
}

TEST_F(InteractionTest, UsersThenTheQueueFillAndTheStateFollows) {
  seat.queueLimit = 2;
  seat.Init(table);
  EXPECT_EQ(seat.State().Type, eInteractionState::AvailableForUse);
  // The returned behaviour is dropped at once, yet the user stays counted. The place belongs to
  // the interaction's own list and is freed by StopUsing, not by the end of the behaviour object.
  EXPECT_TRUE(seat.Use(User(0), sit, false));
  EXPECT_EQ(seat.State().Type, eInteractionState::AvailableForWait);
  EXPECT_FLOAT_EQ(seat.State().Value, 0.0f);
  EXPECT_TRUE(seat.Use(User(1), sit, false));
  // The value is the filled share of the queue: one of two waiting gives 0.5. With the second the
  // queue is full, the state changes and the value goes back to 0.
  EXPECT_FLOAT_EQ(seat.State().Value, 0.5f);
  // This use is forced, but a user who has to queue still gets the queue's tree.
  EXPECT_TRUE(seat.Use(User(2), sit, true));
  EXPECT_EQ(seat.State().Type, eInteractionState::NotAvailable);
  // The first info of a task id wins; the queue runs its own tree.
  EXPECT_EQ(trees, (std::vector<std::string>{"SitTree", "WaitInQueue", "WaitInQueue"}));
  EXPECT_TRUE(seat.IsFirstInQueue(User(1)));
  EXPECT_TRUE(seat.IsUserInQueue(User(2)));
  // The admitted user still finds it available, nobody else does.
  EXPECT_TRUE(seat.IsAvailableForUse("Sit", User(0)));
  EXPECT_FALSE(seat.IsAvailableForUse("Sit", User(3)));
  EXPECT_EQ(seat.GetDebugInfo(),
            "Type:NotSpecialized\nState NotAvailable Value:0\nUsers count:1\nUsers queue count:2");
}

TEST_F(InteractionTest, WithoutAQueueTreeAFullInteractionIsNotAvailable) {
  // An empty tree id turns the queue off, so a full interaction goes straight to NotAvailable and
  // Use returns null. StopUsing brings the state back at once, without an update.
  seat.usersQueueTreeId.clear();
  seat.Init(table);
  EXPECT_TRUE(seat.Use(User(0), sit, true));
  // A forced use that finds a free place runs the third part of the info instead of the second.
  EXPECT_EQ(trees, (std::vector<std::string>{"SitForced"}));
  EXPECT_EQ(seat.State().Type, eInteractionState::NotAvailable);
  EXPECT_EQ(seat.Use(User(1), sit, false), nullptr);
  seat.StopUsing(User(0));
  EXPECT_EQ(seat.State().Type, eInteractionState::AvailableForUse);
}

// The freed place goes to whoever asks first, even before the queue's head.
TEST_F(InteractionTest, ANewcomerCanTakeAFreedPlaceBeforeTheQueueHead) {
  seat.Init(table);
  seat.Use(User(0), sit, false);
  seat.Use(User(1), sit, false);  // queued
  seat.StopUsing(User(0));
  EXPECT_TRUE(seat.IsAvailableForUse("Sit", User(2)));
  seat.Use(User(2), sit, false);
  // The tree shows that the newcomer was seated and not queued; the one waiting since before keeps
  // the head of the queue.
  EXPECT_EQ(trees.back(), "SitTree");
  EXPECT_TRUE(seat.IsFirstInQueue(User(1)));
}

TEST_F(InteractionTest, WhoMayUseItByTargetTypeAndUserType) {
  SimTest::FakeCharacter self;
  // Sharing the table's id is what makes this user count as the object itself.
  self.instanceId = table.instanceId;
  self.objectTypeId = "Customer";
  SimTest::FakeCharacter cook;
  cook.objectTypeId = "Cook";
  struct Case {
    eInteractionTargetType target;
    bool self, other, cook;
  };
  // The cook is refused in each row, because the first "Sit" info lists customers only and the
  // second is not consulted. "Eat" has no info at all, and disabling refuses even users who would
  // pass.
  for (Case c : {Case{eInteractionTargetType::All, true, true, false},
                 Case{eInteractionTargetType::OnlyOther, false, true, false},
                 Case{eInteractionTargetType::OnlySelf, true, false, false}}) {
    BM_Interaction interaction;
    interaction.behavioursInfo = seat.behavioursInfo;
    interaction.targetType = c.target;
    interaction.Init(table);
    EXPECT_EQ(interaction.IsAvailableForUse("Sit", self), c.self);
    EXPECT_EQ(interaction.IsAvailableForUse("Sit", User(0)), c.other);
    EXPECT_EQ(interaction.IsAvailableForUse("Sit", cook), c.cook);
    EXPECT_FALSE(interaction.IsAvailableForUse("Eat", User(0)));
    interaction.SetEnabled(false);
    EXPECT_FALSE(interaction.IsAvailableForUse("Sit", self));
  }
}

TEST_F(InteractionTest, QueuePointsAlongALineOrAtFixedPoints) {
  // Enough for the five who will queue; the fixture's first user takes the one place and doesn't
  // count.
  seat.queueLimit = 10;
  Engine::SceneObject& a = scene.CreateObject("a");
  Engine::SceneObject& b = scene.CreateObject("b");
  a.GetTransform().SetPosition({0, 0, 0});
  b.GetTransform().SetPosition({3, 0, 0});  // three cells
  seat.queueDesignPoints.items = {&a, &b};
  seat.queueDesignType = eInteractionQueueDesignType::Linear;
  seat.Init(table);
  seat.Use(User(0), sit, false);  // admitted
  // The new users land at index 4 to 7, so index 4 is the head of the queue, at place 0. The
  // characters are held by pointer, so their addresses survive the growth of the list.
  for (std::size_t i = 0; i < 4; ++i) {
    users.push_back(std::make_unique<SimTest::FakeCharacter>());
    seat.Use(*users.back(), sit, false);
  }
  // The fallback position, far from the line, so a result equal to it means that no queue point
  // was given.
  const glm::vec3 own(9, 9, 9);
  EXPECT_EQ(seat.GetQueuePoint(*users[4], own), glm::vec3(0, 0, 0));
  EXPECT_EQ(seat.GetQueuePoint(*users[5], own), glm::vec3(1, 0, 0));
  // Place 3 stands at the second point; the line goes on along its forward.
  EXPECT_EQ(seat.GetQueuePoint(*users[7], own), glm::vec3(3, 0, 0));
  seat.Use(User(1), sit, false);
  // The fifth in the queue has place 4, one cell past the second point. Its node isn't turned, so
  // forward is +z and the point is (3, 0, 1).
  EXPECT_EQ(seat.GetQueuePoint(User(1), own), glm::vec3(3, 0, 1));
  // Not queued: place -1, a cell before the head.
  EXPECT_EQ(seat.GetQueuePoint(User(2), own), glm::vec3(-1, 0, 0));

  seat.queueDesignType = eInteractionQueueDesignType::PointsFixed;
  EXPECT_EQ(seat.GetQueuePoint(*users[4], own), own);  // more queued than points
  seat.queueDesignType = eInteractionQueueDesignType::None;
  EXPECT_EQ(seat.GetQueuePoint(*users[4], own), own);
}

TEST_F(InteractionTest, TheUsePointStandsAtATenthAboveTheFloor) {
  Engine::SceneObject& point = scene.CreateObject("Seat1");
  point.GetTransform().SetPosition({2, 5, 1});
  seat.usePoint = &point;
  seat.Init(table);
  // The node's height of 5 is ignored in favour of 0.1, while x and z are taken as they are.
  EXPECT_EQ(seat.GetUsePointPosition(), glm::vec3(2, 0.1f, 1));
  EXPECT_EQ(seat.GetUsePointLookDirection(), glm::vec3(0, 0, 1));
  EXPECT_EQ(seat.UsePointName(), "Seat1");
}

}  // namespace

namespace {

// An area that journals moves; its name tells two apart.
class NamedArea : public Engine::WeakReferenceable, public IBM_LevelArea {
 public:
  NamedArea(std::string n, std::vector<std::string>& j) : name(std::move(n)), journal(j) {}
  // The token is ended here, while the members still exist, so that weak references to the area
  // stop resolving before its name is destroyed.
  ~NamedArea() override { KillLifeToken(); }
  // The interface asks for the token and the other base class owns it. The class name in the call
  // is needed: without it the function would call itself.
  const Engine::LifeToken& GetLifeToken() const override {
    return Engine::WeakReferenceable::GetLifeToken();
  }
  const std::string& AreaName() const override { return name; }
  bool IsAvailableForUse(const std::string&) const override { return true; }
  // It notes the move but doesn't set the character's area, so a user is where the test put it
  // even after "moving". The expected lists below rest on this.
  bool TryComeIn(IBM_Character& c) override {
    journal.push_back("into " + name + " " + std::to_string(c.InstanceId()));
    return true;
  }
  void ForceComeIn(IBM_Character&) override {}
  bool GoOut(IBM_Character& c) override {
    journal.push_back("out of " + name + " " + std::to_string(c.InstanceId()));
    return true;
  }
  void ClearCharacter(IBM_Character&) override {}
  std::string name;
  std::vector<std::string>& journal;
};

// Users (not the queue) standing in another area follow their object into
// its new one; entrances leave their users alone.
TEST_F(InteractionTest, UsersFollowTheirObjectIntoItsArea) {
  NamedArea hall("hall", journal), terrace("terrace", journal);
  seat.usersLimit = 2;
  seat.Init(table);
  seat.Use(User(0), sit, false);
  seat.Use(User(1), sit, false);
  seat.Use(User(2), sit, false);  // queued
  User(1).area = &terrace;
  User(2).area = &hall;
  // The fake behaviours are given the same journal, so it is emptied before the moves are counted.
  journal.clear();
  seat.UpdateArea(&terrace);
  EXPECT_EQ(journal, (std::vector<std::string>{"into terrace 1"}));  // 2 is there already
  journal.clear();
  seat.UpdateArea(&hall);
  // User 1 has no area of its own, so it goes in without going out; user 2 was put in the terrace
  // and leaves it first. User 3 is queued and doesn't appear.
  EXPECT_EQ(journal, (std::vector<std::string>{"into hall 1", "out of terrace 2", "into hall 2"}));
  journal.clear();
  seat.type = eInteractionType::Entrance;
  seat.UpdateArea(&terrace);
  EXPECT_TRUE(journal.empty());
}

// A 10 x 10 floor of 1 m cells; the table stands on cell (5, 5) with its
// places 1.25 m to its left, where a chair on cell (4, 5) blocks the floor.
// The search box (1 m wide) is free once it holds no blocked cell centre.
TEST_F(InteractionTest, AUsePointStepsOffBlockedFloorTowardsItsCorrectionTarget) {
  // The grid covers 0 to 10 on both axes, so cell (5, 5) has its centre at 5.5, where the table is
  // put. Connections are computed and baked before the graph is moved into the service; afterwards
  // g must not be used.
  Engine::GridGraph g(10, 10, 1.0f, glm::vec3(5.0f, 0.0f, 5.0f));
  g.RecalculateAllConnections();
  g.Bake();
  runtime.Pathfinding().AddGraph(std::move(g));
  scene.CreateObject("manager").AddComponent<V_LevelPathfindingManager>();
  Engine::SceneObject& tableNode = scene.CreateObject("table");
  tableNode.GetTransform().SetPosition({5.5f, 0.0f, 5.5f});
  table.sceneNode = &tableNode;
  // The place is a child of the table at -1.25, which is 5.5 - 1.25 = 4.25 in the world. The type
  // is set before Init and decides which way the point steps when its floor is blocked.
  auto place = [&](eInteractionType type, BM_Interaction& interaction) -> Engine::SceneObject& {
    Engine::SceneObject& point = scene.CreateObject("SeatA");
    point.SetParent(&tableNode, false);
    point.GetTransform().SetLocalPosition({-1.25f, 0.0f, 0.0f});
    interaction.type = type;
    interaction.usePoint = &point;
    return point;
  };

  BM_Interaction eating;
  Engine::SceneObject& seatPoint = place(eInteractionType::EatingPlace, eating);
  // Passed to Init for the seat's subscriptions. Further down the seat moves on the grid's change
  // without another call to UpdatePositions.
  CoreGame::WeakCallbacksStorage ownerCallbacks;
  eating.Init(table, &ownerCallbacks);
  eating.UpdatePositions();  // free floor: where the table puts it, on the floor
  EXPECT_NEAR(seatPoint.GetTransform().Position().x, 4.25f, 1e-4f);
  EXPECT_FLOAT_EQ(seatPoint.GetTransform().Position().y, 0.1f);

  // The chair comes: the grid's change moves the seat further left.
  Engine::SceneObject& chairNode = scene.CreateObject("chair");
  auto& chair = chairNode.AddComponent<BM_LevelObstacle>();
  chair.SetGameCycleUniqueId(1);
  chair.points = {{4.2f, 0, 5.2f}, {4.8f, 0, 5.2f}, {4.8f, 0, 5.8f}, {4.2f, 0, 5.8f}};
  // The bounds follow from the points, so they are worked out after the points are set and before
  // the obstacle is enabled. The outline lies around (4.5, 5.5), the centre of cell (4, 5).
  chair.RecalculateBounds();
  chair.Enable(true);
  // The seat isn't told directly; the change of the grid reaches it while the frames run.
  runtime.Step(0.1f);
  runtime.Step(0.1f);
  // At 4.25 the search box spans 3.75 to 4.75 and holds the blocked centre 4.5. At 3.95 it ends at
  // 4.45 and is free.
  EXPECT_NEAR(seatPoint.GetTransform().Position().x, 3.95f, 1e-4f);
  EXPECT_NEAR(seatPoint.GetTransform().Position().z, 5.5f, 1e-4f);
  // Placing again starts from where the table puts it, not from the last spot.
  eating.Disable();
  eating.Enable();
  EXPECT_TRUE(eating.Enabled());
  EXPECT_NEAR(seatPoint.GetTransform().Position().x, 3.95f, 1e-4f);

  // Any other place steps towards the table.
  BM_Interaction order;
  Engine::SceneObject& orderPoint = place(eInteractionType::Order, order);
  order.Init(table);
  order.UpdatePositions();
  // The same start and the same chair, but the other direction: at 5.05 the box begins at 4.55,
  // just past the blocked centre at 4.5.
  EXPECT_NEAR(orderPoint.GetTransform().Position().x, 5.05f, 1e-4f);
  table.sceneNode = nullptr;
}

// A use point that is the object's own node (the street's) or sits in a
// container is placed in its parent's space: free floor leaves it where
// it is however often the grid changes.
TEST_F(InteractionTest, AUsePointOnFreeFloorStaysWhereItsParentPutsIt) {
  Engine::GridGraph g(10, 10, 1.0f, glm::vec3(5.0f, 0.0f, 5.0f));
  g.RecalculateAllConnections();
  g.Bake();
  runtime.Pathfinding().AddGraph(std::move(g));
  scene.CreateObject("manager").AddComponent<V_LevelPathfindingManager>();
  Engine::SceneObject& level = scene.CreateObject("Level");
  // Each local position adds to its parent's: the street stands at (1+3, 1+2) = (4, 3), the
  // container at (5, 3) and the marker at (5, 5).
  level.GetTransform().SetPosition({1.0f, 0.0f, 1.0f});
  Engine::SceneObject& street = scene.CreateObject("Street");
  street.SetParent(&level, false);
  street.GetTransform().SetLocalPosition({3.0f, 0.0f, 2.0f});
  Engine::SceneObject& container = scene.CreateObject("UsePoints");
  container.SetParent(&street, false);
  container.GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
  Engine::SceneObject& marker = scene.CreateObject("Marker");
  marker.SetParent(&container, false);
  marker.GetTransform().SetLocalPosition({0.0f, 0.0f, 2.0f});
  table.sceneNode = &street;
  BM_Interaction own, contained;
  // The use point and the object are the same node here. An offset taken from the object would
  // move the object itself and be added again on the next call.
  own.usePoint = &street;
  contained.usePoint = &marker;
  own.Init(table);
  contained.Init(table);
  // Repeated because an error in the choice of space would grow with each call, while a single
  // call might hide it.
  for (int i = 0; i < 3; ++i) {
    own.UpdatePositions();
    contained.UpdatePositions();
  }
  EXPECT_FLOAT_EQ(street.GetTransform().Position().x, 4.0f);
  EXPECT_FLOAT_EQ(street.GetTransform().Position().z, 3.0f);
  EXPECT_FLOAT_EQ(marker.GetTransform().Position().x, 5.0f);
  EXPECT_FLOAT_EQ(marker.GetTransform().Position().z, 5.0f);
  table.sceneNode = nullptr;
}

// The node keeps its height of 0.4 when there is no grid to place it on, yet the position read
// from the interaction is still 0.1 high. The floor height is applied on reading and doesn't
// depend on the node having been moved.
TEST_F(InteractionTest, WithoutALevelGridTheUsePointStaysPut) {
  Engine::SceneObject& tableNode = scene.CreateObject("table");
  Engine::SceneObject& point = scene.CreateObject("SeatA");
  point.GetTransform().SetPosition({2.0f, 0.4f, 3.0f});
  table.sceneNode = &tableNode;
  seat.usePoint = &point;
  seat.Init(table);
  seat.UpdatePositions();
  EXPECT_EQ(point.GetTransform().Position(), glm::vec3(2.0f, 0.4f, 3.0f));
  EXPECT_EQ(seat.GetUsePointPosition(), glm::vec3(2.0f, 0.1f, 3.0f));
  table.sceneNode = nullptr;
}

// The stand-alone use points read their node as an interaction reads its
// own: the floor's height and a flat look direction; the radius plays no part.
TEST_F(InteractionTest, UsePointRecordsReadTheirNodeAsAnInteractionDoes) {
  Engine::SceneObject& node = scene.CreateObject("point");
  node.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
  // The turn of 90 degrees brings +z to +x, and the tilt of 30 lifts it. Without its height the
  // direction has a length of cos 30, about 0.87, which lies between the two bounds checked below.
  node.GetTransform().SetRotation(glm::quat(glm::radians(glm::vec3(-30.0f, 90.0f, 0.0f))));
  seat.usePoint = &node;
  BM_SimpleUsePoint simple;
  simple.point = &node;
  BM_CircleUsePoint circle;
  circle.point = &node;
  circle.radius = 5.0f;
  for (const auto& [position, look] :
       {std::pair{simple.GetPosition(), simple.GetLookDirection()},
        std::pair{circle.GetPosition(), circle.GetLookDirection()}}) {
    EXPECT_EQ(position, glm::vec3(1.0f, 0.1f, 3.0f));
    EXPECT_EQ(look, seat.GetUsePointLookDirection());
    EXPECT_EQ(look.y, 0.0f);
    EXPECT_GT(look.x, 0.5f);  // turned to +x, tilted: flattened, not normalised
    EXPECT_LT(glm::length(look), 0.99f);
  }
  // Without a node both kinds of record still answer: the origin at the floor's height, and +z as
  // the direction.
  EXPECT_EQ(BM_SimpleUsePoint{}.GetPosition(), glm::vec3(0.0f, 0.1f, 0.0f));
  EXPECT_EQ(BM_CircleUsePoint{}.GetLookDirection(), glm::vec3(0.0f, 0.0f, 1.0f));
}

}  // namespace
