/*
 * Builds the skip and Go buttons of a sub-task's card and checks the template paths that buttons
 * are loaded from. CreateSubTaskButtons is the entry: it requests the skip button when there is a
 * skip price, then rejects kinds out of range, then picks the Go button's class by kind.
 * TemplatePath stands between view data and loading, and the claim button of UI_SubTask passes
 * through it too. Loads and subscriptions are registered in the caller's WeakCallbacksStorage, so
 * the caller ends them by clearing it. Apart from the logger no state is kept between calls.
 */
#include "view/ui/tasks/UI_SubTaskButtonsFactory.h"

#include "client_view_data/view_data_tasks.pb.h"
#include "client_view_data/view_data_ui_settings.pb.h"

#include "core/Exceptions.h"
#include "core/logging/LogManager.h"
#include "core/text/CompositeFormatter.h"
#include "engine/assets/Resources.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "model/subtasks/BM_SubTask_Order.h"
#include "schemas/view_rules/TaskCardLayers.h"
#include "shell/resources/ResourceManager.h"
#include "view/ui/controls/UI_BuyStateButton.h"
#include "view/ui/tasks/UI_SubTaskGoButtons.h"

namespace CoreGame {

namespace {

// The function-local static fetches the logger on first use instead of during static
// initialization, when the logging system might not be set up yet.
ILog& SubTaskButtonsFactoryLog() {
  static const auto log = LogManager::GetLogger("UI_SubTaskButtonsFactory");
  return *log;
}

// Used for error messages. A kind without an entry falls back to its number, so a value of 42
// without one reads "42" and the message can still be built.
std::string KindName(const GameModels::IBM_SubTask& model) {
  const auto* kind = ViewRules::SubTaskKindOf(static_cast<int32_t>(model.SubTaskType()));
  return kind != nullptr ? std::string(kind->Name)
                         : std::to_string(static_cast<int>(model.SubTaskType()));
}

// Null means either no view data or a button field that is not set. The has_ checks matter because
// protobuf returns a default instance for an unset message, which would look like a real button
// with an empty prefab name.
const client_view_data::ViewData_Button* Button(const GameModels::BM_SubTask& model, bool skip) {
  const ViewRules::ResolvedSubTask* view = model.ViewData();
  if (view == nullptr)
    return nullptr;
  if (skip)
    return view->Record.has_skipbutton() ? &view->Record.skipbutton() : nullptr;
  return view->Record.has_gobutton() ? &view->Record.gobutton() : nullptr;
}

// The row lays out again a button that arrives or shows after its last
// pass (the skip button loads after the Go button was laid out).
void LayOutRowOf(Engine::SceneObject& button) {
  // A button without a parent, or whose parent has no rect, has no row to mark and is left alone.
  if (Engine::SceneObject* row = button.Parent())
    if (Engine::RectTransform* rect = row->GetRectTransform())
      Engine::LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

}  // namespace

// Failures come in two grades: absent view data or an empty prefab name throws, while a path
// outside the content root is logged and gives false. The output path is written on success alone,
// so callers must test the result before using it; `which` serves the messages.
bool UI_SubTaskButtonsFactory::TemplatePath(const client_view_data::ViewData_Button* viewData,
                                            const GameModels::IBM_SubTask& model,
                                            const char* which,
                                            std::string& path) {
  if (viewData == nullptr || viewData->prefabname().empty())
    throw NullReferenceException(CompositeFormatter::Format(
        "Not found the {0} view data of the sub-task kind '{1}'.", {which, KindName(model)}));
  if (!Engine::Resources::IsSafePath(viewData->prefabname())) {
    SubTaskButtonsFactoryLog().Error(CompositeFormatter::Format(
        "The {0} template path '{1}' of the sub-task kind '{2}' leaves the content root.",
        {which, viewData->prefabname(), KindName(model)}));
    return false;
  }
  path = viewData->prefabname();
  return true;
}

void UI_SubTaskButtonsFactory::LoadSync(const std::string& path,
                                        WeakCallbacksStorage& storage,
                                        Engine::RectTransform& container,
                                        const std::function<void(Engine::SceneObject&)>& loaded) {
  // The callback captures this flag and `loaded` by reference, which holds because the load
  // delivers before the call returns. The test after the call relies on the same thing: a null
  // object or no callback at all leaves the flag false and is logged.
  bool delivered = false;
  CoreGameImpl::ResourceManager::Instance().LoadSync<Engine::SceneObject>(
      path, storage,
      {&storage,
       [&](Engine::SceneObject* object) {
         if (object == nullptr)
           return;
         delivered = true;
         loaded(*object);
       }},
      &container.GetSceneObject());
  if (!delivered)
    SubTaskButtonsFactoryLog().Error(
        CompositeFormatter::Format("The button template '{0}' brought nothing.", {path}));
}

void UI_SubTaskButtonsFactory::CreateSkipButton(WeakCallbacksStorage& modelCallbacksStorage,
                                                Task& taskModel,
                                                GameModels::BM_SubTask& model,
                                                const client_view_data::ViewData_Button* viewData,
                                                Engine::RectTransform& container) {
  (void)taskModel;
  std::string path;
  if (!TemplatePath(viewData, model, "SkipButton", path))
    return;
  WeakCallbacksStorage* storage = &modelCallbacksStorage;
  GameModels::BM_SubTask* subTask = &model;
  // A copy, because the load below may finish after this method has returned, when the caller's
  // view data need not exist any more. The sub-task is captured as a plain pointer instead, so the
  // storage has to be cleared before the sub-task goes away.
  const client_view_data::ViewData_Button view = *viewData;
  CoreGameImpl::ResourceManager::Load<Engine::SceneObject>(
      path, modelCallbacksStorage,
      {storage,
       [storage, subTask, view](Engine::SceneObject* loaded) {
         if (loaded == nullptr)
           return;
         // The button may sit on a child of the loaded template, so the root is kept separately as
         // the holder and the two are shown or hidden together.
         UI_BuyStateButton* button = loaded->GetComponentInChildren<UI_BuyStateButton>(true);
         if (button == nullptr)
           throw NullReferenceException("Not found UI_BuyStateButton in the skip button '" +
                                        view.prefabname() + "'.");
         button->MountViewData(view);
         // The price is read when the template arrives, not when the load was requested.
         // CreateSubTaskButtons comes here only if there was a price at that time.
         button->MountModel(subTask->SkipPrice(), &subTask->GetOperationData_SkipSubTask(),
                            std::nullopt, std::nullopt);
         Engine::SceneObject* holder = loaded;
         WeakRef<UI_BuyStateButton> held(button);
         subTask->IsCanSkip().ChangeEvent().AddListener(*storage,
                                                        {storage, [held, holder](auto* canSkip) {
                                                           // The weak reference is tested before holder is
                                                           // touched: holder is a plain pointer to the
                                                           // template's root, and a button that is gone means
                                                           // the root must not be used.
                                                           UI_BuyStateButton* b = held.Target();
                                                           if (b == nullptr)
                                                             return;
                                                           b->ShowWidget(canSkip->Value());
                                                           // The root follows the same flag as the widget, and
                                                           // the row is marked afterwards so that its layout
                                                           // takes the new state into account.
                                                           holder->SetActive(canSkip->Value());
                                                           LayOutRowOf(*holder);
                                                         }});
         // Covers the arrival itself; the listener above handles later changes of the flag.
         LayOutRowOf(*loaded);
       }},
      &container.GetSceneObject());
}

// Adds to the container without emptying it, so removing earlier buttons is up to the caller.
// UI_SubTask calls it while mounting a sub-task that is not completed.
void UI_SubTaskButtonsFactory::CreateSubTaskButtons(WeakCallbacksStorage& modelCallbacksStorage,
                                                    Task& taskModel,
                                                    GameModels::BM_SubTask& model,
                                                    Engine::RectTransform& container) {
  if (model.SkipPrice() != nullptr)
    CreateSkipButton(modelCallbacksStorage, taskModel, model, Button(model, true), container);
  const int kind = static_cast<int>(model.SubTaskType());
  // The kind is an enum read as a number, so it can hold a value with no enumerator. With -1 this
  // throws "No Go button for the sub-task kind -1.", by which time the skip button has already
  // been requested. SubTaskTypeOpenChests is the upper limit: a new kind with a higher number
  // needs this bound raised as well as a case below.
  if (kind > static_cast<int>(pdata::SubTaskTypeOpenChests) || kind < 0)
    throw ArgumentOutOfRangeException(
        "SubTaskType", "No Go button for the sub-task kind " + std::to_string(kind) + ".");
  const client_view_data::ViewData_Button* go = Button(model, false);
  // Binds the arguments shared by the Go buttons, so a case names just its class. The type cannot
  // be deduced from a call without arguments, hence the explicit make.operator()<T>() form.
  auto make = [&]<class T>() {
    CreateGoButton<T>(modelCallbacksStorage, taskModel, model, go, container);
  };
  switch (model.SubTaskType()) {
    case pdata::SubTaskTypeOrder:
      // Two model classes can carry this one kind, so the enum alone does not settle the button: a
      // BM_SubTask_Order gets the order sub-task button, any other model the general order button.
      if (dynamic_cast<GameModels::BM_SubTask_Order*>(&model) != nullptr)
        make.operator()<UI_OrderSubTask_ActionButton>();
      else
        make.operator()<UI_Order_ActionButton>();
      break;
    case pdata::SubTaskTypePlaceObjects:
      make.operator()<UI_PlaceObjects_ActionButton>();
      break;
    case pdata::SubTaskTypeBuyLot:
      make.operator()<UI_BuyLot_ActionButton>();
      break;
    case pdata::SubTaskTypeSpendResources:
      make.operator()<UI_SpendResources_ActionButton>();
      break;
    case pdata::SubTaskTypeMakeRecipes:
      make.operator()<UI_MakeRecipes_ActionButton>();
      break;
    case pdata::SubTaskTypeCompleteTasks:
      make.operator()<UI_CompleteTasks_ActionButton>();
      break;
    case pdata::SubTaskTypeCompleteTasksWithSpices:
      make.operator()<UI_CompleteTasksWithSpices_ActionButton>();
      break;
    case pdata::SubTaskTypeHasResources:
      make.operator()<UI_HasResources_ActionButton>();
      break;
    case pdata::SubTaskTypeUsingIngridients:
      make.operator()<UI_UsingIngredients_ActionButton>();
      break;
    case pdata::SubTaskTypeHasAreas:
      make.operator()<UI_HasAreas_ActionButton>();
      break;
    case pdata::SubTaskTypeHasEnvObjects:
      make.operator()<UI_HasEnvObjects_ActionButton>();
      break;
    case pdata::SubTaskTypeHasEnvObjectsByTypeTag:
      make.operator()<UI_HasEnvObjectsByTypeTag_ActionButton>();
      break;
    case pdata::SubTaskTypeGetBeautyLevel:
      make.operator()<UI_GetBeautyLevel_ActionButton>();
      break;
    case pdata::SubTaskTypeCompleteSubTasks:
      make.operator()<UI_CompleteSubTasks_ActionButton>();
      break;
    case pdata::SubTaskTypeGetResources:
      make.operator()<UI_GetResources_ActionButton>();
      break;
    case pdata::SubTaskTypeMakeRecipesByTag:
      make.operator()<UI_MakeRecipesByTag_ActionButton>();
      break;
    case pdata::SubTaskTypeHasSpiceBoxes:
      make.operator()<UI_HasSpiceBoxes_ActionButton>();
      break;
    case pdata::SubTaskTypeHasSimpleTokens:
      make.operator()<UI_HasSimpleTokens_ActionButton>();
      break;
    case pdata::SubTaskTypeOpenChests:
      make.operator()<UI_OpenChests_ActionButton>();
      break;
    // A kind inside the range but without a case ends here quietly: the card gets no Go button and
    // nothing is thrown, unlike a kind outside the range.
    default:
      break;
  }
}

}  // namespace CoreGame
