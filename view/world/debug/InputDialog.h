#pragma once
// InputDialog / MobileInputDialog: asks for a line of text through the
// platform's on-screen keyboard.
//
// Show(defaultValue, callback) opens the keyboard with the default text and
// watches it once per frame (a stream tied to a scene object of its own):
// done hands its text to the callback, cancelled hands no text (nullopt);
// either way the keyboard is forgotten, a held keyboard token is released
// and the object is destroyed. Close() forgets the callback first, so a
// closed dialog calls nobody. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/input/TouchScreenKeyboard.h"
#include "engine/scene/FrameStream.h"
#include "engine/scene/LifeToken.h"

namespace Engine {
class SceneObject;
}

namespace Sources::Debugs::Helpers {

class MobileInputDialog {
 public:
  using Callback = std::function<void(const std::optional<std::string>&)>;

  static std::unique_ptr<MobileInputDialog> Open(const std::string& defaultValue,
                                                 Callback callback);
  ~MobileInputDialog();

  void Show(const std::string& defaultValue, Callback callback);
  void Close();
  // Whoever blocks other input while the keyboard shows hands its release here.
  void SetKeyboardToken(std::function<void()> release) { keyboardToken = std::move(release); }
  bool IsOpen() const { return keyboard != nullptr; }

 private:
  void Step();
  void Done(const std::optional<std::string>& text);
  void ReleaseToken();

  Callback callback;
  std::function<void()> keyboardToken;
  std::unique_ptr<Engine::TouchScreenKeyboard> keyboard;
  Engine::SceneObject* rxObject = nullptr;
  std::shared_ptr<const Engine::LifeState> rxObjectLife;
  Engine::FrameSubscription stream;
  Engine::LifeToken life;
};

class InputDialog {
 public:
  static std::unique_ptr<InputDialog> Open(const std::string& defaultValue,
                                           MobileInputDialog::Callback callback);
  void Show(const std::string& defaultValue, MobileInputDialog::Callback callback);
  void Close();
  MobileInputDialog* Dialog() const { return _dialog.get(); }

 private:
  std::unique_ptr<MobileInputDialog> _dialog;
};

}  // namespace Sources::Debugs::Helpers
