/*
 * Feeds the two parsers text laid out like Linux's /proc stat and status files, well-formed and
 * damaged, then asks for the running process's own figures, which only have to be present and
 * plausible.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/ProcessStats.h"

namespace {

using Engine::ProcessStats;

TEST(ProcessStats, ReadsUserAndSystemTicksAfterTheCommandName) {
  struct Case {
    const char* label;
    std::string stat;
    std::optional<uint64_t> ticks;
  };
  // After the state letter come ten numbers, then 120 user and 30 system ticks, 150 together.
  // Fields must be counted from the last closing parenthesis, as the name may contain others.
  const std::string tail = " S 1 2 3 4 5 6 7 8 9 10 120 30 0 0 20 0 1 0 100 200 300\n";
  const Case cases[] = {
      {"plain", "42 (client)" + tail, 150},
      // A name with spaces and a closing parenthesis must not shift the fields.
      {"hostile name", "42 (a ) b 7 8)" + tail, 150},
      {"no name", "42 client S 1 2", std::nullopt},
      {"cut short", "42 (client) S 1 2 3 4 5 6 7 8 9 10 120", std::nullopt},
      {"not a number", "42 (client) S 1 2 3 4 5 6 7 8 9 10 12x 30 0", std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ProcessStats::ParseStatCpuTicks(c.stat), c.ticks) << c.label;
}

TEST(ProcessStats, ReadsTheMemoryLinesInBytes) {
  // Lines are found by their label, whatever the order or padding, and a kB is 1024 bytes.
  const auto m = ProcessStats::ParseStatus(
      "Name:\tclient\nVmSize:\t  2048 kB\nVmHWM:\t 10 kB\nVmRSS:\t 4 kB\nVmData:\t 8 kB\n"
      "RssAnon:\t 3 kB\nThreads:\t4\n");
  ASSERT_TRUE(m.has_value());
  EXPECT_EQ(m->virtualBytes, 2048 * 1024);
  EXPECT_EQ(m->residentBytes, 4 * 1024);
  EXPECT_EQ(m->peakResidentBytes, 10 * 1024);
  EXPECT_EQ(m->dataBytes, 8 * 1024);
  EXPECT_EQ(m->anonymousResidentBytes, 3 * 1024);
  // No memory line, a unit other than kB and a number too big for 64 bits each give no result.
  EXPECT_FALSE(ProcessStats::ParseStatus("Name:\tclient\n").has_value());
  EXPECT_FALSE(ProcessStats::ParseStatus("VmRSS:\t 4 MB\n").has_value());
  EXPECT_FALSE(ProcessStats::ParseStatus("VmRSS:\t 99999999999999999999 kB\n").has_value());
}

TEST(ProcessStats, ThisProcessHasFigures) {
  const auto cpu = ProcessStats::OwnCpuSeconds();
  ASSERT_TRUE(cpu.has_value());
  EXPECT_GE(*cpu, 0.0);
  const auto memory = ProcessStats::OwnMemory();
  ASSERT_TRUE(memory.has_value());
  EXPECT_GT(memory->residentBytes, 0);
}

}  // namespace
