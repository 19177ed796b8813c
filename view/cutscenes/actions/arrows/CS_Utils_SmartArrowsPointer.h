#pragma once
// CS_Utils_SmartArrowsPointer: points an attention arrow at target objects
// once marker objects are present, both named by game tags. Finishes on
// entry and works on, ticked by the game cycle, until the next pointer of
// the same machine replaces it, or its machine goes.
// - One marker group per string of `markersGameTags` (comma-separated tags,
//   no trimming, empty pieces kept); group i points at the tags of string i
//   of `targetsGameTags`. A group is active while every marker tag has an
//   object. A marker string without a target string makes a group that
//   never points (logged on entry with the state).
// - Of all pointers the one of highest `priority` shows its arrows; on a tie
//   the one showing them keeps them. It stays the current one until it is
//   cleared, even while none of its groups is active.
// - Of its groups, the active one of highest index points, after
//   `delayBeforeTargeting` (`delayBeforeFirstTargeting` when this pointer
//   was not the current one) seconds of game time.
// - Pointing: every present target glows, one bounds object
//   ("SmartArrows_Bounds", under the cutscene manager) encloses them, and
//   an arrow under the attention layer sits at the bounds' corner facing
//   the middle of the screen. The arrow is rebuilt only when the targets'
//   screen region changes. While the cameras their screen region needs are
//   missing (no camera rig, or world targets without a main camera) the
//   group does not point, and says so once.
// Entering again with the same lists changes nothing. The configuration
// checks: "'markersGameTags' is null or empty." and "'targetsGameTags' is
// null or empty.". Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "core/cycle/IGameCycleUpdatable.h"
#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakRef.h"
#include "core/properties/EventedProperty.h"
#include "engine/scene/LifeToken.h"
#include "view/cutscenes/actions/base/CS_Action.h"
#include "view/cutscenes/actions/base/CS_Utils.h"
#include "view/world/toolkit/V_Bounds.h"

