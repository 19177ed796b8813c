/*
 * Builds scene nodes from template JSON, binds the references between them, checks required fields
 * and writes a tree back as JSON. Nodes are built from the top down, and each component's Describe
 * hands its fields to a visitor: one reads them from JSON, one validates them, one dumps them.
 * References are only queued during building, because their target may be a node that comes later,
 * so BindReferences has to follow the whole build and Validate has to follow BindReferences. Value
 * errors travel up as ValueError until code that knows the place turns them into a TemplateError.
 */
#include "engine/assets/TemplateBuilder.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetRef.h"
#include "engine/assets/FieldValueReader.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/JsonText.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateError.h"
#include "engine/assets/TemplateRef.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RecordList.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

using json = nlohmann::json;

[[noreturn]] void Fail(const std::string& message) {
  throw TemplateError(TemplateError::Kind::Invalid, message);
}

// Raised by the value readers; the caller adds where the value stood.
using ValueError = FieldValueReader::FieldValueError;
using FieldValueReader::Boolean;
using FieldValueReader::Number;
using FieldValueReader::Text;
using FieldValueReader::Vector;

int32_t Int32(const JsonValue& j) {
  return FieldValueReader::Integer<int32_t>(j);
}

std::vector<std::string> TextList(const JsonValue& j) {
  std::vector<std::string> out;
  FieldValueReader::ReadList(j, out, "expected an array of texts",
                             [](const JsonValue& e) { return Text(e); });
  return out;
}

// "#path" without the '#', or nullopt for null.
std::optional<std::string_view> Reference(const JsonValue& j) {
  if (j.is_null())
    return std::nullopt;
  if (j.is_string()) {
    const std::string_view s = j.Text();
    // "#Content/Buy" gives "Content/Buy". A lone "#" gives an empty path, which is still a value
    // and differs from the nullopt of a JSON null. The result is a view, so it lasts no longer
    // than the text behind `j`.
    if (!s.empty() && s.front() == '#')
      return s.substr(1);
  }
  throw ValueError{"expected a reference \"#path\" or null"};
}

// `place` is made only for the message.
template <class Place>
void CheckKeys(const JsonValue& object,
               std::initializer_list<std::string_view> known,
               const Place& place) {
  // Callers look up just the keys they know, so without this pass a misspelt optional key would be
  // ignored in silence.
  for (const JsonValue::Member* m = object.MembersBegin(); m != object.MembersEnd(); ++m) {
    if (std::find(known.begin(), known.end(), m->key) == known.end())
      Fail(std::string(place()) + ": unknown key '" + std::string(m->key) + "'");
  }
}

std::string NodePlace(const std::string& label, const std::string& path) {
  return label + ", node '" + path + "'";
}

std::string ComponentPlace(const std::string& nodePlace, const Component& component) {
  return nodePlace + ", component '" + ComponentRegistry::DisplayName(typeid(component)) + "'";
}

std::string FieldPlace(const std::string& componentPlace, std::string_view field) {
  return componentPlace + ", field '" + std::string(field) + "'";
}

// Makes the text of a place only when it is needed, mostly for a message.
// It calls what it was made from, which must outlive it.
class LazyPlace {
 public:
  // Stores the address of the callable and a plain function that casts it back to its type, so no
  // text and no allocation is needed up front. The callable has to be a named variable at the call
  // site, as a temporary lambda would be gone before the first use. The constraint makes sure that
  // copying a LazyPlace copies its two pointers and does not wrap the source object, which may be
  // a parameter about to end.
  template <class Make>
  requires(!std::is_same_v<Make, LazyPlace>) explicit LazyPlace(const Make& make)
      : make_(&make), call_([](const void* m) { return (*static_cast<const Make*>(m))(); }) {}
  std::string operator()() const { return call_(make_); }

 private:
  const void* make_;
  std::string (*call_)(const void*);
};

// Reads one JSON object of fields into one component or one record. Describe drives it by calling
// Visit per field, and Visit looks the name up in the JSON, so the order of keys in the data has
// no effect. Nested records get a BindVisitor of their own, with a place that extends this one's.
class BindVisitor final : public FieldVisitor {
 public:
  BindVisitor(TemplateBuilder& builder, const JsonValue& fields, LazyPlace place)
      : builder_(builder), fields_(fields), place_(place) {
    seen_.reserve(fields.size());
  }

  void Visit(const FieldInfo& info, void* value) override {
    // A key missing from the data leaves the field untouched: it keeps the class's default or, on
    // a copy of a template, the value that came with the copy.
    const JsonValue* found = fields_.Find(info.name);
    if (found == nullptr)
      return;
    seen_.push_back(info.name);
    try {
      Read(info, *found, value);
    } catch (const ValueError& e) {
      Fail(FieldPlace(Place(), info.name) + e.where + ": " + e.reason);
    }
    current_ = {};
  }

