/*
 * Copies a scene object's living subtree and rebinds the references inside it. InstantiateDeferred
 * flattens the source into a parent-first list, makes one bare object per entry, then has
 * CopyComponents attach the components before any field is copied, so a reference may point
 * anywhere in the tree. Fields travel through two runs of Describe: CollectVisitor notes where the
 * source's values lie, and ApplyVisitor writes them to the copy in the same order. These steps
 * share one pooled Scratch, and the Instantiate overloads wake the copy only once all of it is
 * bound.
 */
#include "engine/assets/Instantiate.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateRef.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RecordList.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

// A field of the source, held by address only. The pointer is borrowed, so the source must stay
// unchanged until the slot has been applied.
struct FieldSlot {
  FieldKind kind;
  void* value;
};

// Reused between copies; a copy made while another is being built (from a
// component's constructor) takes a fresh one.
struct Scratch {
  struct Node {
    const SceneObject* source;
    int parent;  // index in nodes, -1 for the root
  };
  std::vector<Node> nodes;
  // Runs parallel to nodes: made[n] is the copy of nodes[n].source.
  std::vector<SceneObject*> made;
  // Source to copy, for objects, transforms and components alike. It fills up unsorted and must be
  // sorted by source address before CopyRef searches it.
  std::vector<std::pair<const Object*, Object*>> map;
  // The component pairs again, in the order they were attached, which the sort of map loses.
  std::vector<std::pair<Component*, Component*>> components;
  std::vector<FieldSlot> slots;

  // Clearing keeps the vectors' capacity, which is what makes pooling worthwhile.
  void Clear() {
    nodes.clear();
    made.clear();
    map.clear();
    components.clear();
    slots.clear();
  }
};

// Owns a Scratch for the length of one copy. While it is out, a nested copy can't find it in the
// pool, so the two never share lists. The pool has no lock.
class BorrowedScratch {
 public:
  BorrowedScratch() {
    auto& pool = Pool();
    if (pool.empty()) {
      scratch_ = std::make_unique<Scratch>();
    } else {
      scratch_ = std::move(pool.back());
      pool.pop_back();
    }
  }
  // Runs when the copy throws too, so no pointer to a scene object lingers in the pool.
  ~BorrowedScratch() {
    scratch_->Clear();
    Pool().push_back(std::move(scratch_));
  }
  BorrowedScratch(const BorrowedScratch&) = delete;
  BorrowedScratch& operator=(const BorrowedScratch&) = delete;
  Scratch& operator*() { return *scratch_; }

 private:
  static std::vector<std::unique_ptr<Scratch>>& Pool() {
    static std::vector<std::unique_ptr<Scratch>> pool;
    return pool;
  }
  std::unique_ptr<Scratch> scratch_;
};

class CollectVisitor final : public FieldVisitor {
 public:
  explicit CollectVisitor(std::vector<FieldSlot>& slots) : slots_(slots) {}
  void Visit(const FieldInfo& info, void* value) override {
    slots_.push_back(FieldSlot{info.kind, value});
  }

 private:
  std::vector<FieldSlot>& slots_;
};

// Pairs fields by position, not by name: the third field the copy lists takes the third slot.
// Describe must therefore list the same fields in the same order for every instance of a type.
class ApplyVisitor final : public FieldVisitor {
 public:
  ApplyVisitor(const std::vector<FieldSlot>& slots,
               const std::vector<std::pair<const Object*, Object*>>& map)
      : slots_(slots), map_(map) {}

