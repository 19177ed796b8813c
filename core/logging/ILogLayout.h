#pragma once
// ILogLayout: renders an event as text for the text appenders.
// IgnoresException: the layout leaves the error text out, so the appender
// writes it on the line after the event.
#include <string>

#include "core/logging/LogEvent.h"

namespace CoreGame {

class ILogLayout {
 public:
  virtual ~ILogLayout() = default;
  virtual void Format(std::string& out, const LogEvent& event) const = 0;
  virtual bool IgnoresException() const { return true; }
  // A configuration option ("ConversionPattern"); false when unknown.
  virtual bool SetOption(std::string_view name, std::string_view value) {
    (void)name;
    (void)value;
    return false;
  }
};

}  // namespace CoreGame
