#pragma once
// UI_SpiceScreenContainers: the spice screen's holders for a dragged element
// and for the progress bars, as a template may name them. The screen finds
// its holders itself, so no code reads this record.
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"

namespace CoreGame {

struct UI_SpiceScreenContainers {
  Engine::Ref<Engine::RectTransform> DragElementContainer;
  Engine::Ref<Engine::RectTransform> ProgressBarContainer;
};

}  // namespace CoreGame
