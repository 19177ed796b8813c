// After a request only what it changed tells its listeners: every model
// object raises its change event in the flush when one of its evented items
// changed, so a journal of all of them shows what a rebuild touched.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/commerce/BM_GameShop.h"
#include "model/commerce/BM_TradeLot.h"
#include "model/commerce/BM_TradeLots.h"
#include "model/inventory/BM_Chest.h"
#include "model/inventory/BM_InvCookingItem.h"
#include "model/inventory/BM_InvItem_EnvObj.h"
#include "model/inventory/BM_InvTokenPackage.h"
#include "model/inventory/BM_InvTokenPackageItem.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_InventorySpicesBox.h"
#include "model/inventory/BM_InventoryUnallocatedSpices.h"
#include "model/inventory/BM_SimpleTokens.h"
#include "model/inventory/BM_ValuableElement.h"
#include "model/state/BM_Account.h"
#include "model/state/BM_Energy.h"
#include "model/state/BM_Event.h"
#include "model/state/BM_Events.h"
#include "model/state/BM_Narrative.h"
#include "model/state/BM_Productions.h"
#include "model/state/BM_RecipesScreen.h"
#include "model/state/BM_Utils.h"
#include "model/state/environment/BM_EnvArea.h"
#include "model/state/environment/BM_EnvGrid.h"
#include "model/state/environment/BM_EnvLevelStylesGroup.h"
#include "model/state/environment/BM_EnvObject.h"
#include "model/state/environment/BM_EnvStyles.h"
#include "model/state/environment/BM_Environments.h"
#include "model/subtasks/BM_SubTask_Order.h"
#include "model/subtasks/BM_SubTask_OrderPortion.h"
#include "model/tasks/BM_CombinedTaskGroup.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_TaskContainers.h"
#include "model/tasks/BM_TaskGroupCollection.h"
#include "model/tasks/BM_Tasks.h"
#include "model/tasks/BM_TasksProgress.h"
#include "shell/styles/SD_EnvObject.h"
#include "shell/styles/SD_Style.h"
#include "tests/model/support/LargeModel.h"
#include "tests/model/support/ModelFixture.h"

namespace {

using CoreGame::UpdatableObject;
using ModelTest::ModelFixture;

// Holds a model filled from one document, a label for each object reached and a journal of the
// labels whose change event fired. A test calls ListenToAll() first, then edits and applies the
// document, and compares the journal with the exact list it expects.
class ModelRebuildTest : public ModelFixture {
 protected:
  void SetUp() override {
    ModelTest::AddLargeConfigs(configs, scale);
    Load();
    CreateModel();
    document = ModelTest::LargeDocument(scale);
    // The first fill happens before listeners are attached, so the changes of building up the
    // model stay out of the journal.
    ApplyAndFlush(document);
    // Requests raised while the model starts up are drained here; otherwise the check that a
    // rebuild sends none could pick up a leftover.
    rt.Frame();
    while (PopRequest()) {
    }
  }

  void Label(UpdatableObject& object, std::string label) {
    // If an object is reached twice, emplace keeps the first label, so the object also gets a
    // single listener and one journal line per event.
    labels.emplace(&object, std::move(label));
  }
  template <class Map>
  void LabelAll(const Map& elements, const std::string& kind) {
    for (const auto& [key, value] : elements)
      Label(*value, kind + " " + ToText(key));
  }
  static std::string ToText(const std::string& key) { return key; }
  static std::string ToText(uint32_t key) { return std::to_string(key); }

  // Every model object, named.
  void CollectModel() {
    GameModels::BM_Root& root = Root();
    Label(root, "root");
    Label(root.Account(), "account");
    Label(root.Inventory(), "inventory");
    Label(root.Productions(), "productions");
    Label(root.TradeLots(), "trade lots");
    Label(root.GameShop(), "shop");
    Label(root.Utils(), "utils");
    Label(root.Events(), "events");
    Label(root.TaskContainers(), "task containers");
    Label(root.Tasks(), "tasks");
    Label(*root.Narrative(), "narrative");
    Label(root.Energy(), "energy");
    Label(root.EnvironmentsModel(), "environments");
    Label(*root.EnvironmentsModel().StylesModel(), "styles");

    GameModels::BM_Inventory& inventory = root.Inventory();
    LabelAll(inventory.ValuableElements().Elements(), "element");
    LabelAll(inventory.InvItems_EnvObjects().Elements(), "unplaced");
    LabelAll(inventory.Chests().Elements(), "chest");
    for (const auto& box : inventory.SpicesBoxes().Elements())
      Label(*box, "box " + std::to_string(box->BoxInvID()));
    for (const auto& spices : inventory.UnallocatedSpices().Elements())
      Label(*spices, "waiting spices");
    // Dereferenced without a check: the applied document has to contain a token package.
    GameModels::BM_InvTokenPackage& package = *inventory.TokenPackage().Value();
    Label(package, "package");
    for (const auto& slot : package.PreparedTokens().Elements())
      Label(*slot, "slot");
    LabelAll(package.CookingItems().Elements(), "cooking");
    Label(inventory.SimpleTokens(), "simple tokens");
    for (const auto& [name, token] : inventory.SimpleTokens().SimpleTokens())
      Label(*token, "simple token " + name);

    for (const auto& recipe : root.Productions().RecipesInConfigOrder())
      Label(*recipe, "recipe " + std::to_string(recipe->RecipeTypeId()));
    LabelAll(root.TradeLots().Lots(), "lot");
    LabelAll(root.Events().AllEvents().Elements(), "event");
    LabelAll(root.EnvironmentsModel().Areas().Elements(), "area");
    LabelAll(root.EnvironmentsModel().Grids().Elements(), "grid");
    LabelAll(root.EnvironmentsModel().ObjectsAll().Elements(), "placed");
    for (auto* group : {&root.EnvironmentsModel().StylesModel()->FloorStyles(),
                        &root.EnvironmentsModel().StylesModel()->WallStyles()}) {
      for (const auto& style : group->StylesList())
        Label(*style, "style " + style->StaticData().StyleTypeId());
    }
    // The raw side: groups and entries as the containers hold them. Tasks are not labelled here
    // but below, through the combined groups.
    root.TaskContainers().ForEach(
        [this](GameModels::Base::Tasks::BM_TaskGroupCollection& collection) {
          Label(collection, "collection");
          for (const auto& [id, group] : collection.TaskGroups().Elements()) {
            Label(*group, "raw group " + id);
            for (const auto& [entryId, entry] : group->TaskEntries().Elements()) {
              Label(*entry, "raw entry " + entryId);
              Label(entry->TasksProgress(), "progress " + entryId);
            }
          }
        });
    for (const auto& group : root.Tasks().TasksGroups().TaskGroups().Elements()) {
      Label(*group, "combined group " + group->TaskGroupId());
      for (const auto& entry : group->GroupEntries().Elements()) {
        Label(*entry, "combined entry " + group->TaskGroupId());
        for (const auto& task : entry->EntryTasks().Elements()) {
          // The task id is repeated in the labels of its sub-tasks and portions, so a journal line
          // leads back to the task; two portions of one task read the same.
          const std::string id = std::to_string(task->TaskInvId());
          Label(*task, "task " + id);
          for (const auto& subTask : task->SubTasksToUpdate().Elements()) {
            Label(*subTask, "sub-task " + id);
            // Only order sub-tasks have portions to label; for another kind the cast gives null
            // and the block is skipped.
            if (auto order = std::dynamic_pointer_cast<GameModels::BM_SubTask_Order>(subTask)) {
              for (const auto& portion : order->OrderPortions().Elements())
                Label(*portion, "portion " + id);
            }
          }
        }
      }
    }
    for (const auto& [id, stage] : root.Narrative()->NarrativeStages().Elements())
      Label(*stage, "stage " + id);
  }

