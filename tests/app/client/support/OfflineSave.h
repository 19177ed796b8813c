#pragma once
// The offline save of a test bed's data folder, read and written whole, for
// tests that start the client on a profile edited between two runs.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "pdata/pdata_game_base.pb.h"

#include "schemas/value_rules/SavedPdata.h"
#include "tests/shell/support/ShellTestRuntime.h"

namespace ClientTest {

inline std::filesystem::path OfflineSaveFile(const std::filesystem::path& data) {
  return data / std::string(ValueRules::kOfflineFolder) /
         std::string(ValueRules::kSavedPdataFileName);
}

inline pdata::PDataGameBase ReadOfflineSave(const std::filesystem::path& data) {
  pdata::PDataGameBase document;
  EXPECT_EQ(ValueRules::SavedPdataFromJson(ShellTest::ShellTestRuntime::Read(OfflineSaveFile(data)),
                                           document)
                .status,
            ValueRules::SavedPdataStatus::Loaded);
  return document;
}

inline void WriteOfflineSave(const std::filesystem::path& data,
                             const pdata::PDataGameBase& document) {
  std::ofstream(OfflineSaveFile(data), std::ios::trunc) << ValueRules::SavedPdataToJson(document);
}

// Sets the count of a held token in the save, adding the token when the
// profile holds none; true when it was held.
inline bool SetSavedToken(pdata::PDataGameBase& document, std::string_view token, uint32_t count) {
  for (auto& held : *document.mutable_tokens()->mutable_actualtokens())
    if (held.tokentypeid() == token) {
      held.set_count(count);
      return true;
    }
  auto* held = document.mutable_tokens()->add_actualtokens();
  held->set_tokentypeid(std::string(token));
  held->set_count(count);
  return false;
}

}  // namespace ClientTest
