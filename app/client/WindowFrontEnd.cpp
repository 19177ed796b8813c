#include "app/client/WindowFrontEnd.h"

#include <algorithm>
#include <cstdint>
#include <ostream>

#include "app/client/ClientUiManager.h"
#include "app/client/ScriptedSession.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Runtime.h"
#include "engine/window/IWindow.h"

namespace CoreGame::App {
namespace {

// Frames the requests under way get to reach the server role at the end.
constexpr int cFramesToSettle = 600;

}  // namespace

WindowFrontEnd::WindowFrontEnd(ClientApp& client, Engine::IWindow& window)
    : client_(client), window_(window), drawing_(client.Drawing()) {
  drawing_.SetDrawing(true);
  client_.AddFrameHooks(this);
}

WindowFrontEnd::~WindowFrontEnd() {
  client_.RemoveFrameHooks(this);
  drawing_.SetDrawing(false);
}

void WindowFrontEnd::BeforeFrame(int64_t) {
  if (!closed_ && !window_.PollEvents(client_.Runtime().Events().GetInput()))
    closed_ = true;
}

void WindowFrontEnd::AfterFrame(int64_t) {
  if (closed_)
    return;
  window_.Present(drawing_.Renderer().Target());
  ++presented_;
}

WindowFrontEnd::Result WindowFrontEnd::Play(std::optional<int64_t> maxFrames, bool session) {
  Result result;
  const auto more = [&] { return !closed_ && (!maxFrames || client_.Frames() < *maxFrames); };
  // The person answers what loading asks; a session's player taps it.
  while (more() && !client_.IsLoaded()) {
    if (session)
      StepAnsweringDialogs(client_, &client_.Out());
    else
      client_.Step();
  }
  if (!client_.IsLoaded())
    result.waitsFor = client_.Ui().WaitingButton().what;
  result.loaded = client_.IsLoaded();
  if (result.loaded && session && more()) {
    // The session a headless run plays, with the same frames for each phase.
    ScriptedSession script(client_, ScriptedSession::ClientSession());
    const int64_t phaseFrames =
        std::max<int64_t>(maxFrames.value_or(0), ScriptedSession::cClientSessionPhaseFrames);
    result.sessionSucceeded =
        script.Run(static_cast<int>(std::min<int64_t>(phaseFrames, INT32_MAX)));
  }
  while (more())
    client_.Step();
  result.closedByPerson = closed_;
  End();
  return result;
}

void WindowFrontEnd::End() {
  client_.StepUntilIdle(cFramesToSettle);
  Engine::Application::Quit();
  client_.Step();
}

}  // namespace CoreGame::App
