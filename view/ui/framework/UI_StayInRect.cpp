/*
 * Corrects a target's position by comparing its world corners with those of a container. Each pass
 * starts from the position recorded at preparation, so shifts never add up and the target returns
 * once there is room.
 */
#include "view/ui/framework/UI_StayInRect.h"

#include <cmath>

#include "engine/scene/FieldVisitor.h"

namespace CoreGame {

namespace {

constexpr float cMinShift = 0.01f;

// Corners run bottom-left, top-left, top-right, bottom-right.
float Shift(float targetMin, float targetMax, float fitMin, float fitMax) {
  // With a fit range of 0 to 100, a target at -5 to 15 gives 5 and one at 90 to 110 gives -10. A
  // target sticking out on both sides gets both terms: -10 to 120 gives 10 - 20 = -10.
  float shift = 0.0f;
  if (targetMin < fitMin)
    shift = fitMin - targetMin;
  if (targetMax > fitMax)
    shift -= targetMax - fitMax;
  return shift;
}

}  // namespace

void UI_StayInRect::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("target", target);
  visitor.Field("fitIn", fitIn);
  visitor.Field("checkX", checkX);
  visitor.Field("checkY", checkY);
  visitor.Field("autoUpdate", autoUpdate);
}

void UI_StayInRect::InitialPrepare() {
  UI_Behaviour::InitialPrepare();
  if (Engine::RectTransform* rect = target.Get())
    defaultLocalPosition = rect->LocalPosition();
}

void UI_StayInRect::OnUpdate() {
  UI_Behaviour::OnUpdate();
  if (autoUpdate)
    UpdateRect();
}

void UI_StayInRect::UpdateRect() {
  Engine::RectTransform* rect = target.Get();
  Engine::RectTransform* container = fitIn.Get();
  if (rect == nullptr || container == nullptr)
    return;
  // Must come before the corners are read, or the previous shift would be measured as part of the
  // target's place.
  rect->SetLocalPosition(defaultLocalPosition);
  targetCorners = rect->GetWorldCorners();
  fitInCorners = container->GetWorldCorners();
  const float x =
      checkX ? Shift(targetCorners[0].x, targetCorners[2].x, fitInCorners[0].x, fitInCorners[2].x)
             : 0.0f;
  const float y =
      checkY ? Shift(targetCorners[0].y, targetCorners[1].y, fitInCorners[0].y, fitInCorners[1].y)
             : 0.0f;
  if (std::abs(x) <= cMinShift && std::abs(y) <= cMinShift)
    return;
  // The shift comes from world corners, so it is added to Position and not to the local position.
  rect->SetPosition(rect->Position() + glm::vec3(x, y, 0.0f));
}

}  // namespace CoreGame
