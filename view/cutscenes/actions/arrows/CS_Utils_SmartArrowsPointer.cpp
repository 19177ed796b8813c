/*
 * Runs the chain from tags to arrow by callbacks. Entry builds one group per marker string and
 * starts its marker trackers; a tracker's change goes to its group, and a change of the group's
 * state to OnMarkersGroupStatusChanged, which picks the group that may point. That group, once its
 * delay is over, starts its target trackers, and their changes build the bounds, the glows and the
 * arrow. ExternalUpdate drives the delay and re-checks the arrow's screen region. Pointers compete
 * through the static State(), where a change of currentPriority makes the listening ones choose
 * again.
 */
#include "view/cutscenes/actions/arrows/CS_Utils_SmartArrowsPointer.h"

#include <algorithm>
#include <unordered_map>

#include "core/Exceptions.h"
#include "core/components/BaseUtils.h"
#include "core/components/GameTagsManager.h"
#include "core/cycle/GameCycle.h"
#include "core/view/CameraManager.h"
#include "engine/platform/Clock.h"
#include "engine/scene/SceneManager.h"
#include "shell/resources/ResourceManager.h"
#include "view/cutscenes/runtime/CS_Manager.h"
#include "view/ui/shell/UI_AttentionMask.h"
#include "view/world/toolkit/V_Bounds.h"
#include "view/world/visual/V_LogicUtils.h"

