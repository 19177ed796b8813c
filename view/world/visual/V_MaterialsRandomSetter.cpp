#include "view/world/visual/V_MaterialsRandomSetter.h"

#include "engine/platform/Random.h"
#include "engine/scene/FieldVisitor.h"

void V_MaterialsRandomSetter::Describe(Engine::FieldVisitor& visitor) {
  GameBehaviour::Describe(visitor);
  visitor.Field("renderers", renderers);
}

void V_MaterialsRandomSetter::SetRandomMaterial() {
  if (renderers.Size() == 0 || materials.empty())
    return;
  const auto pick =
      static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(materials.size())));
  for (size_t i = 0; i < renderers.Size(); ++i)
    if (Engine::MeshRenderer* r = renderers[i])
      r->SetSharedMaterial(materials[pick]);
}