  // To be called after Describe has run: it compares the data's keys with the names Visit has
  // recorded, so any key would look unknown before that.
  void CheckAllKnown() const {
    for (const JsonValue::Member* m = fields_.MembersBegin(); m != fields_.MembersEnd(); ++m) {
      if (std::find(seen_.begin(), seen_.end(), m->key) == seen_.end())
        Fail(FieldPlace(Place(), m->key) + ": unknown field");
    }
  }

 private:
  // FieldValueReader gets the first try and returns true for a value it has written; the switch
  // deals with the kinds that need the builder or the template types. The switch has no default,
  // so a compiler that warns about unhandled enum values will point here when a FieldKind is
  // added.
  void Read(const FieldInfo& info, const JsonValue& j, void* value) {
    // Remembered for ReadRef, which receives the field itself but not its FieldInfo and still has
    // to name it in a later message.
    current_ = info.name;
    if (FieldValueReader::Read(info, j, value))
      return;
    switch (info.kind) {
      case FieldKind::Bool:
      case FieldKind::Int32:
      case FieldKind::Int64:
      case FieldKind::UInt32:
      case FieldKind::UInt64:
      case FieldKind::Float:
      case FieldKind::Double:
      case FieldKind::Text:
      case FieldKind::TextList:
      case FieldKind::Int32List:
      case FieldKind::NamedEnum32:
      case FieldKind::Vec2:
      case FieldKind::Vec3:
      case FieldKind::Vec4:
      case FieldKind::Enum32:
        break;  // written above
      case FieldKind::OptTextList: {
        auto& target = *static_cast<std::optional<std::vector<std::string>>*>(value);
        // Null and [] stay distinct: null empties the optional, while [] stores a list that is
        // present and has no elements. DumpVisitor writes the two cases back the same way.
        if (j.is_null()) {
          target.reset();
        } else {
          target = TextList(j);
        }
        break;
      }
      case FieldKind::Ref:
        ReadRef(j, *static_cast<RefField*>(value), {});
        break;
      case FieldKind::RefList: {
        if (!j.is_array())
          throw ValueError{"expected an array of references"};
        auto& list = *static_cast<RefListField*>(value);
        // Sized once, before the loop. ReadRef queues the address of each element for Bind to
        // write through later, so a resize after that point could leave those addresses dangling.
        list.Resize(j.size());
        for (size_t i = 0; i < j.size(); ++i)
          ReadRef(j[i], list.At(i), "[" + std::to_string(i) + "]");
        break;
      }
      case FieldKind::Asset: {
        auto& asset = *static_cast<AssetRef*>(value);
        // Null and "" both clear the asset. The path check comes before SetPath, so a refused path
        // is never stored.
        const std::string path = j.is_null() ? std::string() : std::string(Text(j));
        if (!path.empty() && !Resources::IsSafePath(path))
          throw ValueError{"asset path '" + path + "' is refused: it would leave the content root"};
        asset.SetPath(path);
        break;
      }
      case FieldKind::RecordList: {
        auto& list = *static_cast<RecordListField*>(value);
        if (!j.is_array())
          throw ValueError{list.BareValues() ? "expected an array of values"
                                             : "expected an array of records"};
        // As with reference lists, the size is settled before any record is read, because a record
        // may hold references whose addresses get queued.
        list.Resize(j.size());
        if (list.BareValues()) {
          // A bare element has no keys to look up or to check, so it is read through this
          // visitor's own Read and needs neither a new BindVisitor nor CheckAllKnown.
          for (size_t i = 0; i < j.size(); ++i) {
            BareValue bare(*this, j[i], i);
            list.DescribeAt(i, bare);
          }
          break;
        }
        for (size_t i = 0; i < j.size(); ++i) {
          const auto index = [i] { return "[" + std::to_string(i) + "]"; };
          if (!j[i].is_object())
            throw ValueError{"record " + index() + " is not an object"};
          // A named lambda, since the record's visitor keeps its address until the end of this
          // pass. An error in the second record of `rows` then reads "..., field 'rows'[1], field
          // 'title': " and the reason.
          const auto recordPlace = [&] { return FieldPlace(Place(), info.name) + index(); };
          BindVisitor record(builder_, j[i], LazyPlace(recordPlace));
          list.DescribeAt(i, record);
          record.CheckAllKnown();
        }
        break;
      }
      case FieldKind::Object:
      case FieldKind::ObjectList:
      case FieldKind::ObjectMap:
      case FieldKind::FloatMap:
      case FieldKind::Record:
        throw ValueError{"static data fields can't be read from a template"};
      case FieldKind::Template: {
        auto& nested = *static_cast<TemplateRef*>(value);
        const std::string path = j.is_null() ? std::string() : std::string(Text(j));
        if (path.empty()) {
          nested.Set(nullptr);
          break;
        }
        if (!builder_.Loader())
          throw ValueError{"template '" + path + "' can't be loaded here"};
        try {
          // A loader can fail in two ways, and both are handled: it throws a TemplateError, or it
          // returns null for a template it does not find.
          nested.Set(builder_.Loader()(path));
        } catch (const TemplateError& e) {
          // Changed into a ValueError so that Visit can put this field's place in front of the
          // nested template's own message.
          throw ValueError{e.what()};
        }
        if (!nested)
          throw ValueError{"template '" + path + "' is not found"};
        break;
      }
    }
  }

