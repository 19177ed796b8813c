/*
 * Drives a clip player through two names, the current clip and the idle clip, and one playing
 * flag. Play, SetIdleAnim and the late update meet in Play_Impl, which decides between starting
 * and queueing; Stop is the one place that clears the flag and raises the completion event. A
 * missing player makes Play and Stop do nothing, while the operations that go through
 * RequirePlayer throw.
 */
#include "view/world/visual/V_VisualController.h"

#include "core/Exceptions.h"
#include "engine/animation/Animation.h"
#include "engine/scene/SceneObject.h"

V_VisualController::V_VisualController() {
  SetReceivesLateUpdate(true);
  RegisterNamedOperation("OnAnmationEvent", [this](const std::string& id) { OnAnmationEvent(id); });
}

void V_VisualController::OnConstructed() {
  GameBehaviour::OnConstructed();
  AnimPlayer();
}

Engine::Animation* V_VisualController::AnimPlayer() {
  if (Engine::Animation* a = animPlayer.Target())
    return a;
  // The object's own player only: a child's clips belong to the child.
  animPlayer = GetSceneObject().GetComponent<Engine::Animation>();
  return animPlayer.Target();
}

Engine::Animation& V_VisualController::RequirePlayer() {
  Engine::Animation* a = AnimPlayer();
  if (a == nullptr)
    throw CoreGame::NullReferenceException();
  return *a;
}

void V_VisualController::Play(const std::string& animationName, bool ignoreCurrent) {
  if (AnimPlayer() != nullptr)
    Play_Impl(animationName, ignoreCurrent);
}

void V_VisualController::Play() {
  if (!idleAnimation.empty())
    Play(idleAnimation, false);
}

void V_VisualController::Play_Impl(const std::string& animationName, bool ignoreCurrent) {
  if (animationName == currentAnimation)
    return;
  Engine::Animation& player = RequirePlayer();
  bool startNow = ignoreCurrent || !isPlaying;
  if (!startNow) {
    // No current name, or a name the player has no state for, counts as looping, so the new clip
    // starts at once.
    const Engine::AnimationState* current =
        currentAnimation.empty() ? nullptr : player.GetState(currentAnimation);
    const Engine::WrapMode mode =
        current != nullptr ? current->GetWrapMode() : Engine::WrapMode::Loop;
    startNow = mode != Engine::WrapMode::Once && mode != Engine::WrapMode::Default;
  }
  // Set even when the clip is only queued: currentAnimation names the clip asked for last, which
  // may not be on screen yet.
  currentAnimation = animationName;
  if (startNow)
    player.Play(animationName);
  else
    player.PlayQueued(animationName);
  player.Sample();
  isPlaying = true;
}

void V_VisualController::Stop() {
  Engine::Animation* player = AnimPlayer();
  if (player == nullptr)
    return;
  // The state is reset before the event is raised, so a listener can start the same clip again
  // without Play_Impl taking it for the current one.
  currentAnimation.clear();
  player->Stop();
  isPlaying = false;
  completePlayingEvent.Invoke();
}

void V_VisualController::SetIdleAnim(const std::string& animationName) {
  RequirePlayer();
  if (isPlaying) {
    // A running clip is replaced only if it is the old idle one; another clip plays on and the
    // late update goes to the new idle after it. The comparison needs the old name, so
    // idleAnimation is assigned last.
    if (currentAnimation == idleAnimation && animationName != idleAnimation) {
      if (animationName.empty())
        Stop();
      else
        Play_Impl(animationName, false);
    }
  } else if (!animationName.empty()) {
    Play_Impl(animationName, false);
  }
  idleAnimation = animationName;
}

void V_VisualController::SetAnimationLength(const std::string& animationName,
                                            float length,
                                            bool restartIfPlaying) {
  Engine::AnimationState* state = RequirePlayer().GetState(animationName);
  if (state == nullptr)
    throw CoreGame::NullReferenceException();
  // A 2 second clip asked to last 4 seconds gets speed 0.5. length is the divisor and must not be
  // zero.
  state->speed = state->Length() / length;
  if (restartIfPlaying && animationName == currentAnimation)
    RestartCurrent();
}

void V_VisualController::RestartCurrent() {
  Engine::Animation& player = RequirePlayer();
  if (currentAnimation.empty())
    return;
  // Goes straight to the player, since Play_Impl returns at once for the current name.
  player.Play(currentAnimation);
  player.Sample();
}

float V_VisualController::GetAnimLength(const std::string& animationName) {
  const Engine::AnimationState* state = RequirePlayer().GetState(animationName);
  if (state == nullptr)
    throw CoreGame::NullReferenceException();
  return state->Length();
}

void V_VisualController::OnAnmationEvent(const std::string& eventId) {
  animationEvent.Invoke(eventId);
}

void V_VisualController::OnLateUpdate() {
  if (!isPlaying)
    return;
  Engine::Animation* player = AnimPlayer();
  if (player == nullptr || player->IsPlaying())
    return;
  // Stop clears isPlaying, so the next late update returns early and completion is raised once,
  // not every frame.
  if (idleAnimation.empty())
    Stop();
  else
    Play_Impl(idleAnimation, false);
}
