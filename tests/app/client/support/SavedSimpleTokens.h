#pragma once
// Edits and reads of the simple tokens a document (an offline save) holds,
// by bit number (the token type's IntTokenTypeID), for tests that start
// from a profile with or without one.
#include <cstdint>
#include <vector>

#include "pdata/pdata_game_base.pb.h"

#include "rules/tokens/WAHBitArray.h"

namespace ClientTest {

inline void SetSavedSimpleToken(pdata::PDataGameBase& document, int32_t bit, bool held) {
  pdata::SimpleTokens& stored = *document.mutable_simpletokens();
  using CoreGameImpl::Requests::Handlers::WAHBitArray;
  WAHBitArray bits(WAHBitArray::TYPE::WAH,
                   std::vector<uint32_t>(stored.bitarraysimpletokens().begin(),
                                         stored.bitarraysimpletokens().end()));
  bits.Set(bit, held);
  WAHBitArray::TYPE type = WAHBitArray::TYPE::WAH;
  const std::vector<uint32_t> words = bits.GetCompressed(type);
  stored.clear_bitarraysimpletokens();
  for (uint32_t word : words)
    stored.add_bitarraysimpletokens(word);
}

inline bool HasSimpleToken(const pdata::PDataGameBase& document, int32_t bit) {
  using CoreGameImpl::Requests::Handlers::WAHBitArray;
  WAHBitArray bits(WAHBitArray::TYPE::WAH,
                   std::vector<uint32_t>(document.simpletokens().bitarraysimpletokens().begin(),
                                         document.simpletokens().bitarraysimpletokens().end()));
  return bits.Get(bit);
}

}  // namespace ClientTest
