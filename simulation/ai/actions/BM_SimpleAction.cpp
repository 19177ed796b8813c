#include "simulation/ai/actions/BM_SimpleAction.h"

#include "simulation/ai/tasks/BM_Task.h"

void BM_SimpleAction::OnStart() {
  BM_InteractionAction::OnStart();
  if (data.CompleteTask)
    Task().Complete(data.CompleteTaskResult);  // a complete task stays as it was
}
