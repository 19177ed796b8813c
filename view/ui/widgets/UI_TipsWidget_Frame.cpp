/*
 * Turns each tip request into a closure that can be run on the popup's content now or later. The
 * ShowMessage_ methods reduce their arguments to plain values, capture them in a lambda and pass
 * it to ShowTip, which keeps it in currentTipsData and runs it at once if the content can already
 * take it. OnSpecificContentLoaded runs the same kept closure when content arrives. Both paths go
 * through Apply, where a failing mount is caught. Since a closure may run long after its caller
 * has returned, it must hold copies and no references to the caller's arguments or models.
 */
#include "view/ui/widgets/UI_TipsWidget_Frame.h"

#include <exception>
#include <utility>

#include "client_view_data/view_data_tasks.pb.h"

#include "core/logging/LogManager.h"
#include "model/inventory/BM_SimpleToken.h"
#include "model/state/BM_Recipe.h"
#include "model/subtasks/IBM_SubTask.h"

namespace Client::View::UI::Widgets::Frames {

namespace {

// The logger is looked up on the first call and then kept in the function's static, so a run
// without a failed tip never asks for it.
CoreGame::ILog& TipsWidgetFrameLog() {
  static const auto log = CoreGame::LogManager::GetLogger("UI_TipsWidget_Frame");
  return *log;
}

// The sub-task's tip texts; a sub-task without details has none to show.
std::pair<std::string, std::string> TipTexts(const GameModels::IBM_SubTask& subTask) {
  const client_view_data::ViewData_SubTaskDetailsEntry* details = subTask.ViewDataSubTaskDetails();
  if (details == nullptr)
    return {};
  // The order matters to the callers, which unpack first as the description and second as the
  // confirm text. Both strings are copied, so the result does not depend on the details entry
  // afterwards.
  return {details->texttipdescription(), details->texttipconfirm()};
}

}  // namespace

UI_TipsWidget_Frame::~UI_TipsWidget_Frame() {
  // Runs while currentTipsData still exists; a call from a base destructor would come after this
  // class's members are gone.
  MarkDestroyed();
}

void UI_TipsWidget_Frame::ShowTip(std::string kind, std::function<void(UI_TipsWidget&)> init) {
  // The record is replaced before the content is looked at, so both Apply below and a later
  // OnSpecificContentLoaded see the newest tip.
  currentTipsData = std::make_shared<const TipsData>(TipsData{std::move(kind), std::move(init)});
  // Null while no content is loaded; the record then simply waits in currentTipsData.
  UI_TipsWidget* shown = Content().Value();
  if (shown != nullptr && shown->IsReadyToControl().Value())
    Apply(*shown);
  ShowWidget(true);
}

void UI_TipsWidget_Frame::Apply(UI_TipsWidget& target) {
  // The local shared_ptr keeps the record and its running closure alive even if a call made from
  // inside it replaces currentTipsData. Using the member directly would leave a destroyed closure
  // executing.
  const std::shared_ptr<const TipsData> data = currentTipsData;
  // Content can load with no tip requested, or after a failed mount has dropped the record.
  if (!data)
    return;
  try {
    data->InitWidgetContent(target);
  } catch (const std::exception& error) {
    // Kind is used here to name the request in the log. Exceptions not derived from std::exception
    // are not caught and pass on to the caller.
    TipsWidgetFrameLog().Error("The tip " + data->Kind + " cannot be mounted: " + error.what());
    // Without the reset, the next content load would run the same failing closure again.
    currentTipsData.reset();
    ShowWidget(false);
  }
}

void UI_TipsWidget_Frame::OnSpecificContentLoaded(UI_TipsWidget* loaded) {
  // The base class handles the load first, so the closure works on content the base already knows
  // about. The record is kept after a successful mount, so content loaded anew gets the last tip
  // again.
  CoreGame::UI_ScreenWidget_Specific<UI_TipsWidget>::OnSpecificContentLoaded(loaded);
  if (loaded != nullptr)
    Apply(*loaded);
}

bool UI_TipsWidget_Frame::OnBackButton() {
  // Returning true without calling the base marks the key as handled while there is no content to
  // ask.
  if (Content().Value() == nullptr)
    return true;
  return CoreGame::UI_ScreenWidget_Specific<UI_TipsWidget>::OnBackButton();
}

void UI_TipsWidget_Frame::ShowMessage_DontHaveSpaceForObject(const std::string& envObjTypeId,
                                                             const std::string& characterId) {
  ShowTip("DontHaveSpaceForObject", [envObjTypeId, characterId](UI_TipsWidget& c) {
    c.ShowMessage_DontHaveSpaceForObject(envObjTypeId, characterId);
  });
}

void UI_TipsWidget_Frame::ShowMessage_UnknownRecipe(const GameModels::BM_Recipe& recipe,
                                                    const std::string& characterId) {
  // Only the type id is taken from the recipe, so the closure does not depend on the recipe
  // object's lifetime.
  const uint32_t recipeTypeId = recipe.RecipeTypeId();
  ShowTip("UnknownRecipe", [recipeTypeId, characterId](UI_TipsWidget& c) {
    c.ShowMessage_UnknownRecipe(recipeTypeId, characterId);
  });
}

void UI_TipsWidget_Frame::ShowMessage_DontHaveSpices(const std::vector<std::string>& spicesTypeIds,
                                                     const std::string& characterId) {
  // The whole vector is copied into the closure; the caller may change or destroy its own list
  // straight away.
  ShowTip("DontHaveSpices", [spicesTypeIds, characterId](UI_TipsWidget& c) {
    c.ShowMessage_DontHaveSpices(spicesTypeIds, characterId);
  });
}

void UI_TipsWidget_Frame::ShowMessage_DontHaveTopping(const std::string& prodTypeId,
                                                      const std::string& characterId) {
  ShowTip("DontHaveTopping", [prodTypeId, characterId](UI_TipsWidget& c) {
    c.ShowMessage_DontHaveTopping(prodTypeId, characterId);
  });
}

void UI_TipsWidget_Frame::ShowMessage_DontHaveEnvObj_Ingredients(
    const std::string& envObjTypeId,
    const std::string& customDescription,
    const std::string& characterId) {
  ShowTip("DontHaveEnvObj_Ingredients",
          [envObjTypeId, customDescription, characterId](UI_TipsWidget& c) {
            c.ShowMessage_DontHaveEnvObj_Ingredients(envObjTypeId, customDescription, characterId);
          });
}

void UI_TipsWidget_Frame::ShowMessage_WaitForTask(const GameModels::IBM_SubTask& subTaskModel,
                                                  const std::string& characterId) {
  // For a sub-task without details both strings are empty, and the tip is still requested with
  // them.
  const auto texts = TipTexts(subTaskModel);
  const std::string description = texts.first;
  const std::string confirm = texts.second;
  ShowTip("WaitForTask", [description, confirm, characterId](UI_TipsWidget& c) {
    c.ShowMessage_WaitForTask(description, confirm, characterId);
  });
}

void UI_TipsWidget_Frame::ShowMessage_WaitForVisitors(const std::string& characterId) {
  ShowTip("WaitForVisitors",
          [characterId](UI_TipsWidget& c) { c.ShowMessage_WaitForVisitors(characterId); });
}

void UI_TipsWidget_Frame::ShowMessage_WaitForTask_SpecificTokenTypeId(
    const std::string& tokenTypeId,
    const GameModels::IBM_SubTask& subTaskModel,
    const std::string& characterId) {
  const auto texts = TipTexts(subTaskModel);
  const std::string description = texts.first;
  const std::string confirm = texts.second;
  // The kind is shorter than the method's name, which matters when searching the log for a failed
  // tip.
  ShowTip("SpecificTokenTypeId", [tokenTypeId, description, confirm,
                                  characterId](UI_TipsWidget& c) {
    c.ShowMessage_WaitForTask_SpecificTokenTypeId(tokenTypeId, description, confirm, characterId);
  });
}

void UI_TipsWidget_Frame::ShowMessage_GetBeautyLevel(
    const GameModels::BM_SimpleToken& requiredLvlToken,
    const std::string& characterId) {
  // The token is reduced to a number here, so a tip waiting for its content shows the level as it
  // was at the request.
  const int32_t level = requiredLvlToken.GetNumValue(true);
  ShowTip("GetBeautyLevel", [level, characterId](UI_TipsWidget& c) {
    c.ShowMessage_GetBeautyLevel(level, characterId);
  });
}

void UI_TipsWidget_Frame::ShowMessage_GetSeatPlaces(const std::string& characterId) {
  ShowTip("GetSeatPlaces",
          [characterId](UI_TipsWidget& c) { c.ShowMessage_GetSeatPlaces(characterId); });
}

void UI_TipsWidget_Frame::ShowMessage_Custom(const std::string& messageTextId,
                                             CoreGame::WeakDelegateArgs0 callback,
                                             const std::string& buttonTextId,
                                             const std::string& characterId) {
  // The kinds "Custom1" and "Custom2" tell the two overloads apart in the log. Inside the lambda
  // the argument count selects the content's overload: four here, six in the other.
  ShowTip("Custom1", [messageTextId, callback, buttonTextId, characterId](UI_TipsWidget& c) {
    c.ShowMessage_Custom(messageTextId, callback, buttonTextId, characterId);
  });
}

void UI_TipsWidget_Frame::ShowMessage_Custom(const std::string& messageTextId,
                                             CoreGame::WeakDelegateArgs0 okCallback,
                                             CoreGame::WeakDelegateArgs0 cancelCallback,
                                             const std::string& okButtonTextId,
                                             const std::string& cancelButtonTextId,
                                             const std::string& characterId) {
  // The two callbacks have the same type, so swapping them would still compile; the ok callback
  // must stay ahead of the cancel one, and the button texts follow the same order.
  ShowTip("Custom2", [messageTextId, okCallback, cancelCallback, okButtonTextId, cancelButtonTextId,
                      characterId](UI_TipsWidget& c) {
    c.ShowMessage_Custom(messageTextId, okCallback, cancelCallback, okButtonTextId,
                         cancelButtonTextId, characterId);
  });
}

}  // namespace Client::View::UI::Widgets::Frames
