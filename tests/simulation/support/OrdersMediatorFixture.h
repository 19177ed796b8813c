#pragma once
// OrdersMediatorFixture<Mediator>: a model run with one orders mediator (not
// yet initialised) over the visitor tasks' document. Derived fixtures change
// `configs` first, then call Start().
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_Tasks.h"
#include "tests/model/support/ModelFixture.h"

namespace SimulationTest {

template <class Mediator>
class OrdersMediatorFixture : public ModelTest::ModelFixture {
 protected:
  void Start() {
    Load();
    CreateModel();
  }

  // A running task of `group` ("Regular") with the given invoice id.
  pdata::TaskProgressEntry& AddTask(const std::string& group, uint32_t id) {
    return ModelTest::AddTask(*doc.mutable_visitortasksprogress(), group, "Regular", id);
  }
  void Apply() { ApplyAndFlush(doc); }
  // The model's task with the invoice id, in any of the groups tests use.
  std::shared_ptr<GameModels::Base::Tasks::BM_Task> Task(uint32_t id) {
    for (const char* group : {"Idlers", "Visitors", "SpecialVisitors", "Narrative"})
      for (const auto& task :
           Root().Tasks().FindTasksEntry(group, "Regular").EntryTasks().Elements())
        if (task->TaskInvId() == id)
          return task;
    ADD_FAILURE() << "no task " << id;
    return nullptr;
  }
  // The invoice ids popped for a character until none is left.
  std::vector<uint32_t> PopAll(const std::string& uid = "c") {
    std::vector<uint32_t> ids;
    while (auto popped = mediator.TryPopupTaskForCharacter(uid))
      ids.push_back(popped->first->TaskInvId());
    return ids;
  }

  pdata::PDataGameBase doc;
  Mediator mediator;
};

}  // namespace SimulationTest
