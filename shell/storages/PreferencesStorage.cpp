/*
 * Maps the app's texts, integers and bools onto a preferences store that knows just texts and
 * integers. The constructor settles which store is used, an installed one or an in-memory map, and
 * the other methods go through store_ without needing to know which it is.
 */
#include "shell/storages/PreferencesStorage.h"

#include <map>
#include <variant>

#include "core/logging/LogManager.h"

namespace CoreGame {
namespace {

// Returns a reference to the pointer so that SetPlatformStore can assign through it. The
// function-local static is initialised on first use, whichever source file asks first.
IPlatformPreferences*& InstalledStore() {
  static IPlatformPreferences* store = nullptr;
  return store;
}

// The stand-in when no platform store is installed.
class MemoryPreferences final : public IPlatformPreferences {
 public:
  bool HasKey(std::string_view key) const override { return values_.count(key) != 0; }
  std::optional<std::string> GetString(std::string_view key) const override {
    auto it = values_.find(key);
    // A key holding an integer counts as absent here: after SetInt("k", 5), GetString("k") gives
    // nullopt. Without the kind check std::get would throw.
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second))
      return std::nullopt;
    return std::get<std::string>(it->second);
  }
  std::optional<int32_t> GetInt(std::string_view key) const override {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<int32_t>(it->second))
      return std::nullopt;
    return std::get<int32_t>(it->second);
  }
  void SetString(std::string_view key, std::string_view value) override {
    // Replaces the old value together with its kind, so a key that held an integer becomes a text
    // key.
    values_.insert_or_assign(std::string(key), std::string(value));
  }
  void SetInt(std::string_view key, int32_t value) override {
    values_.insert_or_assign(std::string(key), value);
  }
  void DeleteKey(std::string_view key) override {
    auto it = values_.find(key);
    if (it != values_.end())
      values_.erase(it);
  }
  void DeleteAll() override { values_.clear(); }
  void Save() override {}

 private:
  // The transparent std::less<> lets find and count take a string_view without building a
  // std::string for each lookup.
  std::map<std::string, std::variant<std::string, int32_t>, std::less<>> values_;
};

}  // namespace

void PreferencesStorage::SetPlatformStore(IPlatformPreferences* store) {
  InstalledStore() = store;
}

// The pointer is read once, here. An installed store is not owned, so it must outlive this object.
PreferencesStorage::PreferencesStorage() : store_(InstalledStore()) {
  if (store_ == nullptr) {
    ownStore_ = std::make_unique<MemoryPreferences>();
    store_ = ownStore_.get();
    LogManager::GetLogger("AppStorage")
        ->Warn("No platform preferences store; values last for this run only.");
  }
}

bool PreferencesStorage::HasKey(std::string_view key) const {
  return store_->HasKey(key);
}

// An empty stored text is still a value and is returned as it is; the default stands in just when
// GetString gives nothing.
std::string PreferencesStorage::Get(std::string_view key, const std::string& defaultValue) const {
  auto value = store_->GetString(key);
  return value ? *std::move(value) : defaultValue;
}

void PreferencesStorage::Add(std::string_view key, std::string_view value) {
  store_->SetString(key, value);
  store_->Save();
}

// The default is turned into 1 or 0 and replaces just an absent integer. A stored 2 therefore
// reads false even when the default is true.
bool PreferencesStorage::Get(std::string_view key, bool defaultValue) const {
  return store_->GetInt(key).value_or(defaultValue ? 1 : 0) == 1;
}

void PreferencesStorage::Add(std::string_view key, bool value) {
  store_->SetInt(key, value ? 1 : 0);
  store_->Save();
}

int32_t PreferencesStorage::Get(std::string_view key, int32_t defaultValue) const {
  return store_->GetInt(key).value_or(defaultValue);
}

void PreferencesStorage::Add(std::string_view key, int32_t value) {
  store_->SetInt(key, value);
  store_->Save();
}

void PreferencesStorage::Remove(std::string_view key) {
  store_->DeleteKey(key);
  store_->Save();
}

void PreferencesStorage::Clear() {
  store_->DeleteAll();
}

}  // namespace CoreGame
