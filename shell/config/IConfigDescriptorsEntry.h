#pragma once
// IConfigDescriptorsEntry: what is known of one config id of an accessor:
// its name, its container message, and the two readings of configs kept as
// JSON text (a file, or a folder of files merged into one message).
//
// The JSON readings turn JSON configs into the payload form: the encoded
// container and its CRC (CRC-32 of the bytes; for a folder, the 32-bit
// wrapping sum of each file's own CRC-32). They are tools' and tests' work;
// the loading chain reads payloads from the config cache.
//
// IsParsablePayload: whether bytes parse as the container message. The
// config cache asks it before it trusts a cached record, so a damaged record
// is treated as missing and the config is asked for again.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace CoreGameImpl {

struct ConfigBinaryStream {
  std::string bytes;
  int32_t crc = 0;
};

class IConfigDescriptorsEntry {
 public:
  virtual ~IConfigDescriptorsEntry() = default;
  virtual const std::string& ConfigName() const = 0;
  virtual std::optional<ConfigBinaryStream> GetBinaryStreamFromFile(
      const std::filesystem::path& path) const = 0;
  virtual std::optional<ConfigBinaryStream> GetBinaryStreamFromDirectory(
      const std::filesystem::path& path) const = 0;
  virtual bool IsParsablePayload(std::string_view bytes) const = 0;
};

}  // namespace CoreGameImpl
