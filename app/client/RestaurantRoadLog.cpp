/*
 * Follows customers from spawn to departure by polling the level once per Update, and writes a
 * line when a stage is first seen. roads_ is the lasting history, while onScene_ holds the
 * customers still present and refers to their history by index. Update ends the roads of those who
 * are gone, then adds newcomers through Watch, then lets Look test the later stages. Reach is the
 * one place that marks and writes a stage, so repeated sightings are harmless.
 */
#include "app/client/RestaurantRoadLog.h"

#include <algorithm>
#include <map>
#include <ostream>

#include "model/commerce/BM_RewardList.h"
#include "model/commerce/BM_RewardToken.h"
#include "model/subtasks/BM_SubTask_Order.h"
#include "model/subtasks/BM_SubTask_OrderPortion.h"
#include "model/tasks/BM_Task.h"
#include "simulation/ai/BM_CharacterInteractionObject.h"
#include "simulation/ai/BM_Goal.h"
#include "simulation/ai/tasks/BM_AskForOrderTask.h"
#include "simulation/ai/tasks/BM_EatOrderTask.h"
#include "simulation/level/BM_CharacterSpawnData.h"
#include "simulation/level/BM_CharacterSpawnGroupBase.h"
#include "simulation/level/BM_CharacterSpawner.h"
#include "simulation/level/BM_LevelManager.h"
#include "simulation/motion/V_CharacterVisualController.h"
#include "view/world/environment/V_Character.h"

