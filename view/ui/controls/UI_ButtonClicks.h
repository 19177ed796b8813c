#pragma once
// A button's click as a plain action, shared by the widget sources that
// listen to it through a using-declaration in their anonymous namespace.
#include <functional>
#include <utility>

#include "core/events/WeakCallbacksStorage.h"
#include "view/ui/controls/UI_Button.h"

namespace CoreGame::UiHelpers {

inline void OnClick(UI_Button* button,
                    WeakCallbacksStorage& storage,
                    Engine::Component* owner,
                    std::function<void()> action) {
  if (button == nullptr)
    return;
  static_cast<::IUI_TapHandler&>(*button).ClickEvent().AddListener(
      storage, {owner, [action = std::move(action)](::IUI_TapHandler*) { action(); }});
}

}  // namespace CoreGame::UiHelpers
