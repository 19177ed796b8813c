// gzip of downloaded data: any bytes either decode whole, within the cap and
// in a buffer no larger than it, or fail with InvalidDataException; what
// decodes, and the input itself (repeated, to reach sizes of several output
// chunks), survive a compress/decompress round trip, and the cap holds to
// the byte.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/helpers/CompressionUtils.h"
#include "fuzz/support/FuzzCheck.h"

using CoreGame::CompressionUtils;
using CoreGame::InvalidDataException;
using FuzzSupport::Check;

namespace {

constexpr size_t kMaxRoundTrip = size_t(1) << 16;

// Decoded with the cap at its exact size, and one byte below it.
void RoundTrip(const std::vector<uint8_t>& bytes, int level) {
  const auto packed = CompressionUtils::CompressToZip(bytes, level);
  const auto back = CompressionUtils::DecompressFromZip(packed, bytes.size());
  Check(back == bytes, "compressed bytes decode to themselves");
  Check(back.capacity() <= bytes.size(), "a buffer no larger than the cap");
  if (!bytes.empty()) {
    bool refused = false;
    try {
      CompressionUtils::DecompressFromZip(packed, bytes.size() - 1);
    } catch (const InvalidDataException&) {
      refused = true;
    }
    Check(refused, "one byte past the cap is refused");
  }
}

}  // namespace

// The first byte picks the cap (up to about 1 MiB, rarely a power of two, so
// a buffer grown past it shows) and how often the input repeats for the
// round trip; the rest is the stream.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0)
    return 0;
  const size_t cap = 1 + size_t(data[0]) * 4133;
  const std::vector<uint8_t> input(data + 1, data + size);
  const int level = static_cast<int>(size % 10);

  std::vector<uint8_t> output;
  bool decoded = false;
  try {
    output = CompressionUtils::DecompressFromZip(input, cap);
    decoded = true;
  } catch (const InvalidDataException&) {
  }
  if (decoded) {
    Check(output.size() <= cap, "output within the cap");
    Check(output.capacity() <= cap, "a buffer no larger than the cap");
    RoundTrip(output, level);
  }

  std::vector<uint8_t> repeated;
  for (size_t n = 1 + data[0] % 32; n > 0 && repeated.size() + input.size() <= kMaxRoundTrip; --n)
    repeated.insert(repeated.end(), input.begin(), input.end());
  RoundTrip(repeated, level);
  return 0;
}