  void Visit(const FieldInfo& info, void* value) override {
    // Checked before the casts below, since reading a slot as another kind's type would be
    // undefined.
    if (next_ >= slots_.size() || slots_[next_].kind != info.kind)
      throw std::logic_error("Describe listed different fields for two components of one type");
    const void* from = slots_[next_++].value;
    switch (info.kind) {
      case FieldKind::Bool:
        Copy<bool>(from, value);
        break;
      case FieldKind::Int32:
        Copy<int32_t>(from, value);
        break;
      case FieldKind::Int64:
        Copy<int64_t>(from, value);
        break;
      case FieldKind::Float:
        Copy<float>(from, value);
        break;
      case FieldKind::Double:
        Copy<double>(from, value);
        break;
      case FieldKind::Text:
        Copy<std::string>(from, value);
        break;
      case FieldKind::Vec2:
        Copy<glm::vec2>(from, value);
        break;
      case FieldKind::Vec3:
        Copy<glm::vec3>(from, value);
        break;
      case FieldKind::Vec4:
        Copy<glm::vec4>(from, value);
        break;
      case FieldKind::TextList:
        Copy<std::vector<std::string>>(from, value);
        break;
      case FieldKind::OptTextList:
        Copy<std::optional<std::vector<std::string>>>(from, value);
        break;
      case FieldKind::Int32List:
        Copy<std::vector<int32_t>>(from, value);
        break;
      // The enum's own type is unknown here, so its four bytes are moved as they are.
      case FieldKind::Enum32:
        std::memcpy(value, from, 4);
        break;
      case FieldKind::Ref:
        CopyRef(*static_cast<const RefField*>(from), *static_cast<RefField*>(value));
        break;
      case FieldKind::RefList: {
        // The cast only gives access to the list's interface; the source is read, not changed.
        auto& source = *static_cast<RefListField*>(const_cast<void*>(from));
        auto& target = *static_cast<RefListField*>(value);
        // The length is set first, so each index below exists in both lists.
        target.Resize(source.Size());
        for (size_t i = 0; i < source.Size(); ++i)
          CopyRef(source.At(i), target.At(i));
        break;
      }
      case FieldKind::Asset:
        Copy<AssetRef>(from, value);
        break;
      case FieldKind::Template:
        Copy<TemplateRef>(from, value);
        break;
      case FieldKind::UInt32:
        Copy<uint32_t>(from, value);
        break;
      case FieldKind::UInt64:
        Copy<uint64_t>(from, value);
        break;
      case FieldKind::NamedEnum32:
        std::memcpy(value, from, 4);
        break;
      case FieldKind::RecordList:
        CopyRecords(*static_cast<RecordListField*>(const_cast<void*>(from)),
                    *static_cast<RecordListField*>(value));
        break;
      case FieldKind::Object:
      case FieldKind::ObjectList:
      case FieldKind::ObjectMap:
      case FieldKind::FloatMap:
      case FieldKind::Record:
        throw std::logic_error("static data fields are not component fields");
    }
  }

  // Visit throws when the copy lists more fields than the source; this finds the opposite case.
  // With five slots and four visits next_ stops at 4, and the result is false.
  bool Complete() const { return next_ == slots_.size(); }

 private:
  template <class T>
  static void Copy(const void* from, void* to) {
    *static_cast<T*>(to) = *static_cast<const T*>(from);
  }

  // Each record is copied field by field as a component is, references
  // moved into the copied tree the same way.
  void CopyRecords(RecordListField& from, RecordListField& to) const {
    to.Resize(from.Size());
    // A separate list, because slots_ is still being walked by the visitor that called this.
    std::vector<FieldSlot> slots;
    for (size_t i = 0; i < from.Size(); ++i) {
      slots.clear();
      CollectVisitor collect(slots);
      from.DescribeAt(i, collect);
      // A new visitor for each record starts again at slot 0, yet shares map_, so references
      // inside records are rebound too.
      ApplyVisitor apply(slots, map_);
      to.DescribeAt(i, apply);
      if (!apply.Complete())
        throw std::logic_error("Describe listed different fields for two records of one type");
    }
  }

  void CopyRef(const RefField& from, RefField& to) const {
    Object* target = from.Raw();
    if (target != nullptr) {
      // lower_bound gives the first entry not below the target, which may be a different object,
      // hence the equality test after it. With no exact match the reference lies outside the
      // copied tree and is kept.
      auto it =
          std::lower_bound(map_.begin(), map_.end(), target,
                           [](const auto& entry, const Object* key) { return entry.first < key; });
      if (it != map_.end() && it->first == target)
        target = it->second;
    }
    // The copy is of the same type, so a mapped target fits the field too.
    to.Assign(target);
  }

  const std::vector<FieldSlot>& slots_;
  const std::vector<std::pair<const Object*, Object*>>& map_;
  size_t next_ = 0;
};

void CopyPlacement(const Transform& from, Transform& to) {
  const RectTransform* rectFrom = from.AsRect();
  RectTransform* rectTo = to.AsRect();
  // The rect route needs both sides to be rects; any other pair falls back to the plain local
  // position. Rotation and scale are common to both routes.
  if (rectFrom != nullptr && rectTo != nullptr) {
    rectTo->SetAnchorMin(rectFrom->AnchorMin());
    rectTo->SetAnchorMax(rectFrom->AnchorMax());
    rectTo->SetPivot(rectFrom->Pivot());
    rectTo->SetSizeDelta(rectFrom->SizeDelta());
    rectTo->SetAnchoredPosition3D(rectFrom->AnchoredPosition3D());
  } else {
    to.SetLocalPosition(from.LocalPosition());
  }
  to.SetLocalRotation(from.LocalRotation());
  to.SetLocalScale(from.LocalScale());
}

// Writes the tree in pre-order, so a parent's index is lower than its children's. A root A with
// children B and D, where B holds C, gives A -1, B 0, C 1, D 0. A destroyed child takes its whole
// branch out of the copy.
void Flatten(const SceneObject& object, int parent, std::vector<Scratch::Node>& nodes) {
  // An index, not a pointer, since the vector may reallocate as the recursion pushes more nodes.
  const int index = static_cast<int>(nodes.size());
  nodes.push_back(Scratch::Node{&object, parent});
  for (size_t i = 0; i < object.ChildCount(); ++i) {
    const SceneObject& child = object.Child(i);
    if (child.IsAlive())
      Flatten(child, index, nodes);
  }
}

