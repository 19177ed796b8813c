#pragma once
// TapDriver: touches the client as a player's finger does. It finds what to
// touch (a UI element by its game tag, a UI object, or an object of the
// world), turns it into a screen point and pushes pointer events into the
// engine's input, the queue the window's finger events go to; the event
// system and the gesture router then take them like any other touch.
//
// Where a UI element is touched: the middle of its rectangle, seen through
// its root canvas's event camera (none for an overlay canvas), once every
// canvas group above it is interactable (not while it shows). The topmost
// graphic there must be the element or one of its children; where its
// middle is covered, the first point of a grid over it that shows it is
// taken instead, as a finger would. Where none does, nothing is pushed and
// the result says what lies on the middle. An object of the world is touched at the middle of its
// tap collider (the first on the units' interaction layer, else its first
// collider), seen through the main camera, with no UI graphic over it;
// where a graphic covers that middle, the first point of a grid across the
// collider's bounds at their middle height that shows and whose ray meets
// the collider.
//
// Two kinds of calls:
// - Point and Push: the point only, and one pointer event queued for the
//   next frame; no frame runs (the scripted player, one decision a frame).
// - Tap, Press, Move, Release: a whole touch in frames. A tap is down, one
//   frame, up, then `framesAfter` frames; each of press, move and release
//   queues its event and runs one frame, so a drag is a press, moves and a
//   release with a frame between each.
// A touch that finds nothing pushes nothing and returns a result whose
// error names the tag or the object and why. Main thread only.
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/input/Input.h"

namespace Engine {
class SceneObject;
}

namespace CoreGame::App {

class ClientApp;

struct TapResult {
  bool ok = false;
  glm::vec2 at{0.0f};
  std::string error;
  explicit operator bool() const { return ok; }
};

class TapDriver {
 public:
  static constexpr int cFramesAfterTap = 2;

  explicit TapDriver(ClientApp& client) : client_(client) {}

  // ---- points (nothing pushed)
  // The first active UI element registered under `tag`.
  TapResult PointOfTag(std::string_view tag) const;
  TapResult PointOfUi(const Engine::SceneObject& element) const;
  TapResult PointOfWorldObject(const Engine::SceneObject& object) const;

  // One pointer event queued for the next frame (pointer 0).
  void Push(Engine::PointerEvent::Kind kind, glm::vec2 at);

  // ---- whole touches, in frames
  TapResult TapAt(glm::vec2 at, int framesAfter = cFramesAfterTap);
  TapResult TapTag(std::string_view tag, int framesAfter = cFramesAfterTap);
  TapResult TapUi(const Engine::SceneObject& element, int framesAfter = cFramesAfterTap);
  TapResult TapWorldObject(const Engine::SceneObject& object, int framesAfter = cFramesAfterTap);

  TapResult PressAt(glm::vec2 at);
  TapResult PressTag(std::string_view tag);
  TapResult PressWorldObject(const Engine::SceneObject& object);
  void MoveTo(glm::vec2 at);
  void Release();
  // Where the finger is (the last press or move), while it is down.
  std::optional<glm::vec2> Finger() const { return finger_; }

  void Frames(int count);

 private:
  TapResult Tap(TapResult point, int framesAfter);
  TapResult Press(TapResult point);

  ClientApp& client_;
  std::optional<glm::vec2> finger_;
};

}  // namespace CoreGame::App
