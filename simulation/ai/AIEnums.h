#pragma once
// Enumerations the AI's goals, tasks and actions share, with the names the
// static data writes them by.
#include <array>
#include <cstdint>

#include "engine/scene/FieldVisitor.h"

enum class eResult : int32_t { Failed = 0, Successful = 1 };

enum class eInteractionSearchType : int32_t { MoreAvailable = 0, FirstAvailable = 1, Random = 2 };

inline constexpr std::array<Engine::EnumName, 2> ceResultNames{{{"Failed", 0}, {"Successful", 1}}};
