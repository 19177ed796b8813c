#pragma once
// UI_SubTask_ActionButton<TSubTaskModel, TButton>: the base of the Go
// buttons of sub-task cards. It finds its button (the first TButton in its
// object or children, inactive ones included), binds the task and the
// sub-task, mounts the button's view data and publishes the button in the
// game tag registry: "UI_SubTask_Go" and SpecificGameTag ("UI_SubTask_Go_"
// + the kind's name) while the button is no state button or not in the
// state Custom, "UI_SubTask_Fix" while a state button is in Custom.
//
// MountModel clears the earlier mount first (state listener removed,
// OnClearModel run); a model of another class than TSubTaskModel raises
// InvalidCastException before anything is stored. The models stay stored
// until the next mount; the tags stay until the button's object goes.
// Main thread only.
#include <string>
#include <type_traits>

#include "core/Exceptions.h"
#include "core/events/WeakRef.h"
#include "engine/scene/SceneObject.h"
#include "model/subtasks/IBM_SubTask.h"
#include "model/tasks/BM_Task.h"
#include "schemas/view_rules/TaskCardSubTaskKinds.h"
#include "view/ui/controls/UI_StateButton.h"
#include "view/ui/framework/UI_Behaviour.h"
#include "view/ui/tasks/IUI_SubTask_ActionButton.h"

namespace CoreGame {

namespace SubTaskButtonTags {
inline constexpr const char* cGo = "UI_SubTask_Go";
inline constexpr const char* cFix = "UI_SubTask_Fix";
// "UI_SubTask_Go_<kind name>"; the bare Go tag for a kind outside the table.
std::string SpecificGameTag(pdata::SubTaskType kind);
}  // namespace SubTaskButtonTags

template <class TSubTaskModel, class TButton>
class UI_SubTask_ActionButton : public UI_Behaviour, public IUI_SubTask_ActionButton {
 public:
  using Task = GameModels::Base::Tasks::BM_Task;

  TButton* ActionButton() const { return actionButton.Target(); }
  Task* TaskModel() const { return taskModel.Target(); }
  TSubTaskModel* Model() const { return model.Target(); }
  std::string SpecificGameTag() const {
    TSubTaskModel* m = Model();
    return m != nullptr ? SubTaskButtonTags::SpecificGameTag(m->SubTaskType())
                        : std::string(SubTaskButtonTags::cGo);
  }

  void MountModel(Task* task,
                  GameModels::IBM_SubTask* subTask,
                  const client_view_data::ViewData_Button* viewData) override {
    FindButtonIfMissing();
    ClearModel();
    TSubTaskModel* typed = dynamic_cast<TSubTaskModel*>(subTask);
    if (subTask != nullptr && typed == nullptr)
      throw InvalidCastException("Unable to cast the sub-task of kind " +
                                 std::to_string(static_cast<int>(subTask->SubTaskType())) +
                                 " to the model of its action button.");
    taskModel = WeakRef<Task>(task);
    model = WeakRef<TSubTaskModel>(typed);
    TButton* button = ActionButton();
    if (button != nullptr && viewData != nullptr)
      button->MountViewData(*viewData);
    if constexpr (std::is_base_of_v<UI_StateButton, TButton>) {
      if (button != nullptr) {
        button->ButtonState().InstantChangeEvent().AddListener(
            stateCallbacks, {this, [this](auto* state) { OnButtonStateChanged(state->Value()); }});
        OnButtonStateChanged(button->CurrentState());
      }
    } else {
      if (button != nullptr) {
        button->UnregisterDynamicGameTag({SubTaskButtonTags::cFix});
        button->RegisterDynamicGameTag({SubTaskButtonTags::cGo, SpecificGameTag()});
      }
    }
    OnMountModel();
  }

  void ClearModel() {
    stateCallbacks.Clear();
    OnClearModel();
  }

 protected:
  void InitialPrepare() override {
    UI_Behaviour::InitialPrepare();
    FindButtonIfMissing();
  }
  void ClearBeforeDespawn() override {
    UI_Behaviour::ClearBeforeDespawn();
    ClearModel();
  }
  virtual void OnMountModel() = 0;
  virtual void OnClearModel() = 0;

  void OnButtonStateChanged(int state) {
    TButton* button = ActionButton();
    if (button == nullptr)
      return;
    if (state == static_cast<int>(eStateButtonViewState::Custom)) {
      button->UnregisterDynamicGameTag({SubTaskButtonTags::cGo, SpecificGameTag()});
      button->RegisterDynamicGameTag({SubTaskButtonTags::cFix});
    } else {
      button->UnregisterDynamicGameTag({SubTaskButtonTags::cFix});
      button->RegisterDynamicGameTag({SubTaskButtonTags::cGo, SpecificGameTag()});
    }
  }

 private:
  void FindButtonIfMissing() {
    if (ActionButton() == nullptr)
      actionButton =
          WeakRef<TButton>(GetSceneObject().template GetComponentInChildren<TButton>(true));
  }

  WeakRef<TButton> actionButton;
  WeakRef<Task> taskModel;
  WeakRef<TSubTaskModel> model;
  WeakCallbacksStorage stateCallbacks;
};

}  // namespace CoreGame
