#pragma once
// SynchedField<T>: a client value that follows one top-level field of a
// document (by field number). SyncValue re-reads the field and takes a copy
// when it differs (protobuf messages compare and copy deeply; a getter that
// gives nothing gives an empty value, equal only to another empty one);
// Notify tells the listeners (new value, previous value) when the value
// differs from the one last announced. Listeners live in the listener's own
// callback storage; Release ends them all. Exceptions of the getter or of a
// listener reach the caller. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include <google/protobuf/message.h>

#include "core/events/WeakEvent.h"
#include "gateway/synched/ISynchedField.h"
#include "schemas/support/MessageEquality.h"

namespace Kelvra::Game {

template <class T>
class SynchedField final : public ISynchedField {
 public:
  using Value = std::optional<T>;
  using Getter = std::function<Value()>;

  SynchedField(uint32_t fieldNumber, Getter valueGetter)
      : valueGetter_(std::move(valueGetter)), fieldNumber_(fieldNumber) {
    value_ = valueGetter_();
    previousValue_ = value_;
  }

  uint32_t FieldNumber() const override { return fieldNumber_; }

  void SyncValue() override {
    Value fresh = valueGetter_();
    if (!Equal(value_, fresh))
      value_ = Clone(fresh);
  }

  void Notify() override {
    if (Equal(previousValue_, value_))
      return;
    valueChangedEvent_.Invoke(value_, previousValue_);
    previousValue_ = value_;
  }

  void Release() override { valueChangedEvent_.Clear(); }

  const Value& GetValue() const { return value_; }
  void SetValue(Value value) {
    value_ = std::move(value);
    Notify();
  }

  CoreGame::IWeakEventArgs2<const Value&, const Value&>& ValueChangedEvent() {
    return valueChangedEvent_;
  }

  static Value Clone(const Value& value) { return value; }

 private:
  static bool Equal(const Value& a, const Value& b) {
    if (!a || !b)
      return !a && !b;
    if constexpr (std::is_base_of_v<google::protobuf::Message, T>)
      return SchemaSupport::MessagesEqual(*a, *b);
    else
      return *a == *b;
  }

  Value value_;
  Value previousValue_;
  Getter valueGetter_;
  uint32_t fieldNumber_;
  CoreGame::WeakEventArgs2<const Value&, const Value&> valueChangedEvent_;
};

}  // namespace Kelvra::Game
