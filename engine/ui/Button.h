#pragma once
// Button: a selectable that raises onClick on a left click (or a submit
// while selected), only while interactable and active-and-enabled.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  UiEvent<>& OnClick() { return onClick_; }

  void OnPointerClick(PointerEventData& data) override;
  void OnSubmit(BaseEventData& data) override;

 private:
  void Press();
  UiEvent<> onClick_;
};

}  // namespace Engine
