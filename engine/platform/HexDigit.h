#pragma once
// HexDigitValue: the value (0-15) of one hexadecimal digit of either case,
// or -1 for any other character. The readers of escapes and colour codes
// share it.
namespace Engine {

constexpr int HexDigitValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

}  // namespace Engine
