#pragma once
// IWindow: a desktop window a person plays in. Each frame the front end
// first moves the system's events into the pointer layer (PollEvents), then
// steps the frame and shows what the renderer drew (Present).
//
// PollEvents turns mouse, touch and keyboard events into Input's pointer,
// key and text events in screen pixels (origin bottom-left, the frame's
// pixels, whatever the window's own size); it returns false once the person
// closed the window (and from then on). Present shows an RGBA frame scaled
// to fit the window with its aspect kept. Main thread only.
#include "engine/input/Input.h"
#include "engine/render/Texture.h"

namespace Engine {

class IWindow {
 public:
  virtual ~IWindow() = default;
  virtual bool PollEvents(Input& input) = 0;
  virtual void Present(const Texture& frame) = 0;
  virtual bool IsClosed() const = 0;
};

}  // namespace Engine