  // One bare value of a RecordList: the record's one field read from the bare
  // element, its errors naming the element's index.
  class BareValue final : public FieldVisitor {
   public:
    BareValue(BindVisitor& owner, const JsonValue& element, size_t index)
        : owner_(owner), element_(element), index_(index) {}
    void Visit(const FieldInfo& info, void* value) override {
      try {
        owner_.Read(info, element_, value);
      } catch (const ValueError& e) {
        // The index goes into the reason, so the third element is reported as "field 'names':
        // value [2]: " followed by what was wrong.
        throw ValueError{"value [" + std::to_string(index_) + "]" + e.where + ": " + e.reason};
      }
    }

   private:
    BindVisitor& owner_;
    const JsonValue& element_;
    size_t index_;
  };

  void ReadRef(const JsonValue& j, RefField& field, const std::string& index) {
    const std::optional<std::string_view> path = Reference(j);
    // Reset comes first in both cases. For null it is the whole job, and it clears a reference
    // that a template copy brought along; for a path the field stays empty until Bind finds the
    // target.
    field.Reset();
    if (path)
      builder_.AddPendingRef(
          TemplateBuilder::PendingRef{&field, *path, FieldPlace(Place(), current_) + index});
  }

  // The place, made once the first time it is needed.
  const std::string& Place() const {
    // Each queued reference stores its place as text even when nothing goes wrong, so a long list
    // would otherwise build the same prefix once per element.
    if (!placeText_)
      placeText_ = place_();
    return *placeText_;
  }

  TemplateBuilder& builder_;
  const JsonValue& fields_;
  LazyPlace place_;
  mutable std::optional<std::string> placeText_;
  std::string_view current_;  // the field being read
  // Names that Describe offered and the data holds too. They are views, so the storage of the
  // field names must last until CheckAllKnown has run.
  std::vector<std::string_view> seen_;
};

// Checks the fields of one component or record and fails on the first required one that is unset.
// It reads values and changes none.
class ValidateVisitor final : public FieldVisitor {
 public:
  explicit ValidateVisitor(LazyPlace place) : place_(place) {}

  void Visit(const FieldInfo& info, void* value) override {
    // Records are entered before the Required test, because a field inside a record can be
    // required when the list itself is not. An empty list has nothing to enter and passes.
    if (info.kind == FieldKind::RecordList) {
      auto& list = *static_cast<RecordListField*>(value);
      for (size_t i = 0; i < list.Size(); ++i) {
        const auto place = [&] {
          return FieldPlace(place_(), info.name) + "[" + std::to_string(i) + "]";
        };
        // The braces matter: with parentheses this line would declare a function named `record`
        // that takes a LazyPlace.
        ValidateVisitor record{LazyPlace(place)};
        list.DescribeAt(i, record);
      }
      return;
    }
    if (!info.Required())
      return;
    // Required is tested for references, assets and templates here; a required field of another
    // kind passes.
    const char* missing = nullptr;
    if (info.kind == FieldKind::Ref && static_cast<RefField*>(value)->Raw() == nullptr)
      missing = "required reference is missing";
    if (info.kind == FieldKind::Asset && !static_cast<AssetRef*>(value)->IsSet())
      missing = "required asset is missing";
    if (info.kind == FieldKind::Template && !*static_cast<TemplateRef*>(value))
      missing = "required template is missing";
    if (missing != nullptr)
      Fail(FieldPlace(place_(), info.name) + ": " + missing);
  }

 private:
  LazyPlace place_;
};

// Walks the tree depth first with one shared path string. Below "Card" the child "Buy" extends it
// to "Card/Buy", and the resize at the end cuts it back to 4 characters for the next sibling.
// Inactive nodes and disabled components are checked as well; just those that are no longer alive
// are passed over.
void ValidateNode(const SceneObject& node, const std::string& label, std::string& path) {
  const size_t mark = path.size();
  if (!path.empty())
    path += '/';
  path += node.Name();
  for (size_t i = 1; i < node.ComponentCount(); ++i) {
    Component& c = node.ComponentAt(i);
    if (!c.IsAlive())
      continue;
    const auto place = [&] { return ComponentPlace(NodePlace(label, path), c); };
    ValidateVisitor visitor{LazyPlace(place)};
    c.Describe(visitor);
  }
  for (size_t i = 0; i < node.ChildCount(); ++i)
    if (node.Child(i).IsAlive())
      ValidateNode(node.Child(i), label, path);
  path.resize(mark);
}

