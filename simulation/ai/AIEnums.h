#pragma once
// The names the static data writes the AI's shared enumerations by.
#include <array>

#include "engine/scene/FieldVisitor.h"
#include "simulation/motion/BM_AITypes.h"

inline constexpr std::array<Engine::EnumName, 2> ceResultNames{{{"Failed", 0}, {"Successful", 1}}};