namespace CoreGame {

namespace {

using Pointer = CS_Utils_SmartArrowsPointer;

// Shared by every pointer.
struct Shared {
  WeakRef<Pointer> currentAction;
  // Goes back to -1 when the current pointer lets go in ClearPrev; compared with a priority only
  // while currentAction still has a target.
  EventedProperty<Engine::Object, int32_t> currentPriority{-1};
  // Holds raw pointers, so a pointer has to take itself out in OnDispose or in its destructor.
  std::unordered_map<const Engine::Fsm::StateMachine*, Pointer*> oneByFsmInstanceInfo;
};

Shared& State() {
  static Shared shared;
  return shared;
}

// The pivot is the corner of the bounds nearest the screen's middle: TopLeft targets get {1, 0,
// 0}, the right end of the bottom edge, and BottomRight ones {0, 1, 0}, the left end of the top
// edge.
constexpr std::array<std::pair<eFourRegions, Pointer::ArrowLook>, 4> kArrows{{
    {eFourRegions::TopLeft, {"Prefabs/UI/Widgets/attention_arrow_up_left", {1, 0, 0}}},
    {eFourRegions::TopRight, {"Prefabs/UI/Widgets/attention_arrow_up_right", {0, 0, 0}}},
    {eFourRegions::BottomLeft, {"Prefabs/UI/Widgets/attention_arrow_down_left", {1, 1, 0}}},
    {eFourRegions::BottomRight, {"Prefabs/UI/Widgets/attention_arrow_down_right", {0, 1, 0}}},
}};

// A screen region needs the camera rig; world targets need its main camera
// as well. Asking without them would throw every frame.
bool HasCamerasFor(const V_Bounds& bounds) {
  if (!CameraManager::IsAlive())
    return false;
  if (CameraManager::Instance().HasMainCamera())
    return true;
  // With a rig but no main camera, a single world entry is enough to refuse; bounds without
  // entries pass.
  return std::all_of(
      bounds.BoundsEntries().begin(), bounds.BoundsEntries().end(), [](const auto& entry) {
        return dynamic_cast<const V_Bounds::V_BoundsEntry_ScreenUi*>(entry.get()) != nullptr;
      });
}

std::string Join(const std::vector<std::unique_ptr<Pointer::SplitedMarkerInfo>>& markers) {
  std::string text;
  for (const auto& marker : markers) {
    if (!text.empty())
      text += ',';
    text += marker->SplittedMarkerName();
  }
  return text;
}

}  // namespace

// ---- SplitedMarkerInfo

Pointer::SplitedMarkerInfo::SplitedMarkerInfo(std::string name,
                                              std::function<void()> onStatusChanged)
    : splittedMarkerName(std::move(name)), onStatusChangedCallback(std::move(onStatusChanged)) {}

void Pointer::SplitedMarkerInfo::StartApearTracking() {
  // Clearing first keeps a restart from stacking a second search on the first.
  appearCallbacks.Clear();
  GameTagsManager* tags = GameTagsManager::ExistingInstance();
  if (tags == nullptr)
    return;
  tags->FindEntitiesWithTracking(splittedMarkerName, appearCallbacks,
                                 [this](const GameTagsManager::SceneObjects& found) {
                                   if (!found.empty() && found.front() != nullptr)
                                     OnAppeared(*found.front());
                                 });
}

void Pointer::SplitedMarkerInfo::OnAppeared(Engine::SceneObject& object) {
  // Both fields are set before the owner is told, because its handlers read IsActive and
  // TargetObj.
  isActive = true;
  targetObj = WeakRef<Engine::SceneObject>(&object);
  if (onStatusChangedCallback)
    onStatusChangedCallback();
  disappearCallbacks.Clear();
  // The callback may have stopped the tracking, or the object gone.
  Engine::SceneObject* present = targetObj.Target();
  GameTagsManager* tags = GameTagsManager::ExistingInstance();
  if (!isActive || present == nullptr || tags == nullptr)
    return;
  tags->WhenObjectDisappear(splittedMarkerName, *present, disappearCallbacks,
                            [this](const WeakRef<Engine::SceneObject>&) { OnDisappeared(); });
}

void Pointer::SplitedMarkerInfo::OnDisappeared() {
  targetObj.Reset();
  isActive = false;
  // The search restarts before the owner is told, so if another object is found during this call,
  // the owner already sees that one and a marker group does not drop out in between.
  StartApearTracking();
  if (onStatusChangedCallback)
    onStatusChangedCallback();
}

// Does not tell the owner; DisableTargeting does its own cleanup after it.
void Pointer::SplitedMarkerInfo::StopApearTracking() {
  ClearPrev();
  isActive = false;
}

void Pointer::SplitedMarkerInfo::ClearPrev() {
  appearCallbacks.Clear();
  disappearCallbacks.Clear();
}

void Pointer::SplitedMarkerInfo::Dispose() {
  onStatusChangedCallback = nullptr;
  ClearPrev();
}

// ---- MarkersInfo

Pointer::MarkersInfo::MarkersInfo(const std::vector<std::string>& markers,
                                  const std::vector<std::string>& targets,
                                  std::function<void(MarkersInfo&)> groupStatusChanged)
    : markesGroupStatusChangeCallback(std::move(groupStatusChanged)) {
  // The callbacks capture this, so a group must stay at one address: copying is deleted and the
  // pointer holds groups by unique_ptr.
  for (const std::string& tag : markers)
    splittedMarkers.push_back(
        std::make_unique<SplitedMarkerInfo>(tag, [this] { OnElementStatusChanged(); }));
  for (const std::string& tag : targets)
    splittedTargets.push_back(
        std::make_unique<SplitedMarkerInfo>(tag, [this] { OnSplittedTargetStatusChanged(); }));
}

void Pointer::MarkersInfo::StartMarkersTracking() {
  for (auto& marker : splittedMarkers)
    marker->StartApearTracking();
}

void Pointer::MarkersInfo::OnElementStatusChanged() {
  // all_of is true for an empty list, so without this check a group with no markers would count as
  // active.
  if (splittedMarkers.empty())
    return;
  const bool all = std::all_of(splittedMarkers.begin(), splittedMarkers.end(),
                               [](const auto& marker) { return marker->IsActive(); });
  // Passes on changes of the whole group only: with markers "a,b", a appearing alone reports
  // nothing, b following reports active, and losing either one reports inactive.
  if (all == isActive)
    return;
  isActive = all;
  if (markesGroupStatusChangeCallback)
    markesGroupStatusChangeCallback(*this);
}

void Pointer::MarkersInfo::EnableTargeting(float delay) {
  if (delay <= 0.0f) {
    EnableTargetingImpl();
    return;
  }
  // The later deadline wins. With one pending at 10.2, a call at 10.1 with delay 0.2 moves it to
  // 10.3, while a delay of 0.05 leaves it at 10.2.
  enableTargetingTime =
      std::max(enableTargetingTime, Engine::Time::TimeSinceStart() + static_cast<double>(delay));
}

void Pointer::MarkersInfo::EnableTargetingImpl() {
  isTargetingEnabled = true;
  for (auto& target : splittedTargets)
    target->StartApearTracking();
}

// Also called on groups that were not pointing, so each step must be harmless when there is
// nothing to undo. The trackers stop first, so that no target change rebuilds the bounds being
// cleared.
void Pointer::MarkersInfo::DisableTargeting() {
  isTargetingEnabled = false;
  for (auto& target : splittedTargets)
    target->StopApearTracking();
  ClearPrevTargeting();
}

void Pointer::MarkersInfo::Update() {
  if (!isTargetingEnabled && Engine::Time::TimeSinceStart() > enableTargetingTime)
    EnableTargetingImpl();
  if (!isTargetingEnabled)
    return;
  // Repeated each tick because a moving target or camera can change the region without any tracker
  // reporting.
  UpdateArrow();
}

bool Pointer::MarkersInfo::HasAnyTarget() const {
  return std::any_of(splittedTargets.begin(), splittedTargets.end(),
                     [](const auto& target) { return target->TargetObj() != nullptr; });
}

bool Pointer::MarkersInfo::IsBoundsEntryWanted(const Engine::SceneObject& base) const {
  return std::any_of(splittedTargets.begin(), splittedTargets.end(),
                     [&base](const auto& target) { return target->TargetObj() == &base; });
}

void Pointer::MarkersInfo::OnSplittedTargetStatusChanged() {
  if (!HasAnyTarget()) {
    ClearPrevTargeting();
    return;
  }
  V_Bounds* bounds = targetsBounds.Target();
  // The bounds object is made when the first target shows up and goes when the last one leaves.
  if (bounds == nullptr) {
    if (!CS_Manager::IsAlive())
      return;
    Engine::SceneObject& made =
        CS_Manager::Instance().GetSceneObject().CreateChild("SmartArrows_Bounds");
    bounds = &made.AddComponent<V_Bounds>();
    boundsObj = WeakRef<Engine::SceneObject>(&made);
    targetsBounds = WeakRef<V_Bounds>(bounds);
  }
  // Gathered here and removed after the loop, which is still walking the entries.
  std::vector<Engine::SceneObject*> dropped;
  for (const auto& entry : bounds->BoundsEntries()) {
    Engine::Transform* base = entry->BaseTransform();
    if (base != nullptr && !IsBoundsEntryWanted(base->GetSceneObject()))
      dropped.push_back(&base->GetSceneObject());
  }
  scratch.clear();
  for (const auto& target : splittedTargets) {
    Engine::SceneObject* object = target->TargetObj();
    // Two tags can name the same object; the search in scratch keeps it from being added and lit
    // twice.
    if (object != nullptr && !bounds->IsContainBoundsTarget(*object) &&
        std::find(scratch.begin(), scratch.end(), object) == scratch.end())
      scratch.push_back(object);
  }
  // Adding before removing means that swapping the only target does not leave the bounds empty in
  // between.
  bounds->AddTargets(scratch);
  bounds->RemoveTargets(dropped);
  for (Engine::SceneObject* added : scratch)
    V_LogicUtils::AddGlowToObject(*added, 0.0f);
  for (Engine::SceneObject* gone : dropped)
    V_LogicUtils::RemoveGlowFromObject(*gone, false, 0.0f);
  UpdateArrow();
}

void Pointer::MarkersInfo::UpdateArrow() {
  V_Bounds* bounds = targetsBounds.Target();
  if (bounds == nullptr) {
    ClearPrevArrow();
    return;
  }
  if (!HasCamerasFor(*bounds)) {
    if (!isWaitingForCamera)
      CS_Manager::Logger().Warn("Smart arrows: no camera to place the arrow for the targets of '" +
                                Join(splittedMarkers) + "'; they point once there is one.");
    isWaitingForCamera = true;
    return;
  }
  // Lets a later loss of the camera be logged again.
  isWaitingForCamera = false;
  const eFourRegions region = CS_Utils::GetBoundsScreenRegion(*bounds, prevArrowRegion);
  if (prevArrowRegion && *prevArrowRegion == region)
    return;
  ClearPrevArrow();
  // Noted before the load, so later ticks in the same region stop at the check above.
  prevArrowRegion = region;
  const ArrowLook& look = ArrowFor(region);
  if (!UI_AttentionMask::IsAlive())
    return;
  Engine::SceneObject& layer = CS_Utils::GetDefaultParent(eDefaultParent::AttentionLayer);
  const glm::vec3 pivot = look.pivot;
  // The callback is held by weakCallbacks, which Dispose clears first, so a result cannot reach a
  // disposed group.
  CoreGameImpl::ResourceManager::Instance().LoadSync<Engine::SceneObject>(
      look.resource, weakCallbacks,
      [this, pivot](Engine::SceneObject* arrow) {
        if (arrow != nullptr)
          OnArrowLoaded(*arrow, pivot);
      },
      &layer);
}

void Pointer::MarkersInfo::OnArrowLoaded(Engine::SceneObject& arrow, const glm::vec3& pivot) {
  arrowObj = WeakRef<Engine::SceneObject>(&arrow);
  if (V_Bounds* bounds = targetsBounds.Target())
    bounds->AttachObject(arrow, pivot);
}

void Pointer::MarkersInfo::ClearPrevArrow() {
  Engine::SceneObject* arrow = arrowObj.Target();
  if (arrow == nullptr)
    return;
  // Detached before it is destroyed, so the bounds do not keep hold of an arrow that has gone back
  // to its pool.
  if (V_Bounds* bounds = targetsBounds.Target())
    bounds->DetachObject(*arrow);
  // The arrow is a pooled instance: it goes back to its pool.
  BaseUtils::Destroy(arrow);
  arrowObj.Reset();
}

// Order matters: the arrow is detached while the bounds still exist, and the glows are found
// through the bounds' entries, so both come before the bounds object is destroyed.
void Pointer::MarkersInfo::ClearPrevTargeting() {
  ClearPrevArrow();
  if (Engine::SceneObject* object = boundsObj.Target()) {
    if (V_Bounds* bounds = targetsBounds.Target())
      for (const auto& entry : bounds->BoundsEntries())
        if (Engine::Transform* base = entry->BaseTransform())
          V_LogicUtils::RemoveGlowFromObject(base->GetSceneObject(), false, 0.0f);
    Engine::Destroy(object);
  }
  boundsObj.Reset();
  targetsBounds.Reset();
  // Forgotten so that the next targeting loads an arrow even if its targets are in the same
  // region.
  prevArrowRegion.reset();
}

void Pointer::MarkersInfo::Dispose() {
  weakCallbacks.Clear();
  ClearPrevTargeting();
  markesGroupStatusChangeCallback = nullptr;
  for (auto& marker : splittedMarkers)
    marker->Dispose();
  for (auto& target : splittedTargets)
    target->Dispose();
}

// ---- the pointer

const Pointer::ArrowLook& Pointer::ArrowFor(eFourRegions region) {
  // The reference returned points into the static table, so it stays valid.
  for (const auto& [key, look] : kArrows)
    if (key == region)
      return look;
  throw NotImplementedException("No attention arrow for the screen region " +
                                std::to_string(static_cast<int32_t>(region)) + ".");
}

std::vector<std::string> Pointer::Split(std::string_view text) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    pieces.emplace_back(
        text.substr(start, comma == std::string_view::npos ? text.npos : comma - start));
    if (comma == std::string_view::npos)
      return pieces;
    // After a trailing comma start equals the length, where substr still gives an empty piece:
    // "a," yields "a" and "", and an empty text yields one empty piece.
    start = comma + 1;
  }
}

