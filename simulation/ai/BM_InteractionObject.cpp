/*
 * Keeps an object's interactions in step with its life in the scene and answers searches over
 * them. InitialPrepare links the object to its placed view and initialises the interactions; each
 * spawn enables them and registers the object with the level, and each despawn undoes that in
 * reverse order. Searches filter the shared interaction list by use point and availability. Loops
 * that need more than the IBM_Interaction interface cast to BM_Interaction and pass over other
 * kinds.
 */
#include "simulation/ai/BM_InteractionObject.h"

#include <array>

#include "core/components/BaseUtils.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "simulation/ai/BM_Interaction.h"
#include "simulation/ai/IBM_Character.h"
#include "simulation/ai/IBM_LevelManager.h"
#include "simulation/ai/tasks/BM_Task.h"
#include "simulation/motion/IV_PlacedObject.h"

namespace {
constexpr std::array<Engine::EnumName, 2> kHeightTypeNames{{{"Default", 0}, {"High", 1}}};
}  // namespace

BM_InteractionObject::BM_InteractionObject() = default;

// Done in the destructor body, so the token is already dead when the interactions, the behaviour
// and the events are destroyed after it.
BM_InteractionObject::~BM_InteractionObject() {
  KillLifeToken();
}

int32_t BM_InteractionObject::InstanceId() const {
  return static_cast<int32_t>(GetSceneObject().InstanceId());
}

// A null area is accepted: it is stored and passed on, and IsValidFor then admits everyone.
void BM_InteractionObject::UpdateCurrentLevelArea(IBM_LevelArea* levelArea) {
  currentLevelArea = CoreGame::WeakRef<IBM_LevelArea>(levelArea);
  for (const auto& interaction : interactions)
    if (auto* concrete = dynamic_cast<BM_Interaction*>(interaction.get()))
      concrete->UpdateArea(levelArea);
}

// Pool-aware: a character taken from a pool goes back to it.
void BM_InteractionObject::Remove() {
  CoreGame::BaseUtils::Destroy(&GetSceneObject());
}

void BM_InteractionObject::SendAIMessage(const std::string& messageTypeId) {
  onAIMessageSended.Invoke(messageTypeId);
}

void BM_InteractionObject::SendAISystemMessage(eAISystemMessage systemMessage) {
  onAISystemMessageSended.Invoke(systemMessage);
}

bool BM_InteractionObject::IsValidFor(IBM_Character* user) {
  IBM_LevelArea* area = currentLevelArea.Target();
  if (area == nullptr)
    return true;
  // A null user is refused only here, inside an area; without an area the check above has already
  // admitted it.
  return user != nullptr && area->IsAvailableForUse(user->UserGroupTypeId());
}

bool BM_InteractionObject::AvailableForUse(const std::string& taskTypeId,
                                           IBM_Character& user,
                                           const std::string& usePointName) {
  if (!IsValidFor(&user))
    return false;
  for (const auto& interaction : interactions)
    if ((usePointName.empty() || interaction->UsePointName() == usePointName) &&
        interaction->IsAvailableForUse(taskTypeId, user))
      return true;
  return false;
}

IBM_Interaction* BM_InteractionObject::TryFindInteraction(AITask& task,
                                                          IBM_Character& user,
                                                          eInteractionSearchType searchType,
                                                          const std::string& usePointName) {
  if (!task.AvailableTargetCheck(*this))
    return nullptr;
  // Holds raw pointers into interactions that are good for this search only; the caller gets a
  // pointer it does not own.
  candidates.clear();
  for (const auto& interaction : interactions)
    if ((usePointName.empty() || interaction->UsePointName() == usePointName) &&
        interaction->IsAvailableForUse(task.TypeId(), user))
      candidates.push_back(interaction.get());
  // Leaving here on an empty list keeps the range below non-empty and front() valid.
  if (candidates.empty())
    return nullptr;
  switch (searchType) {
    case eInteractionSearchType::Random:
      // The index relies on an exclusive upper bound: with three candidates, Range(0, 3) has to
      // give 0, 1 or 2.
      return candidates[static_cast<std::size_t>(
          Engine::Random::Source().Range(0, static_cast<int32_t>(candidates.size())))];
    case eInteractionSearchType::FirstAvailable:
      return candidates.front();
    // The type decides first and Value only breaks ties: of two candidates with the same type and
    // values 0.5 and 0.25, the second wins, but a lower type wins even with a higher value.
    // bestState is not read until best is set.
    case eInteractionSearchType::MoreAvailable: {
      IBM_Interaction* best = nullptr;
      BM_InteractionState bestState;
      for (IBM_Interaction* candidate : candidates) {
        const BM_InteractionState state = candidate->State();
        if (best == nullptr || state.Type < bestState.Type ||
            (state.Type == bestState.Type && state.Value < bestState.Value)) {
          best = candidate;
          bestState = state;
        }
      }
      return best;
    }
  }
  // Reached only with a searchType outside the three cases.
  return nullptr;
}

