#pragma once
// ByteArray: the reader and writer of gateway message bodies, big-endian
// whatever the machine's byte order. A byte field is an unsigned 16-bit
// count and that many bytes; a text field is a byte field of UTF-8.
//
// ByteArray() writes a growable body; ByteArray(bytes) reads the caller's
// bytes from their start without copying them (the caller keeps them alive;
// writing to it throws NotSupportedException).
//
// No reader throws at the end of the data: ReadByte/ReadUnsignedInt8 give
// 255, ReadInt8 -1 and ReadBoolean false when no byte is left; a multi-byte
// value that does not fit reads as 0; ReadBytes returns the announced count
// with its missing tail zero. Every such short read leaves the position at
// the end. Remaining() tells callers how much is left, so decoders can refuse
// short bodies before reading. WriteBytes of more than 65,535 bytes writes
// the low 16 bits of the count. One thread at a time.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace NetProto::Proto {

class ByteArray {
 public:
  ByteArray() = default;
  explicit ByteArray(std::span<const uint8_t> buffer) : view(buffer), readOnly(true) {}

  void WriteBoolean(bool b);
  void WriteByte(uint8_t v) { Append(&v, 1); }
  void WriteInt8(int8_t v) { WriteByte(static_cast<uint8_t>(v)); }
  void WriteUnsignedInt8(uint8_t v) { WriteByte(v); }
  void WriteInt16(int16_t v) { WriteUnsignedInt16(static_cast<uint16_t>(v)); }
  void WriteUnsignedInt16(uint16_t v);
  void WriteInt32(int32_t v) { WriteUnsignedInt(static_cast<uint32_t>(v)); }
  void WriteUnsignedInt(uint32_t v);
  void WriteInt64(int64_t v) { WriteUnsignedInt64(static_cast<uint64_t>(v)); }
  void WriteUnsignedInt64(uint64_t v);
  void WriteFloat(float v);
  void WriteDouble(double v);
  void WriteRawBytes(std::span<const uint8_t> bytes) { Append(bytes.data(), bytes.size()); }
  void WriteBytes(std::span<const uint8_t> bytes);
  void WriteUTF(std::string_view text);

  bool ReadBoolean();
  uint8_t ReadByte();
  uint8_t ReadUnsignedInt8() { return ReadByte(); }
  int8_t ReadInt8();
  int16_t ReadInt16() { return static_cast<int16_t>(ReadUnsignedInt16()); }
  uint16_t ReadUnsignedInt16();
  int32_t ReadInt32() { return static_cast<int32_t>(ReadUnsignedInt32()); }
  uint32_t ReadUnsignedInt32();
  int64_t ReadInt64() { return static_cast<int64_t>(ReadUnsignedInt64()); }
  uint64_t ReadUnsignedInt64();
  float ReadFloat();
  double ReadDouble();
  std::vector<uint8_t> ReadBytes();
  std::string ReadUTFBytes();

  // A copy of all bytes of the body.
  std::vector<uint8_t> Data() const;
  // The written bytes themselves, leaving the writer empty (no copy).
  std::vector<uint8_t> TakeData();
  // The body's length, low 16 bits.
  uint16_t Length() const { return static_cast<uint16_t>(Bytes().size()); }
  size_t Remaining() const { return Bytes().size() - position; }
  size_t Position() const { return position; }
  void Dispose();

 private:
  std::span<const uint8_t> Bytes() const {
    return readOnly ? view : std::span<const uint8_t>(owned);
  }
  void Append(const uint8_t* data, size_t size);
  // Big-endian value of `size` bytes, or 0 (position at the end) when short.
  uint64_t ReadBigEndian(size_t size);

  std::vector<uint8_t> owned;
  std::span<const uint8_t> view;
  bool readOnly = false;
  size_t position = 0;
};

}  // namespace NetProto::Proto
