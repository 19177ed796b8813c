#pragma once
// WindowFrontEnd: the client in a desktop window. While it lives, each of
// the client's frames begins with the window's events moved into the
// pointer layer (the runtime's event system delivers them in that frame)
// and ends with the frame the runtime drew shown in the window: the client's
// drawing (ClientApp::Drawing) draws every frame while the front end lives.
// It changes nothing else: given the same pointer and key events, the game
// sees the same frames, deltas and events as a headless run.
//
// Play steps the client until the window is closed, or until `maxFrames`
// frames passed in all when given (CI): it loads (the person at the window
// answers the dialogs loading shows, the privacy policy and a compensation,
// by clicks; with a session its scripted player taps them), plays the
// scripted session once loaded when asked (the one a headless --session
// plays, ScriptedSession::ClientSession), then goes on showing frames. Then it ends
// the client as a quit does: the requests under way are let reach the
// server role, so the save holds them (the window, closed, shows nothing
// more), then Engine::Application::Quit and one last frame, after which the
// runtime runs the quit hooks and unloads the scenes. A close during the
// session takes effect when the session is done.
// Main thread only.
#include <cstdint>
#include <optional>
#include <string>

#include "app/client/ClientApp.h"
#include "app/client/ClientDrawing.h"

namespace Engine {
class IWindow;
}

namespace CoreGame::App {

class WindowFrontEnd final : public IClientFrameHooks {
 public:
  struct Result {
    bool loaded = false;
    // Not loaded because a dialog of loading waits for the person's answer:
    // what waits ("privacy policy [Accept]"); empty otherwise.
    std::string waitsFor;
    bool sessionSucceeded = true;
    bool closedByPerson = false;
  };

  WindowFrontEnd(ClientApp& client, Engine::IWindow& window);
  ~WindowFrontEnd() override;
  WindowFrontEnd(const WindowFrontEnd&) = delete;
  WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;

  Result Play(std::optional<int64_t> maxFrames, bool session);
  bool IsClosed() const { return closed_; }
  int64_t PresentedFrames() const { return presented_; }
  const ClientDrawing& Drawing() const { return drawing_; }

  void BeforeFrame(int64_t frame) override;
  void AfterFrame(int64_t frame) override;

 private:
  void End();

  ClientApp& client_;
  Engine::IWindow& window_;
  ClientDrawing& drawing_;
  int64_t presented_ = 0;
  bool closed_ = false;
};

}  // namespace CoreGame::App
