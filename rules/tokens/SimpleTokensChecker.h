#pragma once
// SimpleTokensChecker: answers whether simple tokens are set, against the
// player's words as they were when it was built (later changes of the
// document are not seen; build a new one for each question).
// - IsTrue: an id the config does not know is false, whatever its bit would
//   be; otherwise the bit numbered by its IntTokenTypeID. A bit beyond the
//   decoded words reads as clear.
// - IsAllTrue: every id set (true for none); IsAnyTrue: some id set (false
//   for none). Both stop at the first id that decides.
// Reads the game config accessor's SimpleTokens. Main thread only.
#include <cstdint>
#include <string_view>

#include "rules/tokens/WAHBitArray.h"

namespace pdata {
class SimpleTokens;
}

namespace CoreGameImpl::Requests::Handlers {

class SimpleTokensChecker {
 public:
  // The stored words are in the WAH format.
  static constexpr int cBitArrayCompressionType = 1;

  // `simpleTokens` may be null: no token is set.
  explicit SimpleTokensChecker(const pdata::SimpleTokens* simpleTokens);

  bool IsTrue(std::string_view tokenTypeId);

  template <class Range>
  bool IsAllTrue(const Range& tokenTypeIds) {
    for (const auto& id : tokenTypeIds) {
      if (!IsTrue(id))
        return false;
    }
    return true;
  }

  template <class Range>
  bool IsAnyTrue(const Range& tokenTypeIds) {
    for (const auto& id : tokenTypeIds) {
      if (IsTrue(id))
        return true;
    }
    return false;
  }

 private:
  WAHBitArray bitArray;
};

}  // namespace CoreGameImpl::Requests::Handlers
