#pragma once
// RestaurantRoadLog: the road of each customer through the restaurant,
// written as it goes, one line a stage:
//   "customer <n> (<name>): spawned"            on the scene
//   "customer <n> (<name>): seated"             sitting at a table
//   "customer <n> (<name>): ordered <dish>..."  seated, asking for the order
//   "customer <n> (<name>): served"             the order is complete
//   "customer <n> (<name>): eating"             a served dish is eaten
//   "customer <n> (<name>): left, earned <tokens>"  gone from the scene
// <n> counts customers from 1 in the order they came; a spawn data that
// comes again is a new customer. What was earned is the reward of the
// customer's task and of its order (dishes and tips), "nothing" without one.
//
// Update() (after each frame) looks at the level manager's customers: the
// customers group and every event group. Each stage is written once, in the
// order it is first seen; a customer seen in a later stage first has the
// earlier ones it skipped left out (a customer spawned seated is never
// "spawned" without "seated" after it, and so on). Main thread only.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "core/events/WeakRef.h"

namespace GameModels::Base::Tasks {
class BM_Task;
}
class IV_Character;
class BM_CharacterSpawnData;

namespace CoreGame::App {

class RestaurantRoadLog {
 public:
  enum class Stage { Spawned = 0, Seated, Ordered, Served, Eating, Left, Count };

  struct Road {
    int32_t number = 0;
    std::string name;
    uint32_t taskInvId = 0;
    // Whether each stage was seen.
    bool stages[static_cast<int>(Stage::Count)] = {};
    std::string earned;
    bool Has(Stage stage) const { return stages[static_cast<int>(stage)]; }
  };

  // Null: nothing written.
  explicit RestaurantRoadLog(std::ostream* out);

  void Update();

  // Every customer seen, in the order they came.
  const std::vector<Road>& Roads() const { return roads_; }
  // Customers that reached `stage`.
  int32_t Count(Stage stage) const;
  // Customers on the scene now.
  int32_t OnScene() const;
  // A customer on the scene asks for the order of this task.
  bool IsAsking(uint32_t taskInvId) const;

  static const char* ToString(Stage stage);

 private:
  struct Tracked {
    size_t road;
    const BM_CharacterSpawnData* spawnData;
    CoreGame::WeakRef<IV_Character> character;
    CoreGame::WeakRef<GameModels::Base::Tasks::BM_Task> task;
    std::string earned;
  };

  void Watch(const BM_CharacterSpawnData& data);
  void Look(Tracked& tracked);
  void Reach(Tracked& tracked, Stage stage, const std::string& detail = {});

  std::ostream* out_;
  std::vector<Road> roads_;
  std::vector<Tracked> onScene_;
};

}  // namespace CoreGame::App
