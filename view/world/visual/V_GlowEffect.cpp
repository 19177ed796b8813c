/*
 * Builds, times and removes the glow of one object, and holds the two V_LogicUtils entry points
 * that add and end it. Spawning registers the glow and may already end it, so AddGlowToObject
 * mounts only a glow that is still alive. A countdown in OnUpdate leads to StartFade; from there a
 * UI glow is destroyed directly, while a world glow waits for its outline's end event.
 * ClearBeforeDespawn undoes what mounting built.
 */
#include "view/world/visual/V_GlowEffect.h"

#include "core/components/EntityExtension.h"
#include "core/helpers/TransformExtension.h"
#include "engine/animation/Animation.h"
#include "engine/platform/Clock.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "shell/resources/PoolInstanceBehaviour.h"
#include "view/world/visual/UI_GlowEffect.h"
#include "view/world/visual/V_LogicUtils.h"
#include "view/world/visual/V_VisualSystem.h"

namespace {

// Null once the visual system is gone, so that callers skip it instead of asking for its instance.
V_VisualSystem* LiveVisualSystem() {
  return V_VisualSystem::IsAlive() ? &V_VisualSystem::Instance() : nullptr;
}

}  // namespace

void V_GlowEffect::ResetAfterSpawn() {
  GameBehaviour::ResetAfterSpawn();
  if (V_VisualSystem* system = LiveVisualSystem())
    system->RegisterGlowEffect(*this);
  auto* marker = CoreGame::TransformExtension::GetComponentInParentWithMeRecursive<
      CoreGameImpl::PoolInstanceBehaviour>(GetTransform());
  if (marker == nullptr)
    return;
  // An inactive marker means the object is already back in its pool: the glow ends here and needs
  // no despawn listener.
  if (!marker->IsActive()) {
    Remove(true, 0.0f);
    return;
  }
  marker->OnDespawnEvent().AddListener(WeakCallbacks(), [this] { Remove(true, 0.0f); });
}

void V_GlowEffect::MountData(float lifetime) {
  isUIEffect = GetSceneObject().GetRectTransform() != nullptr;
  // A lifetime of 3 sets both values to 3 and counts down; 0 or less never passes the first check
  // in OnUpdate.
  lifeTime = currentLifetime = lifetime;
  isAutoRemovable = lifetime > 0.0f;
  // The engine's objects carry no editor tag yet, so "NoGlowObject" cannot
  // be asked for here; every object glows.
  if (isUIEffect) {
    BuildShines();
    return;
  }
  // A repeated mount finds the outline already there, so the end listener is not added twice.
  if (worldEffect.Target() == nullptr) {
    Engine::SceneObject& object = GetSceneObject();
    Engine::HighlightEffect* highlight = object.GetComponent<Engine::HighlightEffect>();
    if (highlight == nullptr)
      highlight = &object.AddComponent<Engine::HighlightEffect>();
    worldEffect = highlight;
    // The listener holds the glow weakly, so an end event that comes after the glow is gone does
    // nothing.
    CoreGame::WeakRef<V_GlowEffect> self(this);
    highlightEndListener = highlight->AddHighlightEndListener([self](Engine::SceneObject&) {
      if (V_GlowEffect* glow = self.Target())
        glow->DestroySelf();
    });
    // A highlight that already has a profile keeps it; only an empty one gets the default.
    if (highlight->Profile().IsEmpty()) {
      if (V_VisualSystem* system = LiveVisualSystem())
        highlight->ProfileLoad(system->DefaultGlowProfile());
    }
  }
  worldEffect.Target()->SetHighlighted(true);
}

void V_GlowEffect::BuildShines() {
  if (uiEffectsBuilt)
    return;
  uiEffectsBuilt = true;
  std::vector<Engine::Image*> images;
  GetSceneObject().GetComponentsInChildren(images, true);
  for (Engine::Image* image : images) {
    Engine::SceneObject& holder = image->GetSceneObject();
    // An image that already carries a shine does not get a second one, but the shine found is
    // tracked too, and ClearUI destroys it with the rest.
    UI_GlowEffect* shine = holder.GetComponent<UI_GlowEffect>();
    if (shine == nullptr)
      shine = &holder.AddComponent<UI_GlowEffect>();
    uiEffects.emplace_back(shine);
  }
  StartPopUp();
}

void V_GlowEffect::StartPopUp() {
  Engine::SceneObject& object = GetSceneObject();
  auto* animation = object.GetComponent<Engine::Animation>();
  Engine::RectTransform* rect = object.GetRectTransform();
  if (animation == nullptr || rect == nullptr || !animation->HasClip(cPopUpClip))
    return;
  // The pose must be read before Play, because the clip moves the node. popUpTaken then marks the
  // saved values as valid for StopPopUp.
  defaultRotation = rect->LocalRotation();
  defaultPosition = rect->AnchoredPosition3D();
  defaultScale = rect->LocalScale();
  popUpTaken = true;
  animation->Play(cPopUpClip);
}

