/*
 * Checks a bit set that can be held as a list of indexes, as plain 32-bit words or as compressed
 * words, and that changes form as it is used. In plain words bit 0 is the highest bit. The
 * compressed form cuts the bits into groups of 31: a word with a clear top bit holds one group,
 * and otherwise the next bit gives the fill value and the low 30 bits the fill's length in bits.
 * Reading can change the form or the length, so the order of calls within a test matters.
 */
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "rules/tokens/WAHBitArray.h"

namespace {

using CoreGameImpl::Requests::Handlers::Global;
using CoreGameImpl::Requests::Handlers::WAHBitArray;
using Words = std::vector<uint32_t>;
using TYPE = WAHBitArray::TYPE;

// Starts the out parameter at another value, so the check proves that GetCompressed wrote it. The
// set is taken by mutable reference, not copied, so callers go on with the same object.
Words Encoded(WAHBitArray& set) {
  TYPE type = TYPE::Bitarray;
  Words words = set.GetCompressed(type);
  EXPECT_EQ(type, TYPE::WAH);
  return words;
}

// Starts from the plain word form with no words; Set lengthens it as needed. A default-constructed
// set would start in the index form instead.
WAHBitArray FromIndexes(std::initializer_list<int32_t> indexes) {
  WAHBitArray set(TYPE::Bitarray, {});
  for (int32_t i : indexes)
    set.Set(i, true);
  return set;
}

TEST(WAHBitArrayTest, EncodesTheWorkedExamplesWordForWord) {
  struct Case {
    const char* name;
    Words plain;
    Words encoded;
  };
  const Case cases[] = {
      {"tokens 0, 5, 40, 100",
       {0x84000000u, 0x00800000u, 0u, 0x08000000u},
       {0x42000000u, 0x00200000u, 0x8000001Fu, 0x00800000u, 0x8000001Fu}},
      {"one zero word", {0u}, {0x8000003Eu}},
      {"two zero words", {0u, 0u}, {0x8000005Du}},
      {"no words", {}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WAHBitArray::Compress(c.plain), c.encoded) << c.name;
    // No words must be left out here: Compress answers an empty list for them, while an empty set
    // encodes to a single zero word.
    if (!c.plain.empty()) {
      WAHBitArray set(TYPE::Bitarray, c.plain);
      EXPECT_EQ(Encoded(set), c.encoded) << c.name;
    }
  }

  WAHBitArray run = FromIndexes({40});
  for (int32_t i = 0; i <= 30; ++i)
    run.Set(i, true);
  // A full group of ones becomes a fill of 31 bits, not a literal. Bit 40 then stands in the
  // second group, and the 64 plain bits need a third.
  EXPECT_EQ(Encoded(run), (Words{0xC000001Fu, 0x00200000u, 0x8000001Fu}));
}

TEST(WAHBitArrayTest, DecodesFillsAndLiteralsToTheBitsTheyDescribe) {
  WAHBitArray ones(TYPE::WAH, {0xC000001Fu, 0x8000001Fu});
  for (int32_t i = 0; i <= 30; ++i)
    EXPECT_TRUE(ones.Get(i)) << i;
  EXPECT_FALSE(ones.Get(31));

  // A zero fill of 961 bits only moves the position; the ones fill then
  // covers 961 to 991, all 31 of them.
  WAHBitArray late(TYPE::WAH, {0x800003C1u, 0xC000001Fu});
  EXPECT_FALSE(late.Get(960));
  for (int32_t i = 961; i <= 991; ++i)
    EXPECT_TRUE(late.Get(i)) << i;
  EXPECT_FALSE(late.Get(992));
  EXPECT_EQ(late.CountOnes(), 31);

  WAHBitArray example(TYPE::WAH, {0x42000000u, 0x00200000u, 0x8000001Fu, 0x00800000u, 0x8000001Fu});
  EXPECT_EQ(example.GetBitIndexes(), (Words{0, 5, 40, 100}));
}

TEST(WAHBitArrayTest, ARoundTripMayLengthenTheClosingZeroFillOnce) {
  // The words describe 62 bits, which take two plain words. Those 64 bits need three groups, so
  // the closing fill grows from 31 to 62; a second trip changes nothing more.
  WAHBitArray set(TYPE::WAH, {0x08000000u, 0x8000001Fu});
  EXPECT_EQ(set.GetBitArray().size(), 2u);
  EXPECT_EQ(set.GetBitIndexes(), (Words{3}));
  const Words once = Encoded(set);
  EXPECT_EQ(once, (Words{0x08000000u, 0x8000003Eu}));
  WAHBitArray again(TYPE::WAH, once);
  EXPECT_EQ(Encoded(again), once);
}

TEST(WAHBitArrayTest, NoWordsAreAnEmptySet) {
  WAHBitArray set(TYPE::WAH, {});
  EXPECT_FALSE(set.Get(0));
  EXPECT_FALSE(set.Get(77));
  EXPECT_EQ(set.CountOnes(), 0);
  // Reading grew the plain words to cover bit 77: three words, all clear.
  EXPECT_EQ(Encoded(set), (Words{0x8000007Cu}));

  WAHBitArray none(TYPE::WAH, {});
  EXPECT_EQ(Encoded(none), (Words{0u}));
}

TEST(WAHBitArrayTest, GetBeyondThePlainWordsLengthensTheEncoding) {
  WAHBitArray set(TYPE::WAH, {0x40000000u, 0x8000001Fu});
  const Words before = Encoded(set);
  EXPECT_FALSE(set.Get(200));
  const Words after = Encoded(set);
  EXPECT_EQ(before.front(), after.front());
  // The mask keeps the fill's length and drops the two marker bits, so only the lengths are
  // compared.
  EXPECT_GT(after.back() & 0x3FFFFFFFu, before.back() & 0x3FFFFFFFu);
  EXPECT_EQ(set.GetBitIndexes(), (Words{0}));
}

TEST(WAHBitArrayTest, TheIndexFormTurnsIntoWordsOnlyWhenDenseAndLarge) {
  ASSERT_EQ(Global::BitmapOffsetSwitchOverCount, 10);
  WAHBitArray dense;
  for (int32_t i = 0; i < 10; ++i)
    dense.Set(i * 3, true);
  EXPECT_EQ(dense.State(), TYPE::Indexes);
  dense.Set(31, true);
  EXPECT_EQ(dense.State(), TYPE::Bitarray);
  EXPECT_EQ(dense.CountOnes(), 11);
  EXPECT_TRUE(dense.Get(27));
  EXPECT_FALSE(dense.Get(28));

  // Also eleven entries, but spread up to bit 1000, which would need 32 plain words. Being over
  // the count is therefore not enough to switch.
  WAHBitArray sparse;
  for (int32_t i = 0; i < 11; ++i)
    sparse.Set(i * 100, true);
  EXPECT_EQ(sparse.State(), TYPE::Indexes);
  TYPE type = TYPE::WAH;
  EXPECT_EQ(sparse.GetCompressed(type),
            (Words{0, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}));
  EXPECT_EQ(type, TYPE::Indexes);
}

TEST(WAHBitArrayTest, CombinationsWorkWordByWordOnTheLongerLength) {
  // Bit 40 lies in a second word that b does not have, so the missing word must count as zeros.
  // The operands are reused from line to line, so no operation may change their bits.
  WAHBitArray a = FromIndexes({1, 2, 40});
  WAHBitArray b = FromIndexes({2, 3});
  EXPECT_EQ(a.And(b).GetBitIndexes(), (Words{2}));
  EXPECT_EQ(a.AndNot(b).GetBitIndexes(), (Words{1, 40}));
  EXPECT_EQ(a.Or(b).GetBitIndexes(), (Words{1, 2, 3, 40}));
  EXPECT_EQ(a.Xor(b).GetBitIndexes(), (Words{1, 3, 40}));
  EXPECT_EQ(a.Xor(b).GetBitArray().size(), 2u);

  WAHBitArray emptyIndexes;
  EXPECT_EQ(emptyIndexes.Xor(a).GetBitIndexes(), (Words{1, 2, 40}));

  WAHBitArray inverted = FromIndexes({0}).Not(40);
  // Bit 0 was set and is now clear. Whole words are inverted, so the bits from 41 to 63 become
  // ones too.
  EXPECT_EQ(inverted.GetBitArray(), (Words{0x7FFFFFFFu, 0xFFFFFFFFu}));
}

TEST(WAHBitArrayTest, CountsLengthsAndFills) {
  WAHBitArray filled = WAHBitArray::Fill(33);
  EXPECT_EQ(filled.GetBitArray(), (Words{0xFFFFFFFFu, 0x80000000u}));
  EXPECT_EQ(filled.CountOnes(), 33);
  EXPECT_EQ(filled.CountZeros(), 31);
  EXPECT_EQ(filled.Length(), 64);
  EXPECT_EQ(WAHBitArray::Fill(0).State(), TYPE::Indexes);

  WAHBitArray sparse;
  sparse.Set(7, true);
  sparse.Set(3, true);
  EXPECT_EQ(sparse.GetFirst(), 3);
  // In index form the length is the highest index, 7, and the zeros are 7 - 2 = 5. In word form
  // the length is the words' 32 bits each, as with the 64 above, so the two forms answer
  // differently.
  EXPECT_EQ(sparse.Length(), 7);
  EXPECT_EQ(sparse.CountZeros(), 5);

  WAHBitArray words = FromIndexes({45});
  EXPECT_EQ(words.GetFirst(), 45);
  words.SetLength(100);
  // 100 bits round up to four words, 128 bits.
  EXPECT_EQ(words.Length(), 128);
  EXPECT_EQ(WAHBitArray::BitCount(0xF0F0u), 8);
}

TEST(WAHBitArrayTest, FreeMemoryKeepsTheBitsEncoded) {
  WAHBitArray set = FromIndexes({5, 70});
  const Words encoded = Encoded(set);
  set.FreeMemory();
  // Has to be checked before Get, which decodes the set again and leaves it in the plain form.
  EXPECT_EQ(set.State(), TYPE::WAH);
  EXPECT_EQ(Encoded(set), encoded);
  EXPECT_TRUE(set.Get(70));
  EXPECT_EQ(set.State(), TYPE::Bitarray);
}

TEST(WAHBitArrayTest, BadIndexesAndOversizedWordsAreClearErrors) {
  WAHBitArray set = FromIndexes({1});
  EXPECT_THROW(set.Get(-1), CoreGame::ArgumentOutOfRangeException);
  EXPECT_THROW(set.Set(-5, true), CoreGame::ArgumentOutOfRangeException);
  WAHBitArray sparse;
  EXPECT_THROW(sparse.Set(-1, true), CoreGame::ArgumentOutOfRangeException);

  // Three maximal zero fills run past the 2^31 bits a signed index reaches.
  EXPECT_THROW(WAHBitArray(TYPE::WAH, {0xBFFFFFFFu, 0xBFFFFFFFu, 0xBFFFFFFFu}),
               CoreGame::Exception);
  EXPECT_THROW(WAHBitArray(TYPE::Indexes, {4, 4}), CoreGame::DuplicateKeyException);
}

}  // namespace
