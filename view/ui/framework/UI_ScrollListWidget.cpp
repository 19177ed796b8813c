/*
 * Moves a list's content with the pointer: OnConstructed keeps the rect transform of the layout
 * group's object, and OnDrag shifts it. While that reference is empty, drags do nothing.
 */
#include "view/ui/framework/UI_ScrollListWidget.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"

namespace CoreGame {

void UI_ScrollListWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget::Describe(visitor);
  visitor.Field("content", content);
}

void UI_ScrollListWidget::OnConstructed() {
  UI_Widget::OnConstructed();
  // The group is read only here, so one assigned later is not picked up.
  if (Engine::HorizontalLayoutGroup* group = content.Get())
    contentTransform.Set(group->GetSceneObject().GetRectTransform());
}

void UI_ScrollListWidget::OnDrag(Engine::PointerEventData& data) {
  if (Engine::RectTransform* rect = contentTransform.Get()) {
    glm::vec2 position = rect->AnchoredPosition();
    position.x += data.delta.x;
    rect->SetAnchoredPosition(position);
  }
}

}  // namespace CoreGame
