#pragma once
// AppKeyValueStorage: the local key-value store (AppStorage) as the
// localisation manager keeps its language code in it ("AppLangugage"), so
// that a chosen language holds across a restart. Stateless; main thread
// only.
#include <string>
#include <string_view>

#include "core/app/IKeyValueStorage.h"
#include "shell/storages/AppStorage.h"

namespace CoreGame {

class AppKeyValueStorage final : public Kelvra::Game::IKeyValueStorage {
 public:
  std::string Get(std::string_view key, std::string_view defaultValue) const override {
    return AppStorage::Get(key, std::string(defaultValue));
  }
  void Add(std::string_view key, std::string_view value) override { AppStorage::Add(key, value); }
};

}  // namespace CoreGame
