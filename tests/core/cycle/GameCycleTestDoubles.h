/*
 * Lets tests watch and steer the game cycle. Updates and change events note the call first, then
 * run an optional hook, then throw if their flag is set, so the record stands even when the call
 * fails. FakeOwner and FakeItem push into a vector the test supplies, which gives one order of
 * calls across several objects, while FakeUpdatable only counts its ticks.
 */
#pragma once
// Small cycle participants for the game cycle tests: an updatable, an owner
// and a changeable item that write what happens to them into a shared trace.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/cycle/IGameCycleChangableItem.h"
#include "core/cycle/IGameCycleChangedObject.h"
#include "core/cycle/IGameCycleUpdatable.h"
#include "engine/scene/LifeToken.h"

namespace CoreGameTest {

using Trace = std::vector<std::string>;

class FakeUpdatable : public Engine::WeakReferenceable, public CoreGame::IGameCycleUpdatable {
 public:
  uint32_t GetGameCycleUniqueId() const override { return id; }
  void SetGameCycleUniqueId(uint32_t value) override { id = value; }
  void ExternalUpdate() override {
    // Counted before the hook, so onTick already sees the current tick: 1 during the first call.
    ++ticks;
    if (onTick)
      onTick();
    if (throws)
      throw std::runtime_error("tick failed");
  }

  uint32_t id = 0;
  int ticks = 0;
  bool throws = false;
  std::function<void()> onTick;
};

class FakeOwner : public Engine::WeakReferenceable, public CoreGame::IGameCycleChangedObject {
 public:
  FakeOwner(std::string ownerName, Trace& sink) : name(std::move(ownerName)), trace(sink) {}
  uint32_t GetGameCycleUniqueId() const override { return id; }
  void SetGameCycleUniqueId(uint32_t value) override { id = value; }
  void EmitChangeEvent() override {
    trace.push_back(name);
    if (onEmit)
      onEmit();
    if (throws)
      throw std::runtime_error("owner event failed");
  }

  uint32_t id = 0;
  std::string name;
  // A reference, so the vector passed in must outlive the double.
  Trace& trace;
  bool throws = false;
  std::function<void()> onEmit;
};

// Holds its owner weakly, as the evented containers do.
class FakeItem : public Engine::WeakReferenceable, public CoreGame::IGameCycleChangableItem {
 public:
  FakeItem(std::string itemName, Trace& sink, FakeOwner* itemOwner = nullptr)
      : name(std::move(itemName)), trace(sink) {
    SetOwner(itemOwner);
  }
  void SetOwner(FakeOwner* value) {
    owner = value;
    // The shared state stays readable after the owner is destroyed, which the raw pointer alone
    // could not reveal.
    ownerLife = value ? value->GetLifeToken().State() : nullptr;
  }
  CoreGame::IGameCycleChangedObject* GameCicleParent() const override {
    // Without an owner both members are null; testing owner first keeps ownerLife from being
    // dereferenced.
    return owner && ownerLife->alive ? owner : nullptr;
  }
  void EmitChangeEvent() override {
    trace.push_back(name);
    if (onEmit)
      onEmit();
    if (throwsOnEmit)
      throw std::runtime_error("item event failed");
  }
  void UpdateDisposing() override {
    // The prefix tells disposal from a change event: an item named "a" leaves "~a" here.
    trace.push_back("~" + name);
    if (throwsOnDisposing)
      throw std::runtime_error("disposing failed");
  }
  void Dispose() override {}

  std::string name;
  Trace& trace;
  FakeOwner* owner = nullptr;
  std::shared_ptr<const Engine::LifeState> ownerLife;
  bool throwsOnEmit = false;
  bool throwsOnDisposing = false;
  std::function<void()> onEmit;
};

}  // namespace CoreGameTest
