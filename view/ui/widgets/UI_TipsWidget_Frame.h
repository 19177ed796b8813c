#pragma once
// UI_TipsWidget_Frame: the frame of the tip popup (widget type Tips), the
// world's IUI_TipsWidget. Each ShowMessage_... keeps one tip record (a new
// one replaces it: tips are not queued), applies it to the content when the
// content is loaded and ready to control, then switches the frame on, which
// loads the content when needed; a content that arrives later gets the kept
// record. The sub-task's and the level token's values are read when the
// record is made. A record that cannot be mounted (a view-data entry
// missing) is logged with the table's error and the tip closes: nothing
// half-mounted stays up. The back key is taken while no content is loaded,
// else it is the content's. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "view/ui/framework/UI_Specific.h"
#include "view/ui/widgets/UI_TipsWidget.h"
#include "view/world/ui/IUI_Notifications.h"

namespace Client::View::UI::Widgets::Frames {

class UI_TipsWidget_Frame final : public CoreGame::UI_ScreenWidget_Specific<UI_TipsWidget>,
                                  public CoreGame::IUI_TipsWidget {
 public:
  // One tip request: its kind and how it mounts the content.
  struct TipsData {
    std::string Kind;
    std::function<void(UI_TipsWidget&)> InitWidgetContent;
  };

  ~UI_TipsWidget_Frame() override;

  void ShowMessage_DontHaveSpaceForObject(const std::string& envObjTypeId,
                                          const std::string& characterId) override;
  void ShowMessage_UnknownRecipe(const GameModels::BM_Recipe& recipe,
                                 const std::string& characterId) override;
  void ShowMessage_DontHaveSpices(const std::vector<std::string>& spicesTypeIds,
                                  const std::string& characterId) override;
  void ShowMessage_DontHaveTopping(const std::string& prodTypeId,
                                   const std::string& characterId) override;
  void ShowMessage_DontHaveEnvObj_Ingredients(const std::string& envObjTypeId,
                                              const std::string& customDescription,
                                              const std::string& characterId) override;
  void ShowMessage_WaitForTask(const GameModels::IBM_SubTask& subTaskModel,
                               const std::string& characterId) override;
  void ShowMessage_WaitForVisitors(const std::string& characterId) override;
  void ShowMessage_WaitForTask_SpecificTokenTypeId(const std::string& tokenTypeId,
                                                   const GameModels::IBM_SubTask& subTaskModel,
                                                   const std::string& characterId) override;
  void ShowMessage_GetBeautyLevel(const GameModels::BM_SimpleToken& requiredLvlToken,
                                  const std::string& characterId) override;
  void ShowMessage_GetSeatPlaces(const std::string& characterId) override;
  void ShowMessage_Custom(const std::string& messageTextId,
                          CoreGame::WeakDelegateArgs0 callback,
                          const std::string& buttonTextId,
                          const std::string& characterId) override;
  void ShowMessage_Custom(const std::string& messageTextId,
                          CoreGame::WeakDelegateArgs0 okCallback,
                          CoreGame::WeakDelegateArgs0 cancelCallback,
                          const std::string& okButtonTextId,
                          const std::string& cancelButtonTextId,
                          const std::string& characterId) override;

  bool OnBackButton() override;
  const TipsData* CurrentTipsData() const { return currentTipsData.get(); }

 protected:
  void OnSpecificContentLoaded(UI_TipsWidget* loaded) override;

 private:
  void ShowTip(std::string kind, std::function<void(UI_TipsWidget&)> init);
  void Apply(UI_TipsWidget& content);

  std::shared_ptr<const TipsData> currentTipsData;
};

}  // namespace Client::View::UI::Widgets::Frames
