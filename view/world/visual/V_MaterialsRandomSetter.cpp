/*
 * Picks one slot by random index, fills its material from the path if it holds none yet, and
 * shares that material with each renderer still present. The loaded material stays in the slot, so
 * a later draw of the same slot reads nothing again.
 */
#include "view/world/visual/V_MaterialsRandomSetter.h"

#include "engine/platform/Random.h"
#include "engine/scene/FieldVisitor.h"
#include "view/world/visual/MaterialAssets.h"

void V_MaterialSlot::Describe(Engine::FieldVisitor& visitor) {
  visitor.Field("material", path, Engine::FieldFlag::Required);
}

void V_MaterialsRandomSetter::Describe(Engine::FieldVisitor& visitor) {
  GameBehaviour::Describe(visitor);
  visitor.Field("renderers", renderers);
  visitor.Field("materials", materials);
}

void V_MaterialsRandomSetter::SetRandomMaterial() {
  if (renderers.Size() == 0 || materials.empty())
    return;
  // Relies on the check above: an empty list would leave no index to draw.
  const auto pick =
      static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(materials.size())));
  V_MaterialSlot& slot = materials[pick];
  if (!slot.material && slot.path.IsSet())
    slot.material = MaterialAssets::Load(slot.path.Path());
  if (!slot.material)
    return;
  for (size_t i = 0; i < renderers.Size(); ++i)
    if (Engine::MeshRenderer* r = renderers[i])
      r->SetSharedMaterial(slot.material);
}
