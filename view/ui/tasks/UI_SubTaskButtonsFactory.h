#pragma once
// UI_SubTaskButtonsFactory: makes the action buttons of an open sub-task
// under a card's actions container: the skip button (when the sub-task has
// a skip price) and the Go button of its kind.
//
// - The skip button's template loads through ResourceManager::Load (queued
//   once the app state has loaded) and the Go button's through LoadSync, so
//   during play the Go button comes first among the container's children.
//   Both callbacks go through the card's storage: clearing it drops a
//   pending load.
// - The skip button pays the sub-task's skip price ("SkipSubTask:<id>");
//   it and its parent object show while the sub-task IsCanSkip.
// - Kinds Wait, Empty, PayResources and GetAccountLevel get no Go button;
//   a kind above 22 raises ArgumentOutOfRangeException after the skip
//   button was asked for. A card's Order sub-task (the whole order) gets
//   the order-level button; an order portion gets UI_Order_ActionButton.
// - A sub-task without view data, or without the SkipButton / GoButton it
//   needs, raises NullReferenceException naming the kind and the button. A
//   template path that leaves the content root is logged and not loaded.
// Main thread only.
#include <string>

#include "core/components/EntityExtension.h"
#include "core/events/WeakCallbacksStorage.h"
#include "model/subtasks/BM_SubTask.h"
#include "view/ui/tasks/IUI_SubTask_ActionButton.h"

namespace Engine {
class RectTransform;
class SceneObject;
}  // namespace Engine

namespace CoreGame {

class UI_SubTaskButtonsFactory {
 public:
  using Task = GameModels::Base::Tasks::BM_Task;

  static void CreateSubTaskButtons(WeakCallbacksStorage& modelCallbacksStorage,
                                   Task& taskModel,
                                   GameModels::BM_SubTask& model,
                                   Engine::RectTransform& container);
  static void CreateSkipButton(WeakCallbacksStorage& modelCallbacksStorage,
                               Task& taskModel,
                               GameModels::BM_SubTask& model,
                               const client_view_data::ViewData_Button* viewData,
                               Engine::RectTransform& container);

  template <class T>
  static void CreateGoButton(WeakCallbacksStorage& modelCallbacksStorage,
                             Task& taskModel,
                             GameModels::IBM_SubTask& model,
                             const client_view_data::ViewData_Button* viewData,
                             Engine::RectTransform& container) {
    std::string path;
    if (!TemplatePath(viewData, model, "GoButton", path))
      return;
    LoadSync(path, modelCallbacksStorage, container,
             [&taskModel, &model, viewData](Engine::SceneObject& loaded) {
               T& button = EntityExtension::AddComponentAndInit<T>(loaded);
               button.MountModel(&taskModel, &model, viewData);
             });
  }

  // The view data's template path, checked; false (logged) for a path that
  // leaves the content root. Missing view data raises.
  static bool TemplatePath(const client_view_data::ViewData_Button* viewData,
                           const GameModels::IBM_SubTask& model,
                           const char* which,
                           std::string& path);

 private:
  static void LoadSync(const std::string& path,
                       WeakCallbacksStorage& storage,
                       Engine::RectTransform& container,
                       const std::function<void(Engine::SceneObject&)>& loaded);
};

}  // namespace CoreGame
