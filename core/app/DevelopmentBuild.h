#pragma once
// The one notion of a development build: a build without NDEBUG, or any
// build given DEVELOPMENT_BUILD. Everything meant for developers only is
// gated on it (in code on cIsDevelopmentBuild, in the preprocessor on
// GAME_DEVELOPMENT_BUILD), never on NDEBUG or its own macro.
#if !defined(NDEBUG) || defined(DEVELOPMENT_BUILD)
#define GAME_DEVELOPMENT_BUILD 1
#else
#define GAME_DEVELOPMENT_BUILD 0
#endif

namespace CoreGame {

inline constexpr bool cIsDevelopmentBuild = GAME_DEVELOPMENT_BUILD != 0;

}  // namespace CoreGame
