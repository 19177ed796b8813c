/*
 * Hands each entry's section list to its target grid, or withdraws it, through one shared filter
 * for live, mounted targets.
 */
#include "view/world/environment/V_EnvGridModifier.h"

#include "view/world/environment/V_EnvGrid.h"

namespace {

V_EnvGrid* LiveMountedTarget(const ModifyData& data) {
  V_EnvGrid* target = data.Target.Target();
  // The null test must stay first, as the two calls after it go through the pointer.
  if (target == nullptr || target->IsDespawned() || target->CurrentModel() == nullptr)
    return nullptr;
  return target;
}

}  // namespace

void V_EnvGridModifier::Apply() {
  for (const ModifyData& data : modifyDatas)
    if (V_EnvGrid* target = LiveMountedTarget(data))
      target->AddExternalModifiers(data.ModifySections);
}

void V_EnvGridModifier::Remove() {
  for (const ModifyData& data : modifyDatas)
    if (V_EnvGrid* target = LiveMountedTarget(data))
      target->RemoveExternalModifiers(data.ModifySections);
}