namespace CoreGame::App {
namespace {

using GameModels::BM_SubTask_Order;
using GameModels::Base::Level::AI::Tasks::BM_AskForOrderTask;
using GameModels::Base::Level::AI::Tasks::BM_EatOrderTask;

constexpr const char* cGold = "gold";

// Gold counts hundredths: whole.hundredths, or the whole part alone.
std::string Amount(const std::string& token, int64_t count) {
  // Gold 1250 leaves a remainder of 50 and gives "12.50", gold 1200 gives "12", and 7 of another
  // token gives "7".
  if (token != cGold || count % 100 == 0)
    return std::to_string(token == cGold ? count / 100 : count);
  // Below 10 a zero is put in front: 1205 leaves 5 and becomes "12.05", not "12.5".
  const int64_t cents = count % 100;
  return std::to_string(count / 100) + "." + (cents < 10 ? "0" : "") + std::to_string(cents);
}

// Adds to the caller's sums, so several reward lists merge into one total per token.
void AddTokens(const GameModels::BM_RewardList& rewards, std::map<std::string, int64_t>& sums) {
  for (const auto& token : rewards.RewardsTokens())
    sums[token->ItemTypeId()] += token->Count();
}

// What serving the task pays: its reward, each order's dishes and tips.
std::string Earned(GameModels::Base::Tasks::BM_Task& task) {
  // An ordered map, so the text lists tokens sorted by id whatever order the rewards came in.
  std::map<std::string, int64_t> sums;
  AddTokens(task.RewardList(), sums);
  for (BM_SubTask_Order* order : task.TryFindSubTasks<BM_SubTask_Order>(true)) {
    AddTokens(order->PortionsRewardList(), sums);
    AddTokens(order->TipsRewardList(), sums);
  }
  std::string text;
  for (const auto& [token, count] : sums) {
    // Zero totals are left out; if nothing else remains, the result is "nothing".
    if (count == 0)
      continue;
    text += (text.empty() ? "" : ", ") + token + " " + Amount(token, count);
  }
  return text.empty() ? "nothing" : text;
}

// Each dish brings its own leading space, so the text can follow the word "ordered" directly.
// Without orders it is empty.
std::string Dishes(GameModels::Base::Tasks::BM_Task& task) {
  std::string text;
  for (BM_SubTask_Order* order : task.TryFindSubTasks<BM_SubTask_Order>(true)) {
    for (const auto& portion : order->OrderPortions().Elements())
      text += " " + portion->EntryTypeId();
  }
  return text;
}

bool OrderDone(GameModels::Base::Tasks::BM_Task& task) {
  const auto orders = task.TryFindSubTasks<BM_SubTask_Order>(true);
  // all_of is true for an empty range, so without this check a task that has no order would count
  // as served at once.
  if (orders.empty())
    return false;
  return std::all_of(orders.begin(), orders.end(),
                     [](BM_SubTask_Order* order) { return order->IsCompletedNow(); });
}

}  // namespace

RestaurantRoadLog::RestaurantRoadLog(std::ostream* out) : out_(out) {}

const char* RestaurantRoadLog::ToString(Stage stage) {
  switch (stage) {
    case Stage::Spawned:
      return "spawned";
    case Stage::Seated:
      return "seated";
    case Stage::Ordered:
      return "ordered";
    case Stage::Served:
      return "served";
    case Stage::Eating:
      return "eating";
    case Stage::Left:
      return "left";
    case Stage::Count:
      break;
  }
  return "?";
}

// Counts over the whole history, so customers who have left are included.
int32_t RestaurantRoadLog::Count(Stage stage) const {
  return static_cast<int32_t>(
      std::count_if(roads_.begin(), roads_.end(), [&](const Road& r) { return r.Has(stage); }));
}

int32_t RestaurantRoadLog::OnScene() const {
  return static_cast<int32_t>(onScene_.size());
}

// Holds from the moment the order is asked for until it is complete. A road's task id stays 0
// until Look has found the customer's task.
bool RestaurantRoadLog::IsAsking(uint32_t taskInvId) const {
  return std::any_of(onScene_.begin(), onScene_.end(), [&](const Tracked& tracked) {
    const Road& road = roads_[tracked.road];
    return road.taskInvId == taskInvId && road.Has(Stage::Ordered) && !road.Has(Stage::Served);
  });
}

// Look calls this on every frame a stage holds; the first call wins and later details are ignored.
// The stage is marked even without an output stream, so Count and IsAsking work when nothing is
// written.
void RestaurantRoadLog::Reach(Tracked& tracked, Stage stage, const std::string& detail) {
  Road& road = roads_[tracked.road];
  if (road.Has(stage))
    return;
  road.stages[static_cast<int>(stage)] = true;
  if (out_ != nullptr)
    *out_ << "customer " << road.number << " (" << road.name << "): " << ToString(stage) << detail
          << "\n";
}

void RestaurantRoadLog::Watch(const BM_CharacterSpawnData& data) {
  IV_Character* character = data.Character();
  if (character == nullptr || !data.IsSpawned())
    return;
  // Both the spawn data and the character must match, since either can be used again for another
  // customer.
  for (const Tracked& tracked : onScene_) {
    if (tracked.spawnData == &data && tracked.character.Target() == character)
      return;
  }
  Road road;
  road.number = static_cast<int32_t>(roads_.size()) + 1;
  road.name = character->CharacterName();
  roads_.push_back(std::move(road));
  // The road is kept as an index because roads_ reallocates as it grows, which would leave a
  // pointer or reference dangling.
  onScene_.push_back(
      Tracked{roads_.size() - 1, &data, CoreGame::WeakRef<IV_Character>(character), {}, {}});
  Reach(onScene_.back(), Stage::Spawned);
}

void RestaurantRoadLog::Look(Tracked& tracked) {
  IV_Character* character = tracked.character.Target();
  auto* view = dynamic_cast<V_Character*>(character);
  if (view == nullptr)
    return;
  // The task is looked up again on each frame until one is found, then kept for as long as it
  // lives. When it dies and no other is found, the road keeps its last task id.
  if (!tracked.task.IsAlive()) {
    // The level's record first: the view shows a task only while it runs.
    std::shared_ptr<GameModels::Base::Tasks::BM_Task> real =
        BM_LevelManager::IsAlive()
            ? BM_LevelManager::Instance().TryFindRealTaskByCharacter(character->InstanceUid())
            : nullptr;
    GameModels::Base::Tasks::BM_Task* task =
        real != nullptr ? real.get() : view->CurrentTaskModel().Value();
    if (task != nullptr) {
      tracked.task = CoreGame::WeakRef<GameModels::Base::Tasks::BM_Task>(task);
      roads_[tracked.road].taskInvId = task->TaskInvId();
    }
  }
  auto* task = tracked.task.Target();
  // Refreshed while the task lives and kept as text, because the task may be gone by the time the
  // customer leaves.
  if (task != nullptr)
    tracked.earned = Earned(*task);

  BM_CharacterInteractionObject* ai = view->CharacterInteractionObject();
  IV_CharacterVisualController* visual = ai != nullptr ? ai->VisualController() : nullptr;
  if (visual != nullptr && visual->IsCurrentState(eAnimationStateType::Sit))
    Reach(tracked, Stage::Seated);
  BM_Goal* goal = ai != nullptr ? ai->CurrentGoal() : nullptr;
  auto* active = goal != nullptr ? goal->ActiveTask() : nullptr;
  // The order bubble shows on the way already: asking is at the table.
  if (roads_[tracked.road].Has(Stage::Seated) &&
      (dynamic_cast<BM_AskForOrderTask*>(active) != nullptr || view->HudShowsOrderBubble()))
    Reach(tracked, Stage::Ordered, task != nullptr ? Dishes(*task) : std::string());
  // Being seated is not required here, unlike for the ordered stage.
  if (task != nullptr && OrderDone(*task))
    Reach(tracked, Stage::Served);
  // An active eating task is not enough: food or drink must be there as well.
  if (const auto* eat = dynamic_cast<BM_EatOrderTask*>(active);
      eat != nullptr && (eat->HasFood || eat->HasDrink))
    Reach(tracked, Stage::Eating);
}

void RestaurantRoadLog::Update() {
  const BM_CharacterSpawner* spawner =
      BM_LevelManager::IsAlive() ? BM_LevelManager::Instance().CharacterSpawner() : nullptr;
  // Without a level manager or spawner the list stays empty, and every road still open ends in the
  // loop below.
  std::vector<const BM_CharacterSpawnData*> datas;
  if (spawner != nullptr) {
    for (const auto& data : spawner->CustomersSpawnGroup().AllSpawnDatas())
      datas.push_back(data.get());
    for (const auto& group : spawner->EventSpawners()) {
      for (const auto& data : group->AllSpawnDatas())
        datas.push_back(data.get());
    }
  }
  // Gone since the last frame (despawned characters go back to their pool,
  // so the spawn data tells, not the object): their road ends here.
  for (auto it = onScene_.begin(); it != onScene_.end();) {
    // Membership is tested before spawnData is dereferenced: it is a raw pointer, and one that is
    // no longer listed may point to freed memory. The order of the conditions below depends on
    // this.
    const bool listed = std::find(datas.begin(), datas.end(), it->spawnData) != datas.end();
    IV_Character* character = it->character.Target();
    if (listed && character != nullptr && it->spawnData->IsSpawned() &&
        it->spawnData->Character() == character) {
      ++it;
      continue;
    }
    Reach(*it, Stage::Left, ", earned " + (it->earned.empty() ? "nothing" : it->earned));
    // The tracked entry is erased next, so its earnings are copied to the lasting road first.
    roads_[it->road].earned = it->earned;
    it = onScene_.erase(it);
  }
  // Newcomers are added before the look below, so one that spawns already seated gets both lines
  // in the same Update.
  for (const BM_CharacterSpawnData* data : datas)
    Watch(*data);
  for (Tracked& tracked : onScene_)
    Look(tracked);
}

}  // namespace CoreGame::App