// Growth adds real BM_Interaction objects one by one, because resizing upwards would add null
// pointers that the loops over interactions dereference. Shrinking destroys entries from the end,
// and those that remain keep their settings.
void BM_InteractionObject::InteractionsField::Resize(size_t size) {
  if (size < list_.size())
    list_.resize(size);
  while (list_.size() < size)
    list_.push_back(std::make_unique<BM_Interaction>());
}

// An index past the end throws through at(); an interaction of another kind still counts in Size
// but describes no fields.
void BM_InteractionObject::InteractionsField::DescribeAt(size_t index,
                                                         Engine::FieldVisitor& visitor) {
  if (auto* interaction = dynamic_cast<BM_Interaction*>(list_.at(index).get()))
    interaction->Describe(visitor);
}

void BM_InteractionObject::Describe(Engine::FieldVisitor& v) {
  CoreGame::GameBehaviour::Describe(v);
  v.Field("typeId", typeId);
  v.Field("interactionHeightType", interactionHeightType, kHeightTypeNames);
  v.Field("interactions", interactionsField);
  v.Field("envObject", envObject);
  v.Field("usePointsContainer", usePointsContainer);
  v.Field("isOutsideObject", isOutsideObject);
}

// Interactions added after this has run do not get Init from here, yet the move listener covers
// them, since it walks the list as it stands when the event fires.
void BM_InteractionObject::InitialPrepare() {
  CoreGame::GameBehaviour::InitialPrepare();
  if (IV_PlacedObject* placed = IV_PlacedObject::From(envObject.Get())) {
    placed->SetInteractionObject(*this);
    placed->PlacedObjectMovedEvent().AddListener(WeakCallbacks(), [this] {
      for (const auto& interaction : interactions)
        if (auto* concrete = dynamic_cast<BM_Interaction*>(interaction.get()))
          concrete->UpdatePositions();
      // Raised after all use points have been updated, so listeners read the new positions.
      onPositionChanged.Invoke();
    });
  }
  for (const auto& interaction : interactions)
    if (auto* concrete = dynamic_cast<BM_Interaction*>(interaction.get()))
      concrete->Init(*this, &WeakCallbacks());
}

// Interactions are enabled before the object is registered, so the level manager receives it ready
// for use.
void BM_InteractionObject::ResetAfterSpawn() {
  CoreGame::GameBehaviour::ResetAfterSpawn();
  for (const auto& interaction : interactions)
    if (auto* concrete = dynamic_cast<BM_Interaction*>(interaction.get()))
      concrete->Enable();
  if (IBM_LevelManager* level = IBM_LevelManager::Instance())
    level->RegistryInteractionObject(*this);
}

// The object leaves the level's register before its behaviour and interactions are taken down.
void BM_InteractionObject::ClearBeforeDespawn() {
  CoreGame::GameBehaviour::ClearBeforeDespawn();
  if (IBM_LevelManager* level = IBM_LevelManager::Instance())
    level->UnregistryInteractionObject(*this);
  if (currentBehaviour) {
    // Moved to a local first, so code reached from Reset finds no current behaviour; the old one
    // is destroyed at the end of this block. OnCurrentBehaviourComplete is not called on this
    // path.
    std::unique_ptr<IBM_Behaviour> broken = std::move(currentBehaviour);
    broken->Reset();
  }
  for (const auto& interaction : interactions)
    if (auto* concrete = dynamic_cast<BM_Interaction*>(interaction.get())) {
      // Disabled before it is emptied; a BM_InteractionBehaviour still running on it ends as
      // broken at its next Update.
      concrete->Disable();
      concrete->Clear();
    }
}

void BM_InteractionObject::OnUpdate() {
  UpdateBehaviour(Engine::Time::DeltaTime());
}

void BM_InteractionObject::UpdateBehaviour(float deltaTime) {
  if (!currentBehaviour)
    return;
  currentBehaviour->Update(deltaTime);
  // Checked again because the update may have led to a despawn, which empties currentBehaviour.
  if (currentBehaviour && currentBehaviour->IsCompleted()) {
    // The finished behaviour is still held during this call, so an override can inspect it. An
    // override must not put a new behaviour in currentBehaviour, as the reset that follows would
    // drop it.
    OnCurrentBehaviourComplete();
    currentBehaviour.reset();
  }
}
