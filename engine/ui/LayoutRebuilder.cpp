#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/platform/ErrorReporter.h"
#include "engine/platform/Screen.h"
#include "engine/scene/LayoutInputs.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/ITextEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/Layout.h"

namespace Engine {

namespace {

bool HasLayoutGroup(const SceneObject& o) {
  for (size_t i = kFirstNonTransform; i < o.ComponentCount(); ++i) {
    Component& c = o.ComponentAt(i);
    if (LayoutRolesOf(c).group && c.IsActiveAndEnabled())
      return true;
  }
  return false;
}

void Control(ILayoutController& c, int axis) {
  if (axis == 0) {
    ErrorReporter::Guard("SetLayoutHorizontal", [&] { c.SetLayoutHorizontal(); });
  } else {
    ErrorReporter::Guard("SetLayoutVertical", [&] { c.SetLayoutVertical(); });
  }
}

// One layout-bearing component of the subtree, in pre-order.
struct Part {
  Component* component;
  ILayoutElement* element;  // with inputs to compute, or null
  ILayoutController* controller;
  bool self;  // a self controller
};

// Reused by every rebuild (main thread only; a rebuild started from inside
// a layout hook gets a list of its own).
std::vector<Part> g_parts;
bool g_inRebuild = false;

// Whether the walks take the object (and its subtree) in.
bool TakesPart(const SceneObject& o) {
  return LayoutUtility::LaidOutRect(o) != nullptr;
}

// Appends the object's own parts. Inline, forced: per node, and GCC keeps it
// apart otherwise.
[[gnu::always_inline]] inline void CollectOwn(SceneObject& o, std::vector<Part>& parts) {
  // Self controllers first, then the others, as they run: the parts are
  // appended in component order and the self controllers moved to the front.
  const size_t first = parts.size();
  bool self = false;
  for (size_t i = kFirstNonTransform; i < o.ComponentCount(); ++i) {
    Component& c = o.ComponentAt(i);
    const LayoutRoles roles = LayoutRolesOf(c);
    // A static element has no inputs to compute: only its controller, if
    // any, takes part (the usual cell, an image, has none).
    if (roles.controller == nullptr && (roles.staticElement || roles.element == nullptr))
      continue;
    ILayoutElement* element = roles.staticElement ? nullptr : roles.element;
    const bool selfControls = roles.controller != nullptr && roles.selfController;
    parts.push_back({&c, element, roles.controller, selfControls});
    self = self || selfControls;
  }
  if (self) {
    // (rotations, not a stable partition, which may allocate a buffer)
    auto front = parts.begin() + static_cast<std::ptrdiff_t>(first);
    for (auto it = front; it != parts.end(); ++it) {
      if (it->self) {
        std::rotate(front, it, it + 1);
        ++front;
      }
    }
  }
}

// The subtree's parts in pre-order. Most nodes are leaves (a row's cells),
// taken here without a call of their own.
void Collect(SceneObject& o, std::vector<Part>& parts) {
  CollectOwn(o, parts);
  for (size_t i = 0; i < o.ChildCount(); ++i) {
    SceneObject& child = o.Child(i);
    if (!TakesPart(child))
      continue;
    if (child.ChildCount() == 0)
      CollectOwn(child, parts);
    else
      Collect(child, parts);
  }
}

void Rebuild(std::vector<Part>& parts, SceneObject& root) {
  parts.clear();
  if (TakesPart(root))
    Collect(root, parts);
  for (int axis = 0; axis < 2; ++axis) {
    // Inputs children first: reverse pre-order puts every child before its parent.
    for (size_t i = parts.size(); i-- > 0;) {
      const Part& p = parts[i];
      if (p.element == nullptr || !p.component->IsActiveAndEnabled())
        continue;
      if (axis == 0) {
        ErrorReporter::Guard("CalculateLayoutInputHorizontal",
                             [&] { p.element->CalculateLayoutInputHorizontal(); });
      } else {
        ErrorReporter::Guard("CalculateLayoutInputVertical",
                             [&] { p.element->CalculateLayoutInputVertical(); });
      }
    }
    for (const Part& p : parts)
      if (p.controller != nullptr && p.component->IsActiveAndEnabled())
        Control(*p.controller, axis);
  }
}

// The roots of the last rebuilds that wrote no new value (and raised
// nothing), with the inputs they read: while no input changes, a rebuild of
// such a root, or of any object its walk laid out, would write the same
// values again. The roots are compared, never followed: a death is a change.
struct Settled {
  static constexpr size_t kRoots = 8;
  const SceneObject* roots[kRoots] = {};
  size_t count = 0;
  std::uint64_t changes = 0;
  const ITextEngine* textEngine = nullptr;  // texts measure with it
  std::uint32_t textGeneration = 0;

