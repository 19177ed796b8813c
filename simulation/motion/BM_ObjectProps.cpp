/*
 * Shows, hides and lends out props, keeping the flags isShown and isUsed in step with the scene
 * tree. Spawn and despawn hooks lead into Show and Hide; Hide goes through Reset, which ends a use
 * through StopUse, and StopUse may call Hide again. These calls are virtual, so a group's
 * overrides pass the same steps on to its current member. PrepareProps has to run before the first
 * StopUse, since it records the placement that StopUse restores.
 */
#include "simulation/motion/BM_ObjectProps.h"

#include <cmath>

#include "engine/platform/Random.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "simulation/motion/IV_VisualSystem.h"

void BM_PropsProgress_Pieces::Describe(Engine::FieldVisitor& v) {
  BM_PropsProgressView::Describe(v);
  v.Field("pieces", pieces);
}

void BM_PropsProgress_Pieces::SetProgress(float progress) {
  const float n = static_cast<float>(pieces.Size());
  // With 4 pieces and progress 0.5, 0.5 x 5 = 2.5 gives k = 2, so pieces 0 and 1 are on. Progress
  // 1 turns all off and progress 0 all on. An empty slot is skipped but still counts in n.
  const int k = static_cast<int>((1.0f - progress) * (n + 1.0f));  // towards zero
  for (size_t i = 0; i < pieces.Size(); ++i)
    if (Engine::SceneObject* piece = pieces[i])
      piece->SetActive(static_cast<int>(i) < k);
}

void BM_ObjectProps::Describe(Engine::FieldVisitor& v) {
  CoreGame::GameBehaviour::Describe(v);
  v.Field("typeId", typeId);
  v.Field("view", view);
  v.Field("progressView", progressView);
  v.Field("showEffectId", showEffectId);
}

void BM_ObjectPropsGroup::Describe(Engine::FieldVisitor& v) {
  BM_ObjectProps::Describe(v);
  v.Field("randomGroup", randomGroup);
  v.Field("groups", groups);
}

void BM_ObjectMultiProps::SubProps::Describe(Engine::FieldVisitor& v) {
  v.Field("TypeId", TypeId);
  v.Field("View", View);
}

void BM_ObjectMultiProps::Describe(Engine::FieldVisitor& v) {
  BM_ObjectProps::Describe(v);
  v.Field("subProps", subProps);
}

// ---------------------------------------------------------------- single prop

void BM_ObjectProps::PrepareProps() {
  Engine::Transform& t = GetTransform();
  // Held as a plain pointer: the parent must still exist whenever StopUse runs.
  defaultParent = GetSceneObject().Parent();
  defaulLocalPosition = t.LocalPosition();
  defaultLocalRotation = t.LocalRotation();
  SetProgress(Progress());
}

void BM_ObjectProps::Show() {
  if (isShown)
    return;
  Engine::SceneObject* v = view.Get();
  if (v != nullptr)
    v->SetActive(true);
  if (!showEffectId.empty()) {
    if (IV_VisualSystem* vs = IV_VisualSystem::Instance())
      vs->SpawnWorldEffect(showEffectId,
                           v != nullptr ? v->GetTransform().Position() : GetTransform().Position());
  }
  isShown = true;
}

void BM_ObjectProps::Hide() {
  if (!isShown)
    return;
  if (Engine::SceneObject* v = view.Get())
    v->SetActive(false);
  // Runs while isShown is still true. If StopUse hides the prop from in here, that inner Hide
  // passes its guard, finds the use already ended and finishes; the outer call then only repeats
  // the same end values.
  Reset();
  isShown = false;
}

void BM_ObjectProps::Reset() {
  if (IsUsed())
    StopUse();
  SetProgress(1.0f);
}

void BM_ObjectProps::SetProgress(float value) {
  progress = value;
  if (BM_PropsProgressView* p = progressView.Get())
    p->SetProgress(value);
}

void BM_ObjectProps::StartUse(Engine::SceneObject* parent,
                              const glm::vec3& localPosition,
                              const glm::quat& localRotation) {
  // A second StartUse without a StopUse only moves the prop. By then it is shown, so noting the
  // state again would lose that it was hidden before the first use.
  if (!isUsed) {
    wasHiddenWhenUsed = !isShown;
    Show();
  }
  GetSceneObject().SetParent(parent, false);
  GetTransform().SetLocalPosition(localPosition);
  GetTransform().SetLocalRotation(localRotation);
  isUsed = true;
}

void BM_ObjectProps::StopUse() {
  GetSceneObject().SetParent(defaultParent, false);
  GetTransform().SetLocalPosition(defaulLocalPosition);
  GetTransform().SetLocalRotation(defaultLocalRotation);
  // Cleared before Hide, whose Reset would otherwise see the prop in use and call StopUse again
  // without end.
  isUsed = false;
  if (wasHiddenWhenUsed)
    Hide();
}

void BM_ObjectProps::OnSpawned() {
  // isShown starts out true, so the first spawn does get past Hide's guard and switches the view
  // off. A prop already in use stays as it is.
  if (!IsUsed())
    Hide();
}

