#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

#include "engine/platform/ErrorReporter.h"
#include "engine/platform/Screen.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Layout.h"

namespace Engine {

namespace {

bool HasLayoutGroup(const SceneObject& o) {
  for (size_t i = 0; i < o.ComponentCount(); ++i) {
    Component& c = o.ComponentAt(i);
    if (dynamic_cast<ILayoutGroup*>(&c) != nullptr && c.IsActiveAndEnabled())
      return true;
  }
  return false;
}

void CalculateInputs(SceneObject& o, int axis) {
  if (!o.IsAlive() || !o.ActiveInHierarchy())
    return;
  for (size_t i = 0; i < o.ChildCount(); ++i)
    CalculateInputs(o.Child(i), axis);
  for (size_t i = 0; i < o.ComponentCount(); ++i) {
    Component& c = o.ComponentAt(i);
    auto* e = dynamic_cast<ILayoutElement*>(&c);
    if (e == nullptr || !c.IsActiveAndEnabled())
      continue;
    if (axis == 0) {
      ErrorReporter::Guard("CalculateLayoutInputHorizontal",
                           [&] { e->CalculateLayoutInputHorizontal(); });
    } else {
      ErrorReporter::Guard("CalculateLayoutInputVertical",
                           [&] { e->CalculateLayoutInputVertical(); });
    }
  }
}

void Control(ILayoutController& c, int axis) {
  if (axis == 0) {
    ErrorReporter::Guard("SetLayoutHorizontal", [&] { c.SetLayoutHorizontal(); });
  } else {
    ErrorReporter::Guard("SetLayoutVertical", [&] { c.SetLayoutVertical(); });
  }
}

void ControlLayout(SceneObject& o, int axis) {
  if (!o.IsAlive() || !o.ActiveInHierarchy() || o.GetRectTransform() == nullptr)
    return;
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
      Component& c = o.ComponentAt(i);
      auto* ctrl = dynamic_cast<ILayoutController*>(&c);
      if (ctrl == nullptr || !c.IsActiveAndEnabled())
        continue;
      const bool self = dynamic_cast<ILayoutSelfController*>(ctrl) != nullptr;
      if (self == (pass == 0))
        Control(*ctrl, axis);
    }
  }
  for (size_t i = 0; i < o.ChildCount(); ++i)
    ControlLayout(o.Child(i), axis);
}

int Depth(const SceneObject& o) {
  int d = 0;
  for (const SceneObject* p = o.Parent(); p != nullptr; p = p->Parent())
    ++d;
  return d;
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
  SceneObject& o = rect.GetSceneObject();
  for (int axis = 0; axis < 2; ++axis) {
    CalculateInputs(o, axis);
    ControlLayout(o, axis);
  }
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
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

void CanvasUpdateRegistry::PerformUpdate() {
  const float w = static_cast<float>(Screen::Width());
  const float h = static_cast<float>(Screen::Height());
  for (size_t i = 0; i < canvases_.size(); ++i) {
    Canvas* canvas = canvases_[i];
    if (!canvas->IsAlive() || !canvas->IsRootCanvas())
      continue;
    if (auto* scaler = canvas->GetComponent<CanvasScaler>(); scaler && scaler->IsActiveAndEnabled())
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