  // Only objects that exist at this moment are heard. One created by a later apply has no
  // listener, so the journal says nothing about new objects.
  void ListenToAll() {
    CollectModel();
    for (const auto& [object, label] : labels) {
      object->ChangeEvent().AddListener(
          listener, CoreGame::Callback<UpdatableObject*>([this, name = label](UpdatableObject*) {
            journal.push_back(name);
          }),
          false);
    }
  }

  // These counts still give more than 100 labelled objects, as the first test requires. With 6
  // tasks the last one carries id 6, the number in the labels the third test expects.
  ModelTest::LargeScale scale{.tokens = 4,
                              .simpleTokens = 10,
                              .objectTypes = 8,
                              .placed = 6,
                              .ovens = 2,
                              .tasks = 6,
                              .cooking = 2,
                              .chests = 2,
                              .events = 2};
  pdata::PDataGameBase document;
  // The keys are bare pointers and keep nothing alive. They are followed only in ListenToAll(),
  // right after collection; a later apply can dispose an object and leave its key behind.
  std::map<UpdatableObject*, std::string> labels;
  // Keeps duplicates, so an object that fired twice would show up twice and fail the comparison.
  std::vector<std::string> journal;
  CoreGame::WeakCallbacksStorage listener;
};

TEST_F(ModelRebuildTest, TheSameDocumentAgainChangesNothing) {
  ListenToAll();
  // Guards against a hollow pass: with few objects listening, an empty journal would prove little.
  ASSERT_GT(labels.size(), 100u);
  ApplyAndFlush(document);
  // The call to front() is evaluated only when the expectation fails, and then the journal has at
  // least one entry.
  EXPECT_TRUE(journal.empty()) << journal.front();
  EXPECT_EQ(PopRequest(), nullptr);
}

TEST_F(ModelRebuildTest, ARequestThatChangedTwoFieldsTellsOnlyTheirListeners) {
  ListenToAll();
  // What a request that paid gold and restored a unit of energy leaves.
  ModelTest::SetToken(document, "gold", 95);
  // Gold and energy have separate owners in the model. The inventory that holds the gold element
  // is labelled too but must stay silent, since only the amount inside the element moved.
  document.mutable_energy()->set_startrestoretime(ModelTest::kNow);
  ApplyAndFlush(document);
  // Sorted because the order in which objects fire during a flush is not part of the expectation.
  std::sort(journal.begin(), journal.end());
  EXPECT_EQ(journal, (std::vector<std::string>{"element gold", "energy"}));
  EXPECT_EQ(PopRequest(), nullptr);
}

TEST_F(ModelRebuildTest, ATaskThatLeavesTellsItsOwnersOnly) {
  ListenToAll();
  // Group 0, entry 0 is Visitors / Regular, as the expected labels show.
  auto& tasks = *document.mutable_visitortasksprogress()
                     ->mutable_groupsdata(0)
                     ->mutable_groupentries(0)
                     ->mutable_tasksprogress()
                     ->mutable_runningtasks();
  // Deleting the last element leaves the index of the other tasks unchanged, so none of them has a
  // reason to fire. The list must not be empty here.
  tasks.DeleteSubrange(tasks.size() - 1, 1);  // a task without dishes
  ApplyAndFlush(document);
  std::sort(journal.begin(), journal.end());
  // Its progress and the combined entry list it; energy counts the waiting;
  // the pass resets what no data touched, so the leaving task's portions
  // read 0 before the task is disposed.
  EXPECT_EQ(journal, (std::vector<std::string>{"combined entry Visitors", "energy", "portion 6",
                                               "portion 6", "progress Regular"}));
}

}  // namespace
