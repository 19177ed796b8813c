/*
 * Ties the task and sub-task requests to their rules in HandlersUtils and answers 200 or 400 from
 * each rule's bool. Two entries can refuse before their rule is called: accepting a task that
 * cannot be found, and forcing a sub-task without the tester attribute. The other entries go
 * straight to the rule, the task ones with request.base() and the sub-task ones with the whole
 * request.
 */
#include "pdata/pdata_game_base.pb.h"
#include "pdata/pdata_shared.pb.h"
#include "tavrel/tavrel.pb.h"

#include "requests/handlers/RequestsHandler_Local.h"
#include "rules/HandlersUtils.h"

namespace CoreGameImpl::Requests::Handlers {
void RequestsHandler_Local::RegisterTaskHandlers() {
  const std::string self = "RequestsHandler_Local";
  RegisterHandler<tavrel::AcceptTaskRequest, tavrel::AcceptTaskResponse>(
      {self, "HandleAcceptTask"}, [this](const auto& request, const auto& answer) {
        pdata::PDataGameBase& basePdata = WorkingBasePdata();
        // The lookup has to come first because TryAcceptTask takes the task by reference, and a
        // missing task gives null, which must not be dereferenced. The return after the 400 keeps
        // the answer to exactly one.
        pdata::TaskProgressEntry* task =
            HandlersUtils::GetTaskProgressByRequest(request.base(), basePdata);
        if (task == nullptr) {
          answer(400, nullptr);
          return;
        }
        answer(LocalAnswerCode(
                   HandlersUtils::TryAcceptTask(request.base().grouptypeid(), *task, basePdata)),
               nullptr);
      });
  RegisterHandler<tavrel::SkipTaskRequest, tavrel::SkipTaskResponse>(
      {self, "HandleSkipTask"}, [this](const auto& request, const auto& answer) {
        answer(LocalAnswerCode(HandlersUtils::TrySkipTask(request.base(), WorkingBasePdata())),
               nullptr);
      });
  RegisterHandler<tavrel::CompleteTaskRequest, tavrel::CompleteTaskResponse>(
      {self, "HandleCompleteTask"}, [this](const auto& request, const auto& answer) {
        answer(LocalAnswerCode(HandlersUtils::TryCompleteTask(request.base(), WorkingBasePdata())),
               nullptr);
      });
  RegisterHandler<tavrel::RemoveTaskRequest, tavrel::RemoveTaskResponse>(
      {self, "HandleRemoveTask"}, [this](const auto& request, const auto& answer) {
        answer(LocalAnswerCode(HandlersUtils::TryRemoveTask(request.base(), WorkingBasePdata())),
               nullptr);
      });
  RegisterHandler<tavrel::SkipSubTaskRequest, tavrel::SkipSubTaskResponse>(
      {self, "HandleSkipSubTask"}, [this](const auto& request, const auto& answer) {
        answer(LocalAnswerCode(HandlersUtils::TrySkipSubTask(request, WorkingBasePdata())),
               nullptr);
      });
  // The shared profile is read only for a forced request, since && stops at a false force(). With
  // force false the rule runs for anyone; with force true and the tester attribute it runs too;
  // with force true and no attribute the answer is 400 and the rule is not called.
  RegisterHandler<tavrel::CompleteSubTaskRequest, tavrel::CompleteSubTaskResponse>(
      {self, "HandleCompleteSubTask"}, [this](const auto& request, const auto& answer) {
        // A forced completion skips the sub-task's condition: testers only.
        if (request.force() && !HandlersUtils::IsProfileAttrsSet(WorkingBasePdataShared(),
                                                                 {pdata::ProfileAttr_Tester})) {
          answer(400, nullptr);
          return;
        }
        // The whole request goes on, so the rule can still see whether the completion was forced.
        answer(LocalAnswerCode(HandlersUtils::TrySatisfySubTask(request, WorkingBasePdata())),
               nullptr);
      });
}

}  // namespace CoreGameImpl::Requests::Handlers
