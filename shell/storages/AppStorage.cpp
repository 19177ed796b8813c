/*
 * Holds the single storage behind the static facade and ties it to the engine run. Each access
 * passes through Current, which first drops a storage left from an earlier run.
 */
#include "shell/storages/AppStorage.h"

#include "core/app/SingletonRun.h"
#include "shell/storages/PreferencesStorage.h"

namespace CoreGame {
namespace {

struct Held {
  std::unique_ptr<IAppStorage> storage;
  uint64_t run = 0;
};

Held& Current() {
  static Held held;
  const uint64_t run = SingletonRun::Current();
  if (held.run != run) {
    held.storage.reset();
    held.run = run;
  }
  return held;
}

}  // namespace

IAppStorage& AppStorage::Storage() {
  Held& held = Current();
  if (!held.storage)
    held.storage = std::make_unique<PreferencesStorage>();
  return *held.storage;
}

// References obtained from Storage() before this call dangle afterwards.
void AppStorage::Replace(std::unique_ptr<IAppStorage> storage) {
  Current().storage = std::move(storage);
}

}  // namespace CoreGame
