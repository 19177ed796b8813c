/*
 * Keeps string and int32 preferences in one map, so setting a key replaces both its value and its
 * kind. Reads see a write at once, with no need for Save, which only raises a counter that
 * deleting keys leaves alone. Reading a key as the other kind yields nullopt, as a missing key
 * does, although HasKey still reports it.
 */
#pragma once
// MemoryPreferences: a platform preferences store in memory that counts its
// saves; a fresh one for each test.
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "shell/storages/IPlatformPreferences.h"

namespace ShellTest {

class MemoryPreferences final : public CoreGame::IPlatformPreferences {
 public:
  bool HasKey(std::string_view key) const override { return values.count(std::string(key)) != 0; }
  std::optional<std::string> GetString(std::string_view key) const override {
    auto it = values.find(std::string(key));
    if (it == values.end() || !std::holds_alternative<std::string>(it->second))
      return std::nullopt;
    return std::get<std::string>(it->second);
  }
  std::optional<int32_t> GetInt(std::string_view key) const override {
    auto it = values.find(std::string(key));
    if (it == values.end() || !std::holds_alternative<int32_t>(it->second))
      return std::nullopt;
    return std::get<int32_t>(it->second);
  }
  void SetString(std::string_view key, std::string_view value) override {
    // Both views are copied into owned strings, so the caller's buffers may go away after the
    // call.
    values[std::string(key)] = std::string(value);
  }
  void SetInt(std::string_view key, int32_t value) override { values[std::string(key)] = value; }
  void DeleteKey(std::string_view key) override { values.erase(std::string(key)); }
  void DeleteAll() override { values.clear(); }
  void Save() override { ++saves; }

  std::map<std::string, std::variant<std::string, int32_t>> values;
  int saves = 0;
};

}  // namespace ShellTest
