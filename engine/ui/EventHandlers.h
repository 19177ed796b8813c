#pragma once
// The pointer event vocabulary: event data, the handler interfaces a
// component implements to receive events, and ExecuteEvents, the one place
// that calls them.
//
// Delivery contract (ExecuteEvents): a handler is called only while its
// component is alive and active-and-enabled, checked right before each
// call, so a handler that destroys objects (its own included) or
// deactivates them stops later deliveries to them; the walk goes by index
// and re-reads the component count, so a handler may add components.
// Errors a handler raises are reported and the walk goes on. Objects stay
// in memory until the end of the frame (Destroy is deferred); a handler must
// not DestroyImmediate during delivery.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/platform/ErrorReporter.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

class Camera;
class Graphic;

class BaseEventData {
 public:
  virtual ~BaseEventData() = default;
  bool Used() const { return used_; }
  void Use() { used_ = true; }
  void Reset() { used_ = false; }

 private:
  bool used_ = false;
};

struct RaycastResult {
  SceneObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  int sortingOrder = 0;
  int depth = 0;
  glm::vec2 screenPosition{0.0f};
  const Camera* eventCamera = nullptr;
  bool IsValid() const { return gameObject != nullptr; }
};

class PointerEventData : public BaseEventData {
 public:
  int pointerId = 0;
  int button = 0;  // 0 left, 1 right, 2 middle
  int clickCount = 1;
  glm::vec2 position{0.0f};
  glm::vec2 pressPosition{0.0f};
  glm::vec2 delta{0.0f};
  glm::vec2 scrollDelta{0.0f};
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  Ref<SceneObject> pointerEnter;
  Ref<SceneObject> pointerPress;
  Ref<SceneObject> rawPointerPress;
  Ref<SceneObject> pointerDrag;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  const Camera* pressEventCamera = nullptr;
  const Camera* enterEventCamera = nullptr;
};

// Text typed while an object is selected (the keyboard or its stand-in).
class TextInputEventData : public BaseEventData {
 public:
  const char* text = "";
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IDropHandler {
 public:
  virtual ~IDropHandler() = default;
  virtual void OnDrop(PointerEventData& data) = 0;
};
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& data) = 0;
};
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect(BaseEventData& data) = 0;
};
class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect(BaseEventData& data) = 0;
};
class IUpdateSelectedHandler {
 public:
  virtual ~IUpdateSelectedHandler() = default;
  virtual void OnUpdateSelected(BaseEventData& data) = 0;
};
class ISubmitHandler {
 public:
  virtual ~ISubmitHandler() = default;
  virtual void OnSubmit(BaseEventData& data) = 0;
};
class ICancelHandler {
 public:
  virtual ~ICancelHandler() = default;
  virtual void OnCancel(BaseEventData& data) = 0;
};
class ITextInputHandler {
 public:
  virtual ~ITextInputHandler() = default;
  virtual void OnTextInput(TextInputEventData& data) = 0;
};

class ExecuteEvents {
 public:
  // Whether `o` has a live, active-and-enabled component implementing H.
  template <class H>
  static bool CanHandle(const SceneObject& o) {
    if (!o.IsAlive() || !o.ActiveInHierarchy())
      return false;
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
      Component& c = o.ComponentAt(i);
      if (dynamic_cast<H*>(&c) != nullptr && c.IsActiveAndEnabled())
        return true;
    }
    return false;
  }

  // Calls `fn(handler)` on every such component of `o`; true when one ran.
  template <class H, class Fn>
  static bool Execute(SceneObject* o, Fn&& fn) {
    if (o == nullptr || !o->IsAlive())
      return false;
    bool any = false;
    for (size_t i = 0; i < o->ComponentCount(); ++i) {
      if (!o->IsAlive())
        break;
      Component& c = o->ComponentAt(i);
      H* h = dynamic_cast<H*>(&c);
      if (h == nullptr || !c.IsActiveAndEnabled())
        continue;
      any = true;
      ErrorReporter::Guard("ExecuteEvents", [&] { fn(*h); });
    }
    return any;
  }

  // The object itself or its nearest ancestor that handles H, or null.
  template <class H>
  static SceneObject* GetEventHandler(SceneObject* o) {
    for (; o != nullptr; o = o->Parent())
      if (CanHandle<H>(*o))
        return o;
    return nullptr;
  }

  // Executes on the nearest handler up from `o`; returns that object.
  template <class H, class Fn>
  static SceneObject* ExecuteHierarchy(SceneObject* o, Fn&& fn) {
    SceneObject* handler = GetEventHandler<H>(o);
    if (handler != nullptr)
      Execute<H>(handler, fn);
    return handler;
  }
};

}  // namespace Engine