  bool Current(const ITextEngine& text) const {
    return count > 0 && changes == LayoutInputs::Changes() && textEngine == &text &&
           textGeneration == text.Generation();
  }
};
Settled g_settled;

bool AlreadySettled(const SceneObject& o, const ITextEngine& text) {
  if (!g_settled.Current(text))
    return false;
  // The walk from a root takes in every live, active descendant.
  for (const SceneObject* p = &o; p != nullptr; p = p->Parent())
    for (size_t i = 0; i < g_settled.count; ++i)
      if (p == g_settled.roots[i])
        return true;
  return false;
}

void NoteSettled(const SceneObject& root, const ITextEngine& text) {
  if (!g_settled.Current(text)) {
    g_settled = {};
    g_settled.changes = LayoutInputs::Changes();
    g_settled.textEngine = &text;
    g_settled.textGeneration = text.Generation();
  }
  if (g_settled.count < Settled::kRoots)
    g_settled.roots[g_settled.count++] = &root;
}

int Depth(const SceneObject& o) {
  int d = 0;
  for (const SceneObject* p = o.Parent(); p != nullptr; p = p->Parent())
    ++d;
  return d;
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
  if (g_inRebuild) {
    std::vector<Part> own;
    Rebuild(own, rect.GetSceneObject());
    return;
  }
  SceneObject& root = rect.GetSceneObject();
  const ITextEngine& text = ITextEngine::Instance();
  if (AlreadySettled(root, text))
    return;
  const std::uint64_t before = LayoutInputs::Changes();
  const unsigned long long errors = ErrorReporter::ReportCount();
  g_inRebuild = true;
  Rebuild(g_parts, root);
  g_inRebuild = false;
  if (LayoutInputs::Changes() == before && ErrorReporter::ReportCount() == errors)
    NoteSettled(root, text);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
  LayoutInputs::Changed();
  CanvasUpdateRegistry* registry = CanvasUpdateRegistry::Current();
  if (registry == nullptr)
    return;
  SceneObject* root = &rect.GetSceneObject();
  for (SceneObject* p = root->Parent();
       p != nullptr && p->GetRectTransform() != nullptr && HasLayoutGroup(*p); p = p->Parent())
    root = p;
  registry->QueueLayoutRebuild(*root->GetRectTransform());
}

CanvasUpdateRegistry::CanvasUpdateRegistry() {
  canvases_.reserve(16);
  queue_.reserve(64);
  working_.reserve(64);
}

CanvasUpdateRegistry::~CanvasUpdateRegistry() = default;

void CanvasUpdateRegistry::RegisterCanvas(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
    canvases_.push_back(&canvas);
}

void CanvasUpdateRegistry::UnregisterCanvas(Canvas& canvas) {
  canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &canvas), canvases_.end());
}

void CanvasUpdateRegistry::QueueLayoutRebuild(RectTransform& root) {
  for (const Entry& e : queue_)
    if (e.first == &root && e.second->alive)
      return;
  queue_.emplace_back(&root, root.GetLifeToken().State());
}

bool CanvasUpdateRegistry::RebuildNowIfQueued(RectTransform& root) {
  const auto it = std::find_if(queue_.begin(), queue_.end(), [&root](const Entry& e) {
    return e.first == &root && e.second->alive;
  });
  if (it == queue_.end())
    return false;
  queue_.erase(it);
  LayoutRebuilder::ForceRebuildLayoutImmediate(root);
  return true;
}

void CanvasUpdateRegistry::PerformUpdate() {
  const float w = static_cast<float>(Screen::Width());
  const float h = static_cast<float>(Screen::Height());
  for (size_t i = 0; i < canvases_.size(); ++i) {
    Canvas* canvas = canvases_[i];
    if (!canvas->IsAlive() || !canvas->IsRootCanvas())
      continue;
    if (auto* scaler = ExactComponent<CanvasScaler>(canvas->GetSceneObject());
        scaler && scaler->IsActiveAndEnabled())
      canvas->SetScaleFactor(scaler->ComputeScale(w, h));
    canvas->UpdateRootRect();
  }
  working_.clear();
  working_.swap(queue_);
  // Shallowest first; an insertion sort keeps equal depths in queue order
  // and allocates nothing.
  for (size_t i = 1; i < working_.size(); ++i) {
    for (size_t j = i; j > 0; --j) {
      Entry& a = working_[j - 1];
      Entry& b = working_[j];
      const int da = a.second->alive ? Depth(a.first->GetSceneObject()) : 0;
      const int db = b.second->alive ? Depth(b.first->GetSceneObject()) : 0;
      if (da <= db)
        break;
      std::swap(a, b);
    }
  }
  for (const Entry& e : working_)
    if (e.second->alive)
      LayoutRebuilder::ForceRebuildLayoutImmediate(*e.first);
  working_.clear();
}

}  // namespace Engine
