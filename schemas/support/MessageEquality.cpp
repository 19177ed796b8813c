/*
 * Compares and hashes protobuf messages through the bytes they serialise to. Equality builds both
 * byte strings in memory, while hashing streams the bytes through a fixed buffer into an
 * incremental hasher, so no full copy is held. Both paths compute the message size just before
 * serialising, because the cached-size serialiser relies on the sizes that call stores.
 */
#include "schemas/support/MessageEquality.h"

#include <cstring>
#include <string>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/message.h>

namespace SchemaSupport {
namespace {

using google::protobuf::Message;
using google::protobuf::io::CodedOutputStream;

// `size` must be the result of a ByteSizeLong() call on the unchanged message: it sets the buffer
// length, and the same call fills the cached sizes used below.
std::string DeterministicBytes(const Message& m, size_t size) {
  std::string out;
  out.resize(size);
  google::protobuf::io::ArrayOutputStream array(out.data(), static_cast<int>(size));
  {
    // The inner scope ends the coded stream before `out` is returned, so everything it still holds
    // has reached the string.
    CodedOutputStream coded(&array);
    coded.SetSerializationDeterministic(true);
    m.SerializeWithCachedSizes(&coded);
  }
  return out;
}

// 64-bit hash fed in chunks of any size; the result depends on the bytes
// only, not on how they were split. Eight bytes at a time, mixed by a
// multiply-xorshift step, with a final avalanche.
class ByteHasher {
 public:
  void Add(const uint8_t* data, size_t n) {
    length_ += n;
    // Tops up a partial word left by an earlier call. Afterwards either the input is used up or
    // the tail is empty, so the next loop starts on a word boundary of the whole stream. Chunks of
    // 3 and 5 bytes thus mix the same single word as one chunk of 8.
    while (n > 0 && tailSize_ > 0) {
      tail_[tailSize_++] = *data++;
      --n;
      if (tailSize_ == 8) {
        MixWord(tail_);
        tailSize_ = 0;
      }
    }
    while (n >= 8) {
      MixWord(data);
      data += 8;
      n -= 8;
    }
    while (n > 0) {
      tail_[tailSize_++] = *data++;
      --n;
    }
  }

  uint64_t Finish() {
    uint8_t last[8] = {};
    std::memcpy(last, tail_, tailSize_);
    // The zero-padded tail is mixed even when empty. Padding alone would make "abc" and "abc" plus
    // a zero byte alike; the length folded in next, 3 against 4, separates them.
    MixWord(last);
    uint64_t h = state_ ^ length_;
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return h;
  }

 private:
  void MixWord(const uint8_t* p) {
    uint64_t w = 0;
    for (int i = 7; i >= 0; --i)
      w = (w << 8) | p[i];  // little-endian on every host
    state_ = (state_ ^ w) * 0x9E3779B97F4A7C15ull;
    state_ ^= state_ >> 29;
  }

  uint64_t state_ = 0x243F6A8885A308D3ull;
  uint64_t length_ = 0;
  uint8_t tail_[8] = {};
  size_t tailSize_ = 0;
};

// Output stream that hashes what is written into a fixed buffer.
class HashingOutputStream final : public google::protobuf::io::ZeroCopyOutputStream {
 public:
  explicit HashingOutputStream(ByteHasher& hasher) : hasher_(hasher) {}
  ~HashingOutputStream() override { Flush(); }

  bool Next(void** data, int* size) override {
    // The buffer is reused for each block, so the previous block must be hashed before it is
    // handed out again.
    Flush();
    *data = buffer_;
    *size = kSize;
    // The whole block counts as written until BackUp returns the unused end: after BackUp(4000),
    // 96 of the 4096 bytes are left to hash.
    pending_ = kSize;
    count_ += kSize;
    return true;
  }
  void BackUp(int count) override {
    pending_ -= count;
    count_ -= count;
  }
  int64_t ByteCount() const override { return count_; }

  void Flush() {
    hasher_.Add(buffer_, static_cast<size_t>(pending_));
    pending_ = 0;
  }

 private:
  static constexpr int kSize = 4096;
  ByteHasher& hasher_;
  uint8_t buffer_[kSize];
  int pending_ = 0;
  int64_t count_ = 0;
};

}  // namespace

bool MessagesEqual(const Message& a, const Message& b) {
  if (&a == &b)
    return true;
  if (a.GetDescriptor() != b.GetDescriptor())
    return false;
  const size_t sa = a.ByteSizeLong();
  const size_t sb = b.ByteSizeLong();
  // Differing sizes settle the answer before any buffer is allocated.
  if (sa != sb)
    return false;
  return DeterministicBytes(a, sa) == DeterministicBytes(b, sb);
}

uint64_t MessageHash(const Message& message) {
  ByteHasher hasher;
  {
    // Destruction order matters here: `coded` goes first, then `stream`, whose destructor hashes
    // the last block. Finish() must therefore come after this scope.
    HashingOutputStream stream(hasher);
    message.ByteSizeLong();
    CodedOutputStream coded(&stream);
    coded.SetSerializationDeterministic(true);
    message.SerializeWithCachedSizes(&coded);
    // Gives the unused rest of the block back through BackUp; otherwise stale buffer bytes would
    // enter the hash.
    coded.Trim();
  }
  return hasher.Finish();
}

}  // namespace SchemaSupport
