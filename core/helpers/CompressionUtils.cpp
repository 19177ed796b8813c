/*
 * Runs zlib's streaming calls over whole byte arrays, passing output through a fixed chunk on the
 * stack into a growing vector. Both directions feed the input in slices that fit zlib's 32-bit
 * counters and keep the zlib state in a guard object. A zlib error becomes an
 * InvalidDataException, so a caller gets either the full result or an exception.
 */
#include "core/helpers/CompressionUtils.h"

#include <algorithm>
#include <array>
#include <limits>

#include <zlib.h>

namespace CoreGame {

namespace {

constexpr int kGzipWindowBits = 15 + 16;  // 32 KiB window, gzip wrapper
constexpr size_t kChunk = 16 * 1024;

// zlib counts in 32-bit units; feed larger inputs in slices.
constexpr size_t kMaxSlice = std::numeric_limits<uInt>::max();

// Frees zlib's state on every way out, exceptions included. The open flag is raised only after
// initialisation succeeds, so a failed start is not followed by inflateEnd.
struct InflateStream {
  z_stream zs{};
  bool open = false;
  ~InflateStream() {
    if (open)
      inflateEnd(&zs);
  }
};

struct DeflateStream {
  z_stream zs{};
  bool open = false;
  ~DeflateStream() {
    if (open)
      deflateEnd(&zs);
  }
};

[[noreturn]] void ThrowZlib(const char* what, const z_stream& zs, int code) {
  std::string message = std::string(what) + " (zlib " + std::to_string(code);
  // zlib leaves msg null for some errors, so the code alone may have to tell what happened.
  if (zs.msg)
    message += ": " + std::string(zs.msg);
  message += ")";
  throw InvalidDataException(message);
}

}  // namespace

std::vector<uint8_t> CompressionUtils::DecompressFromZip(std::span<const uint8_t> inBuffer,
                                                         size_t maxOutputBytes) {
  InflateStream stream;
  z_stream& zs = stream.zs;
  int rc = inflateInit2(&zs, kGzipWindowBits);
  if (rc != Z_OK)
    ThrowZlib("Cannot start the gzip decoder.", zs, rc);
  stream.open = true;

  std::vector<uint8_t> output;
  // The input size is just a first guess at the output size, capped so that a small limit is not
  // exceeded by the reservation.
  output.reserve(std::min(inBuffer.size(), maxOutputBytes));
  std::array<uint8_t, kChunk> chunk;

  const uint8_t* next = inBuffer.data();
  size_t remaining = inBuffer.size();
  while (true) {
    // Refills only once zlib has used up the current slice; otherwise the unread bytes behind
    // next_in would be lost.
    if (zs.avail_in == 0 && remaining > 0) {
      const size_t slice = std::min(remaining, kMaxSlice);
      zs.next_in = const_cast<Bytef*>(next);
      zs.avail_in = static_cast<uInt>(slice);
      next += slice;
      remaining -= slice;
    }
    zs.next_out = chunk.data();
    zs.avail_out = static_cast<uInt>(chunk.size());
    rc = inflate(&zs, Z_NO_FLUSH);
    const size_t produced = chunk.size() - zs.avail_out;
    // The output never grows past the limit, so this subtraction cannot wrap. With a limit of 100
    // and 90 bytes held, a chunk of 20 is refused because only 10 still fit.
    if (produced > maxOutputBytes - output.size())
      throw InvalidDataException("Decompressed data exceeds the limit of " +
                                 std::to_string(maxOutputBytes) + " bytes.");
    // Grow by doubling, but never past the cap: left to itself the vector
    // would double beyond it, and a bomb would reach about three times the cap
    // (old and new buffer) before being refused.
    if (produced > output.capacity() - output.size())
      output.reserve(
          std::min(std::max(output.size() + produced, output.capacity() * 2), maxOutputBytes));
    output.insert(output.end(), chunk.data(), chunk.data() + produced);

    if (rc == Z_STREAM_END) {
      // Both counts must be zero: avail_in covers the current slice, remaining the slices not yet
      // handed over.
      if (zs.avail_in == 0 && remaining == 0)
        return output;
      // Another gzip member follows.
      rc = inflateReset(&zs);
      if (rc != Z_OK)
        ThrowZlib("Cannot restart the gzip decoder.", zs, rc);
      // inflateReset leaves next_in and avail_in alone, so the next pass starts at the first byte
      // after the finished member.
      continue;
    }
    // No progress with output space left: the input ran out mid-stream.
    if (rc == Z_BUF_ERROR)
      ThrowZlib("Unexpected end of the gzip stream.", zs, rc);
    if (rc != Z_OK)
      ThrowZlib("Invalid gzip data.", zs, rc);
  }
}

std::vector<uint8_t> CompressionUtils::CompressToZip(std::span<const uint8_t> inBuffer,
                                                     int32_t compressionLevel) {
  if (compressionLevel < 0 || compressionLevel > 9)
    throw ArgumentOutOfRangeException("compressionLevel");

  DeflateStream stream;
  z_stream& zs = stream.zs;
  int rc = deflateInit2(&zs, compressionLevel, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY);
  if (rc != Z_OK)
    ThrowZlib("Cannot start the gzip encoder.", zs, rc);
  stream.open = true;

  std::vector<uint8_t> output;
  output.reserve(deflateBound(&zs, static_cast<uLong>(std::min(inBuffer.size(), kMaxSlice))) + 16);
  std::array<uint8_t, kChunk> chunk;

  // A completely filled chunk may mean more output is waiting, so the loop calls deflate again.
  // Z_BUF_ERROR is harmless here: it can follow a chunk that was filled exactly, with nothing left
  // to write. When finishing, only Z_STREAM_END ends the loop, since the trailer must be out too.
  auto drain = [&](int flush) {
    do {
      zs.next_out = chunk.data();
      zs.avail_out = static_cast<uInt>(chunk.size());
      rc = deflate(&zs, flush);
      if (rc == Z_STREAM_ERROR)
        ThrowZlib("gzip encoder failed.", zs, rc);
      output.insert(output.end(), chunk.data(), chunk.data() + (chunk.size() - zs.avail_out));
    } while (zs.avail_out == 0 || (flush == Z_FINISH && rc != Z_STREAM_END));
  };

  const uint8_t* next = inBuffer.data();
  size_t remaining = inBuffer.size();
  while (remaining > 0) {
    const size_t slice = std::min(remaining, kMaxSlice);
    zs.next_in = const_cast<Bytef*>(next);
    zs.avail_in = static_cast<uInt>(slice);
    next += slice;
    remaining -= slice;
    drain(Z_NO_FLUSH);
  }
  drain(Z_SYNC_FLUSH);
  // Runs for empty input as well, which skips the loop above but still needs a gzip header and
  // trailer to decode.
  drain(Z_FINISH);
  return output;
}

}  // namespace CoreGame
