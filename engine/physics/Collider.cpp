#include "engine/physics/Collider.h"

#include "engine/scene/FieldVisitor.h"

namespace Engine {

void Collider::Describe(FieldVisitor& visitor) {
  visitor.Field("isTrigger", isTrigger_);
}

}  // namespace Engine
