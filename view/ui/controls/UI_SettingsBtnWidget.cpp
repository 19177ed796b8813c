#include "view/ui/controls/UI_SettingsBtnWidget.h"

#include "core/events/WeakRef.h"
#include "engine/scene/FieldVisitor.h"
#include "view/world/ui/IUI_Manager.h"

namespace Client::View::UI::Widgets::Buttons {

UI_SettingsBtnWidget::~UI_SettingsBtnWidget() {
  MarkDestroyed();
}

void UI_SettingsBtnWidget::Describe(Engine::FieldVisitor& visitor) {
  CoreGame::UI_Widget::Describe(visitor);
  visitor.Field("button", button);
}

void UI_SettingsBtnWidget::InitialPrepare() {
  CoreGame::UI_Widget::InitialPrepare();
  Engine::Button* b = button.Get();
  if (b == nullptr || clickWired)
    return;
  clickWired = true;
  // The toolkit's event has no single removal: one listener for the
  // widget's life, inert once the widget is gone.
  b->OnClick().AddListener([self = CoreGame::WeakRef<UI_SettingsBtnWidget>(this)] {
    CoreGame::IUI_Manager* ui = CoreGame::IUI_Manager::Instance();
    if (self.Target() != nullptr && ui != nullptr)
      ui->ShowScreen(CoreGame::eScreenType::Settings);
  });
}

}  // namespace Client::View::UI::Widgets::Buttons