Pointer::~CS_Utils_SmartArrowsPointer() {
  KillLifeToken();
  auto& map = State().oneByFsmInstanceInfo;
  for (auto it = map.begin(); it != map.end(); ++it)
    if (it->second == this) {
      // Erasing invalidates the iterator, so the loop has to end here.
      map.erase(it);
      break;
    }
}

Pointer* Pointer::CurrentAction() {
  return State().currentAction.Target();
}

IEventedProperty<Engine::Object, int32_t>& Pointer::CurrentPriority() {
  return State().currentPriority;
}

void Pointer::Describe(Engine::FieldVisitor& visitor) {
  visitor.Field("markersGameTags", markersGameTags);
  visitor.Field("targetsGameTags", targetsGameTags);
  visitor.Field("priority", priority);
  visitor.Field("delayBeforeTargeting", delayBeforeTargeting);
  visitor.Field("delayBeforeFirstTargeting", delayBeforeFirstTargeting);
}

std::optional<std::string> Pointer::Validate() const {
  if (!markersGameTags.UsesVariable())
    return std::string("'markersGameTags' is null or empty.");
  if (!targetsGameTags.UsesVariable())
    return std::string("'targetsGameTags' is null or empty.");
  return std::nullopt;
}

// Elements that hold no string are skipped, which moves later ones down an index; markers and
// targets are paired by that index. An absent array gives an empty list.
std::vector<std::string> Pointer::Strings(const Engine::Fsm::ArrayParam& parameter) {
  std::vector<std::string> out;
  if (const auto* values = parameter.Get())
    for (const auto& element : *values)
      if (const auto* text = std::get_if<std::string>(&element))
        out.push_back(*text);
  return out;
}

