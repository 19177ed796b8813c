/*
 * Carries a text request from opening the keyboard to at most one callback. Show opens the
 * keyboard and starts a per-frame stream, Step polls the status, and Done delivers the result and
 * removes the watcher. Close goes through the same Done with the callback already cleared. The
 * life token tells the stream and Done whether the dialog still exists.
 */
#include "view/world/debug/InputDialog.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace Sources::Debugs::Helpers {

std::unique_ptr<MobileInputDialog> MobileInputDialog::Open(const std::string& defaultValue,
                                                           Callback cb) {
  auto dialog = std::make_unique<MobileInputDialog>();
  dialog->Show(defaultValue, std::move(cb));
  return dialog;
}

// Killing the token first turns any late stream call into a no-op. The watcher object may already
// have gone with its scene, so its own life state is checked before destroying it. The callback is
// not called.
MobileInputDialog::~MobileInputDialog() {
  life.Kill();
  stream.Dispose();
  if (rxObject != nullptr && rxObjectLife != nullptr && rxObjectLife->alive)
    Engine::Destroy(rxObject);
}

void MobileInputDialog::Show(const std::string& defaultValue, Callback cb) {
  callback = std::move(cb);
  keyboard = Engine::TouchScreenKeyboard::Open(defaultValue);
  if (rxObject != nullptr && rxObjectLife != nullptr && rxObjectLife->alive)
    return;  // already watching
  if (Engine::SceneManager* scenes = Engine::SceneManager::Current()) {
    Engine::SceneObject& rx = scenes->ActiveScene().CreateObject("MobileInputDialog");
    rxObject = &rx;
    rxObjectLife = rx.GetLifeToken().State();
    // The lambda holds the life state itself and checks it before touching the dialog through
    // this.
    stream = Engine::FrameStream::EveryUpdate(rx, [this, state = life.State()] {
      if (state->alive)
        Step();
    });
  }
}

void MobileInputDialog::Step() {
  if (keyboard == nullptr) {
    ReleaseToken();
    return;
  }
  // Stays empty on cancel, so the callback can tell a cancelled dialog from an empty line that was
  // confirmed.
  std::optional<std::string> text;
  switch (keyboard->GetStatus()) {
    case Engine::TouchScreenKeyboard::Status::Visible:
      return;
    case Engine::TouchScreenKeyboard::Status::Done:
      text = keyboard->Text();
      break;
    case Engine::TouchScreenKeyboard::Status::Canceled:
      break;
  }
  keyboard.reset();
  ReleaseToken();
  Done(text);
}

void MobileInputDialog::ReleaseToken() {
  if (keyboardToken) {
    // The member is cleared before the call, so a release that leads back here does not run twice.
    const auto release = std::move(keyboardToken);
    keyboardToken = nullptr;
    release();
  }
}

void MobileInputDialog::Done(const std::optional<std::string>& text) {
  keyboard.reset();
  // Moved to a local because the callback may destroy this dialog, which would otherwise destroy
  // the function while it runs.
  const Callback remembered = std::move(callback);
  callback = nullptr;
  ReleaseToken();
  // This shared state outlives the dialog. If the callback deletes it, the destructor has already
  // cleaned up and no member may be touched afterwards.
  const auto state = life.State();
  if (remembered)
    remembered(text);
  if (!state->alive)
    return;  // the callback let the dialog go
  stream.Dispose();
  if (rxObject != nullptr && rxObjectLife != nullptr && rxObjectLife->alive)
    Engine::Destroy(rxObject);
  rxObject = nullptr;
  rxObjectLife.reset();
}

void MobileInputDialog::Close() {
  callback = nullptr;
  Done(std::nullopt);
}

std::unique_ptr<InputDialog> InputDialog::Open(const std::string& defaultValue,
                                               MobileInputDialog::Callback callback) {
  auto dialog = std::make_unique<InputDialog>();
  dialog->_dialog = MobileInputDialog::Open(defaultValue, std::move(callback));
  return dialog;
}

void InputDialog::Show(const std::string& defaultValue, MobileInputDialog::Callback callback) {
  // The new dialog is opened before the assignment destroys the previous one, whose pending
  // callback is dropped uncalled.
  _dialog = MobileInputDialog::Open(defaultValue, std::move(callback));
}

void InputDialog::Close() {
  if (_dialog != nullptr)
    _dialog->Close();
}

}  // namespace Sources::Debugs::Helpers
