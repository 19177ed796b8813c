/*
 * Compares the engine's own JSON reader with nlohmann's, which serves as the measure of what is
 * right. The reader may decline a text by returning no value, but a value it does return must
 * match in kind, order of keys and bits. SameValue makes that comparison, and the tests feed it
 * texts to be read, texts to be declined, lookups in a document, a value built in code and the
 * JSON files under the content folder.
 */
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/JsonText.h"

namespace {

using json = nlohmann::json;

// Equal in kind as well as value: nlohmann's own == takes 1, 1u and 1.0 for
// one another, and a double only by value (so not -0.0 from 0.0).
::testing::AssertionResult SameValue(const json& a, const json& b, const std::string& where) {
  // Signed, unsigned and floating numbers are separate kinds here: nlohmann parses 1 as unsigned,
  // -1 as signed and 1.0 as a double.
  if (a.type() != b.type())
    return ::testing::AssertionFailure()
           << where << ": kind " << a.type_name() << " against " << b.type_name();
  switch (a.type()) {
    case json::value_t::object: {
      if (a.size() != b.size())
        return ::testing::AssertionFailure()
               << where << ": " << a.size() << " keys against " << b.size();
      // Both objects can be walked in step because the sizes are known to be equal and nlohmann
      // keeps its keys sorted; only b's iterator goes unchecked, and it relies on that size test.
      for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
        if (ia.key() != ib.key())
          return ::testing::AssertionFailure()
                 << where << ": key " << ia.key() << " against " << ib.key();
        // The path grows with each level, so a failure deep inside reads like "made/list/2".
        if (auto r = SameValue(*ia, *ib, where + "/" + ia.key()); !r)
          return r;
      }
      return ::testing::AssertionSuccess();
    }
    case json::value_t::array: {
      if (a.size() != b.size())
        return ::testing::AssertionFailure()
               << where << ": " << a.size() << " items against " << b.size();
      for (size_t i = 0; i < a.size(); ++i)
        if (auto r = SameValue(a[i], b[i], where + "/" + std::to_string(i)); !r)
          return r;
      return ::testing::AssertionSuccess();
    }
    case json::value_t::number_float:
      // Comparing the bits tells -0.0 from 0.0 and shows a rounding error in the last digit.
      if (std::bit_cast<uint64_t>(a.get<double>()) != std::bit_cast<uint64_t>(b.get<double>()))
        return ::testing::AssertionFailure()
               << where << ": " << a.dump() << " against " << b.dump();
      return ::testing::AssertionSuccess();
    // Texts, booleans, null and both integer kinds end up here; with the kinds already equal, ==
    // is exact for them.
    default:
      if (a != b)
        return ::testing::AssertionFailure()
               << where << ": " << a.dump() << " against " << b.dump();
      return ::testing::AssertionSuccess();
  }
}

TEST(JsonTextTest, ReadsWhatNlohmannReadsKindForKind) {
  // The numbers sit on the edges of their kinds: 18446744073709551615 is 2^64-1,
  // -9223372036854775808 is -2^63, and 9007199254740993 is 2^53+1, which a double can't hold, so a
  // detour through double would change it. Two others are the smallest normal and the largest
  // finite double.
  const char* cases[] = {
      "0",
      "-0",
      "-0.0",
      "18446744073709551615",
      "-9223372036854775808",
      "9007199254740993",
      "0.1",
      "1e2",
      "1E+2",
      "-2.5e-3",
      "123456789.123456789e-5",
      "2.2250738585072014e-308",
      "1.7976931348623157e308",
      "true",
      "false",
      "null",
      "\"\"",
      R"("a\"b\\c\/d\b\f\n\r\t")",
      R"("\u0041\u00e9\u20ac\ud83d\ude00")",
      "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 \xed\x9f\xbf \xef\xbf\xbf \xf4\x8f\xbf\xbf\"",
      " \t\r\n{ } ",
      "[]",
      R"({"b": 1, "a": [1, -1, 1.0, "x", null, {"k": []}], "b": {"again": true}})",
      R"([[[[{"deep": [0]}]]]])",
  };
  for (const char* text : cases) {
    const auto quick = Engine::TryParseJson(text);
    // Ends the test at the first text that is declined, since the next line dereferences the
    // result.
    ASSERT_TRUE(quick.has_value()) << text;
    EXPECT_TRUE(SameValue(*quick, json::parse(text), text));
  }
}

