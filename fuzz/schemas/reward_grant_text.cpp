// The three texts of the debug reward grant: any input is read without
// throwing, with at most one warning per input that names the input; what was
// read, written back as such texts, reads again to the same request.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "tavrel/tavrel.pb.h"

#include "fuzz/support/MessageChecks.h"
#include "schemas/tavrel_rules/AddRewardInputParser.h"

using namespace FuzzSupport;
using TavrelRules::AddRewardInputParser;

namespace {

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Leading and trailing commas keep the text's ends from being trimmed.
std::string Written(const tavrel::AddRewardRequest& request, int which) {
  std::string text = ",";
  if (which == 0) {
    for (const auto& token : request.tokens())
      text += token.tokentypeid() + ":" + std::to_string(token.count()) + ",";
  } else if (which == 1) {
    for (const auto& chest : request.chests())
      text += std::to_string(chest.chesttypeid()) + ":" + std::to_string(chest.count()) + ",";
  } else {
    for (const auto& simple : request.simpletokens())
      text += simple + ",";
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const std::string tokens = in.ConsumeRandomLengthString(256);
  const std::string chests = in.ConsumeRandomLengthString(256);
  const std::string simple = in.ConsumeRemainingBytesAsString();

  TavrelRules::AddRewardInput result;
  try {
    result = AddRewardInputParser::Parse(tokens, chests, simple);
  } catch (...) {
    Fail("the parser never throws");
  }
  Check(result.Warnings.size() <= 2, "at most one warning per input, none for simple tokens");
  for (const auto& warning : result.Warnings) {
    Check(EndsWith(warning, " while parsing input string: " + tokens) ||
              EndsWith(warning, " while parsing input string: " + chests),
          "a warning names its input");
  }

  // Chest ids pair as texts, so "6" and "06" are two pieces of one chest;
  // written back in decimal they would be one id given twice.
  tavrel::AddRewardRequest expected = result.Request;
  std::set<uint32_t> chestIds;
  for (const auto& chest : expected.chests())
    chestIds.insert(chest.chesttypeid());
  if (chestIds.size() != static_cast<size_t>(expected.chests_size()))
    expected.clear_chests();

  const auto again =
      AddRewardInputParser::Parse(Written(expected, 0), Written(expected, 1), Written(expected, 2));
  Check(again.Warnings.empty(), "written texts read without warnings");
  CheckEqual(again.Request, expected, "written texts read to the same request");
  return 0;
}