// ---------------------------------------------------------------- dump

json DumpVec2(glm::vec2 v) {
  return json::array({v.x, v.y});
}
json DumpVec3(const glm::vec3& v) {
  return json::array({v.x, v.y, v.z});
}

// Writes fields in the form that BindVisitor reads, one JSON key per field. The root is kept
// because references are written as paths relative to it, also from inside nested records.
class DumpVisitor final : public FieldVisitor {
 public:
  DumpVisitor(const SceneObject& root, json& out) : root_(root), out_(out) {}

  void Visit(const FieldInfo& info, void* value) override {
    json& j = out_[std::string(info.name)];
    switch (info.kind) {
      case FieldKind::Bool:
        j = *static_cast<bool*>(value);
        break;
      case FieldKind::Int32:
        j = *static_cast<int32_t*>(value);
        break;
      case FieldKind::Int64:
        j = *static_cast<int64_t*>(value);
        break;
      case FieldKind::Float:
        j = *static_cast<float*>(value);
        break;
      case FieldKind::Double:
        j = *static_cast<double*>(value);
        break;
      case FieldKind::Text:
        j = *static_cast<std::string*>(value);
        break;
      case FieldKind::Vec2:
        j = DumpVec2(*static_cast<glm::vec2*>(value));
        break;
      case FieldKind::Vec3:
        j = DumpVec3(*static_cast<glm::vec3*>(value));
        break;
      case FieldKind::Vec4: {
        const auto& v = *static_cast<glm::vec4*>(value);
        j = json::array({v.x, v.y, v.z, v.w});
        break;
      }
      case FieldKind::TextList:
        j = *static_cast<std::vector<std::string>*>(value);
        break;
      case FieldKind::OptTextList: {
        const auto& v = *static_cast<std::optional<std::vector<std::string>>*>(value);
        j = v ? json(*v) : json(nullptr);
        break;
      }
      case FieldKind::Int32List:
        j = *static_cast<std::vector<int32_t>*>(value);
        break;
      case FieldKind::Enum32: {
        int32_t v = 0;
        // The field is some enum type of 32 bits. Copying its bytes avoids reading it through an
        // int32_t pointer, which the aliasing rules do not allow.
        std::memcpy(&v, value, sizeof v);
        j = v;
        break;
      }
      case FieldKind::Ref:
        j = RefText(*static_cast<RefField*>(value), info.name);
        break;
      case FieldKind::RefList: {
        auto& list = *static_cast<RefListField*>(value);
        j = json::array();
        for (size_t i = 0; i < list.Size(); ++i)
          j.push_back(RefText(list.At(i), info.name));
        break;
      }
      case FieldKind::Asset:
        j = static_cast<AssetRef*>(value)->Path();
        break;
      case FieldKind::Template: {
        const Template* t = static_cast<TemplateRef*>(value)->Get();
        j = t != nullptr ? json(t->Path()) : json(nullptr);
        break;
      }
      case FieldKind::UInt32:
        j = *static_cast<uint32_t*>(value);
        break;
      case FieldKind::UInt64:
        j = *static_cast<uint64_t*>(value);
        break;
      case FieldKind::NamedEnum32: {
        int32_t v = 0;
        std::memcpy(&v, value, sizeof v);
        j = std::string(EnumNameOf(info.names, v));
        break;
      }
      case FieldKind::RecordList: {
        auto& list = *static_cast<RecordListField*>(value);
        j = json::array();
        for (size_t i = 0; i < list.Size(); ++i) {
          json record = json::object();
          DumpVisitor visitor(root_, record);
          list.DescribeAt(i, visitor);
          // A bare list stores the value itself, so the output is [3, 5] and not an array of
          // one-key objects; BareValue reads that form back.
          j.push_back(list.BareValues() ? std::move(record[""]) : std::move(record));
        }
        break;
      }
      case FieldKind::Object:
      case FieldKind::ObjectList:
      case FieldKind::ObjectMap:
      case FieldKind::Record:
      case FieldKind::FloatMap:
        throw std::invalid_argument("field '" + std::string(info.name) +
                                    "' is static data, not a template field");
    }
  }

