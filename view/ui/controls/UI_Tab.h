#pragma once
// UI_Tab: one tab of a tab strip, showing a model group (its small icon
// from the common icons, its caption) and carrying the group's game tag as
// a dynamic tag, so tutorials find the tab by it. A click raises OnClick
// with the tab and plays the click sound; there is no enable flag and no
// click latch. Main thread only.
#include <string>

#include "core/events/WeakEvent.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/framework/UI_Behaviour.h"
#include "view/world/services/V_AudioEventStorage.h"

namespace GameModels {
class IBM_UiGroup;
}

namespace client_view_data {
class ViewData_UiGroup;
}

namespace CoreGame {

class UI_Tab : public UI_Behaviour {
 public:
  ~UI_Tab() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(const GameModels::IBM_UiGroup& groupModel, int rowIndex);
  void SetStyle(UI_Style* style) override;

  int TabsRowIndex() const { return tabsRowIndex; }
  const GameModels::IBM_UiGroup* GroupModel() const { return groupModel; }
  const client_view_data::ViewData_UiGroup* ViewData() const;
  IWeakEventArgs1<UI_Tab*>& OnClick() { return onClick; }

  // ---- editor settings ----
  Engine::Ref<Engine::Button> tabButton;
  Engine::Ref<Engine::Image> background;
  Engine::Ref<Engine::TextLabel> label;
  Engine::Ref<Engine::Image> icon;
  Engine::Ref<Engine::Image> iconBackground;
  eAudioEventType clickAudioType = eAudioEventType::ButtonClick;

 protected:
  void OnConstructed() override;

 private:
  int tabsRowIndex = 0;
  const GameModels::IBM_UiGroup* groupModel = nullptr;
  WeakEventArgs1<UI_Tab*> onClick;
  bool clickListenerAdded = false;
};

}  // namespace CoreGame
