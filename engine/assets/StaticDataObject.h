#pragma once
// StaticDataObject: base of the classes static data is read into
// (StaticDataReader.h), and the fields that own nested objects of them.
//
// A class lists its properties once, in Describe, as components list their
// fields (FieldVisitor.h); a subclass lists its base's first. A default
// constructed object holds every default the data may leave out.
//
// DataPtr<T> (one object or none), DataList<T> (objects in order) and
// DataMap<T> (objects by text id) own what they hold. Each accepts only
// objects of T or a subclass of it, and can make a plain T for data that
// names no class. They are not copied: static data is read once and shared
// by reference. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

class FieldVisitor;

class StaticDataObject {
 public:
  StaticDataObject() = default;
  StaticDataObject(const StaticDataObject&) = delete;
  StaticDataObject& operator=(const StaticDataObject&) = delete;
  virtual ~StaticDataObject() = default;

  virtual void Describe(FieldVisitor& visitor);
};

// What a field's declared class admits, for the reader.
class DataSlot {
 public:
  virtual ~DataSlot() = default;
  virtual bool Accepts(const StaticDataObject& object) const = 0;
  // A plain object of the declared class; null when that class is abstract.
  virtual std::unique_ptr<StaticDataObject> MakeDeclared() const = 0;
};

template <class T>
class DataSlotOf : public DataSlot {
  static_assert(std::is_base_of_v<StaticDataObject, T>);

 public:
  bool Accepts(const StaticDataObject& object) const final {
    return dynamic_cast<const T*>(&object) != nullptr;
  }
  std::unique_ptr<StaticDataObject> MakeDeclared() const final {
    if constexpr (std::is_abstract_v<T>)
      return nullptr;
    else
      return std::make_unique<T>();
  }
};

class DataObjectField {
 public:
  DataObjectField() = default;
  DataObjectField(const DataObjectField&) = delete;
  DataObjectField& operator=(const DataObjectField&) = delete;
  virtual ~DataObjectField() = default;

  virtual const DataSlot& Slot() const = 0;
  StaticDataObject* Raw() const { return value_.get(); }
  // `value` is one the slot accepts, or null.
  void Set(std::unique_ptr<StaticDataObject> value) { value_ = std::move(value); }

 protected:
  std::unique_ptr<StaticDataObject> value_;
};

template <class T>
class DataPtr final : public DataObjectField {
 public:
  const DataSlot& Slot() const override {
    static const DataSlotOf<T> slot;
    return slot;
  }
  T* Get() const { return static_cast<T*>(value_.get()); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return value_ != nullptr; }
};

class DataListField {
 public:
  DataListField() = default;
  DataListField(const DataListField&) = delete;
  DataListField& operator=(const DataListField&) = delete;
  virtual ~DataListField() = default;

  virtual const DataSlot& Slot() const = 0;
  size_t Size() const { return items_.size(); }
  void Clear() { items_.clear(); }
  void Add(std::unique_ptr<StaticDataObject> item) { items_.push_back(std::move(item)); }
  StaticDataObject& RawAt(size_t i) const { return *items_.at(i); }

 protected:
  std::vector<std::unique_ptr<StaticDataObject>> items_;
};

template <class T>
class DataList final : public DataListField {
 public:
  const DataSlot& Slot() const override {
    static const DataSlotOf<T> slot;
    return slot;
  }
  T& At(size_t i) const { return static_cast<T&>(RawAt(i)); }
};

class DataMapField {
 public:
  using Entries = std::map<std::string, std::unique_ptr<StaticDataObject>, std::less<>>;

  DataMapField() = default;
  DataMapField(const DataMapField&) = delete;
  DataMapField& operator=(const DataMapField&) = delete;
  DataMapField(DataMapField&&) = default;
  DataMapField& operator=(DataMapField&&) = default;
  virtual ~DataMapField() = default;

  virtual const DataSlot& Slot() const = 0;
  size_t Size() const { return entries_.size(); }
  void Clear() { entries_.clear(); }
  // False (and nothing stored) when the id is already there.
  bool Add(std::string id, std::unique_ptr<StaticDataObject> item) {
    return entries_.emplace(std::move(id), std::move(item)).second;
  }
  StaticDataObject* RawFind(std::string_view id) const {
    const auto it = entries_.find(id);
    return it == entries_.end() ? nullptr : it->second.get();
  }
  const Entries& RawEntries() const { return entries_; }

 protected:
  Entries entries_;
};

template <class T>
class DataMap final : public DataMapField {
 public:
  const DataSlot& Slot() const override {
    static const DataSlotOf<T> slot;
    return slot;
  }
  // The object under `id`, or null.
  T* Find(std::string_view id) const { return static_cast<T*>(RawFind(id)); }
};

}  // namespace Engine
