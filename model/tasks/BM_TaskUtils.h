#pragma once
// BM_TaskUtils: tests on a player task by the config group and entry it
// belongs to (exact, case-sensitive ids), and whether a visitor's order can
// still be served. IsAvailable answers for the order portions of the task's
// visible list; other visible items are passed over.
namespace GameModels::Base::Tasks {

class BM_Task;

class BM_TaskUtils {
 public:
  BM_TaskUtils() = delete;

  static bool IsRegularVisitorTask(const BM_Task& task);
  static bool IsSpecialVisitorTask(const BM_Task& task);
  static bool IsIdlerVisitorTask(const BM_Task& task);
  static bool IsNarrativeTask(const BM_Task& task);
  static bool IsTableTask(const BM_Task& task);
  static bool IsVisitorTask(const BM_Task& task);
  static bool IsSpecialOrderTask(const BM_Task& task);
  static bool IsAvailable(BM_Task& task);
};

}  // namespace GameModels::Base::Tasks
