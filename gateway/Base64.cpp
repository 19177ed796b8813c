/*
 * Decodes Base64 text in stages: white space is dropped, length and trailing padding are checked,
 * then each character adds six bits to an accumulator that is emptied as three bytes after every
 * fourth. Bad input leaves through one shared throw, so no partial result is returned; empty text
 * gives an empty vector.
 */
#include "gateway/Base64.h"

#include <string>

#include "core/Exceptions.h"

namespace NetProto {

namespace {

int Value(char c) {
  if (c >= 'A' && c <= 'Z')
    return c - 'A';
  if (c >= 'a' && c <= 'z')
    return c - 'a' + 26;
  if (c >= '0' && c <= '9')
    return c - '0' + 52;
  if (c == '+')
    return 62;
  if (c == '/')
    return 63;
  return -1;
}

[[noreturn]] void Invalid() {
  throw CoreGame::Exception(
      "The input is not a valid Base-64 string as it contains a non-base 64 character, more "
      "than two padding characters, or an illegal character among the padding characters.");
}

}  // namespace

std::vector<uint8_t> Base64::Decode(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
      clean.push_back(c);
  }
  if (clean.size() % 4 != 0)
    Invalid();
  size_t padding = 0;
  while (padding < clean.size() && clean[clean.size() - 1 - padding] == '=')
    ++padding;
  if (padding > 2)
    Invalid();
  std::vector<uint8_t> out;
  out.reserve(clean.size() / 4 * 3);
  uint32_t bits = 0;
  int count = 0;
  for (size_t i = 0; i < clean.size() - padding; ++i) {
    const int v = Value(clean[i]);
    // Only trailing '=' was counted as padding, so one further forward, as in "A=BC", is refused
    // here.
    if (v < 0)
      Invalid();
    bits = (bits << 6) | static_cast<uint32_t>(v);
    if (++count == 4) {
      out.push_back(static_cast<uint8_t>(bits >> 16));
      out.push_back(static_cast<uint8_t>(bits >> 8));
      out.push_back(static_cast<uint8_t>(bits));
      bits = 0;
      count = 0;
    }
  }
  // One '=' leaves 18 bits, of which the top 16 are kept: "TWE=" gives 77 and 97. Two leave 12
  // bits, one byte.
  if (count == 3) {
    out.push_back(static_cast<uint8_t>(bits >> 10));
    out.push_back(static_cast<uint8_t>(bits >> 2));
  } else if (count == 2) {
    out.push_back(static_cast<uint8_t>(bits >> 4));
  }
  return out;
}

}  // namespace NetProto
