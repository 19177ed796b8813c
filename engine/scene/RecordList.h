#pragma once
// RecordListField: an editor field holding a list of plain records, values
// that are not components but list their own fields the same way (a
// `Describe(FieldVisitor&)` with the same order on every call). A record may
// hold any template field kind, references and nested record lists
// included; references inside records bind, copy and dump as a component's
// own do.
//
// In template data the field is an array of objects, one per record, each
// holding that record's field values; a field the record does not list is
// an error, as on a component.
//
// RecordList<T> keeps its records by value in `items`. Resize keeps the
// records it does not drop and default-constructs the new ones; nothing
// else moves them, so references bound into them stay put.
//
// A T without its own Describe is a plain value of one field kind (the
// corners of a footprint as glm::vec3, say): each value is a record of one
// unnamed field, so it binds, validates, dumps and copies as records do, but
// in template data the array holds the values themselves:
//   "points": [[-0.5, 0, -0.5], [0.5, 0, 0.5]]
// Main thread only.
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/scene/FieldVisitor.h"

namespace Engine {

class RecordListField {
 public:
  virtual ~RecordListField() = default;
  virtual size_t Size() const = 0;
  virtual void Resize(size_t size) = 0;
  virtual void DescribeAt(size_t index, FieldVisitor& visitor) = 0;
  // True when each record is one bare value, written without an object.
  virtual bool BareValues() const { return false; }
};

template <class T>
class RecordList final : public RecordListField {
  static constexpr bool kRecords = requires(T & record, FieldVisitor& visitor) {
    record.Describe(visitor);
  };

 public:
  RecordList() = default;
  RecordList(std::vector<T> values) : items(std::move(values)) {}  // NOLINT: a field assignment
  RecordList(std::initializer_list<T> values) : items(values) {}

  size_t Size() const override { return items.size(); }
  void Resize(size_t size) override { items.resize(size); }
  void DescribeAt(size_t index, FieldVisitor& visitor) override {
    if constexpr (kRecords)
      items.at(index).Describe(visitor);
    else
      visitor.Field("", items.at(index));
  }
  bool BareValues() const override { return !kRecords; }

  auto begin() { return items.begin(); }
  auto end() { return items.end(); }
  auto begin() const { return items.begin(); }
  auto end() const { return items.end(); }
  size_t size() const { return items.size(); }
  bool empty() const { return items.empty(); }
  T& operator[](size_t index) { return items[index]; }
  const T& operator[](size_t index) const { return items[index]; }
  void push_back(T value) { items.push_back(std::move(value)); }

  std::vector<T> items;
};

}  // namespace Engine
