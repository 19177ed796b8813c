#pragma once
// UI_ScrollListWidget: a list dragged sideways. Each drag moves the content
// by the pointer's horizontal movement since the previous event (vertical
// movement ignored; no limits, no inertia). Main thread only.
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/LayoutGroup.h"
#include "view/ui/framework/UI_Widget.h"

namespace Engine {
class RectTransform;
}

namespace CoreGame {

class UI_ScrollListWidget : public UI_Widget,
                            public Engine::IBeginDragHandler,
                            public Engine::IInitializePotentialDragHandler,
                            public Engine::IDragHandler,
                            public Engine::IEndDragHandler {
 public:
  ~UI_ScrollListWidget() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  void OnBeginDrag(Engine::PointerEventData&) override {}
  void OnInitializePotentialDrag(Engine::PointerEventData&) override {}
  void OnDrag(Engine::PointerEventData& data) override;
  void OnEndDrag(Engine::PointerEventData&) override {}

  Engine::Ref<Engine::HorizontalLayoutGroup> content;

 protected:
  void OnConstructed() override;

 private:
  Engine::Ref<Engine::RectTransform> contentTransform;
};

}  // namespace CoreGame
