#pragma once
// StaticDataReader: reads a static-data document (JSON) into
// StaticDataObjects, through their Describe listings.
//
// The root is an object mapping text ids to objects of the map's class
// (ReadMap), or one object of the declared class (ReadObject). Every other
// object is an instance whose members are the class's listed properties:
// - an optional "$type" member, first, names the class; it resolves only
//   through the reader's StaticDataRegistry and must be the declared class
//   or one of its subclasses. Without it the declared class itself is made.
// - a member the class does not list is an error; a property left out keeps
//   its default (the class's constructor sets it).
// - enumerations are written by name (a field without a name table by
//   number); unsigned integers refuse negative values; vectors are arrays of
//   numbers; a nested object, a list entry or a map value is an object (a
//   nested object may also be null: none); a float map is an object of
//   numbers, kept in the order written; a record held by value is an object
//   without "$type", a record list an array of them (or of bare values).
// Errors are StaticDataError: Kind::Syntax for broken JSON, with the line
// and the position in it (both from 1) of the character the parser stopped
// at; Kind::Data for everything else, naming where it stood
// ("'Tree'.ActionInfo.Duration: expected a number"). Nesting deeper than
// kMaxDepth objects is a Data error rather than a deep recursion.
// Main thread only.
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/assets/StaticDataObject.h"
#include "engine/assets/StaticDataRegistry.h"

namespace Engine {

class StaticDataError : public std::runtime_error {
 public:
  enum class Kind { Syntax, Data };

  StaticDataError(Kind kind, const std::string& message, size_t line = 0, size_t position = 0)
      : std::runtime_error(message), kind_(kind), line_(line), position_(position) {}

  Kind GetKind() const { return kind_; }
  size_t Line() const { return line_; }
  size_t Position() const { return position_; }

 private:
  Kind kind_;
  size_t line_;
  size_t position_;
};

class StaticDataReader {
 public:
  static constexpr size_t kMaxDepth = 128;

  explicit StaticDataReader(const StaticDataRegistry& registry) : registry_(registry) {}

  // Replaces the contents of `out` with the document's entries.
  void ReadMap(std::string_view text, DataMapField& out) const;

  template <class T>
  DataMap<T> ReadMap(std::string_view text) const {
    DataMap<T> out;
    ReadMap(text, out);
    return out;
  }

  // The document's one object, of the slot's class or a subclass; errors
  // name it "root".
  std::unique_ptr<StaticDataObject> ReadObject(std::string_view text, const DataSlot& slot) const;

  template <class T>
  std::unique_ptr<T> ReadObject(std::string_view text) const {
    static const DataSlotOf<T> slot;
    // The slot admits only T and its subclasses.
    return std::unique_ptr<T>(static_cast<T*>(ReadObject(text, slot).release()));
  }

  // The 1-based line and position of the character at `offset` of `text`
  // (an offset past the end stands for the end).
  static void LineAndPosition(std::string_view text, size_t offset, size_t& line, size_t& position);

 private:
  const StaticDataRegistry& registry_;
};

}  // namespace Engine
