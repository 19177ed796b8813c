#pragma once
// UI_ShopScreen_Frame: the shop screen (Shop) as the rest of the game opens
// it. It remembers the last opened tab across content loads and holds one
// pending show command: each show operation replaces it and runs it at once
// when the content is ready; it runs again every time the content turns
// ready to control, until the next command or ClearOldModel (the content's
// unload, the generic open button). A content that arrives ready with no
// command shows the last opened tab. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "view/ui/framework/UI_Specific.h"
#include "view/ui/shell/IUI_ShopScreen_Frame.h"
#include "view/ui/shop/UI_ShopScreen.h"

namespace CoreGame {

// A pending show command: the arguments of one frame operation, passed to
// the content operation of the same name.
class ScreenData {
 public:
  virtual ~ScreenData() = default;
  virtual void InitScreenContent(UI_ShopScreen& screenContent) = 0;
};

class UI_ShopScreen_Frame : public UI_Screen_Specific<UI_ShopScreen>, public IUI_ShopScreen_Frame {
 public:
  using WidgetMatch = UI_ShopScreen::WidgetMatch;

  ~UI_ShopScreen_Frame() override;

  // IUI_ShopScreen_Frame
  void ShowElement(const std::string& elementId,
                   ShowedCallback showedCallback,
                   bool isFixedTarget,
                   bool addGlowEffect) override;
  void ShowLot(LotMatch match, ShowedCallback showedCallback, bool addGlowEffect) override;
  void ShowLot(std::vector<LotMatch> matches,
               ShowedCallback showedCallback,
               bool addGlowEffect) override;
  void ShowIngredientsLot(const std::string& lotTypeId,
                          ShowedCallback showedCallback,
                          bool isFixedTarget,
                          bool addGlowEffect) override;
  void ShowFurnitureLot(const std::string& lotTypeId,
                        ShowedCallback showedCallback,
                        bool isFixedTarget,
                        bool addGlowEffect) override;
  void ShowDecorationLot(const std::string& lotTypeId,
                         ShowedCallback showedCallback,
                         bool isFixedTarget,
                         bool addGlowEffect) override;
  void ShowDecorationLot(EnvObjMatch match,
                         ShowedCallback showedCallback,
                         bool isFixedTarget,
                         bool addGlowEffect) override;
  std::string FindLot_Available_MaxBeauty() override;

  void ShowFurnitureLot(WidgetMatch match,
                        ShowedCallback showedCallback,
                        bool isFixedTarget,
                        bool addGlowEffect);
  void ShowDecorationLot(WidgetMatch match,
                         ShowedCallback showedCallback,
                         bool isFixedTarget,
                         bool addGlowEffect);

  void ClearOldModel() override;
  ScreenData* CurrentShopScreenData() const { return currentShopScreenData.get(); }
  void UpdateLoadedContent();

  int32_t LastOpenedTabIndex = 0;

 protected:
  void OnReadyToControl() override;
  void OnBaseContentLoaded(UI_Widget_Content* loadedContent) override;

 private:
  void SetCommand(std::unique_ptr<ScreenData> command);

  std::unique_ptr<ScreenData> currentShopScreenData;
};

}  // namespace CoreGame
