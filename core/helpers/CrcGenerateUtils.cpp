/*
 * Computes the checksum through a table that is filled from a constexpr function. Update carries
 * the register across calls, so data may arrive in pieces, while each Compute uses its own fresh
 * instance.
 */
#include "core/helpers/CrcGenerateUtils.h"

#include "core/Exceptions.h"

namespace CoreGame {

namespace {

constexpr std::array<uint32_t, 256> BuildTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    // Eight steps push one byte value through the register bit by bit, which UpdateByte then
    // replaces with a single lookup.
    for (int k = 0; k < 8; ++k)
      c = (c & 1u) ? (CrcGenerateUtils::kCrcPoly ^ (c >> 1)) : (c >> 1);
    table[n] = c;
  }
  return table;
}

}  // namespace

const std::array<uint32_t, 256> CrcGenerateUtils::Table = BuildTable();

void CrcGenerateUtils::Update(std::span<const uint8_t> data, int32_t offset, int32_t count) {
  if (count < 0)
    throw ArgumentOutOfRangeException("count");
  // Summed in 64 bits, because offset + count can exceed the int32_t range.
  const int64_t end = int64_t(offset) + count;
  for (int64_t i = offset; i < end; ++i) {
    // Checked per byte, so a count of 0 accepts any offset.
    if (i < 0 || uint64_t(i) >= data.size())
      throw IndexOutOfRangeException();
    UpdateByte(data[size_t(i)]);
  }
}

int32_t CrcGenerateUtils::Compute(std::span<const uint8_t> data, int32_t offset, int32_t count) {
  CrcGenerateUtils crc;
  crc.Update(data, offset, count);
  return crc.Value();
}

int32_t CrcGenerateUtils::Compute(std::span<const uint8_t> data) {
  CrcGenerateUtils crc;
  for (uint8_t b : data)
    crc.UpdateByte(b);
  return crc.Value();
}

}  // namespace CoreGame
