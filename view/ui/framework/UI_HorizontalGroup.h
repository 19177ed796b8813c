#pragma once
// Rows of children.
//
// UI_HorizantalGroupSpaceFitter: every tick spaces the active children of a
// horizontal layout group (all as wide as the last active one) so that a
// margin of offsetCorners x child width stays at each end, the gap capped at
// prefferedSpacing x child width with usePrefferedSpacing. Fewer than two
// active children leave the spacing alone. The group stops controlling and
// force-expanding widths when the fitter is constructed.
//
// UI_HorizontalGroup: a row of childSize-wide children centred on the
// component; the gap is prefferedSpacing, shrinking (down to overlap) when
// the row is wider than the component. Main thread only.
#include <vector>

#include "core/events/WeakRef.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/ui/LayoutGroup.h"
#include "view/ui/framework/UI_Behaviour.h"

namespace CoreGame {

class UI_HorizantalGroupSpaceFitter : public UI_Behaviour {
 public:
  ~UI_HorizantalGroupSpaceFitter() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;
  void UpdateSpacing();

  Engine::Ref<Engine::HorizontalLayoutGroup> group;
  float offsetCorners = 0.1f;
  float prefferedSpacing = 0.1f;
  bool usePrefferedSpacing = true;

 protected:
  void OnConstructed() override;
  void OnUpdate() override;
};

class UI_HorizontalGroup : public UI_Behaviour {
 public:
  ~UI_HorizontalGroup() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  void AppendData(Engine::RectTransform& child, bool updateView);
  void RemoveData(Engine::RectTransform& child, bool updateView);
  void UpdateView();
  size_t ChildCount() const { return children.size(); }

  float prefferedSpacing = 20.0f;
  float childSize = 200.0f;
  bool useHeightAsChildSize = true;

 protected:
  void InitialPrepare() override;

 private:
  // Children destroyed since are dropped at the next change or redraw.
  std::vector<WeakRef<Engine::RectTransform>> children;
};

}  // namespace CoreGame
