/*
 * Holds a set of bit numbers in one of three forms, named by _state: a set of offsets, plain
 * 32-bit words, or run-length coded WAH words. Bit 0 is the top bit of the first plain word.
 * Methods deal with the offset form first, then call CheckBitArray, which unpacks WAH words, so
 * even a read can change the form held. Set moves a crowded offset set to plain words, and
 * FreeMemory packs plain words until the next access.
 */
#include "rules/tokens/WAHBitArray.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <string>

#include "core/Exceptions.h"

namespace CoreGameImpl::Requests::Handlers {
namespace {

// A coded word with the top bit clear carries 31 literal bits. With it set, the word is a fill:
// bit 30 is the repeated value and the low 30 bits count the bits in the run, not the groups.
constexpr uint32_t kFillFlag = 0x80000000u;
constexpr uint32_t kOnesFill = 0xC0000000u;
constexpr uint32_t kAllOnes31 = 0x7FFFFFFFu;
constexpr uint32_t kRunMask = 0x3FFFFFFFu;
// The longest run one fill word may carry that is a whole number of groups.
constexpr uint32_t kMaxRun = (kRunMask / 31) * 31;
// A set reaches at most bit INT32_MAX.
constexpr uint64_t kMaxBits = uint64_t{1} << 31;

bool PlainBit(const std::vector<uint32_t>& words, uint64_t i) {
  const uint64_t w = i / 32;
  return w < words.size() && ((words[w] >> (31 - i % 32)) & 1u) != 0;
}

// The 31 bits at positions k .. k + 30, the one at k in bit 30.
uint32_t Group(const std::vector<uint32_t>& words, uint64_t k) {
  const uint64_t w = k / 32;
  const uint64_t hi = w < words.size() ? words[w] : 0;
  const uint64_t lo = w + 1 < words.size() ? words[w + 1] : 0;
  const uint64_t window = (hi << 32) | lo;
  // A group touches at most two words, so a 64-bit window covers it. For k = 31 the shift is 2,
  // which brings the last bit of word w down to bit 30.
  return static_cast<uint32_t>(window >> (33 - k % 32)) & kAllOnes31;
}

// Leaves `run` at 0, so the caller can start counting again. Each part fits in the low 30 bits, so
// adding it to `base` cannot disturb the flag bits.
void EmitRun(std::vector<uint32_t>& out, uint32_t base, uint64_t& run) {
  while (run > 0) {
    const uint32_t part = static_cast<uint32_t>(std::min<uint64_t>(run, kMaxRun));
    out.push_back(base + part);
    run -= part;
  }
}

[[noreturn]] void TooManyBits() {
  throw CoreGame::Exception(
      "Simple token words describe more bits than a set can hold (at most 2^31).");
}

}  // namespace

WAHBitArray::WAHBitArray(TYPE type, std::vector<uint32_t> ints) {
  switch (type) {
    case TYPE::Bitarray:
      _state = TYPE::Bitarray;
      _uncompressed = std::move(ints);
      break;
    case TYPE::Indexes:
      _state = TYPE::Indexes;
      for (uint32_t v : ints) {
        if (!_offsets.insert(v).second)
          throw CoreGame::DuplicateKeyException(std::to_string(v));
      }
      break;
    // Decoding happens here, so words that describe too many bits raise at construction and not at
    // a later read.
    case TYPE::WAH:
      _state = TYPE::Bitarray;
      _uncompressed = Uncompress(ints);
      break;
  }
}

// A group of one kind flushes the run of the other, so at most one of the two counters is above 0
// and the final flushes cannot swap runs. The words FFFFFFFF, 00000000 become C000001F (31 ones),
// 40000000 (a literal for bits 31 to 61) and 8000001F (31 zeros, padded past the end).
std::vector<uint32_t> WAHBitArray::Compress(const std::vector<uint32_t>& plain) {
  std::vector<uint32_t> out;
  const uint64_t bits = uint64_t{32} * plain.size();
  uint64_t ones = 0;
  uint64_t zeros = 0;
  for (uint64_t k = 0; k < bits; k += 31) {
    const uint32_t g = Group(plain, k);
    if (g == kAllOnes31) {
      ones += 31;
      EmitRun(out, kFillFlag, zeros);
    } else if (g == 0) {
      zeros += 31;
      EmitRun(out, kOnesFill, ones);
    } else {
      EmitRun(out, kOnesFill, ones);
      EmitRun(out, kFillFlag, zeros);
      out.push_back(g);
    }
  }
  EmitRun(out, kOnesFill, ones);
  EmitRun(out, kFillFlag, zeros);
  return out;
}

// Works in two passes, so that the length is known and checked before the plain words are
// allocated, and the second pass can write without growing them.
std::vector<uint32_t> WAHBitArray::Uncompress(const std::vector<uint32_t>& compressed) {
  // First pass: the length of the plain form.
  uint64_t p = 0;
  uint64_t words = 0;
  for (uint32_t word : compressed) {
    if ((word & kFillFlag) == 0) {
      // Reserves the word the literal starts in and the one after it, because the second pass
      // writes to both even when nothing spills over.
      words = std::max(words, p / 32 + 2);
      p += 31;
    } else {
      const uint64_t n = word & kRunMask;
      if ((word & 0x40000000u) != 0 && n >= 1)
        words = std::max(words, (p + n - 1) / 32 + 1);
      p += n;
    }
    if (p > kMaxBits)
      TooManyBits();
  }
  // Rounds down, so a trailing zero fill that only pads the last group adds no word: 93 coded bits
  // ask for 2 words here.
  words = std::max(words, p / 32);
  if (words * 32 > kMaxBits + 64)
    TooManyBits();

  std::vector<uint32_t> plain(words, 0u);
  p = 0;
  for (uint32_t word : compressed) {
    if ((word & kFillFlag) == 0) {
      // The reverse of the shift in Group: the literal's bit 30 lands on position p, and the lower
      // half of the window holds what spills into the next word.
      const uint64_t window = static_cast<uint64_t>(word & kAllOnes31) << (33 - p % 32);
      plain[p / 32] |= static_cast<uint32_t>(window >> 32);
      plain[p / 32 + 1] |= static_cast<uint32_t>(window);
      p += 31;
      continue;
    }
    const uint64_t n = word & kRunMask;
    if ((word & 0x40000000u) != 0) {
      // Sets the run piece by piece up to each word boundary. With p = 31 and n = 62 the pieces
      // are 1, 32 and 29 bits, the last with mask FFFFFFF8.
      for (uint64_t i = p; i < p + n;) {
        const uint64_t offset = i % 32;
        const uint64_t take = std::min<uint64_t>(32 - offset, p + n - i);
        const uint32_t mask =
            take == 32 ? 0xFFFFFFFFu
                       : static_cast<uint32_t>(((uint64_t{1} << take) - 1) << (32 - offset - take));
        plain[i / 32] |= mask;
        i += take;
      }
    }
    // A zero fill only moves the position, since the plain words start out clear.
    p += n;
  }
  return plain;
}

uint32_t WAHBitArray::CheckedIndex(int32_t index) {
  if (index < 0) {
    throw CoreGame::ArgumentOutOfRangeException(
        "index", "A bit index must not be negative, got " + std::to_string(index) + ".");
  }
  return static_cast<uint32_t>(index);
}

// Does nothing in the offset form, so a caller that goes on to use _uncompressed must have handled
// that form already.
void WAHBitArray::CheckBitArray() {
  if (_state == TYPE::WAH) {
    _uncompressed = Uncompress(_compressed);
    _compressed.clear();
    _state = TYPE::Bitarray;
  }
}

void WAHBitArray::Grow(uint64_t words) {
  if (_uncompressed.size() < words)
    _uncompressed.resize(words, 0u);
}

// Switches once the offsets outnumber the plain words needed up to _curMax and also exceed the
// global threshold. With _curMax 3200 the plain form takes 101 words, so at least 102 offsets are
// needed. Erasing an offset does not lower _curMax.
void WAHBitArray::CheckOffsetsSwitch() {
  if (_state != TYPE::Indexes)
    return;
  const uint64_t count = _offsets.size();
  if (count > uint64_t{_curMax} / 32 + 1 &&
      static_cast<int64_t>(count) > Global::BitmapOffsetSwitchOverCount) {
    std::vector<uint32_t> indexes(_offsets.begin(), _offsets.end());
    _offsets.clear();
    _state = TYPE::Bitarray;
    _uncompressed.clear();
    for (uint32_t i : indexes) {
      Grow(uint64_t{i} / 32 + 1);
      _uncompressed[i / 32] |= 1u << (31 - i % 32);
    }
  }
}

bool WAHBitArray::Get(int32_t index) {
  const uint32_t i = CheckedIndex(index);
  if (_state == TYPE::Indexes)
    return _offsets.count(i) != 0;
  CheckBitArray();
  // Reading past the end lengthens the plain words with zeros, which Length then reports: Get(100)
  // on an empty plain array leaves 4 words, or 128 bits.
  Grow(uint64_t{i} / 32 + 1);
  return PlainBit(_uncompressed, i);
}

void WAHBitArray::Set(int32_t index, bool val) {
  const uint32_t i = CheckedIndex(index);
  if (_state == TYPE::Indexes) {
    if (val) {
      _offsets.insert(i);
      _curMax = std::max(_curMax, i);
    } else {
      _offsets.erase(i);
    }
    CheckOffsetsSwitch();
    return;
  }
  CheckBitArray();
  Grow(uint64_t{i} / 32 + 1);
  const uint32_t mask = 1u << (31 - i % 32);
  if (val) {
    _uncompressed[i / 32] |= mask;
  } else {
    _uncompressed[i / 32] &= ~mask;
  }
}

// `type` tells the caller how to read the result, which is sorted offsets or WAH words. The two
// look alike, so they must be stored together with it.
std::vector<uint32_t> WAHBitArray::GetCompressed(TYPE& type) {
  type = TYPE::WAH;
  CheckOffsetsSwitch();
  if (_state == TYPE::Indexes) {
    type = TYPE::Indexes;
    return GetOffsets();
  }
  if (_state == TYPE::WAH)
    return _compressed;
  // An empty plain array is written as one literal of 31 clear bits, not as an empty list.
  if (_uncompressed.empty())
    return {0u};
  // _state stays Bitarray, so the plain words remain the ones in force and a later call packs them
  // again.
  _compressed = Compress(_uncompressed);
  return _compressed;
}

// Returns a copy. The offset form is rendered without leaving it, sized by its largest offset:
// offset 40 alone gives 2 words, the second 00800000.
std::vector<uint32_t> WAHBitArray::GetBitArray() {
  if (_state == TYPE::Indexes) {
    std::vector<uint32_t> words;
    if (_offsets.empty())
      return words;
    const uint32_t largest = *std::max_element(_offsets.begin(), _offsets.end());
    words.assign(largest / 32 + 1, 0u);
    for (uint32_t i : _offsets)
      words[i / 32] |= 1u << (31 - i % 32);
    return words;
  }
  CheckBitArray();
  return _uncompressed;
}

std::vector<uint32_t> WAHBitArray::GetOffsets() const {
  std::vector<uint32_t> sorted(_offsets.begin(), _offsets.end());
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}

std::vector<uint32_t> WAHBitArray::GetBitIndexes() {
  if (_state == TYPE::Indexes)
    return GetOffsets();
  CheckBitArray();
  std::vector<uint32_t> indexes;
  for (std::size_t w = 0; w < _uncompressed.size(); ++w) {
    uint32_t word = _uncompressed[w];
    // Taking the leading bit first yields ascending indexes: A0000000 in word 1 gives 32, then 34.
    while (word != 0) {
      const auto lead = static_cast<unsigned>(std::countl_zero(word));
      indexes.push_back(static_cast<uint32_t>(w * 32 + lead));
      word &= ~(0x80000000u >> lead);
    }
  }
  return indexes;
}

// The copy is in plain form whatever form this set is in.
WAHBitArray WAHBitArray::Copy() {
  return WAHBitArray(TYPE::Bitarray, GetBitArray());
}

// Works on copies padded with zeros to the longer length, so neither operand gains or loses a bit,
// though WAH operands are left unpacked. The result is in plain form.
WAHBitArray WAHBitArray::Combine(WAHBitArray& op, Op kind) {
  CheckBitArray();
  std::vector<uint32_t> left = GetBitArray();
  std::vector<uint32_t> right = op.GetBitArray();
  const std::size_t n = std::max(left.size(), right.size());
  left.resize(n, 0u);
  right.resize(n, 0u);
  for (std::size_t i = 0; i < n; ++i) {
    switch (kind) {
      case Op::And:
        left[i] &= right[i];
        break;
      case Op::AndNot:
        left[i] &= ~right[i];
        break;
      case Op::Or:
        left[i] |= right[i];
        break;
      case Op::Xor:
        left[i] ^= right[i];
        break;
    }
  }
  return WAHBitArray(TYPE::Bitarray, std::move(left));
}

WAHBitArray WAHBitArray::And(WAHBitArray& op) {
  return Combine(op, Op::And);
}
WAHBitArray WAHBitArray::AndNot(WAHBitArray& op) {
  return Combine(op, Op::AndNot);
}
WAHBitArray WAHBitArray::Or(WAHBitArray& op) {
  return Combine(op, Op::Or);
}
WAHBitArray WAHBitArray::Xor(WAHBitArray& op) {
  return Combine(op, Op::Xor);
}

// Inverts whole words: `size` is rounded up to a multiple of 32 and words beyond it are flipped
// too. Not(40) on an empty set gives 64 set bits.
WAHBitArray WAHBitArray::Not(int32_t size) {
  std::vector<uint32_t> words = GetBitArray();
  const uint64_t wanted = size > 0 ? (static_cast<uint64_t>(size) + 31) / 32 : 0;
  if (words.size() < wanted)
    words.resize(wanted, 0u);
  for (uint32_t& w : words)
    w = ~w;
  return WAHBitArray(TYPE::Bitarray, std::move(words));
}

int64_t WAHBitArray::CountOnes() {
  if (_state == TYPE::Indexes)
    return static_cast<int64_t>(_offsets.size());
  CheckBitArray();
  int64_t ones = 0;
  for (uint32_t w : _uncompressed)
    ones += BitCount(w);
  return ones;
}

int64_t WAHBitArray::CountZeros() {
  if (_state == TYPE::Indexes) {
    if (_offsets.empty())
      return 0;
    const uint32_t largest = *std::max_element(_offsets.begin(), _offsets.end());
    return static_cast<int64_t>(largest) - static_cast<int64_t>(_offsets.size());
  }
  return static_cast<int64_t>(Length()) - CountOnes();
}

int32_t WAHBitArray::Length() {
  if (_state == TYPE::Indexes) {
    if (_offsets.empty())
      return 0;
    return static_cast<int32_t>(*std::max_element(_offsets.begin(), _offsets.end()));
  }
  CheckBitArray();
  const uint64_t bits = uint64_t{32} * _uncompressed.size();
  // The largest set has 2^31 bits, one more than int32_t can hold, hence the cap.
  return static_cast<int32_t>(std::min<uint64_t>(bits, std::numeric_limits<int32_t>::max()));
}

// Only ever lengthens the plain words; a smaller value cuts nothing off. The offset form ignores
// the call.
void WAHBitArray::SetLength(int32_t value) {
  if (_state == TYPE::Indexes)
    return;
  CheckBitArray();
  const uint64_t w = static_cast<uint64_t>(CheckedIndex(value)) / 32;
  if (w >= _uncompressed.size())
    Grow(w + 1);
}

// A result of 0 means either that bit 0 is set or that no bit is; Get(0) tells the two apart.
int32_t WAHBitArray::GetFirst() {
  if (_state == TYPE::Indexes) {
    if (_offsets.empty())
      return 0;
    return static_cast<int32_t>(*std::min_element(_offsets.begin(), _offsets.end()));
  }
  CheckBitArray();
  for (std::size_t w = 0; w < _uncompressed.size(); ++w) {
    if (_uncompressed[w] != 0)
      return static_cast<int32_t>(w * 32 +
                                  static_cast<std::size_t>(std::countl_zero(_uncompressed[w])));
  }
  return 0;
}

WAHBitArray WAHBitArray::Fill(int32_t count) {
  if (count < 1)
    return WAHBitArray();
  const uint32_t n = static_cast<uint32_t>(count);
  std::vector<uint32_t> words((n + 31) / 32, 0xFFFFFFFFu);
  // Clears the unused low bits of the last word: Fill(40) ends in FF000000. Without the test, a
  // multiple of 32 would shift by 0 and clear the whole last word.
  if (n % 32 != 0)
    words.back() = ~(0xFFFFFFFFu >> (n % 32));
  return WAHBitArray(TYPE::Bitarray, std::move(words));
}

void WAHBitArray::FreeMemory() {
  if (_state != TYPE::Bitarray || _uncompressed.empty())
    return;
  _compressed = Compress(_uncompressed);
  _uncompressed.clear();
  // clear() alone keeps the capacity, so the memory would stay held.
  _uncompressed.shrink_to_fit();
  _state = TYPE::WAH;
}

int32_t WAHBitArray::BitCount(uint32_t n) {
  return std::popcount(n);
}

}  // namespace CoreGameImpl::Requests::Handlers