void Pointer::OnEnterImpl() {
  auto& map = State().oneByFsmInstanceInfo;
  const Engine::Fsm::StateMachine* machine = &Machine();
  auto found = map.find(machine);
  if (found != map.end() && found->second != this) {
    // The earlier pointer gives up being current before this one starts, so its priority, however
    // high, cannot hold back its successor.
    found->second->ResetWorking();
    map.erase(found);
  }
  map[machine] = this;
  const std::vector<std::string> markers = Strings(markersGameTags);
  const std::vector<std::string> targets = Strings(targetsGameTags);
  if (targets.size() < markers.size())
    CS_Manager::Logger().Error("State '" + StateName() + "', action '" + std::string(TypeName()) +
                               "': 'targetsGameTags' has " + std::to_string(targets.size()) +
                               " strings for " + std::to_string(markers.size()) +
                               " marker strings; a group without targets never points.");
  Init(markers, targets);
  Finish();
}

void Pointer::ResetWorking() {
  Init({}, {});
}

void Pointer::Init(const std::vector<std::string>& markers,
                   const std::vector<std::string>& targets) {
  // Returning here keeps the arrow, the glows and a running delay untouched.
  if (markers == activeMarkers && targets == activeTargets)
    return;
  ClearPrev();
  if (markers != activeMarkers)
    activeMarkers = markers;
  if (targets != activeTargets)
    activeTargets = targets;
  for (size_t i = 0; i < activeMarkers.size(); ++i) {
    // A missing target string must give no tags at all; Split of an empty text would give one
    // empty tag to track.
    const std::vector<std::string> targetTags =
        i < activeTargets.size() ? Split(activeTargets[i]) : std::vector<std::string>();
    auto group =
        std::make_unique<MarkersInfo>(Split(activeMarkers[i]), targetTags,
                                      [this](MarkersInfo&) { OnMarkersGroupStatusChanged(); });
    activeMarkersInfo.push_back(std::move(group));
  }
  // Tracking starts once all groups exist, because a status change walks the whole list to find
  // the highest active one.
  for (auto& group : activeMarkersInfo)
    group->StartMarkersTracking();
  if (activeMarkersInfo.empty())
    return;
  // A nonzero id means already registered, so entering again does not register twice; OnDispose
  // sets it back to 0.
  if (gameCycleUniqueId == 0 && !GameCycle::CurrentWasDestroyed()) {
    GameCycle::Current().RegisterObject(*this);
    GameCycle::Current().AddObjectToUpdate(*this);
  }
  // This is how a waiting pointer gets its turn: when the current one lets go, the priority drops
  // to -1 and the choice is made again.
  State().currentPriority.ChangeEvent().AddListener(
      WeakCallbacks(),
      [this](IEventedProperty<Engine::Object, int32_t>*) { OnMarkersGroupStatusChanged(); }, true);
}

