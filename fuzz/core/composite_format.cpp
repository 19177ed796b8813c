// The composite formatter over any format text and argument list: it never
// throws, appending equals formatting, a text without braces stays as it is,
// a text with every brace doubled formats back to itself, and a placeholder
// formats its argument as AppendValue does.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "core/text/CompositeFormatter.h"
#include "core/text/TextValue.h"
#include "fuzz/support/FuzzCheck.h"

using CoreGame::CompositeFormatter;
using CoreGame::TextValue;
using FuzzSupport::Check;

namespace {

// Draws a selector first, then the value: an integer, a double, a bool, null, or a string of at
// most 16 bytes.
TextValue Argument(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange(0, 4)) {
    case 0:
      return in.ConsumeIntegral<int64_t>();
    case 1:
      return in.ConsumeFloatingPoint<double>();
    case 2:
      return in.ConsumeBool();
    case 3:
      return nullptr;
    default:
      return in.ConsumeRandomLengthString(16);
  }
}

// Doubles each brace and copies the rest: "a{0}" becomes "a{{0}}", which has to format to the
// literal "a{0}" whatever the arguments are.
std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    out += c;
    if (c == '{' || c == '}')
      out += c;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  std::vector<TextValue> args;
  const int count = in.ConsumeIntegralInRange(0, 4);
  for (int i = 0; i < count; ++i)
    args.push_back(Argument(in));
  // Read last because it takes all the bytes that are left; anything drawn after it would find
  // none.
  const std::string format = in.ConsumeRemainingBytesAsString();

  const bool noBraces = format.find_first_of("{}") == std::string::npos;
  try {
    const std::string formatted = CompositeFormatter::Format(format, args);
    // Starts non-empty so that a formatter that overwrites its output instead of appending is
    // noticed.
    std::string appended = "prefix";
    CompositeFormatter::AppendFormat(appended, format, args);
    Check(appended == "prefix" + formatted, "AppendFormat appends what Format returns");
    Check(CompositeFormatter::Format(Escaped(format), args) == format,
          "doubled braces format back to the text");
    if (noBraces)
      Check(formatted == format, "a text without braces stays as it is");
    for (size_t i = 0; i < args.size(); ++i) {
      Check(CompositeFormatter::Format("{" + std::to_string(i) + "}", args) == args[i].ToString(),
            "a bare placeholder is its argument's text");
    }
    // Here the fuzzed text serves as the part after the colon: "N2" is tried as "{0:N2}" against
    // AppendValue with "N2". A brace in it would change where the placeholder ends, so only texts
    // without braces are used.
    if (!args.empty() && noBraces) {
      std::string value;
      CompositeFormatter::AppendValue(value, args[0], format);
      Check(CompositeFormatter::Format("{0:" + format + "}", args) == value,
            "a placeholder formats as AppendValue does");
    }
  } catch (...) {
    FuzzSupport::Fail("the formatter never throws");
  }
  return 0;
}
