#pragma once
// DebugViewVars: the variables page, an empty full-screen page (two empty
// labels) that takes game input while shown and hides itself on close.
// Nothing opens it but the debug manager's calls.
#include <glm/glm.hpp>

#include "view/world/debug/DebugViewBase.h"

namespace Sources::Debugs::Debugging {

class DebugViewVars final : public DebugViewBase {
 public:
  bool DisableGameInput() const override { return true; }
  void Draw() override;

 private:
  glm::vec2 scrollPosition{0.0f};
};

}  // namespace Sources::Debugs::Debugging