// Works in two passes: create and attach everything, then copy fields. One pass would meet
// references to components that have no copy yet.
void CopyComponents(Scratch& s) {
  for (size_t n = 0; n < s.nodes.size(); ++n) {
    const SceneObject& from = *s.nodes[n].source;
    SceneObject& made = *s.made[n];
    // Starts at 1, since the transform came with the object and InstantiateDeferred has already
    // placed and mapped it.
    for (size_t i = 1; i < from.ComponentCount(); ++i) {
      Component& c = from.ComponentAt(i);
      if (!c.IsAlive())
        continue;
      // typeid of the reference gives the dynamic type, so the copy is of the derived class.
      std::unique_ptr<Component> copy = ComponentRegistry::Create(std::type_index(typeid(c)));
      if (!copy) {
        const std::string message = "component type '" + ComponentRegistry::DisplayName(typeid(c)) +
                                    "' on '" + from.Name() +
                                    "' is not registered, so it can't be copied";
        throw std::invalid_argument(message);
      }
      copy->SetEnabled(c.IsEnabled());
      Component& attached = made.AttachComponentDeferred(std::move(copy));
      s.map.emplace_back(&c, &attached);
      s.components.emplace_back(&c, &attached);
    }
  }

  // CopyRef's binary search relies on this order, and nothing may be added to the map after it.
  std::sort(s.map.begin(), s.map.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [from, to] : s.components) {
    s.slots.clear();
    CollectVisitor collect(s.slots);
    from->Describe(collect);
    ApplyVisitor apply(s.slots, s.map);
    to->Describe(apply);
    if (!apply.Complete())
      throw std::logic_error("Describe listed different fields for two components of one type");
  }
}

}  // namespace

SceneObject& InstantiateDeferred(const SceneObject& source, Scene& scene, SceneObject* parent) {
  if (!source.IsAlive())
    throw std::invalid_argument("a destroyed object can't be instantiated");
  BorrowedScratch borrowed;
  Scratch& s = *borrowed;
  // The source is walked before anything is made, so a copy placed inside
  // its own source is not copied again.
  Flatten(source, -1, s.nodes);

  for (const Scratch::Node& node : s.nodes) {
    const SceneObject& from = *node.source;
    const TransformKind kind =
        from.GetRectTransform() != nullptr ? TransformKind::Rect : TransformKind::Plain;
    // Parents come first in nodes, so made already holds the one asked for. The root's -1 selects
    // the caller's parent or, when that is null, a new root of the scene.
    SceneObject* under = node.parent < 0 ? parent : s.made[static_cast<size_t>(node.parent)];
    SceneObject& made = under != nullptr ? under->CreateChild(from.Name(), kind)
                                         : scene.CreateObject(from.Name(), kind);
    // The counts include destroyed children and components, so they may be more than the copy
    // needs.
    made.Reserve(from.ChildCount(), from.ComponentCount());
    made.SetActive(from.ActiveSelf());
    made.SetLayer(from.Layer());
    CopyPlacement(from.GetTransform(), made.GetTransform());
    s.made.push_back(&made);
    s.map.emplace_back(&from, &made);
    s.map.emplace_back(&from.GetTransform(), &made.GetTransform());
  }

  // Flatten pushes at least the source itself, so made is not empty.
  SceneObject& root = *s.made.front();
  try {
    CopyComponents(s);
  } catch (...) {
    // Nothing woke yet, so the partial copy goes without hooks.
    root.GetScene().Manager().DestroyImmediate(root);
    throw;
  }
  return root;
}

// A given parent decides the scene; the current manager's active scene is asked for only without
// one.
SceneObject& Instantiate(const SceneObject& source, SceneObject* parent) {
  Scene* scene = nullptr;
  if (parent != nullptr) {
    scene = &parent->GetScene();
  } else if (SceneManager* manager = SceneManager::Current()) {
    scene = &manager->ActiveScene();
  }
  if (scene == nullptr)
    throw std::invalid_argument("no scene to instantiate into: give a parent or run a Runtime");
  SceneObject& copy = InstantiateDeferred(source, *scene, parent);
  // The scratch is back in the pool by now, so an Awake that instantiates something can reuse it.
  copy.AwakeDeferred();
  return copy;
}

SceneObject& Instantiate(const SceneObject& source, Scene& scene) {
  SceneObject& copy = InstantiateDeferred(source, scene, nullptr);
  copy.AwakeDeferred();
  return copy;
}

}  // namespace Engine
