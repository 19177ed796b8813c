/*
 * Advances one effect object through hidden, playing and completed, driven by calls to Update. The
 * visual system owns the effect and drops it after isCompleted turns true; chained effects and the
 * moves of the object go back through that same system. Subclasses add behaviour in the protected
 * hooks and may replace GetTargetPosition.
 */
#include "view/world/visual/V_VisualEffect.h"

#include "core/components/BaseUtils.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Transform.h"
#include "view/world/visual/SD_VisualEffectsData.h"
#include "view/world/visual/V_VisualSystem.h"

V_VisualEffect::V_VisualEffect(const SD_VisualEffect& staticData_,
                               Engine::SceneObject& visualObject_,
                               V_VisualEffectTarget* target_)
    : staticData(&staticData_),
      dataGeneration(SD_VisualEffectsData::Generation()),
      visualObject(&visualObject_),
      target(target_) {
  visualObject_.SetActive(staticData_.Delay == 0.0f);
}

Engine::Transform* V_VisualEffect::VisualTrasform() const {
  Engine::SceneObject* object = visualObject.Target();
  return object == nullptr ? nullptr : &object->GetTransform();
}

void V_VisualEffect::Update() {
  if (isCompleted)
    return;
  Engine::SceneObject* object = visualObject.Target();
  if (object == nullptr) {
    // Gone with its parent: nothing left to show, destroy or hand on.
    isCompleted = true;
    return;
  }
  // Has to come before the reads of staticData below, which may point at a record that no longer
  // exists once the generations differ.
  if (dataGeneration != SD_VisualEffectsData::Generation()) {
    // Its record went with the configs it was read from (a reload): the
    // effect ends where it stands.
    isCompleted = true;
    if (V_VisualSystem::IsAlive())
      V_VisualSystem::Instance().EndMovesOf(*object);
    CoreGame::BaseUtils::Destroy(object);
    return;
  }
  if (isPlaying) {
    OnPlaying();
    if (lifetime >= staticData->Lifetime + staticData->Delay) {
      isCompleted = true;
      // Runs while the object still exists, so an override can still read it.
      OnComplete();
      const std::string& next = staticData->NextVisualEffectId;
      if (next.empty()) {
        // A move can outlast its effect, so it is ended before the object goes. When another
        // effect is chained the object lives on and its moves are left running.
        if (V_VisualSystem::IsAlive())
          V_VisualSystem::Instance().EndMovesOf(*object);
        CoreGame::BaseUtils::Destroy(object);
      } else
        V_VisualSystem::Instance().CreateVisualEffect_Impl(next, *object, target);
    }
  } else if (lifetime >= staticData->Delay) {
    // The age grows after this check. With Delay 0.5 and frames of 0.2 seconds the checks see 0,
    // 0.2, 0.4 and 0.6, so the effect starts on the fourth update.
    isPlaying = true;
    object->SetActive(true);
    OnStartPlay();
  }
  lifetime += Engine::Time::DeltaTime();
  OnUpdate();
}

glm::vec3 V_VisualEffect::GetTargetPosition() {
  if (target != nullptr) {
    if (Engine::Transform* node = target->Transform()) {
      // A world node is projected to a UI position; a UI node's position is used as it is.
      if (target->TargetSpace == eSpace::World)
        return V_VisualSystem::Instance().WorldToUIPosition(node->Position());
      return node->Position();
    }
  }
  Engine::Transform* own = VisualTrasform();
  return own == nullptr ? glm::vec3(0.0f) : own->Position();
}
