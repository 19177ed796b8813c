/*
 * Keeps every value as a string in one map, whatever type it was added with, and parses it again
 * on a typed read. All Add overloads meet in Write(), which is why `writes` holds the full order
 * of writes, repeats included.
 */
#pragma once
// MemoryAppStorage: the app's key-value storage in memory, journalling
// every write as "key=value" (bools as the integers 1 and 0, as stored).
// Install a fresh one with AppStorage::CreateStorage<MemoryAppStorage>()
// and reach it through Installed().
#include <map>
#include <string>
#include <vector>

#include "shell/storages/AppStorage.h"
#include "shell/storages/IAppStorage.h"

namespace WorldViewTest {

class MemoryAppStorage final : public CoreGame::IAppStorage {
 public:
  static MemoryAppStorage& Installed() {
    // The cast is to a reference, so it throws std::bad_cast when the installed storage is of
    // another type.
    return dynamic_cast<MemoryAppStorage&>(CoreGame::AppStorage::Storage());
  }

  bool HasKey(std::string_view key) const override { return values.count(std::string(key)) != 0; }
  std::string Get(std::string_view key, const std::string& defaultValue) const override {
    auto at = values.find(std::string(key));
    return at == values.end() ? defaultValue : at->second;
  }
  void Add(std::string_view key, std::string_view value) override {
    Write(key, std::string(value));
  }
  bool Get(std::string_view key, bool defaultValue) const override {
    auto at = values.find(std::string(key));
    // The default covers only a missing key; a stored value other than "1" reads as false.
    return at == values.end() ? defaultValue : at->second == "1";
  }
  void Add(std::string_view key, bool value) override { Write(key, value ? "1" : "0"); }
  int32_t Get(std::string_view key, int32_t defaultValue) const override {
    auto at = values.find(std::string(key));
    // std::stoi throws if the stored text does not start with a number.
    return at == values.end() ? defaultValue : std::stoi(at->second);
  }
  void Add(std::string_view key, int32_t value) override { Write(key, std::to_string(value)); }
  // Removing or clearing leaves `writes` untouched.
  void Remove(std::string_view key) override { values.erase(std::string(key)); }
  void Clear() override { values.clear(); }

  std::map<std::string, std::string> values;
  std::vector<std::string> writes;

 private:
  void Write(std::string_view key, std::string value) {
    // Journalled first, because the next line moves `value` away.
    writes.push_back(std::string(key) + "=" + value);
    values[std::string(key)] = std::move(value);
  }
};

}  // namespace WorldViewTest
