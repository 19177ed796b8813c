#pragma once
// PatternLayout: an event as text by a conversion pattern, the XML
// configuration's usual layout ("ConversionPattern").
//
// Conversions, each "%" then an optional width ("-5": left-aligned in 5
// characters, "5": right-aligned) then a name:
//   date        local time "yyyy-MM-dd HH:mm:ss,fff"   utcdate  the same in UTC
//   level / p   "DEBUG" ... "FATAL"      logger / c   the logger's name
//   thread / t  the thread's name        message / m  the rendered field map
//   exception   the error text, when there is one    newline / n  "\n"
//   property{key}  a global property     %%  a percent sign
// Text outside conversions is copied; an unknown conversion is copied as it
// stands. Default pattern: "%message%newline". The pattern never throws.
#include <string>
#include <vector>

#include "core/logging/ILogLayout.h"

namespace CoreGame {

class PatternLayout : public ILogLayout {
 public:
  PatternLayout() { SetConversionPattern("%message%newline"); }
  explicit PatternLayout(std::string_view pattern) { SetConversionPattern(pattern); }

  void SetConversionPattern(std::string_view pattern);
  const std::string& ConversionPattern() const { return pattern_; }

  void Format(std::string& out, const LogEvent& event) const override;
  bool IgnoresException() const override { return !hasException_; }
  bool SetOption(std::string_view name, std::string_view value) override;

 private:
  enum class Kind {
    Text,
    Date,
    UtcDate,
    Level,
    Logger,
    Thread,
    Message,
    Exception,
    Newline,
    Property
  };
  struct Part {
    Kind kind = Kind::Text;
    std::string text;  // literal text, or the property key
    int width = 0;     // negative: left-aligned
  };

  std::string pattern_;
  std::vector<Part> parts_;
  bool hasException_ = false;
};

}  // namespace CoreGame
