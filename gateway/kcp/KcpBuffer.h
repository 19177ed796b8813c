#pragma once
// KcpBuffer: the engine's byte buffer: a storage array and the count of its
// readable bytes, counted from the start of the storage. Made with a
// capacity (nothing readable yet) or by taking over an existing array (all of
// it readable, no copy).
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace KcpLib {

class KcpBuffer {
 public:
  explicit KcpBuffer(size_t capacity) : storage(capacity) {}
  explicit KcpBuffer(std::vector<uint8_t>&& wrapped)
      : storage(std::move(wrapped)), readable(storage.size()) {}

  std::vector<uint8_t>& Storage() { return storage; }
  const std::vector<uint8_t>& Storage() const { return storage; }
  size_t Capacity() const { return storage.size(); }
  size_t ReadableBytes() const { return readable; }
  void SetReadableBytes(size_t count) {
    readable = count < storage.size() ? count : storage.size();
  }
  std::span<const uint8_t> Readable() const { return {storage.data(), readable}; }

 private:
  std::vector<uint8_t> storage;
  size_t readable = 0;
};

}  // namespace KcpLib