 private:
  // The reverse of Bind: turns a target into "#path" or "#path:Type", relative to the dumped root.
  // A null target becomes JSON null.
  json RefText(const RefField& field, std::string_view name) const {
    Object* target = field.Raw();
    if (target == nullptr)
      return nullptr;
    // The target may be a node or a component; for a component the climb starts at its node.
    // Anything else leaves `node` null and ends in the error below.
    SceneObject* node = dynamic_cast<SceneObject*>(target);
    auto* component = dynamic_cast<Component*>(target);
    if (component != nullptr)
      node = &component->GetSceneObject();
    std::vector<const SceneObject*> chain;
    // Climbs from the target up to the root, which is left out of the path. With root Card and
    // target Card/Content/Buy the chain is Buy, Content, and reading it backwards gives
    // "#Content/Buy". The root itself gives "#". Reaching null means that the root is not an
    // ancestor of the target.
    const SceneObject* o = node;
    for (; o != nullptr && o != &root_; o = o->Parent())
      chain.push_back(o);
    if (o == nullptr)
      throw std::invalid_argument("field '" + std::string(name) +
                                  "' refers outside the dumped tree");
    std::string text = "#";
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      if (it != chain.rbegin())
        text += '/';
      text += (*it)->Name();
    }
    // Bind resolves a path without a type through the same FromNode, so the type is added just
    // when that call would pick a different component.
    if (component != nullptr && field.FromNode(*node) != component) {
      const std::string_view type = ComponentRegistry::NameOf(typeid(*component));
      if (type.empty())
        throw std::invalid_argument("field '" + std::string(name) +
                                    "' refers to a component of an unregistered type");
      text += ':';
      text += type;
    }
    return text;
  }

  const SceneObject& root_;
  json& out_;
};

// Writes the name and, beyond it, what differs from a new node: active, layer 0, no offset, no
// rotation, unit scale. A copy of a nested template is written out in full, since no "template"
// key is produced. `root` stays the same through the recursion, so that references in deep nodes
// are still measured from the top.
json DumpNode(const SceneObject& node, const SceneObject& root) {
  json out = json::object();
  out["name"] = node.Name();
  if (!node.ActiveSelf())
    out["active"] = false;
  if (node.Layer() != 0)
    out["layer"] = node.Layer();
  const Transform& t = node.GetTransform();
  // A UI node gets "rect" and no "position", because ReadPlacement refuses "position" on such a
  // node.
  if (const RectTransform* rect = t.AsRect()) {
    json r = json::object();
    r["anchorMin"] = DumpVec2(rect->AnchorMin());
    r["anchorMax"] = DumpVec2(rect->AnchorMax());
    r["pivot"] = DumpVec2(rect->Pivot());
    const glm::vec3 anchored = rect->AnchoredPosition3D();
    // The third number appears when z is not zero; ReadPlacement tells the two forms apart by the
    // array's length.
    r["anchoredPosition"] = anchored.z != 0.0f ? DumpVec3(anchored) : DumpVec2(glm::vec2(anchored));
    r["sizeDelta"] = DumpVec2(rect->SizeDelta());
    out["rect"] = std::move(r);
  } else if (t.LocalPosition() != glm::vec3(0.0f)) {
    out["position"] = DumpVec3(t.LocalPosition());
  }
  const glm::quat q = t.LocalRotation();
  // glm's constructor takes w first, so this compares with the identity rotation. The output order
  // is x, y, z, w, as the reader expects.
  if (q != glm::quat(1.0f, 0.0f, 0.0f, 0.0f))
    out["rotation"] = json::array({q.x, q.y, q.z, q.w});
  if (t.LocalScale() != glm::vec3(1.0f))
    out["scale"] = DumpVec3(t.LocalScale());

  json components = json::array();
  // Slot 0 is skipped, as in ValidateNode; the node's placement has been written above from
  // GetTransform.
  for (size_t i = 1; i < node.ComponentCount(); ++i) {
    Component& c = node.ComponentAt(i);
    if (!c.IsAlive())
      continue;
    // typeid on the reference yields the component's actual class, so a class that is not
    // registered itself is refused here even if its base is.
    const std::string_view type = ComponentRegistry::NameOf(typeid(c));
    if (type.empty())
      throw std::invalid_argument("component type '" + ComponentRegistry::DisplayName(typeid(c)) +
                                  "' on '" + node.Name() + "' is not registered");
    json entry = json::object();
    entry["type"] = std::string(type);
    if (!c.IsEnabled())
      entry["enabled"] = false;
    json fields = json::object();
    DumpVisitor visitor(root, fields);
    c.Describe(visitor);
    if (!fields.empty())
      entry["fields"] = std::move(fields);
    components.push_back(std::move(entry));
  }
  if (!components.empty())
    out["components"] = std::move(components);
  json children = json::array();
  for (size_t i = 0; i < node.ChildCount(); ++i)
    if (node.Child(i).IsAlive())
      children.push_back(DumpNode(node.Child(i), root));
  if (!children.empty())
    out["children"] = std::move(children);
  return out;
}

}  // namespace