namespace CoreGame {

class CS_Utils_SmartArrowsPointer final : public CS_Action,
                                          public IGameCycleUpdatable,
                                          public Engine::WeakReferenceable {
 public:
  // Follows one tag: active while an object with it is present.
  class SplitedMarkerInfo {
   public:
    SplitedMarkerInfo(std::string splittedMarkerName, std::function<void()> onStatusChanged);
    SplitedMarkerInfo(const SplitedMarkerInfo&) = delete;
    SplitedMarkerInfo& operator=(const SplitedMarkerInfo&) = delete;

    void StartApearTracking();
    // Drops both waits and clears IsActive; TargetObj stays.
    void StopApearTracking();
    void ClearPrev();
    void Dispose();

    const std::string& SplittedMarkerName() const { return splittedMarkerName; }
    bool IsActive() const { return isActive; }
    Engine::SceneObject* TargetObj() const { return targetObj.Target(); }

   private:
    void OnAppeared(Engine::SceneObject& object);
    void OnDisappeared();

    std::string splittedMarkerName;
    bool isActive = false;
    WeakRef<Engine::SceneObject> targetObj;
    std::function<void()> onStatusChangedCallback;
    WeakCallbacksStorage appearCallbacks;
    WeakCallbacksStorage disappearCallbacks;
  };

  // One marker string and its targets.
  class MarkersInfo {
   public:
    MarkersInfo(const std::vector<std::string>& markers,
                const std::vector<std::string>& targets,
                std::function<void(MarkersInfo&)> groupStatusChanged);
    MarkersInfo(const MarkersInfo&) = delete;
    MarkersInfo& operator=(const MarkersInfo&) = delete;

    void StartMarkersTracking();
    void EnableTargeting(float delay);
    void EnableTargetingImpl();
    void DisableTargeting();
    void Update();
    void Dispose();

    bool IsActive() const { return isActive; }
    bool IsTargetingEnabled() const { return isTargetingEnabled; }
    bool HasAnyTarget() const;
    // Whether some target tracker's object is the entry's base object.
    bool IsBoundsEntryWanted(const Engine::SceneObject& base) const;
    Engine::SceneObject* BoundsObj() const { return boundsObj.Target(); }
    Engine::SceneObject* ArrowObj() const { return arrowObj.Target(); }
    std::optional<eFourRegions> PrevArrowRegion() const { return prevArrowRegion; }
    const std::vector<std::unique_ptr<SplitedMarkerInfo>>& SplittedMarkers() const {
      return splittedMarkers;
    }
    const std::vector<std::unique_ptr<SplitedMarkerInfo>>& SplittedTargets() const {
      return splittedTargets;
    }
    // Keeps the arrow and attaches it to the targets' bounds at `pivot`.
    void OnArrowLoaded(Engine::SceneObject& arrow, const glm::vec3& pivot);

   private:
    void OnElementStatusChanged();
    void OnSplittedTargetStatusChanged();
    void UpdateArrow();
    void ClearPrevArrow();
    void ClearPrevTargeting();

    std::vector<std::unique_ptr<SplitedMarkerInfo>> splittedMarkers;
    std::vector<std::unique_ptr<SplitedMarkerInfo>> splittedTargets;
    std::function<void(MarkersInfo&)> markesGroupStatusChangeCallback;
    bool isActive = false;
    bool isTargetingEnabled = false;
    double enableTargetingTime = 0.0;
    WeakRef<Engine::SceneObject> boundsObj;
    WeakRef<V_Bounds> targetsBounds;
    WeakRef<Engine::SceneObject> arrowObj;
    std::optional<eFourRegions> prevArrowRegion;
    // Set while the targets wait for a camera, so that is logged once.
    bool isWaitingForCamera = false;
    WeakCallbacksStorage weakCallbacks;
    // Reused by the target-status step.
    std::vector<Engine::SceneObject*> scratch;
  };

  struct ArrowLook {
    const char* resource;
    glm::vec3 pivot;
  };
  // The arrow of a region; NotImplementedException for any other value.
  static const ArrowLook& ArrowFor(eFourRegions region);
  // Splits at every comma, no trimming, empty pieces kept.
  static std::vector<std::string> Split(std::string_view text);

  CS_Utils_SmartArrowsPointer() = default;
  CS_Utils_SmartArrowsPointer(const CS_Utils_SmartArrowsPointer& other)
      : CS_Action(other),
        IGameCycleUpdatable(other),
        Engine::WeakReferenceable(other),
        markersGameTags(other.markersGameTags),
        targetsGameTags(other.targetsGameTags),
        priority(other.priority),
        delayBeforeTargeting(other.delayBeforeTargeting),
        delayBeforeFirstTargeting(other.delayBeforeFirstTargeting) {}
  ~CS_Utils_SmartArrowsPointer() override;

  void Describe(Engine::FieldVisitor& visitor) override;
  std::optional<std::string> Validate() const override;

  Engine::Fsm::ArrayParam markersGameTags{Engine::Fsm::VariableKind::String};
  Engine::Fsm::ArrayParam targetsGameTags{Engine::Fsm::VariableKind::String};
  Engine::Fsm::IntParam priority{0};
  Engine::Fsm::FloatParam delayBeforeTargeting{0.2f};
  Engine::Fsm::FloatParam delayBeforeFirstTargeting{0.2f};

  // IGameCycleUpdatable
  uint32_t GetGameCycleUniqueId() const override { return gameCycleUniqueId; }
  void SetGameCycleUniqueId(uint32_t id) override { gameCycleUniqueId = id; }
  void ExternalUpdate() override;

  // Applies empty lists: arrows and glows go.
  void ResetWorking();

  const std::vector<std::unique_ptr<MarkersInfo>>& ActiveMarkersInfo() const {
    return activeMarkersInfo;
  }
  const MarkersInfo* ActiveTargetingMarker() const { return activeTargetingMarker; }
  static CS_Utils_SmartArrowsPointer* CurrentAction();
  static IEventedProperty<Engine::Object, int32_t>& CurrentPriority();

 protected:
  void OnEnterImpl() override;
  void OnDispose() override;

 private:
  void Init(const std::vector<std::string>& markers, const std::vector<std::string>& targets);
  void ClearPrev();
  void OnMarkersGroupStatusChanged();
  static std::vector<std::string> Strings(const Engine::Fsm::ArrayParam& parameter);

  std::vector<std::string> activeMarkers;
  std::vector<std::string> activeTargets;
  std::vector<std::unique_ptr<MarkersInfo>> activeMarkersInfo;
  MarkersInfo* activeTargetingMarker = nullptr;
  uint32_t gameCycleUniqueId = 0;
};

}  // namespace CoreGame
