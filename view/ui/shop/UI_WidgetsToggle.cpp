/*
 * Keeps one index as the current tab and pushes it out to buttons, widgets and labels.
 * InitialPrepare brings the toggles into their starting state and connects their buttons; from
 * then on a tap, a call by index or a call by tag goes through ActivateToggle, which switches the
 * state and then tells the listeners.
 */
#include "view/ui/shop/UI_WidgetsToggle.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/ui/TextLabel.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/framework/UI_Widget.h"

namespace CoreGame {

using Kelvra::Game::LocalizationManager;

void UI_WidgetsToggle::Toggle::Describe(Engine::FieldVisitor& visitor) {
  visitor.Field("tag", tag);
  visitor.Field("textName", textName);
  visitor.Field("descriptionName", descriptionName);
  visitor.Field("type", type);
  visitor.Field("button", button, Engine::FieldFlag::Required);
  visitor.Field("enableWidgets", enableWidgets);
}

// The button gets the opposite of the active flag. Empty widget references are skipped, so a
// toggle may have gaps in its list.
void UI_WidgetsToggle::Toggle::Activate(bool active) {
  IsActive = active;
  if (UI_Button* b = button.Get())
    b->EnableBtn(!active);
  for (const auto& ref : enableWidgets.items) {
    UI_Widget* widget = ref.Get();
    if (widget == nullptr)
      continue;
    if (type == ActiveType::Enable) {
      if (active)
        widget->EnableWidget();
      else
        widget->DisableWidget();
    } else {
      widget->ShowWidget(active);
    }
  }
}

void UI_WidgetsToggle::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("nameLabel", nameLabel);
  visitor.Field("descriptionLabel", descriptionLabel);
  visitor.Field("defaultToggleIndex", defaultToggleIndex);
  visitor.Field("toggles", toggles);
}

const UI_WidgetsToggle::Toggle* UI_WidgetsToggle::At(size_t index) const {
  return index < toggles.items.size() ? &toggles.items[index] : nullptr;
}

// Answers null for an index outside the list: with 3 toggles, 0 to 2 are valid, while -1 and 3
// give null.
UI_WidgetsToggle::Toggle* UI_WidgetsToggle::Find(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= toggles.items.size())
    return nullptr;
  return &toggles.items[static_cast<size_t>(index)];
}

void UI_WidgetsToggle::InitialPrepare() {
  UI_Behaviour::InitialPrepare();
  InitToggles();
}

// Activate runs for the inactive toggles as well, so their widgets are really switched off at the
// start. A default index outside the list leaves them all inactive. The tab event is not raised
// here.
void UI_WidgetsToggle::InitToggles() {
  currentIndex = defaultToggleIndex;
  for (size_t i = 0; i < toggles.items.size(); ++i) {
    Toggle& toggle = toggles.items[i];
    const auto index = static_cast<int32_t>(i);
    if (index == currentIndex)
      UpdateLabels();
    toggle.Activate(index == currentIndex);
    if (UI_Button* b = toggle.button.Get())
      b->TapClickEvent().AddListener(
          WeakCallbacks(), {this, [this, index](IUI_TapHandler*) { ActivateToggle(index); }});
  }
}

void UI_WidgetsToggle::UpdateLabels() {
  Toggle* current = Find(currentIndex);
  if (current == nullptr)
    return;
  if (Engine::TextLabel* l = nameLabel.Get())
    l->SetText(LocalizationManager::GetText(current->textName));
  if (Engine::TextLabel* l = descriptionLabel.Get())
    l->SetText(LocalizationManager::GetText(current->descriptionName));
}

void UI_WidgetsToggle::ActivateToggle(int32_t index) {
  if (index != currentIndex && Find(index) != nullptr) {
    // The old toggle is switched off before the new one is switched on, so a widget listed in both
    // ends up on.
    if (Toggle* current = Find(currentIndex))
      current->Activate(false);
    currentIndex = index;
    Find(index)->Activate(true);
    UpdateLabels();
  }
  tabToggleEvent.Invoke(index);
}

// The first toggle with the tag wins. An unknown tag changes nothing and raises no event.
void UI_WidgetsToggle::ActivateToggle(const std::string& toggleTag) {
  for (size_t i = 0; i < toggles.items.size(); ++i)
    if (toggles.items[i].tag == toggleTag) {
      ActivateToggle(static_cast<int32_t>(i));
      return;
    }
}

}  // namespace CoreGame
