#pragma once
// Reads the three text inputs of the debug reward grant into an
// `AddRewardRequest`: tokens and chests as "id:count" pieces, simple tokens as
// bare ids, pieces separated by ",".
//
// Guarantees: never throws on any input. A failure costs only the input it
// occurs in: the whole input when its pieces cannot be paired into ids and
// counts (a piece without ":" or an id given twice), else the entries from the
// failing piece on; each failure yields one warning line, and the other
// inputs are still read. Entries keep the order of their pieces.

#include <string>
#include <string_view>
#include <vector>

#include "tavrel/tavrel.pb.h"

namespace TavrelRules {

using tavrel::AddRewardRequest;

struct AddRewardInput {
  AddRewardRequest Request;
  std::vector<std::string> Warnings;  // in input order: tokens, chests, simple tokens
};

class AddRewardInputParser {
 public:
  static AddRewardInput Parse(std::string_view tokensText,
                              std::string_view chestsText,
                              std::string_view simpleTokensText);

  // The single steps, each appending to `request` and returning the warning
  // of its input, empty when the input was read whole.
  static std::string ParseTokens(std::string_view text, AddRewardRequest& request);
  static std::string ParseChests(std::string_view text, AddRewardRequest& request);
  static std::string ParseSimpleTokens(std::string_view text, AddRewardRequest& request);
};

}  // namespace TavrelRules
