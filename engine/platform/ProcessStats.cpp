/*
 * Reads this process's CPU time and memory from the Linux /proc files. The two Own methods fetch
 * the text and hand it to the Parse methods, which work on plain text and can be used without
 * /proc. A file that cannot be read or a malformed figure gives nullopt, not a partial result.
 */
#include "engine/platform/ProcessStats.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace Engine {

namespace {

std::optional<std::string> ReadSmallFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return std::nullopt;
  std::ostringstream text;
  // Read to the end of the stream, because files under /proc commonly report a size of 0.
  text << in.rdbuf();
  return text.str();
}

bool ParseUnsigned(std::string_view text, uint64_t& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // The whole text must be digits that fit 64 bits: "12x", "-1" and an empty text are refused.
  return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

std::optional<uint64_t> ProcessStats::ParseStatCpuTicks(std::string_view stat) {
  // The command name is in parentheses and may hold anything: the fields
  // start after the last ')'.
  const size_t close = stat.rfind(')');
  if (close == std::string_view::npos)
    return std::nullopt;
  std::string_view rest = stat.substr(close + 1);
  // rest starts with field 3 (state); utime is field 14, stime field 15.
  int field = 3;
  uint64_t utime = 0, stime = 0;
  bool haveU = false, haveS = false;
  size_t pos = 0;
  while (pos < rest.size() && !haveS) {
    while (pos < rest.size() && rest[pos] == ' ')
      ++pos;
    if (pos >= rest.size())
      break;
    size_t end = rest.find(' ', pos);
    if (end == std::string_view::npos)
      end = rest.size();
    std::string_view word = rest.substr(pos, end - pos);
    // A line break can cling to the last word of the text and would make the number fail to parse.
    if (!word.empty() && word.back() == '\n')
      word.remove_suffix(1);
    if (field == 14)
      haveU = ParseUnsigned(word, utime);
    else if (field == 15)
      haveS = ParseUnsigned(word, stime);
    if (field == 14 && !haveU)
      return std::nullopt;
    if (field == 15 && !haveS)
      return std::nullopt;
    ++field;
    pos = end;
  }
  // Text that ends before field 15 is refused, as is a sum that would overflow.
  if (!haveU || !haveS || utime > UINT64_MAX - stime)
    return std::nullopt;
  return utime + stime;
}

std::optional<ProcessMemory> ProcessStats::ParseStatus(std::string_view status) {
  ProcessMemory memory;
  bool any = false;
  size_t pos = 0;
  while (pos < status.size()) {
    size_t end = status.find('\n', pos);
    if (end == std::string_view::npos)
      end = status.size();
    std::string_view line = status.substr(pos, end - pos);
    // For a last line without a line break this passes the end, which stops the loop.
    pos = end + 1;
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos)
      continue;
    const std::string_view key = line.substr(0, colon);
    int64_t* target = nullptr;
    if (key == "VmSize")
      target = &memory.virtualBytes;
    else if (key == "VmRSS")
      target = &memory.residentBytes;
    else if (key == "VmHWM")
      target = &memory.peakResidentBytes;
    else if (key == "VmData")
      target = &memory.dataBytes;
    else if (key == "RssAnon")
      target = &memory.anonymousResidentBytes;
    // Unknown keys are skipped, but a known key with a bad value fails the whole parse.
    if (target == nullptr)
      continue;
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
      value.remove_prefix(1);
    // "VmRSS:   2048 kB" is reduced to "2048" and stored as 2097152 bytes; another unit is
    // refused.
    if (value.size() < 3 || value.substr(value.size() - 3) != " kB")
      return std::nullopt;
    value.remove_suffix(3);
    uint64_t kb = 0;
    // Bounded so the byte figure fits a signed 64-bit value.
    if (!ParseUnsigned(value, kb) || kb > static_cast<uint64_t>(INT64_MAX / 1024))
      return std::nullopt;
    *target = static_cast<int64_t>(kb) * 1024;
    any = true;
  }
  // Some known keys may be missing and keep their initial value, but at least one has to be found.
  if (!any)
    return std::nullopt;
  return memory;
}

std::optional<double> ProcessStats::OwnCpuSeconds() {
  const auto text = ReadSmallFile("/proc/self/stat");
  if (!text)
    return std::nullopt;
  const auto ticks = ParseStatCpuTicks(*text);
  const long perSecond = sysconf(_SC_CLK_TCK);
  if (!ticks || perSecond <= 0)
    return std::nullopt;
  // With 100 ticks a second, 250 user and 50 system ticks give 3.0 seconds.
  return static_cast<double>(*ticks) / static_cast<double>(perSecond);
}

std::optional<ProcessMemory> ProcessStats::OwnMemory() {
  const auto text = ReadSmallFile("/proc/self/status");
  if (!text)
    return std::nullopt;
  return ParseStatus(*text);
}

}  // namespace Engine