void Pointer::OnMarkersGroupStatusChanged() {
  Shared& shared = State();
  Pointer* current = shared.currentAction.Target();
  // With a current priority of 5, another pointer of 5 or less gives way and one of 6 goes on.
  // Giving way stops the targets only; markers stay tracked for a later turn.
  if (current != nullptr && current != this && shared.currentPriority.Value() >= priority.Get()) {
    activeTargetingMarker = nullptr;
    for (auto& group : activeMarkersInfo)
      group->DisableTargeting();
    return;
  }
  MarkersInfo* chosen = nullptr;
  // Walks from the highest index: with groups 0 and 2 active, 2 is chosen and 0 is disabled.
  for (auto it = activeMarkersInfo.rbegin(); it != activeMarkersInfo.rend(); ++it) {
    MarkersInfo& group = **it;
    if (chosen == nullptr && group.IsActive())
      chosen = &group;
    else
      group.DisableTargeting();
  }
  if (chosen != nullptr && chosen != activeTargetingMarker) {
    chosen->EnableTargeting(current == this ? delayBeforeTargeting.Get()
                                            : delayBeforeFirstTargeting.Get());
    // Both are set before the priority, whose listeners include this method. Called again from
    // there, it finds itself current with the same group and starts nothing, while an outranked
    // pointer sees the higher value and disables its groups.
    shared.currentAction = WeakRef<Pointer>(this);
    activeTargetingMarker = chosen;
    shared.currentPriority.SetValue(priority.Get());
  }
  activeTargetingMarker = chosen;
}