void V_GlowEffect::StopPopUp() {
  // Only a glow that played the pop-up stops the clips: another object's
  // own animation is not the glow's to end.
  if (!popUpTaken)
    return;
  popUpTaken = false;
  Engine::SceneObject& object = GetSceneObject();
  // The clip stops before the pose is written back, so that it cannot overwrite the restored
  // values.
  if (auto* animation = object.GetComponent<Engine::Animation>())
    animation->Stop();
  if (Engine::RectTransform* rect = object.GetRectTransform()) {
    rect->SetLocalRotation(defaultRotation);
    rect->SetAnchoredPosition3D(defaultPosition);
    rect->SetLocalScale(defaultScale);
  }
}

void V_GlowEffect::UpdateLifetime(float lifetime) {
  // A timed glow refreshed with 0 counts as permanent from then on, so a later refresh with 5
  // returns here.
  if (IsPermanent())
    return;
  lifeTime = currentLifetime = lifetime;
}

void V_GlowEffect::OnUpdate() {
  // This check also keeps the fade from starting twice: with 0.01 left, a frame of 0.016 leaves
  // -0.006 and starts it, and later frames return here.
  if (currentLifetime <= 0.0f)
    return;
  currentLifetime -= Engine::Time::DeltaTime();
  if (currentLifetime <= 0.0f)
    StartFade();
}

void V_GlowEffect::StartFade() {
  isAutoRemovable = true;
  if (isUIEffect) {
    DestroySelf();
    return;
  }
  Engine::HighlightEffect* highlight = worldEffect.Target();
  // Switching the outline off only begins its fade-out; the listener added in MountData destroys
  // the glow when that ends.
  if (highlight != nullptr && highlight->Highlighted())
    highlight->SetHighlighted(false);
}

void V_GlowEffect::Remove(bool isInstant, float delay) {
  isAutoRemovable = true;
  // A positive delay is left to the countdown in OnUpdate, which works for a permanent glow too
  // because it looks at currentLifetime and not at lifeTime.
  currentLifetime = delay;
  if (delay > 0.0f)
    return;
  if (isInstant)
    DestroySelf();
  else
    StartFade();
}

void V_GlowEffect::DestroySelf() {
  if (IsAlive())
    Engine::Destroy(this);
}

void V_GlowEffect::ClearWorld() {
  if (Engine::HighlightEffect* highlight = worldEffect.Target()) {
    // The listener goes first, so that ending the outline here cannot call back into DestroySelf.
    highlight->RemoveHighlightEndListener(highlightEndListener);
    Engine::Destroy(highlight);
  }
  worldEffect = nullptr;
  highlightEndListener = 0;
}

void V_GlowEffect::ClearUI() {
  for (const auto& shine : uiEffects) {
    if (UI_GlowEffect* s = shine.Target())
      Engine::Destroy(s);
  }
  uiEffects.clear();
  uiEffectsBuilt = false;
  StopPopUp();
}

void V_GlowEffect::Clear() {
  ClearWorld();
  ClearUI();
  lifeTime = currentLifetime = 0.0f;
}

void V_GlowEffect::ClearBeforeDespawn() {
  Clear();
  if (V_VisualSystem* system = LiveVisualSystem())
    system->UnregisterGlowEffect(*this);
  GameBehaviour::ClearBeforeDespawn();
}

V_GlowEffect& V_LogicUtils::AddGlowToObject(Engine::SceneObject& object, float lifetime) {
  if (V_GlowEffect* glow = object.GetComponent<V_GlowEffect>()) {
    // A glow that has ended but is still attached is passed over, and a new one is added.
    if (glow->IsAlive()) {
      glow->UpdateLifetime(lifetime);
      return *glow;
    }
  }
  V_GlowEffect& glow = CoreGame::EntityExtension::AddComponentAndInit<V_GlowEffect>(object);
  // Found in its pool at spawn, the glow already ended: nothing to start.
  if (glow.IsAlive())
    glow.MountData(lifetime);
  // The glow returned may already have ended, so callers that go on using it should ask IsAlive.
  return glow;
}

bool V_LogicUtils::RemoveGlowFromObject(Engine::SceneObject& object, bool isInstant, float delay) {
  V_GlowEffect* glow = object.GetComponent<V_GlowEffect>();
  if (glow == nullptr || !glow->IsAlive())
    return false;
  glow->Remove(isInstant, delay);
  // True means the removal was accepted, not finished: with a delay of 2 the glow is still there
  // on return.
  return true;
}
