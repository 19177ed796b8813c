#pragma once
// TaskGenerationBatch: one generation run of the task rules, during which the
// placed-object recount that every generated task asks for is put off to the
// run's end. The recount only lowers the "has objects" counts of accepted
// tasks to what stands placed, and nothing is placed or removed while tasks
// are generated, so one recount at the end leaves the document exactly as a
// recount after each task would, at a fraction of the walks.
//
// Runs nest (a generation calling another): only the outermost one
// recounts, in Finish. A run left by an error recounts nothing (its document
// is thrown away). Main thread only, like every rule.
namespace pdata {
class PDataGameBase;
}

namespace CoreGameImpl::Requests::Handlers {

class TaskGenerationBatch {
 public:
  TaskGenerationBatch() { ++depth_; }
  ~TaskGenerationBatch();
  TaskGenerationBatch(const TaskGenerationBatch&) = delete;
  TaskGenerationBatch& operator=(const TaskGenerationBatch&) = delete;

  // At the end of the run: the put-off recount, by the outermost run only.
  void Finish(pdata::PDataGameBase& basePdata);

  // Inside a run: notes the recount as due and returns true; outside one,
  // false (the caller recounts at once).
  static bool Defer();

 private:
  static inline int depth_ = 0;
  static inline bool due_ = false;
};

}  // namespace CoreGameImpl::Requests::Handlers
