#include "view/world/WorldViewComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "view/world/visual/UI_GlowEffect.h"
#include "view/world/visual/V_GlowEffect.h"
#include "view/world/visual/V_VisualSystem.h"

namespace CoreGame {

void RegisterWorldViewComponents() {
  Engine::ComponentRegistry::Register<V_VisualSystem>("V_VisualSystem");
  Engine::ComponentRegistry::Register<V_GlowEffect>("V_GlowEffect");
  Engine::ComponentRegistry::Register<UI_GlowEffect>("UI_GlowEffect");
}

}  // namespace CoreGame
