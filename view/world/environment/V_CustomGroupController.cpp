/*
 * Shows a row of views for a requested count and places them. Construction decides once whether
 * the custom positions are usable and, if so, records the starting ones; MountData relies on both,
 * so positions move only after OnConstructed has run.
 */
#include "view/world/environment/V_CustomGroupController.h"

#include <algorithm>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

void V_CustomGroupController::Describe(Engine::FieldVisitor& v) {
  GameBehaviour::Describe(v);
  v.Field("views", views);
}

void V_CustomGroupController::OnConstructed() {
  GameBehaviour::OnConstructed();
  if (viewsCustomData.empty()) {
    hasCustomData = false;
    return;
  }
  hasCustomData = std::all_of(viewsCustomData.begin(), viewsCustomData.end(),
                              [](const ViewData& d) { return !d.Positions.empty(); });
  if (!hasCustomData)
    return;
  defaultViewPositions.clear();
  for (size_t i = 0; i < views.Size(); ++i) {
    Engine::SceneObject* view = views[i];
    // A null view still adds an entry, which keeps these indexes in step with views.
    defaultViewPositions.push_back(view != nullptr ? view->GetTransform().LocalPosition()
                                                   : glm::vec3(0.0f));
  }
}

void V_CustomGroupController::MountData(int32_t activeViewsCount) {
  const ViewData* entry = nullptr;
  if (hasCustomData) {
    auto it = std::find_if(viewsCustomData.begin(), viewsCustomData.end(),
                           [&](const ViewData& d) { return d.ActiveCount == activeViewsCount; });
    if (it != viewsCustomData.end())
      entry = &*it;
  }
  for (size_t i = 0; i < views.Size(); ++i) {
    Engine::SceneObject* view = views[i];
    if (view == nullptr)
      continue;
    if (hasCustomData) {
      // If the entry for count 3 lists two positions, views 0 and 1 take them and view 2 returns
      // to its remembered one. Views about to be hidden are placed too.
      if (entry != nullptr && i < entry->Positions.size())
        view->GetTransform().SetLocalPosition(entry->Positions[i]);
      else if (i < defaultViewPositions.size())
        view->GetTransform().SetLocalPosition(defaultViewPositions[i]);
    }
    // The sign is tested before the cast, because -1 as size_t is huge and would show every view.
    view->SetActive(activeViewsCount > 0 && i < static_cast<size_t>(activeViewsCount));
  }
}
