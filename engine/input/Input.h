#pragma once
// Input: the pointer and key layer. Events come from an injected source
// (tests and headless runs push them or queue a script of frames) or from
// the window, which pushes what the system reports. Events pushed before a
// frame's input step are that frame's events (BeginFrame); a scripted frame
// list hands out one entry per frame, after anything pushed directly.
//
// Pointers have ids (the mouse is 0 .. its buttons, touches their own ids);
// Pointers() lists those that are down after this frame's events.
// GetKeyDown is true in the frame a key went down (escape is the device's
// back key), GetKeyUp in the frame it was released, GetKey while it is held. Typed text goes to the
// selected object (the keyboard, or the on-screen keyboard's stand-in: PushText). Buffers keep
// their capacity, so steady frames allocate nothing. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace Engine {

enum class KeyCode : int32_t {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  BackQuote = 96,
  UpArrow = 273,
  DownArrow = 274,
  RightArrow = 275,
  LeftArrow = 276,
};

struct PointerEvent {
  enum class Kind : uint8_t { Down, Move, Up, Scroll, Cancel };
  Kind kind = Kind::Move;
  int pointerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 scrollDelta{0.0f};
  int button = 0;
};

struct KeyEvent {
  KeyCode key = KeyCode::None;
  bool down = true;
};

struct ScriptedFrame {
  std::vector<PointerEvent> pointers;
  std::vector<KeyEvent> keys;
  std::string text;
};

struct PointerState {
  int pointerId = 0;
  glm::vec2 position{0.0f};
};

class Input {
 public:
  Input();

  void PushPointer(const PointerEvent& e) { queuedPointers_.push_back(e); }
  void PushKey(KeyCode key, bool down = true) { queuedKeys_.push_back({key, down}); }
  void PushText(std::string_view utf8) { queuedText_.append(utf8); }
  // Convenience: a whole tap (down and up at one point) in one frame.
  void PushTap(glm::vec2 position, int pointerId = 0);
  void QueueScript(std::vector<ScriptedFrame> frames);
  size_t ScriptFramesLeft() const { return script_.size() - scriptNext_; }

  // Moves the queued events into this frame's (the event system calls it).
  void BeginFrame();

  const std::vector<PointerEvent>& PointerEventsThisFrame() const { return pointers_; }
  const std::vector<KeyEvent>& KeyEventsThisFrame() const { return keys_; }
  const std::string& TextThisFrame() const { return text_; }
  bool GetKeyDown(KeyCode key) const;
  // True when any key went down in this frame.
  bool AnyKeyDown() const;
  bool GetKey(KeyCode key) const;
  // True in the frame a key was released.
  bool GetKeyUp(KeyCode key) const;
  // Pointers down after this frame's events, in the order they went down.
  const std::vector<PointerState>& Pointers() const { return down_; }
  // Last known position of a pointer (the mouse keeps one while up).
  glm::vec2 PointerPosition(int pointerId) const;

 private:
  void Apply(const PointerEvent& e);

  std::vector<PointerEvent> queuedPointers_, pointers_;
  std::vector<KeyEvent> queuedKeys_, keys_;
  std::string queuedText_, text_;
  std::vector<ScriptedFrame> script_;
  size_t scriptNext_ = 0;
  std::vector<KeyCode> held_;
  std::vector<PointerState> down_;
  std::vector<PointerState> last_;
};

}  // namespace Engine
