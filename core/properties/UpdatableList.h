#pragma once
// UpdatableList<TParentObj, TValue>: an evented list of child objects matched
// to data by position, taking part in the data passes.
//
// Guarantees:
// - UpdateData(container, factory): item i goes to element i when there is
//   one (an element that rejects its item stays a leftover and the item is
//   not used further); items past the elements are given to new elements
//   made by the factory, appended (Add) only when they accept the item.
//   UpdateDataNoCreate matches by position and ignores surplus items.
// - A pass: PreProcess marks every element a leftover; each element that
//   accepts data stops being one; Process resets each remaining leftover and
//   removes it (with the usual events and, for an elements owner, disposal
//   after the flush) when its Reset returns false.
// - Errors logged on the "Updatable" logger, nothing thrown:
//   "Not found update interface for '{0}' in container object of type '{1}'."
//   (data type, element type) and "Not found resettable interface for '{0}'."
//   (element type).
// - A factory result that is no TValue throws InvalidCastException; items
//   before it keep their effect.
// - Clear does nothing (contents change only through updates and passes);
//   Dispose withdraws the list from the storage and empties it. Destroying the
//   list disposes it.
// The leftover buffers are reused from pass to pass. Main thread only.
#include <cstddef>
#include <cstdint>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/helpers/TypeNameUtils.h"
#include "core/logging/ILog.h"
#include "core/properties/EventedList.h"
#include "core/properties/IPropertyImpl.h"
#include "core/properties/IUpdatableObject.h"
#include "core/properties/UpdatableDetail.h"
#include "core/properties/UpdatablesStorage.h"

namespace CoreGame {

template <typename TParentObj, typename TValue>
class UpdatableList : public EventedList<TParentObj, TValue>, public IPropertyImpl {
  using Base = EventedList<TParentObj, TValue>;
  using Traits = EventedValueTraits<TValue>;

 public:
  explicit UpdatableList(TParentObj* parent, bool ownsElements = true)
      : Base(parent, ownsElements) {
    UpdatablesStorage::AddUpdatableProperty(*this);
  }
  ~UpdatableList() override {
    this->KillLifeToken();
    if (!disposed)
      Dispose();
  }

  template <typename Container, typename Factory>
  UpdatableList& UpdateData(const Container& container, Factory&& factoryFunc) {
    using TContainerData = std::remove_cvref_t<std::ranges::range_reference_t<const Container&>>;
    std::size_t position = 0;
    for (const auto& item : container) {
      if (position < this->Count()) {
        TValue element = this->Elements()[position];
        UpdateIfValid<TContainerData>(element, position, item);
        ++position;
      } else {
        TValue made = UpdatableDetail::ConvertElement<TValue>(factoryFunc(item));
        if (UpdateIfValid<TContainerData>(made, SIZE_MAX, item)) {
          this->Add(std::move(made));
          ++position;
        }
      }
    }
    return *this;
  }

  template <typename Container>
  UpdatableList& UpdateDataNoCreate(const Container& container) {
    using TContainerData = std::remove_cvref_t<std::ranges::range_reference_t<const Container&>>;
    std::size_t position = 0;
    for (const auto& item : container) {
      if (position >= this->Count())
        break;
      TValue element = this->Elements()[position];
      UpdateIfValid<TContainerData>(element, position, item);
      ++position;
    }
    return *this;
  }

  // Contents change only through updates and passes.
  void Clear() override {}

  void Dispose() override {
    disposed = true;
    UpdatablesStorage::RemoveUpdatableProperty(*this);
    Base::Dispose();
    toRemove.clear();
    taken.clear();
  }

  // ---- IPropertyImpl ----
  IGameCycleChangedObject* GameCicleParent() const override { return Base::GameCicleParent(); }
  const Engine::LifeToken* PropertyLifeToken() const override { return &this->GetLifeToken(); }

  void PreProcess() override {
    toRemove.assign(this->Elements().begin(), this->Elements().end());
    taken.assign(toRemove.size(), 0);
  }

  void Process() override {
    for (std::size_t i = 0; i < toRemove.size(); ++i) {
      if (taken[i])
        continue;
      TValue element = toRemove[i];
      if (UpdatableDetail::IsNullData(element))
        continue;
      if (auto* resettable = UpdatableDetail::As<IResettableObject>(element)) {
        if (!resettable->Reset())
          this->Remove(element);
      } else {
        UpdatablesStorage::Log().ErrorFormat("Not found resettable interface for '{0}'.",
                                             {TypeNameUtils::ShortName<TValue>()});
      }
    }
    toRemove.clear();
    taken.clear();
  }

  void PostProcess() override {}

  // Leftovers of the running pass (for tests and diagnostics).
  std::size_t LeftoverCount() const {
    std::size_t n = 0;
    for (uint8_t t : taken)
      n += t ? 0 : 1;
    return n;
  }

 private:
  template <typename TData>
  bool UpdateIfValid(const TValue& element, std::size_t hint, const TData& data) {
    if (!UpdatableDetail::UpdateContainerElement(element, data))
      return false;
    TakeOutOfLeftovers(element, hint);
    return true;
  }

  // Deletes one leftover equal to the element. Equal leftovers are the same
  // value, so which copy goes makes no difference; the one at the element's
  // own position is nearly always a match, so look there first.
  void TakeOutOfLeftovers(const TValue& element, std::size_t hint) {
    if (hint < toRemove.size() && !taken[hint] && Traits::Equals(toRemove[hint], element)) {
      taken[hint] = 1;
      return;
    }
    for (std::size_t i = 0; i < toRemove.size(); ++i) {
      if (!taken[i] && Traits::Equals(toRemove[i], element)) {
        taken[i] = 1;
        return;
      }
    }
  }

  std::vector<TValue> toRemove;  // leftovers of the running pass, in list order
  std::vector<uint8_t> taken;    // toRemove[i] accepted data in this pass
  bool disposed = false;
};

}  // namespace CoreGame