void BM_ObjectProps::OnDespawned() {
  Hide();
}

void BM_ObjectProps::ResetAfterSpawn() {
  CoreGame::GameBehaviour::ResetAfterSpawn();
  OnSpawned();
}

void BM_ObjectProps::ClearBeforeDespawn() {
  CoreGame::GameBehaviour::ClearBeforeDespawn();
  OnDespawned();
}

// ---------------------------------------------------------------- group

bool BM_ObjectPropsGroup::SetActiveGroup(const std::string& id) {
  // An empty id clears the choice and counts as success; an unknown id returns false and keeps the
  // current member. With duplicate ids the first match wins.
  if (id.empty()) {
    Activate(nullptr);
    return true;
  }
  for (size_t i = 0; i < groups.Size(); ++i)
    if (BM_ObjectProps* g = groups[i]; g != nullptr && g->TypeId() == id) {
      Activate(g);
      return true;
    }
  return false;
}

void BM_ObjectPropsGroup::SetRandomActiveGroup() {
  if (groups.Size() == 0)
    return;  // nothing to pick from
  Activate(
      groups[static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(groups.Size())))]);
}

const std::string* BM_ObjectPropsGroup::CurrentActiveGroupId() const {
  const BM_ObjectProps* g = currentGroup.Get();
  // Points into the member itself, so it is valid only while that member lives.
  return g != nullptr ? &g->TypeId() : nullptr;
}

void BM_ObjectPropsGroup::Activate(BM_ObjectProps* group) {
  BM_ObjectProps* current = currentGroup.Get();
  if (group == current)
    return;
  if (current == nullptr) {
    if (group != nullptr)
      group->Show();
  } else if (group == nullptr) {
    current->Hide();
  } else {
    // The old member's parent and placement must be read before its Hide below, which sends it
    // home. StartUse also shows the new member, so the Show after it then does nothing.
    if (current->IsUsed()) {
      Engine::Transform& t = current->GetTransform();
      group->StartUse(current->GetSceneObject().Parent(), t.LocalPosition(), t.LocalRotation());
    }
    group->SetProgress(Progress());
    group->Show();
    current->Hide();
  }
  currentGroup = group;
}

void BM_ObjectPropsGroup::Show() {
  const bool wasHidden = !isShown;
  // Draws only on the change from hidden to shown; repeated calls keep the member. The draw may
  // land on the member kept from last time, where Activate returns early, so the Show at the end
  // is what brings it back.
  if (wasHidden && randomGroup)
    SetRandomActiveGroup();
  BM_ObjectProps::Show();
  if (BM_ObjectProps* g = currentGroup.Get())
    g->Show();
}

void BM_ObjectPropsGroup::Hide() {
  BM_ObjectProps::Hide();
  if (BM_ObjectProps* g = currentGroup.Get())
    g->Hide();
}

void BM_ObjectPropsGroup::SetProgress(float value) {
  BM_ObjectProps::SetProgress(value);
  if (BM_ObjectProps* g = currentGroup.Get())
    g->SetProgress(value);
}

void BM_ObjectPropsGroup::StartUse(Engine::SceneObject* parent,
                                   const glm::vec3& localPosition,
                                   const glm::quat& localRotation) {
  BM_ObjectProps* g = currentGroup.Get();
  if (g == nullptr)
    return;
  // The member alone is attached; the group's own object stays where it is. With no current member
  // the group does not count as used.
  g->StartUse(parent, localPosition, localRotation);
  isUsed = true;
}

void BM_ObjectPropsGroup::StopUse() {
  BM_ObjectProps* g = currentGroup.Get();
  if (g == nullptr)
    return;
  g->StopUse();
  isUsed = false;
}

// ---------------------------------------------------------------- multi

void BM_ObjectMultiProps::SetCurrentSubProps(const std::string& id) {
  if (hasCurrent && currentSubPropsTypeId == id)
    return;
  for (auto& s : subProps) {
    if (s.View.Get() == nullptr)
      continue;
    // Old views go off in a full pass before new ones go on, so a node listed under both ids ends
    // up on. Records sharing an id switch together.
    if (hasCurrent && s.TypeId == currentSubPropsTypeId)
      s.View.Get()->SetActive(false);
  }
  for (auto& s : subProps)
    if (s.View.Get() != nullptr && s.TypeId == id)
      s.View.Get()->SetActive(true);
  currentSubPropsTypeId = id;
  hasCurrent = true;
}

void BM_ObjectMultiProps::OnSpawned() {
  // The base call handles only the main view, so each sub-view is set here; an id chosen before
  // the spawn is kept.
  BM_ObjectProps::OnSpawned();
  for (auto& s : subProps)
    if (s.View.Get() != nullptr)
      s.View.Get()->SetActive(hasCurrent && s.TypeId == currentSubPropsTypeId);
}

void BM_ObjectMultiProps::OnDespawned() {
  BM_ObjectProps::OnDespawned();
  hasCurrent = false;
  currentSubPropsTypeId.clear();
  for (auto& s : subProps)
    if (s.View.Get() != nullptr)
      s.View.Get()->SetActive(false);
}
