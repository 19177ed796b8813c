/*
 * Connects a model group to the widgets of a tab. Construction hooks up the button once; mounting
 * a group then fills the icon and caption and moves the dynamic game tag from the old group to the
 * new one, while a style only changes colours. The group is borrowed by pointer and must stay
 * alive while mounted, because ViewData and the next mount still read through it.
 */
#include "view/ui/controls/UI_Tab.h"

#include "client_view_data/view_data_recipes_screen.pb.h"
#include "client_view_data/view_data_ui_settings.pb.h"

#include "core/events/WeakRef.h"
#include "engine/scene/FieldVisitor.h"
#include "model/state/BM_RecipesScreen.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"
#include "view/ui/framework/UI_Style.h"
#include "view/world/services/IV_AudioManager.h"

namespace CoreGame {

UI_Tab::~UI_Tab() {
  MarkDestroyed();
}

void UI_Tab::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("tabButton", tabButton);
  visitor.Field("background", background);
  visitor.Field("label", label);
  visitor.Field("icon", icon);
  visitor.Field("iconBackground", iconBackground);
  visitor.Field("clickAudioType", clickAudioType);
}

void UI_Tab::OnConstructed() {
  UI_Behaviour::OnConstructed();
  if (clickListenerAdded)
    return;
  if (Engine::Button* button = tabButton.Get()) {
    // The toolkit's event has no single removal: one listener for the
    // tab's life.
    button->OnClick().AddListener([self = WeakRef<UI_Tab>(this)] {
      // The listener holds only a weak reference, so a click that comes after the tab is gone ends
      // here.
      UI_Tab* tab = self.Target();
      if (tab == nullptr)
        return;
      tab->onClick.Invoke(tab);
      if (tab->clickAudioType != eAudioEventType::Empty)
        if (IV_AudioManager* audio = IV_AudioManager::Instance())
          audio->PlayEvent(tab->clickAudioType, nullptr);
    });
    // Set only when a button was found, so a later call can still attach the listener.
    clickListenerAdded = true;
  }
}

const client_view_data::ViewData_UiGroup* UI_Tab::ViewData() const {
  return groupModel != nullptr ? &groupModel->ViewData() : nullptr;
}

void UI_Tab::MountData(const GameModels::IBM_UiGroup& group, int rowIndex) {
  // The old tag goes before groupModel changes, since it is read through that pointer; otherwise
  // the tab would still be registered under the former group's tag.
  if (groupModel != nullptr && !groupModel->ViewData().gametag().empty())
    UnregisterDynamicGameTag({groupModel->ViewData().gametag()});
  tabsRowIndex = rowIndex;
  groupModel = &group;
  const client_view_data::ViewData_UiGroup& view = group.ViewData();
  if (Engine::Image* image = icon.Get())
    image->SetSpriteName(UI_CommonIconsStorage::GetSprite(view.iconsdata().small_icon()).Path());
  if (Engine::TextLabel* text = label.Get())
    text->SetText(Kelvra::Game::LocalizationManager::GetText(view.textname()));
  if (!view.gametag().empty())
    RegisterDynamicGameTag({view.gametag()});
}

void UI_Tab::SetStyle(UI_Style* style) {
  if (style == nullptr)
    return;
  if (Engine::Image* image = background.Get())
    image->SetColor(style->BackgroundColor());
  if (Engine::TextLabel* text = label.Get())
    text->SetColor(style->TextColor());
  if (Engine::Image* image = icon.Get())
    image->SetColor(style->ContentColor());
}

}  // namespace CoreGame
