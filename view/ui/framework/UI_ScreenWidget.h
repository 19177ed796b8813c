#pragma once
// UI_ScreenWidget: a widget of the screen shell, one per eWidgetType value.
// Init disables it (the screens controller enables it per screen), puts its
// content path under pool control and gives it the tag "UI_ScreenWidget_" +
// the type name. It closes itself when its content stops showing by itself,
// and takes part in the back key unless isBackButtonAllowed is off.
//
// The group registers (queued popup types per group, the groups with a popup
// up, IsAnyGroupWidgetShowing) are shared by every group popup; they start
// empty again whenever the UI is built anew (ResetGroupRegisters).
// Main thread only.
#include <map>
#include <vector>

#include "view/ui/framework/UI_Widget.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame {

class UI_ScreenWidget : public UI_Widget, public IUI_ScreenWidget {
 public:
  void ShowWidget(bool show) override { ShowElement(show); }
  void Describe(Engine::FieldVisitor& visitor) override;

  void Init(eWidgetType myWidgetType);
  bool OnBackButton() override;

  static IEventedProperty<Engine::Object, bool>& IsAnyGroupWidgetShowing();
  static void ResetGroupRegisters();

  bool isBackButtonAllowed = true;

 protected:
  void OnContentSelfClosed() override;

  struct GroupRegisters {
    std::map<int, std::vector<BoxedEnum>> groupWidgetsQueue;
    std::vector<int> currentShownGroups;
    EventedProperty<Engine::Object, bool> isAnyGroupWidgetShowing{false};
  };
  static GroupRegisters& Groups();
};

}  // namespace CoreGame
