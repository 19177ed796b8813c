/*
 * Exposes the collider's trigger flag as the field "isTrigger".
 */
#include "engine/Collider.h"

#include "engine/FieldVisitor.h"

namespace Engine {

void Collider::Describe(FieldVisitor& visitor) {
  visitor.Field("isTrigger", isTrigger_);
}

}  // namespace Engine
