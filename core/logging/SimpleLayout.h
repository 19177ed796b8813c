#pragma once
#include "core/logging/ILogLayout.h"

namespace CoreGame {

// SimpleLayout: "LEVEL - message" and a line break.
class SimpleLayout : public ILogLayout {
 public:
  void Format(std::string& out, const LogEvent& event) const override;
};

}  // namespace CoreGame
