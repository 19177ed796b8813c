/*
 * Exposes the two asset lists to the field visitor, after the base component's own fields.
 */
#include "shell/resources/FirstPriorityResourcesRefs.h"

#include "engine/scene/FieldVisitor.h"

namespace CoreGameImpl {

void FirstPriorityResourcesRefs::Describe(Engine::FieldVisitor& v) {
  Engine::Component::Describe(v);
  v.Field("settingsAssets", settingsAssets);
  v.Field("textAssets", textAssets);
}

}  // namespace CoreGameImpl
