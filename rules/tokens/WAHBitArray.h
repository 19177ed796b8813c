#pragma once
// WAHBitArray: the bit set behind the player's simple tokens, and the
// word-aligned hybrid word format in which the player data and the back end
// keep it (SimpleTokens.BitArraySimpleTokens). The format is shared with the
// back end, so encoding and decoding follow it word for word:
// - a literal word (bit 31 clear) carries the next 31 bits, the bit at the
//   current position in bit 30;
// - a fill word (bit 31 set) repeats its bit 30 over the run length in bits
//   29..0; written runs are whole multiples of 31 bits and stay below 2^30.
// The plain form numbers bit i as word i / 32, bit 31 - i % 32 (the lowest
// index is the word's most significant bit).
//
// A set lives in one of three forms: the index set of a small sparse set,
// the plain words, or the encoded words (after FreeMemory). Operations that
// need the plain form decode first; Get and Set grow the plain words to cover
// the index they touch. A small index set turns into plain words once it
// holds more than Global::BitmapOffsetSwitchOverCount indexes and more than
// one index per word.
//
// Bad input gets a clear error instead of undefined behaviour: a negative
// index raises ArgumentOutOfRangeException, words describing more bits than
// a signed 32-bit index can reach raise CoreGame::Exception.
// Main thread only; a set is never shared between threads.
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace CoreGameImpl::Requests::Handlers {

// The set's one tuning value.
class Global {
 public:
  static inline int32_t BitmapOffsetSwitchOverCount = 10;
};

class WAHBitArray {
 public:
  enum class TYPE { Bitarray = 0, WAH = 1, Indexes = 2 };

  // An empty set in the index form.
  WAHBitArray() = default;
  // Bitarray: `ints` become the plain words. Indexes: each value joins the
  // index set (a repeated value raises DuplicateKeyException). WAH: `ints`
  // are decoded at once into the plain form; no words decode to none.
  WAHBitArray(TYPE type, std::vector<uint32_t> ints);

  bool Get(int32_t index);
  void Set(int32_t index, bool val);

  // The encoded words (type WAH), or in the index form the sorted indexes
  // (type Indexes). A plain form without words gives the single word 0.
  std::vector<uint32_t> GetCompressed(TYPE& type);
  std::vector<uint32_t> GetBitArray();
  std::vector<uint32_t> GetOffsets() const;
  // The indexes of the set bits, ascending.
  std::vector<uint32_t> GetBitIndexes();

  WAHBitArray Copy();
  WAHBitArray And(WAHBitArray& op);
  WAHBitArray AndNot(WAHBitArray& op);
  WAHBitArray Or(WAHBitArray& op);
  WAHBitArray Xor(WAHBitArray& op);
  WAHBitArray Not(int32_t size);

  int64_t CountOnes();
  int64_t CountZeros();
  int32_t Length();
  void SetLength(int32_t value);
  int32_t GetFirst();

  static WAHBitArray Fill(int32_t count);
  void FreeMemory();
  static int32_t BitCount(uint32_t n);

  TYPE State() const { return _state; }

  // The word format on its own: plain words to encoded words and back.
  static std::vector<uint32_t> Compress(const std::vector<uint32_t>& plain);
  static std::vector<uint32_t> Uncompress(const std::vector<uint32_t>& compressed);

 private:
  enum class Op { And, AndNot, Or, Xor };

  void CheckBitArray();
  void CheckOffsetsSwitch();
  void Grow(uint64_t words);
  WAHBitArray Combine(WAHBitArray& op, Op kind);
  static uint32_t CheckedIndex(int32_t index);

  TYPE _state = TYPE::Indexes;
  std::vector<uint32_t> _uncompressed;
  std::vector<uint32_t> _compressed;
  std::unordered_set<uint32_t> _offsets;
  uint32_t _curMax = 0;
};

}  // namespace CoreGameImpl::Requests::Handlers
