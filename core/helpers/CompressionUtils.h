#pragma once
// CompressionUtils: gzip (RFC 1952) compression and decompression of byte
// arrays, on zlib.
//
// Guarantees:
// - DecompressFromZip returns every byte of the stream or throws
//   InvalidDataException: corrupt or truncated input, and output beyond
//   `maxOutputBytes` (a guard against decompression bombs in downloaded
//   data), never give a partial result. Concatenated gzip members decode as
//   one stream, as gzip itself reads them.
// - CompressToZip writes one gzip stream at a zlib deflate level 0..9; other
//   levels throw ArgumentOutOfRangeException("compressionLevel").
// - DecompressFromZip(CompressToZip(x, level)) == x, the empty array included.
// Stateless; safe to call from any thread.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/Exceptions.h"

namespace CoreGame {

// Data that is no valid compressed stream, or that inflates past its limit.
class InvalidDataException : public Exception {
 public:
  explicit InvalidDataException(const std::string& message) : Exception(message) {}
};

class CompressionUtils {
 public:
  // Far above any localisation table or config payload the client downloads.
  static constexpr size_t kDefaultMaxOutputBytes = size_t(64) * 1024 * 1024;

  static std::vector<uint8_t> DecompressFromZip(std::span<const uint8_t> inBuffer,
                                                size_t maxOutputBytes = kDefaultMaxOutputBytes);
  static std::vector<uint8_t> CompressToZip(std::span<const uint8_t> inBuffer,
                                            int32_t compressionLevel);
};

}  // namespace CoreGame
