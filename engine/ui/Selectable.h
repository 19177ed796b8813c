#pragma once
// Selectable: the base of the controls (button, toggle, slider, input
// field): interactability and the transition that shows its state.
//
// IsInteractable: its own flag and every canvas group above it. The state
// is Disabled when not interactable, else Pressed while a pointer that went
// down on it is held (and still over it), Highlighted while a pointer is
// over it, Selected while it holds the selection, else Normal. The
// transition shows the state at once: ColorTint sets the target graphic's
// tint to the state's colour x colorMultiplier; SpriteSwap gives the target
// image the state's sprite (the normal sprite is the one it had); None
// shows nothing.
//
// Navigation goes by position (there are no authored neighbours): from the
// point where a ray from this control's centre in the asked direction
// leaves its rectangle, every other interactable, active control of the
// current runtime's canvases that lies ahead of that point scores
// dot / distance^2 (so near and straight ahead wins); the best one is the
// neighbour, the first found on a tie, none when nothing lies ahead.
#include <cstdint>
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace Engine {

struct ColorBlock {
  glm::vec4 normalColor{1.0f};
  glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1.0f;
};

struct SpriteState {
  std::shared_ptr<const Sprite> highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class Transition : int32_t { None = 0, ColorTint = 1, SpriteSwap = 2 };
  enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on);
  bool IsInteractable() const;
  Transition GetTransition() const { return transition_; }
  void SetTransition(Transition t);
  Graphic* TargetGraphic() const { return targetGraphic_.Get(); }
  void SetTargetGraphic(Graphic* g);
  ColorBlock& Colors() { return colors_; }
  SpriteState& Sprites() { return sprites_; }

  SelectionState CurrentSelectionState() const;
  // Shows the current state through the transition.
  void RefreshTransition();

  // The neighbour in `direction`, given in this control's own space (+y up);
  // null when there is none (see above).
  Selectable* FindSelectable(glm::vec2 direction) const;
  Selectable* FindSelectableOnDown() const { return FindSelectable({0.0f, -1.0f}); }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;
  void OnSelect(BaseEventData& data) override;
  void OnDeselect(BaseEventData& data) override;

  // interactable, transition, targetGraphic, colors (normal, highlighted,
  // pressed, selected, disabled, colorMultiplier)
  void Describe(FieldVisitor& visitor) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool interactable_ = true;
  Transition transition_ = Transition::ColorTint;
  Ref<Graphic> targetGraphic_;
  ColorBlock colors_;
  SpriteState sprites_;
  std::shared_ptr<const Sprite> normalSprite_;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  bool hasSelection_ = false;
};

}  // namespace Engine