void Pointer::ExternalUpdate() {
  if (activeTargetingMarker != nullptr)
    activeTargetingMarker->Update();
}

void Pointer::ClearPrev() {
  // Own listeners go first, so the priority change below does not call back into this pointer.
  WeakCallbacks().Clear();
  // Points into activeMarkersInfo, so it must be null before that list is cleared.
  activeTargetingMarker = nullptr;
  for (auto& group : activeMarkersInfo)
    group->Dispose();
  activeMarkersInfo.clear();
  Shared& shared = State();
  if (shared.currentAction.Target() == this) {
    // Released before the priority changes, so listeners see no current pointer and one of them
    // can take over.
    shared.currentAction.Reset();
    shared.currentPriority.SetValue(-1);
  }
}

void Pointer::OnDispose() {
  CS_Action::OnDispose();
  auto& map = State().oneByFsmInstanceInfo;
  auto found = map.find(&Machine());
  // The entry may by now belong to a later pointer of the same machine, which must keep it.
  if (found != map.end() && found->second == this)
    map.erase(found);
  if (!GameCycle::CurrentWasDestroyed() && gameCycleUniqueId != 0) {
    GameCycle::Current().UnregisterObject(*this);
    GameCycle::Current().RemoveObjectToUpdate(*this);
  }
  gameCycleUniqueId = 0;
  ClearPrev();
  // Emptied so that a later Init with the same lists is not taken for unchanged.
  activeMarkers.clear();
  activeTargets.clear();
}

}  // namespace CoreGame
