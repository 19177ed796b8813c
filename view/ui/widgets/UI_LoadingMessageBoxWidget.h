#pragma once
// UI_LoadingMessageBoxWidget: the one-button box for system errors that the
// app state shows over the loading screen (a desync's alert with its reload
// button, connect failures, missing content). A plain scene component; the
// UI manager reaches it as IUI_LoadingMessageBoxWidget.
//
// - Show(header, message, button, hideOnAction, callback): the texts come
//   localised; the box drops what the previous Show stored, activates its
//   object and keeps the callback and the flag.
// - Close() (both buttons): runs the callback, if any, then hides the box
//   when hideOnAction is set; otherwise the box stays with its callback, and
//   every press runs it again. A box shown again from inside the callback
//   is a new one and stays.
// - Hide(): deactivates the object and drops the callback.
// Main thread only.
#include <cstdint>
#include <optional>
#include <string>

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakDelegate.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/shell/IUI_LoadingMessageBoxWidget.h"

namespace Client::View::UI::Widgets::MessageBox {

class UI_LoadingMessageBoxWidget final : public Engine::Component,
                                         public CoreGame::IUI_LoadingMessageBoxWidget {
 public:
  ~UI_LoadingMessageBoxWidget() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void Show(const std::string& headerLocalizedText,
            const std::string& messageLocalizedText,
            const std::string& okButtonLocalizedText,
            bool hideOnAction,
            CoreGame::WeakDelegateArgs0 actionCallback) override;
  void Close();
  void Hide() override;

  bool IsShown() const;
  bool HideOnAction() const { return hideOnAction; }

  Engine::Ref<CoreGame::UI_Button> closeButton;
  Engine::Ref<CoreGame::UI_Button> okButton;
  Engine::Ref<Engine::TextLabel> okButtonText;
  Engine::Ref<Engine::TextLabel> descriptionText;
  Engine::Ref<Engine::TextLabel> headerText;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Clear();
  void BindButtons();

  std::optional<CoreGame::WeakDelegateArgs0> closeCallback;
  CoreGame::WeakCallbacksStorage dynamicCallbacks;
  CoreGame::WeakCallbacksStorage buttonCallbacks;
  bool hideOnAction = false;
  uint64_t shows = 0;
  bool buttonsBound = false;
};

}  // namespace Client::View::UI::Widgets::MessageBox
