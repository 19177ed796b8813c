#pragma once
// A count of changes to what a layout rebuild reads: rect values, the
// hierarchy (parents, order, activity, life), components (added, enabled)
// and the layout components' and texts' settings. Every writer of one of
// these steps it when the value really changes; a layout rebuild that wrote
// no new value and finds the count where it left it would only repeat
// itself, so it may pass (LayoutRebuilder). A writer that does not step it
// makes a later rebuild keep a stale layout: every new layout input must.
// Main thread only.
#include <cstdint>
#include <cstring>

#include <glm/glm.hpp>

namespace Engine::LayoutInputs {

inline std::uint64_t g_changes = 0;

inline void Changed() {
  ++g_changes;
}
inline std::uint64_t Changes() {
  return g_changes;
}

// Bit for bit: a zero of the other sign or a NaN is a change.
inline bool Same(float a, float b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}
inline bool Same(glm::vec2 a, glm::vec2 b) {
  return Same(a.x, b.x) && Same(a.y, b.y);
}

}  // namespace Engine::LayoutInputs
