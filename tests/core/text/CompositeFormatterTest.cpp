/*
 * Feeds format strings and argument lists to CompositeFormatter::Format and compares the resulting
 * text. A table of cases goes through one parameterized test, and two plain tests add non-finite
 * doubles and values at the edge of their range. The cases also fix what happens to bad input: the
 * text of the placeholder is kept, or the value is written plainly, and no exception is expected.
 */
#include <limits>

#include <gtest/gtest.h>

#include "core/text/CompositeFormatter.h"

namespace {

using CoreGame::CompositeFormatter;
using CoreGame::TextValue;

// TextValue lets one list mix integers, strings, booleans, null and doubles, so a row can check
// several kinds of value at once.
struct FormatCase {
  const char* format;
  std::vector<TextValue> args;
  const char* expected;
};

class CompositeFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(CompositeFormat, Formats) {
  const auto& c = GetParam();
  // The format string is added to the failure message because the test's name gives only the index
  // of the case.
  EXPECT_EQ(CompositeFormatter::Format(c.format, c.args), c.expected) << c.format;
}

// The rounding rows rest on the exact binary value: 2.675 is stored slightly below that number and
// gives "2.67", while 2.5 and 0.125 are exact ties and go away from zero to "3" and "0.13". A
// result that rounds to zero loses its sign, so -0.04 gives "0.0". D3 counts digits without the
// sign, hence "-007". A case inserted in the middle renames those after it, since names come from
// the index.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    CompositeFormat,
    ::testing::Values(
        FormatCase{"Loaded {0} of {1}", {3, 5}, "Loaded 3 of 5"},
        FormatCase{"{1}{0}{1}", {"a", "b"}, "bab"},
        FormatCase{"{0:D2}:{1:D2}", {7, 45}, "07:45"},
        FormatCase{"{0:D3}", {-7}, "-007"},
        FormatCase{"{{0}} {0}", {1}, "{0} 1"},
        FormatCase{"}}{{", {}, "}{"},
        // A placeholder without its argument stays as written.
        FormatCase{"{0} and {1:D2} and {2}", {"x"}, "x and {1:D2} and {2}"},
        FormatCase{"{0}", {}, "{0}"},
        // Malformed placeholders stay as written; nothing throws.
        FormatCase{"{", {1}, "{"},
        FormatCase{"{0", {1}, "{0"},
        FormatCase{"{a} {0}", {1}, "{a} 1"},
        FormatCase{"{ {0}", {1}, "{ 1"},
        FormatCase{"}", {}, "}"},
        FormatCase{"{-1}", {1}, "{-1}"},
        FormatCase{"{99999999999999999999}", {1}, "{99999999999999999999}"},
        // Values in their plain invariant text.
        FormatCase{"{0} {1} {2} {3}", {true, false, nullptr, 1.5}, "True False  1.5"},
        FormatCase{"{0} {1} {2}", {0.1, 1e20, 0.00001}, "0.1 1E+20 1E-05"},
        FormatCase{"{0} {1}", {100.0, -2.5e-3}, "100 -0.0025"},
        // Number formats.
        FormatCase{"{0:F2} {1:F0} {2:F1}", {2.675, 2.5, -0.04}, "2.67 3 0.0"},
        FormatCase{"{0:F2}", {0.125}, "0.13"},
        FormatCase{"{0:F} {1:F3}", {5, -5}, "5.00 -5.000"},
        FormatCase{"{0:N0} {1:N2}", {1234567, 1234.5}, "1,234,567 1,234.50"},
        FormatCase{"{0:X} {1:x4}", {255, 10}, "FF 000a"},
        FormatCase{"{0:00}:{1:00}", {5, 12}, "05:12"},
        FormatCase{"{0:0.0#} {1:0.##} {2:#,##0}", {1.234, 2.0, 12345}, "1.23 2 12,345"},
        // Alignment pads to the width.
        FormatCase{"[{0,4}] [{1,-3}]", {7, "a"}, "[   7] [a  ]"},
        // Widths past four digits stay as written; long ones once overflowed
        // while being read (the sanitizer build catches that).
        FormatCase{"{0,12345}", {7}, "{0,12345}"},
        FormatCase{"{0,9999999999999999999}", {7}, "{0,9999999999999999999}"},
        FormatCase{"{0,-99999999999999999999:D2}", {7}, "{0,-99999999999999999999:D2}"},
        FormatCase{"{0, 1234567890123456789012345678901234567890 }",
                   {7},
                   "{0, 1234567890123456789012345678901234567890 }"},
        // Unknown or mismatched formats fall back on the plain text.
        FormatCase{"{0:D2} {1:Q} {2:D2}", {1.5, 3, "t"}, "1.5 3 t"}),
    [](const auto& param) { return "Case" + std::to_string(param.index); });

// A numeric format such as F2 has no effect on an infinity, which is written as the same word as
// without a format.
TEST(CompositeFormat, NonFiniteDoubles) {
  double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(CompositeFormatter::Format("{0} {1} {2:F2}",
                                       {std::numeric_limits<double>::quiet_NaN(), -inf, inf}),
            "NaN -Infinity Infinity");
}

// The smallest 64-bit integer has no positive counterpart in its type, so its digits cannot be had
// by simply negating it.
TEST(CompositeFormat, ExtremeValues) {
  EXPECT_EQ(CompositeFormatter::Format("{0} {1:D}", {std::numeric_limits<std::int64_t>::min(),
                                                     std::numeric_limits<std::int64_t>::min()}),
            "-9223372036854775808 -9223372036854775808");
  // 1e300 has 301 digits before the point, and F0 writes them all, so a short fixed buffer would
  // not do.
  EXPECT_EQ(CompositeFormatter::Format("{0:F0}", {1e300}).size(), 301u);
}

}  // namespace