JsonDocument TemplateBuilder::ParseText(std::string_view text, const std::string& label) {
  // When the quick parser gives no result, the second parser decides: it either accepts the text
  // or supplies the byte position for the message.
  if (auto quick = JsonDocument::Parse(text))
    return std::move(*quick);
  // parse_error is itself a json exception, so its handler has to stand first; otherwise broken
  // text would be reported as a number out of range.
  try {
    return JsonDocument::FromJson(nlohmann::json::parse(text));
  } catch (const nlohmann::json::parse_error& e) {
    // The byte position only: the text itself stays out of messages.
    throw TemplateError(TemplateError::Kind::Invalid,
                        label + ": invalid JSON at byte " + std::to_string(e.byte));
  } catch (const nlohmann::json::exception&) {
    // The parser's range error quotes the number; the message does not.
    throw TemplateError(TemplateError::Kind::Invalid,
                        label + ": invalid JSON: a number out of range");
  }
}

TemplateBuilder::TemplateBuilder(std::string label, const Template::Loader& loader)
    : label_(std::move(label)), loader_(loader) {}

// Builds one node with everything below it and leaves its references queued for BindReferences.
// Places in messages start at the parent's own name, not at its full ancestry; without a parent
// they start at the new node.
SceneObject& TemplateBuilder::BuildNode(const JsonValue& node,
                                        Scene& scene,
                                        SceneObject* parent,
                                        std::string_view defaultName) {
  std::string path;
  if (parent != nullptr)
    path = parent->Name();
  return BuildInto(node, scene, parent, defaultName, path);
}

