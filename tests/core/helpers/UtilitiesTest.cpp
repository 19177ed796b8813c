/*
 * Tests the byte-level and naming utilities: checksum, gzip packing, splitting of 64-bit ids,
 * member setters and short type names. Checksum and compression are held against zlib itself, so
 * agreement does not rest on the code checking its own output. Two small helpers produce the input
 * bytes, and a counting allocator measures how much memory a decode requests. Error cases check
 * the kind of exception and, for some arguments, the reported parameter name.
 */
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zlib.h>

#include "core/Exceptions.h"
#include "core/helpers/CompressionUtils.h"
#include "core/helpers/CrcGenerateUtils.h"
#include "core/helpers/IdUtils.h"
#include "core/helpers/ReflectionUtils.h"
#include "core/helpers/TypeNameUtils.h"
#include "tests/support/CountingAllocator.h"

namespace CoreGame {
namespace {

std::vector<uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

// The standard fixes the output sequence of mt19937, so a given size and seed produce the same
// bytes on each platform. Values stay between 0 and 6, which leaves the compressor something to
// gain.
std::vector<uint8_t> SeededBytes(size_t size, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> bytes(size);
  for (auto& b : bytes)
    b = static_cast<uint8_t>(rng() % 7);  // compressible
  return bytes;
}

// --- CRC-32 ---

TEST(CrcGenerateUtils, KnownValues) {
  // Value() is signed, so checksums with the top bit set, such as 0xCBF43926, come out negative;
  // the other checks cast to unsigned before comparing.
  EXPECT_EQ(CrcGenerateUtils::Compute(std::vector<uint8_t>{}), 0);
  EXPECT_EQ(static_cast<uint32_t>(CrcGenerateUtils::Compute(Bytes("abc"))), 0x352441C2u);
  EXPECT_EQ(static_cast<uint32_t>(CrcGenerateUtils::Compute(Bytes("123456789"))), 0xCBF43926u);

  CrcGenerateUtils crc;
  for (char c : std::string("abc"))
    crc.UpdateByte(static_cast<uint8_t>(c));
  EXPECT_EQ(static_cast<uint32_t>(crc.Value()), 0x352441C2u);
  // Init returns the object to the empty-input state, so it can be reused for another checksum.
  crc.Init();
  EXPECT_EQ(crc.Value(), 0);
}

TEST(CrcGenerateUtils, TableMatchesZlib) {
  const z_crc_t* zlibTable = get_crc_table();
  for (int i = 0; i < 256; ++i)
    ASSERT_EQ(CrcGenerateUtils::Table[size_t(i)], zlibTable[i]) << i;
  for (size_t size : {1u, 17u, 4096u, 100003u}) {
    const auto data = SeededBytes(size, uint32_t(size));
    // zlib takes the running checksum as its first argument, and 0 is the starting value for new
    // data.
    const uLong expected = crc32(0L, data.data(), static_cast<uInt>(data.size()));
    EXPECT_EQ(static_cast<uint32_t>(CrcGenerateUtils::Compute(data)), expected) << size;
  }
}

TEST(CrcGenerateUtils, OffsetCountAndSegments) {
  const auto data = Bytes("xxabcyy");
  EXPECT_EQ(static_cast<uint32_t>(CrcGenerateUtils::Compute(data, 2, 3)), 0x352441C2u);
  EXPECT_EQ(static_cast<uint32_t>(CrcGenerateUtils::Compute(std::span(data).subspan(2, 3))),
            0x352441C2u);

  CrcGenerateUtils crc;
  // A count of zero is valid and leaves the checksum unchanged.
  crc.Update(data, 2, 0);
  EXPECT_EQ(crc.Value(), 0);
  crc.Update(data, 2, 1);
  // Index 2 holds a, and two bytes from index 3 are bc, so feeding the pieces in order must equal
  // one pass over abc.
  crc.Update(data, 3, 2);
  EXPECT_EQ(static_cast<uint32_t>(crc.Value()), 0x352441C2u);
}

TEST(CrcGenerateUtils, BadRanges) {
  const auto data = Bytes("abc");
  CrcGenerateUtils crc;
  try {
    // A negative count is rejected before any byte is read, unlike a range that runs past the end.
    crc.Update(data, 0, -1);
    FAIL() << "no error";
  } catch (const ArgumentOutOfRangeException& e) {
    EXPECT_EQ(e.ParamName(), "count");
  }
  EXPECT_EQ(crc.Value(), 0);  // nothing fed

  // Past the end: the bytes before the end are fed, then the index error.
  EXPECT_THROW(crc.Update(data, 1, 5), IndexOutOfRangeException);
  CrcGenerateUtils expected;
  // From offset 1 only b and c exist, so the failed call for five bytes must leave the same state
  // as a valid call for two. The object is not rolled back after the error.
  expected.Update(data, 1, 2);
  EXPECT_EQ(crc.Value(), expected.Value());
  EXPECT_THROW(CrcGenerateUtils::Compute(data, -1, 2), IndexOutOfRangeException);
}

// --- gzip ---

TEST(CompressionUtils, RoundTripsAtEveryLevel) {
  const std::vector<std::vector<uint8_t>> inputs = {
      {}, Bytes("a"), SeededBytes(70000, 3), Bytes(std::string(5000, 'z'))};
  for (int level = 0; level <= 9; ++level) {
    for (const auto& input : inputs) {
      SCOPED_TRACE(testing::Message() << "level " << level << " size " << input.size());
      const auto packed = CompressionUtils::CompressToZip(input, level);
      // A gzip member has a 10-byte header and an 8-byte trailer, so even empty input cannot pack
      // into fewer than 18 bytes.
      ASSERT_GE(packed.size(), 18u);
      EXPECT_EQ(packed[0], 0x1f);  // gzip magic
      EXPECT_EQ(packed[1], 0x8b);
      EXPECT_EQ(CompressionUtils::DecompressFromZip(packed), input);
    }
  }
}

TEST(CompressionUtils, DecodesStreamsMadeByZlib) {
  // gzip produced independently of CompressToZip, through zlib's gz writer API.
  const auto input = SeededBytes(20000, 11);
  z_stream zs{};
  // A window argument of 31 is 15 for the largest window plus 16, which makes zlib write a gzip
  // wrapper instead of its own.
  ASSERT_EQ(deflateInit2(&zs, 6, Z_DEFLATED, 31, 9, Z_FILTERED), Z_OK);
  std::vector<uint8_t> packed(deflateBound(&zs, input.size()));
  zs.next_in = const_cast<Bytef*>(input.data());
  zs.avail_in = static_cast<uInt>(input.size());
  zs.next_out = packed.data();
  zs.avail_out = static_cast<uInt>(packed.size());
  // The buffer was sized with deflateBound, so a single finishing call must complete the stream;
  // another result would mean it was cut short.
  ASSERT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
  packed.resize(zs.total_out);
  deflateEnd(&zs);
  EXPECT_EQ(CompressionUtils::DecompressFromZip(packed), input);

  // Two members one after the other read as one stream, as gzip does.
  auto twice = packed;
  twice.insert(twice.end(), packed.begin(), packed.end());
  auto expected = input;
  expected.insert(expected.end(), input.begin(), input.end());
  EXPECT_EQ(CompressionUtils::DecompressFromZip(twice), expected);
}

TEST(CompressionUtils, BadInputThrowsWithoutPartialResult) {
  const auto packed = CompressionUtils::CompressToZip(SeededBytes(50000, 5), 6);
  auto truncated = packed;
  truncated.resize(packed.size() / 2);
  auto corrupt = packed;
  // With a plain 10-byte header, indexes 12 and 13 fall inside the compressed data, so the header
  // still looks valid and the damage must be found while decoding.
  corrupt[12] ^= 0xFF;
  corrupt[13] ^= 0x5A;
  auto badCrc = packed;
  // The trailer is a 4-byte checksum followed by a 4-byte length. The sixth byte from the end is
  // in the checksum, so the data decodes in full and the final comparison must fail.
  badCrc[badCrc.size() - 6] ^= 0x01;
  auto trailingJunk = packed;
  trailingJunk.push_back('x');
  const std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
      {"empty", {}},
      {"not gzip", Bytes("plain text, not gzip")},
      {"truncated", truncated},
      {"corrupt", corrupt},
      {"bad crc", badCrc},
      {"trailing junk", trailingJunk},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    EXPECT_THROW(CompressionUtils::DecompressFromZip(bytes), InvalidDataException);
  }
}

TEST(CompressionUtils, OutputIsCapped) {
  const std::vector<uint8_t> zeros(1 << 20, 0);  // 1 MiB inflates from ~1 KiB
  const auto bomb = CompressionUtils::CompressToZip(zeros, 9);
  ASSERT_LT(bomb.size(), 8192u);
  // The limit is inclusive: one byte below the real size is refused, and exactly the real size is
  // accepted.
  EXPECT_THROW(CompressionUtils::DecompressFromZip(bomb, (1 << 20) - 1), InvalidDataException);
  EXPECT_EQ(CompressionUtils::DecompressFromZip(bomb, 1 << 20).size(), zeros.size());
}

TEST(CompressionUtils, BombIsRefusedWithoutBufferingPastTheCap) {
  // Not a power of two: the vector's own doubling would step past it.
  constexpr size_t kCap = size_t(3) << 19;
  const auto bomb = CompressionUtils::CompressToZip(std::vector<uint8_t>(4 * kCap, 0), 9);
  // The reset must follow the packing, because building the input allocates four times the cap and
  // would otherwise be the largest allocation measured.
  CoreGameTest::ResetThreadLargestAllocation();
  EXPECT_THROW(CompressionUtils::DecompressFromZip(bomb, kCap), InvalidDataException);
  // The cap is 3 * 524288 = 1572864 bytes. Doubling from a power of two would go from 1048576 to
  // 2097152 and exceed it, so growth has to be limited to the cap.
  EXPECT_LE(CoreGameTest::ThreadLargestAllocation(), kCap);

  // Output of exactly the cap still decodes, in a buffer no larger than it.
  const std::vector<uint8_t> atCap(kCap, 7);
  const auto packed = CompressionUtils::CompressToZip(atCap, 9);
  CoreGameTest::ResetThreadLargestAllocation();
  EXPECT_EQ(CompressionUtils::DecompressFromZip(packed, kCap), atCap);
  EXPECT_LE(CoreGameTest::ThreadLargestAllocation(), kCap);
}

TEST(CompressionUtils, LevelOutsideZlibRangeIsRefused) {
  // These are the nearest values outside 0 to 9. zlib itself accepts -1 as its default level, but
  // this function refuses it.
  for (int level : {-1, 10}) {
    try {
      CompressionUtils::CompressToZip(Bytes("abc"), level);
      FAIL() << level;
    } catch (const ArgumentOutOfRangeException& e) {
      EXPECT_EQ(e.ParamName(), "compressionLevel");
    }
  }
}

// --- id packing ---

TEST(IdUtils, SplitsAndJoinsBitForBit) {
  int32_t low = 0, high = 0;
  IdUtils::LongToTwoInt(-1, low, high);
  EXPECT_EQ(low, -1);
  EXPECT_EQ(high, -1);
  // The low half must be widened without its sign. Extending -1 as a signed value would set the
  // high 32 bits too and give -1 instead of 4294967295.
  EXPECT_EQ(IdUtils::TwoIntToLong(-1, 0), 4294967295LL);
  IdUtils::LongToTwoInt(0x123456789ABCDEF0LL, low, high);
  EXPECT_EQ(static_cast<uint32_t>(low), 0x9ABCDEF0u);
  EXPECT_EQ(high, 0x12345678);
  // The extremes and the values around the 32-bit boundary exercise both sign bits: 2147483648
  // sets the top bit of the low half alone, while -4294967296 has a zero low half and a high half
  // of -1.
  for (int64_t v : {int64_t{0}, int64_t{1}, INT64_MIN, INT64_MAX, int64_t{-4294967296LL},
                    int64_t{2147483648LL}}) {
    IdUtils::LongToTwoInt(v, low, high);
    EXPECT_EQ(IdUtils::TwoIntToLong(low, high), v);
  }
}

// --- member setters ---

struct Accessor {
  std::string field;
  std::vector<int> setViaProperty;
  int setterCalls = 0;
  void SetList(std::vector<int> value) {
    ++setterCalls;
    setViaProperty = std::move(value);
  }
  // The added mark shows that the setter ran; a direct write to the field would leave the value
  // without it.
  void SetName(const std::string& value) { field = value + "!"; }
};

TEST(ReflectionUtils, FieldAndPropertyMembers) {
  Accessor accessor;
  auto field = ReflectionUtils::GetMemeber(&Accessor::field);
  auto property = ReflectionUtils::GetMemeber(&Accessor::SetList);
  // The concrete type confirms that a data member pointer selects the field form, while a member
  // function pointer goes through the setter.
  EXPECT_NE((dynamic_cast<FieldMember<Accessor, std::string>*>(field.get())), nullptr);
  field->SetValue(accessor, "parsed");
  property->SetValue(accessor, {1, 2, 3});
  EXPECT_EQ(accessor.field, "parsed");
  EXPECT_EQ(accessor.setViaProperty, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(accessor.setterCalls, 1);

  auto constRefSetter = ReflectionUtils::GetMemeber(&Accessor::SetName);
  constRefSetter->SetValue(accessor, "x");
  EXPECT_EQ(accessor.field, "x!");

  std::string Accessor::*noField = nullptr;
  // The null member pointer is refused when the wrapper is created, before there is a SetValue
  // call that could use it.
  EXPECT_THROW(ReflectionUtils::GetMemeber(noField), InvalidCastException);
}

}  // namespace
}  // namespace CoreGame

