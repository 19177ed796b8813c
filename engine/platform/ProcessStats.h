#pragma once
// ProcessStats: processor time and memory of this process only, read from
// /proc/self (Linux). Nothing here looks at other processes.
//
// The parsers take the files' text, so they are tested and fuzzed without
// /proc; a file that cannot be read or parsed gives nullopt, never a guess.
// - /proc/self/stat: utime and stime (fields 14 and 15, counted after the
//   parenthesised command name, which may itself hold spaces and
//   parentheses), in clock ticks.
// - /proc/self/status: VmSize, VmRSS, VmHWM, VmData, RssAnon in bytes
//   (the file gives kB); a line that is missing reads 0.
// Safe on any thread.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine {

struct ProcessMemory {
  int64_t virtualBytes = 0;            // VmSize
  int64_t residentBytes = 0;           // VmRSS
  int64_t peakResidentBytes = 0;       // VmHWM
  int64_t dataBytes = 0;               // VmData
  int64_t anonymousResidentBytes = 0;  // RssAnon
};

class ProcessStats {
 public:
  // utime + stime in clock ticks.
  static std::optional<uint64_t> ParseStatCpuTicks(std::string_view stat);
  static std::optional<ProcessMemory> ParseStatus(std::string_view status);

  // This process's user and system processor time so far, in seconds.
  static std::optional<double> OwnCpuSeconds();
  static std::optional<ProcessMemory> OwnMemory();
};

}  // namespace Engine
