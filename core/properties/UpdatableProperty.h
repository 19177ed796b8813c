#pragma once
// UpdatableProperty<TParentObj, TValue>: an evented property holding one
// child value (a model object, a countdown, a text) that is created with the
// property and updated in place from data, never replaced.
//
// Guarantees:
// - The value is made at construction from the construction arguments (a new
//   object for shared_ptr / unique_ptr values, the empty text for a text
//   without arguments) and stored through the property's set; the property
//   is queued either way, so its owner's change event fires at the next flush.
// - The property files itself with the updatables storage and takes part in
//   the data passes (its stages do nothing).
// - UpdateData(d): a value that is no IUpdatableObject<D> logs
//   "Not found update interface for '{0}'." (the value type's short name) on
//   the "Updatable" logger and changes nothing; otherwise valid data updates
//   the value and missing or rejected data resets it.
// - Dispose withdraws the property, drops its listeners and disposes its
//   previous and current values (the value becomes empty). Destroying the
//   property disposes it.
// Main thread only.
#include <string>
#include <type_traits>
#include <utility>

#include "core/helpers/TypeNameUtils.h"
#include "core/logging/ILog.h"
#include "core/properties/EventedProperty.h"
#include "core/properties/IPropertyImpl.h"
#include "core/properties/IUpdatableObject.h"
#include "core/properties/UpdatableDetail.h"
#include "core/properties/UpdatablesStorage.h"

namespace CoreGame {

template <typename TParentObj, typename TValue>
class UpdatableProperty : public EventedProperty<TParentObj, TValue>, public IPropertyImpl {
  using Base = EventedProperty<TParentObj, TValue>;

 public:
  template <typename... Args>
  explicit UpdatableProperty(TParentObj* parent, Args&&... constructArgs) : Base(parent) {
    if constexpr (std::is_same_v<TValue, std::string> && sizeof...(Args) == 0) {
      this->SetValue(std::string());
    } else {
      this->SetValue(UpdatableDetail::MakeValue<TValue>(std::forward<Args>(constructArgs)...));
    }
    // A value equal to the default is no change for the set; queue anyway so
    // the owner hears of its new child at the next flush.
    if (!this->IsChanged())
      this->QueueChange();
    UpdatablesStorage::AddUpdatableProperty(*this);
  }

  ~UpdatableProperty() override {
    this->KillLifeToken();
    if (!disposed)
      Dispose();
  }

  template <typename TValueData>
  void UpdateData(const TValueData& valueData) {
    auto* updatable = UpdatableDetail::As<IUpdatableObject<TValueData>>(this->Value());
    if (updatable == nullptr) {
      UpdatablesStorage::Log().ErrorFormat("Not found update interface for '{0}'.",
                                           {TypeNameUtils::ShortName<TValue>()});
      return;
    }
    if (!UpdatableDetail::IsNullData(valueData) && updatable->IsValidData(valueData)) {
      updatable->UpdateData(valueData);
    } else {
      updatable->Reset();
    }
  }

  void Reset() {
    if (auto* resettable = UpdatableDetail::As<IResettableObject>(this->Value()))
      resettable->Reset();
  }

  // The held value's object (nullptr for an empty or plain value).
  auto* operator->() const { return &*this->Value(); }

  // ---- IPropertyImpl ----
  IGameCycleChangedObject* GameCicleParent() const override { return Base::GameCicleParent(); }
  const Engine::LifeToken* PropertyLifeToken() const override { return &this->GetLifeToken(); }
  void PreProcess() override {}
  void Process() override {}
  void PostProcess() override {}

  void Dispose() override {
    disposed = true;
    UpdatablesStorage::RemoveUpdatableProperty(*this);
    Base::Dispose();
    this->DisposePrevValue();
    this->DisposeValue();
  }

 private:
  bool disposed = false;
};

}  // namespace CoreGame