// Everything nlohmann refuses is refused, so its error is the one reported;
// a few valid texts (a byte-order mark, numbers past the integer range,
// denormals) are left to it as well and must then read the same there.
TEST(JsonTextTest, LeavesToNlohmannWhatItDoesNotRead) {
  // Valid JSON, 600 arrays deep. It has to be declined, so the reader keeps a limit on nesting
  // somewhere below that.
  const std::string deep = std::string(600, '[') + std::string(600, ']');
  // Some entries are valid and only out of reach: 18446744073709551616 is one past the largest
  // unsigned value, and -9223372036854775809 one below the smallest signed one. nlohmann turns
  // both into doubles.
  const std::string cases[] = {
      "",
      " ",
      "{",
      "[1,]",
      "{\"a\":1,}",
      "{\"a\" 1}",
      "{a:1}",
      "01",
      "1.",
      ".5",
      "-",
      "+1",
      "1e",
      "1e+",
      "0x10",
      "tru",
      "nul",
      "True",
      "1 2",
      "[1] x",
      "\"open",
      "\"tab\tinside\"",
      R"("\x")",
      R"("\u12")",
      R"("\ud83d")",
      R"("\ud83d\u0041")",
      R"("\ude00")",
      "\"\xc0\xaf\"",
      "\"\xe0\x80\xaf\"",
      "\"\xed\xa0\x80\"",
      "\"\xf4\x90\x80\x80\"",
      "\"\xf5\x80\x80\x80\"",
      "\"\xc3\"",
      "\"\x80\"",
      "1e999",
      "-1e999",
      "/* note */ 1",
      "18446744073709551616",
      "-9223372036854775809",
      "\xef\xbb\xbf{}",
      deep,
  };
  for (const auto& text : cases) {
    EXPECT_FALSE(Engine::TryParseJson(text).has_value()) << text;
  }
  // Read or left, but never read otherwise.
  for (const char* text : {"5e-324", "4.9e-324", "1e-400", "-1e-400", "2.225073858507201e-308"}) {
    // Declining is fine here, so only a returned value is checked. 1e-400 lies below the smallest
    // denormal and becomes 0.0, while -1e-400 becomes -0.0, which SameValue tells apart.
    if (const auto quick = Engine::TryParseJson(text)) {
      EXPECT_TRUE(SameValue(*quick, json::parse(text), text));
    }
  }
}

// The builders look members up in the document itself: each key finds what
// nlohmann finds (the last of repeated keys), or nothing, and a value made
// in code comes back from a document as it went in.
TEST(JsonTextTest, ADocumentFindsAndKeepsWhatNlohmannDoes) {
  // Chosen to upset a lookup by key: repeated keys, keys that begin with one another (a, ab, abc),
  // the empty key, an "a" written as an escape, and a root that is an array and so has no keys.
  const char* texts[] = {
      R"({"b": 1, "a": 2, "b": 3})",
      R"({"": 4, "a": {}, "ab": 5, "abc": 6})",
      R"({"abc": 7, "ab": 8, "a": 9, "a": 10, "a": 11})",
      R"({"\u0061": 12, "x": [13]})",
      R"([{"a": 1}])",
  };
  for (const char* text : texts) {
    const auto document = Engine::JsonDocument::Parse(text);
    ASSERT_TRUE(document.has_value()) << text;
    const json expected = json::parse(text);
    // Repeated keys count once: the first text writes three members but has the size 2.
    EXPECT_EQ(document->Root().size(), expected.size()) << text;
    for (const char* key : {"a", "b", "", "ab", "abc", "x", "c"}) {
      const Engine::JsonValue* found = document->Root().Find(key);
      const bool present = expected.is_object() && expected.contains(key);
      ASSERT_EQ(found != nullptr, present) << text << " key '" << key << "'";
      // The test for presence must come first, because [] on a const nlohmann object is undefined
      // for a missing key. Members that aren't unsigned numbers, such as {} and [13], are checked
      // for presence only.
      if (present && expected[key].is_number_unsigned()) {
        EXPECT_EQ(found->Unsigned(), expected[key].get<uint64_t>()) << text << " key " << key;
      }
    }
  }
  // The plain 1 makes a signed value and 2u an unsigned one. Written out as text and parsed again,
  // the 1 would come back unsigned, so the document has to carry the kind itself.
  const json made = {{"signed", 1},
                     {"unsigned", 2u},
                     {"float", -0.0},
                     {"text", "caf\xc3\xa9"},
                     {"list", json::array({nullptr, true, json::object()})}};
  EXPECT_TRUE(SameValue(Engine::JsonDocument::FromJson(made).ToJson(), made, "made"));
}

// The shipped content: every JSON file reads the same both ways.
TEST(JsonTextTest, ReadsEveryShippedFileAsNlohmannDoes) {
  size_t files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(
           std::filesystem::path(GAME_SOURCE_DIR) / "content")) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json")
      continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // With exceptions turned off, nlohmann marks a broken text as discarded instead of throwing,
    // so the loop can go on and demand that the quick reader refuses it too.
    const json expected = json::parse(text, nullptr, false);
    const auto quick = Engine::TryParseJson(text);
    if (expected.is_discarded()) {
      EXPECT_FALSE(quick.has_value()) << entry.path();
      continue;
    }
    ASSERT_TRUE(quick.has_value()) << entry.path();
    EXPECT_TRUE(SameValue(*quick, expected, entry.path().string()));
    ++files;
  }
  // Guards against a run that passes because it found next to nothing; only files that both
  // readers accept are counted.
  EXPECT_GT(files, 100u);
}

}  // namespace