namespace CoreGame::TypeNameProbe {
// These types sit in a named namespace so that their qualified names have a fixed spelling, which
// the Holder expectation contains.
struct BM_Probe {};
template <typename T>
struct Holder {};
}  // namespace CoreGame::TypeNameProbe

namespace CoreGame {
namespace {

TEST(TypeNameUtils, ShortNames) {
  using namespace TypeNameProbe;
  EXPECT_EQ(TypeNameUtils::ShortName<BM_Probe>(), "BM_Probe");
  // Smart pointers, raw pointers and const are stripped down to the pointed-to type, so different
  // ways of holding a type share one name.
  EXPECT_EQ(TypeNameUtils::ShortName<std::shared_ptr<BM_Probe>>(), "BM_Probe");
  EXPECT_EQ(TypeNameUtils::ShortName<const BM_Probe*>(), "BM_Probe");
  EXPECT_EQ(TypeNameUtils::ShortName<std::unique_ptr<const BM_Probe>>(), "BM_Probe");
  EXPECT_EQ(TypeNameUtils::ShortName<uint32_t>(), "UInt32");
  EXPECT_EQ(TypeNameUtils::ShortName<std::string>(), "String");
  // Only the outer name loses its namespace; the template argument keeps its full path. Cutting at
  // the last :: in the whole text would wrongly leave just the tail of the argument.
  EXPECT_EQ(TypeNameUtils::ShortName<Holder<BM_Probe>>(),
            "Holder<CoreGame::TypeNameProbe::BM_Probe>");
}

}  // namespace
}  // namespace CoreGame
