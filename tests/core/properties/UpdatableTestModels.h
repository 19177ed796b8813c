#pragma once
// Small model objects for the updatable container tests: data entries with
// an id and a value, and children that accept, reject and reset by rule.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/properties/IUpdatableObject.h"
#include "core/properties/UpdatableObject.h"

namespace CoreGameTest {

using Trace = std::vector<std::string>;

struct Entry {
  uint32_t id = 0;
  int value = 0;
  bool valid = true;
};

// Accepts entries marked valid; Reset answers `keepOnReset`.
class Child : public CoreGame::UpdatableObject, public CoreGame::IUpdatableObject<const Entry*> {
 public:
  Child() = default;
  explicit Child(Trace* sink, std::string childName = "child")
      : trace(sink), name(std::move(childName)) {}

  bool IsValidData(const Entry* const& data) override { return data->valid; }
  void UpdateData(const Entry* const& data) override {
    value = data->value;
    ++updates;
    if (trace)
      trace->push_back(name + ".Update(" + std::to_string(data->value) + ")");
  }
  bool Reset() override {
    value = 0;
    ++resets;
    if (trace)
      trace->push_back(name + ".Reset");
    return keepOnReset;
  }

  Trace* trace = nullptr;
  std::string name = "child";
  int value = 0;
  int updates = 0;
  int resets = 0;
  int disposals = 0;
  bool keepOnReset = false;

 protected:
  void OnDisposed() override {
    ++disposals;
    if (trace)
      trace->push_back(name + ".Dispose");
  }
};

// Resettable only: no update interface for any data type.
class ResetOnly : public CoreGame::UpdatableObject, public CoreGame::IResettableObject {
 public:
  bool Reset() override {
    ++resets;
    return true;
  }
  int resets = 0;
};

// Neither updatable nor resettable.
class Plain : public CoreGame::UpdatableObject {};

class Parent : public CoreGame::UpdatableObject {};

}  // namespace CoreGameTest
