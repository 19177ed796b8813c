#pragma once
// Shared fixtures of the evented property and collection tests: an owner that
// is a game-cycle changed object and records its deferred events, a
// disposable element that counts its disposals, and a flush helper.
#include <memory>
#include <string>
#include <vector>

#include "core/components/GameCycleManager.h"
#include "core/cycle/IGameCycleChangedObject.h"
#include "core/events/WeakCallbacksStorage.h"
#include "engine/scene/LifeToken.h"

namespace CoreGameTest {

inline void Flush() {
  CoreGame::GameCycleManager::Instance().UpdateChanges();
}

// What the flush delivered, in order.
using Trace = std::vector<std::string>;

// Built on `Base` (what the owner's properties may be declared by).
template <class Base>
class ChangedOwnerOver : public Base, public CoreGame::IGameCycleChangedObject {
 public:
  ChangedOwnerOver(Trace& trace, std::string name) : trace_(trace), name_(std::move(name)) {
    CoreGame::GameCycleManager::Instance().RegisterObject(*this);
  }
  uint32_t GetGameCycleUniqueId() const override { return id_; }
  void SetGameCycleUniqueId(uint32_t id) override { id_ = id; }
  void EmitChangeEvent() override { trace_.push_back(name_); }

 private:
  Trace& trace_;
  std::string name_;
  uint32_t id_ = 0;
};
using TestOwner = ChangedOwnerOver<Engine::WeakReferenceable>;

// An owner that is no game-cycle object.
class PlainOwner : public Engine::WeakReferenceable {};

struct Disposable {
  explicit Disposable(int value = 0) : id(value) {}
  int id;
  int disposed = 0;
  void Dispose() { ++disposed; }
  bool operator==(const Disposable& other) const { return id == other.id; }
};

using DisposablePtr = std::shared_ptr<Disposable>;

inline DisposablePtr MakeDisposable(int id) {
  return std::make_shared<Disposable>(id);
}

}  // namespace CoreGameTest
