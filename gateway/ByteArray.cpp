/*
 * Writes and reads binary values with the high byte first. Writers append to the owned buffer,
 * while readers advance one shared position over the current bytes, so values must be read in the
 * order they were written. Reading past the end does not throw: it gives a fallback value, so
 * callers that care must check what remains first.
 */
#include "gateway/ByteArray.h"

#include <bit>
#include <cstring>

#include "core/Exceptions.h"

namespace NetProto::Proto {

void ByteArray::Append(const uint8_t* data, size_t size) {
  if (readOnly)
    throw CoreGame::NotSupportedException("ByteArray over the caller's bytes is read only.");
  owned.insert(owned.end(), data, data + size);
}

void ByteArray::WriteBoolean(bool b) {
  WriteByte(b ? 1 : 0);
}

void ByteArray::WriteUnsignedInt16(uint16_t v) {
  const uint8_t b[2] = {static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
  Append(b, 2);
}

void ByteArray::WriteUnsignedInt(uint32_t v) {
  uint8_t b[4];
  for (int i = 0; i < 4; ++i)
    b[i] = static_cast<uint8_t>(v >> (24 - 8 * i));
  Append(b, 4);
}

void ByteArray::WriteUnsignedInt64(uint64_t v) {
  uint8_t b[8];
  for (int i = 0; i < 8; ++i)
    b[i] = static_cast<uint8_t>(v >> (56 - 8 * i));
  Append(b, 8);
}

// The bit pattern is sent unchanged: 1.0f becomes 3F 80 00 00.
void ByteArray::WriteFloat(float v) {
  WriteUnsignedInt(std::bit_cast<uint32_t>(v));
}

void ByteArray::WriteDouble(double v) {
  WriteUnsignedInt64(std::bit_cast<uint64_t>(v));
}

void ByteArray::WriteBytes(std::span<const uint8_t> bytes) {
  WriteUnsignedInt16(static_cast<uint16_t>(bytes.size()));
  WriteRawBytes(bytes);
}

void ByteArray::WriteUTF(std::string_view text) {
  WriteBytes(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

uint64_t ByteArray::ReadBigEndian(size_t size) {
  const auto bytes = Bytes();
  if (Remaining() < size) {
    // A short read uses up the tail: with three bytes left, a four-byte read returns 0 and later
    // reads find nothing.
    position = bytes.size();
    return 0;
  }
  uint64_t value = 0;
  for (size_t i = 0; i < size; ++i)
    value = (value << 8) | bytes[position + i];
  position += size;
  return value;
}

bool ByteArray::ReadBoolean() {
  if (Remaining() == 0)
    return false;
  // Only 1 is true; a byte of 2 reads as false.
  return ReadByte() == 1;
}

uint8_t ByteArray::ReadByte() {
  // This fallback looks the same as a stored 255.
  if (Remaining() == 0)
    return 255;
  return Bytes()[position++];
}

int8_t ByteArray::ReadInt8() {
  if (Remaining() == 0)
    return -1;
  return static_cast<int8_t>(Bytes()[position++]);
}

uint16_t ByteArray::ReadUnsignedInt16() {
  return static_cast<uint16_t>(ReadBigEndian(2));
}

uint32_t ByteArray::ReadUnsignedInt32() {
  return static_cast<uint32_t>(ReadBigEndian(4));
}

uint64_t ByteArray::ReadUnsignedInt64() {
  return ReadBigEndian(8);
}

float ByteArray::ReadFloat() {
  return std::bit_cast<float>(ReadUnsignedInt32());
}

double ByteArray::ReadDouble() {
  return std::bit_cast<double>(ReadUnsignedInt64());
}

std::vector<uint8_t> ByteArray::ReadBytes() {
  const size_t count = ReadUnsignedInt16();
  // The result has the length the prefix declares, zero-filled where input runs out: prefix 5 with
  // three bytes left gives those three, then two zeros.
  std::vector<uint8_t> result(count, 0);
  const size_t available = std::min(count, Remaining());
  if (available > 0)
    std::memcpy(result.data(), Bytes().data() + position, available);
  position += available;
  return result;
}

std::string ByteArray::ReadUTFBytes() {
  const auto bytes = ReadBytes();
  return std::string(bytes.begin(), bytes.end());
}

std::vector<uint8_t> ByteArray::Data() const {
  const auto bytes = Bytes();
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::vector<uint8_t> ByteArray::TakeData() {
  // Borrowed bytes can't be moved out, so they are copied and the position stays. Owned bytes are
  // handed over, leaving the buffer empty and rewound.
  if (readOnly)
    return Data();
  position = 0;
  return std::move(owned);
}

// The read-only flag is kept, so a read-only array still refuses writes afterwards.
void ByteArray::Dispose() {
  owned.clear();
  owned.shrink_to_fit();
  view = {};
  position = 0;
}

}  // namespace NetProto::Proto
