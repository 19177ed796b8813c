#include "core/logging/SimpleLayout.h"

namespace CoreGame {

void SimpleLayout::Format(std::string& out, const LogEvent& event) const {
  out += LevelName(event.level);
  out += " - ";
  event.message.RenderTo(out);
  out += '\n';
}

}  // namespace CoreGame