namespace {

// Applies the placement keys in the fixed order below, whatever their order in the data. A missing
// key changes nothing, so a template copy keeps the placement it came with.
template <class Place>
void ReadPlacement(const JsonValue& node, SceneObject& made, const Place& place) {
  Transform& t = made.GetTransform();
  RectTransform* rect = made.GetRectTransform();
  const auto with = [&](const char* key, auto&& read) {
    const JsonValue* found = node.Find(key);
    if (found == nullptr)
      return;
    try {
      read(*found);
    } catch (const ValueError& e) {
      Fail(place() + ", key '" + key + "'" + e.where + ": " + e.reason);
    }
  };
  with("position", [&](const JsonValue& j) {
    if (rect != nullptr)
      throw ValueError{"a UI node is placed by its rect fields"};
    t.SetLocalPosition(Vector<3>(j));
  });
  with("rotation", [&](const JsonValue& j) {
    if (j.is_array() && j.size() == 4) {
      // The data holds x, y, z, w while glm::quat takes w first: [0, 0, 0, 1] becomes quat(1, 0,
      // 0, 0), no rotation. An array of any other length is read as three Euler angles and fails
      // there if it does not fit.
      const glm::vec4 v = Vector<4>(j);
      t.SetLocalRotation(glm::quat(v.w, v.x, v.y, v.z));
    } else {
      t.SetLocalEulerAngles(Vector<3>(j));
    }
  });
  with("scale", [&](const JsonValue& j) { t.SetLocalScale(Vector<3>(j)); });
  with("rect", [&](const JsonValue& j) {
    if (rect == nullptr)
      throw ValueError{"rect fields on a plain node"};
    if (!j.is_object())
      throw ValueError{"expected an object"};
    CheckKeys(j, {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"},
              [&] { return place() + ", key 'rect'"; });
    // Rethrows as ValueError and leaves the node's place to `with`, so a bad pivot reads "..., key
    // 'rect': 'pivot': " and the reason.
    const auto field = [&](const char* key, auto&& apply) {
      const JsonValue* found = j.Find(key);
      if (found == nullptr)
        return;
      try {
        apply(*found);
      } catch (const ValueError& e) {
        throw ValueError{std::string("'") + key + "'" + e.where + ": " + e.reason};
      }
    };
    field("anchorMin", [&](const JsonValue& v) { rect->SetAnchorMin(Vector<2>(v)); });
    field("anchorMax", [&](const JsonValue& v) { rect->SetAnchorMax(Vector<2>(v)); });
    field("pivot", [&](const JsonValue& v) { rect->SetPivot(Vector<2>(v)); });
    field("sizeDelta", [&](const JsonValue& v) { rect->SetSizeDelta(Vector<2>(v)); });
    field("anchoredPosition", [&](const JsonValue& v) {
      if (v.is_array() && v.size() == 3) {
        rect->SetAnchoredPosition3D(Vector<3>(v));
      } else {
        rect->SetAnchoredPosition(Vector<2>(v));
      }
    });
  });
}

}  // namespace

// Makes the node first, then applies its own keys, then its components, then its children. `path`
// names the parent on entry, is extended with this node's name once that is known, and is restored
// before returning. A failure throws midway and leaves the nodes made so far under `scene` or
// `parent`, for their owner to dispose of.
SceneObject& TemplateBuilder::BuildInto(const JsonValue& node,
                                        Scene& scene,
                                        SceneObject* parent,
                                        std::string_view defaultName,
                                        std::string& path) {
  // The places are made only for a message.
  const auto outer = [&] { return path.empty() ? label_ : NodePlace(label_, path); };
  if (!node.is_object())
    Fail(outer() + ": a node is a JSON object");

  std::string_view name;
  if (const JsonValue* found = node.Find("name")) {
    if (!found->is_string() || found->Text().empty())
      Fail(outer() + ": a node's name is a non-empty text");
    name = found->Text();
  }

  const JsonValue* templatePath = node.Find("template");
  SceneObject* made = nullptr;
  if (templatePath != nullptr) {
    if (!templatePath->is_string() || templatePath->Text().empty())
      Fail(outer() + ": 'template' is the resource path of a template");
    const std::string_view nestedPath = templatePath->Text();
    if (!loader_)
      Fail(outer() + ": template '" + std::string(nestedPath) + "' can't be loaded here");
    std::shared_ptr<Template> nested;
    try {
      nested = loader_(nestedPath);
    } catch (const TemplateError& e) {
      // The nested message is kept behind this node's place, so it reads from the outer template
      // inwards. Its kind becomes Invalid, whatever it was before.
      Fail(outer() + ": " + e.what());
    }
    if (!nested)
      Fail(outer() + ": template '" + std::string(nestedPath) + "' is not found");
    made = &InstantiateDeferred(nested->Root(), scene, parent);
    // Without a "name" the copy is left with the name InstantiateDeferred gave it; `defaultName`
    // plays no part on this branch.
    if (!name.empty())
      made->SetName(std::string(name));
  } else {
    if (name.empty())
      name = defaultName;
    if (name.empty())
      Fail(outer() + ": a node needs a name");
    // The presence of "rect" settles the kind of transform at creation, even for an empty object.
    // On a template copy the kind comes from the copy, so "rect" on a plain one fails in
    // ReadPlacement.
    const TransformKind kind = node.Contains("rect") ? TransformKind::Rect : TransformKind::Plain;
    made = parent != nullptr ? &parent->CreateChild(std::string(name), kind)
                             : &scene.CreateObject(std::string(name), kind);
  }

  const size_t mark = path.size();
  if (!path.empty())
    path += '/';
  path += made->Name();
  const auto place = [&] { return NodePlace(label_, path); };
  // Checked after the node is made, so that the message can carry its final name, which for a
  // template copy may not be in the data.
  CheckKeys(node,
            {"name", "active", "layer", "position", "rotation", "scale", "rect", "components",
             "children", "template"},
            place);

  if (const JsonValue* active = node.Find("active")) {
    if (!active->is_boolean())
      Fail(place() + ", key 'active': expected true or false");
    made->SetActive(active->Boolean());
  }
  if (const JsonValue* layer = node.Find("layer")) {
    try {
      made->SetLayer(Int32(*layer));
    } catch (const ValueError& e) {
      Fail(place() + ", key 'layer': " + e.reason);
    }
  }
  ReadPlacement(node, *made, place);

  if (const JsonValue* components = node.Find("components")) {
    if (!components->is_array())
      Fail(place() + ", key 'components': expected an array");
    // On a copy of a template, an entry of a type the template's root holds
    // overrides that component (each one once, in order) instead of adding
    // a second one beside it.
    const bool fromTemplate = templatePath != nullptr;
    // One flag per component the copy brought. The size is fixed here, so components attached in
    // the loop below are not candidates for a later entry.
    std::vector<bool> overridden(fromTemplate ? made->ComponentCount() : 0, false);
    for (const JsonValue& entry : *components) {
      const JsonValue* typeName = entry.Find("type");
      if (typeName == nullptr || !typeName->is_string())
        Fail(place() + ": a component is an object with a \"type\"");
      const std::string_view type = typeName->Text();
      const std::optional<std::type_index> registered = ComponentRegistry::TypeOf(type);
      if (!registered)
        Fail(place() + ": unknown component type '" + std::string(type) + "'");
      // An override is found by the registered type, so no component is
      // made only to be thrown away.
      Component* existing = nullptr;
      // If the copy holds one Button, the first "Button" entry takes it and sets its flag, and a
      // second entry finds no free match and attaches a new one. The types must be identical; a
      // derived class does not count as a match.
      for (size_t i = 0; i < overridden.size() && existing == nullptr; ++i) {
        Component& candidate = made->ComponentAt(i);
        if (!overridden[i] && std::type_index(typeid(candidate)) == *registered) {
          overridden[i] = true;
          existing = &candidate;
        }
      }
      if (existing == nullptr) {
        std::unique_ptr<Component> component = ComponentRegistry::Create(*registered);
        if (!component)
          Fail(place() + ": unknown component type '" + std::string(type) + "'");
        existing = &made->AttachComponentDeferred(std::move(component));
      }
      Component& c = *existing;
      const auto componentPlace = [&] {
        return place() + ", component '" + std::string(type) + "'";
      };
      CheckKeys(entry, {"type", "enabled", "fields"}, componentPlace);
      if (const JsonValue* enabled = entry.Find("enabled")) {
        if (!enabled->is_boolean())
          Fail(componentPlace() + ", key 'enabled': expected true or false");
        c.SetEnabled(enabled->Boolean());
      }
      if (const JsonValue* fields = entry.Find("fields")) {
        if (!fields->is_object())
          Fail(componentPlace() + ", key 'fields': expected an object");
        BindVisitor visitor(*this, *fields, LazyPlace(componentPlace));
        // Describe calls the visitor's Visit for each field. References can't be resolved yet, as
        // this node's children are made further down.
        c.Describe(visitor);
        visitor.CheckAllKnown();
      }
    }
  }

  if (const JsonValue* children = node.Find("children")) {
    if (!children->is_array())
      Fail(place() + ", key 'children': expected an array");
    // The empty default name makes "name" mandatory for a child that is not a template copy. On a
    // copy, these nodes are added beside the children it brought: no child is matched or
    // overridden by name.
    for (const JsonValue& child : *children)
      BuildInto(child, scene, made, {}, path);
  }
  path.resize(mark);
  return *made;
}

// For a tree with one root: paths start below it, and its own name is not part of them.
void TemplateBuilder::BindReferences(SceneObject& root) {
  Bind(&root, nullptr);
}

// For nodes built at the top of a scene: the first segment of a path names one of the scene's root
// objects.
void TemplateBuilder::BindReferences(Scene& scene) {
  Bind(nullptr, &scene);
}

// Resolves the queued references; exactly one of `root` and `scene` is set. The queued field
// pointers are written through here, so the components and lists that hold them must still be in
// place.
void TemplateBuilder::Bind(SceneObject* root, Scene* scene) {
  for (const PendingRef& p : pending_) {
    const std::string_view full = p.path;
    // "Content/Buy:Button" splits into the node path "Content/Buy" and the type "Button". Without
    // a colon, substr(0, npos) keeps the whole text as the path. The last colon counts, so a node
    // name containing one would be split there.
    const size_t colon = full.rfind(':');
    const std::string_view nodePath = full.substr(0, colon);
    const std::string_view typeName =
        colon == std::string_view::npos ? std::string_view() : full.substr(colon + 1);
    const auto reference = [&] { return "reference '#" + std::string(p.path) + "'"; };

    SceneObject* node = nullptr;
    if (root != nullptr) {
      node = root->Find(nodePath);
    } else if (!nodePath.empty()) {
      // For "Canvas/Content/Buy" the slash is at 6: "Canvas" is looked up among the scene's roots
      // and "Content/Buy" below it. An empty path finds nothing here, because a scene is not a
      // node.
      const size_t slash = nodePath.find('/');
      SceneObject* top = scene->FindRoot(nodePath.substr(0, slash));
      if (top != nullptr)
        node = slash == std::string_view::npos ? top : top->Find(nodePath.substr(slash + 1));
    }
    if (node == nullptr)
      Fail(p.where + ": " + reference() + " finds no node");

    if (!typeName.empty()) {
      const std::optional<std::type_index> type = ComponentRegistry::TypeOf(typeName);
      if (!type)
        Fail(p.where + ": " + reference() + " names an unknown component type");
      Component* found = nullptr;
      // Takes the first living component of exactly this type. The search starts at slot 0, which
      // validation and dump leave out, so a reference can name that component too.
      for (size_t i = 0; i < node->ComponentCount() && found == nullptr; ++i) {
        Component& c = node->ComponentAt(i);
        if (c.IsAlive() && std::type_index(typeid(c)) == *type)
          found = &c;
      }
      if (found == nullptr)
        Fail(p.where + ": " + reference() + " finds no " + std::string(typeName) + " on the node");
      // The named component exists but may not be of a type the field accepts; Assign reports that
      // by returning false.
      if (!p.field->Assign(found))
        Fail(p.where + ": " + reference() + " is a " + std::string(typeName) +
             ", the field takes a " + ComponentRegistry::DisplayName(p.field->TargetType()));
    } else {
      // With no type in the reference, the field chooses its own target on the node, according to
      // the type it was declared with.
      Object* target = p.field->FromNode(*node);
      if (target == nullptr)
        Fail(p.where + ": " + reference() + " finds no " +
             ComponentRegistry::DisplayName(p.field->TargetType()) + " on the node");
      p.field->Assign(target);
    }
  }
  // Emptied so that another bind by this builder does not write through these pointers again.
  pending_.clear();
}

void TemplateBuilder::Validate(const SceneObject& root, const std::string& label) {
  std::string path;
  // The path starts empty, so places in messages begin with the root's own name.
  ValidateNode(root, label, path);
}

json TemplateBuilder::Dump(const SceneObject& root) {
  // Passed twice: once as the node to write, once as the fixed point that reference paths are
  // measured from.
  return DumpNode(root, root);
}

}  // namespace Engine
