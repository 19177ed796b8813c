#pragma once
// V_Bounds: the screen rectangle, world box and highest UI sorting order of
// a set of target scene objects, and objects kept attached to the set.
//
// Entries, one per target in the order added (a target is in the set when
// an entry's node is its node):
//   V_BoundsEntry_CustomTarget  a component with IBoundsCustomTarget that
//                  uses custom bounds: its own screen and world bounds;
//   V_BoundsEntry_ScreenUi  a UI rectangle on the layer "UI": its
//                  bottom-left and top-right world corners through the UI
//                  camera; the sorting order of its nearest canvas (found
//                  once); no world box (not-implemented error);
//   V_BoundsEntry_WorldUi  another UI rectangle: the corners through the
//                  main camera; the world box around its four corners;
//   V_BoundsEntry_WorldObj  anything else: the box around its renderers
//                  (its own and its descendants', inactive included) on the
//                  layers "Objects_InsideCafe" and "Units", the list rebuilt
//                  only when one of them was destroyed; a zero box at its
//                  position with none; screen bounds are the box's eight
//                  corners through the main camera.
// Each frame in the engine's per-frame pass the entries refresh (a target
// destroyed is dropped; losing the last one so destroys this bounds
// object), then the attached objects are placed (destroyed ones dropped)
// and AttachedObjectUpdatedEvent fires. The screen rectangle and world box
// are computed at most once per frame and kept until the late pass; target
// changes do not clear them. With no entries the screen rectangle is
// (0, 0, 0, 0), the world box zero (not kept) and the sorting order -1.
//
// Attached objects: a UI rectangle without a world-space canvas of its own
// (AttachedEntry_UI) follows the set's screen rectangle at `pivot` (x, y)
// as a local point of its parent rectangle through the UI camera (a parent
// that is not a rectangle is an invalid-cast error), and its canvas draws
// above every screen-UI target; anything else (AttachedEntry_World) sits at
// the world box's minimum plus size x pivot. The cameras are
// CameraManager::Instance()'s. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/events/WeakEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "view/world/toolkit/IBoundsCustomTarget.h"

namespace Engine {
class Camera;
}

namespace CoreGame {

class V_Bounds : public Engine::Component, public IBoundsCalc {
 public:
  class IBoundsEntry {
   public:
    virtual ~IBoundsEntry() = default;
    // The target's node, null once destroyed.
    virtual Engine::Transform* BaseTransform() const = 0;
    virtual void Update() = 0;
    virtual void CalcScreenBounds(glm::vec2& min, glm::vec2& max) = 0;
    virtual Engine::Bounds CalcWorldBounds() = 0;
    virtual int32_t CalculateMaxUiSortingOrder() = 0;
    // The node the entry was made for, alive or not (its identity).
    const Engine::Transform* Identity() const { return identity_; }

   protected:
    explicit IBoundsEntry(Engine::Transform& node) : identity_(&node), node_(&node) {}
    const Engine::Transform* identity_;
    Engine::Ref<Engine::Transform> node_;
  };

  // A target without a UI rectangle: the box around its renderers.
  class V_BoundsEntry_WorldObj final : public IBoundsEntry {
   public:
    explicit V_BoundsEntry_WorldObj(Engine::Transform& node);
    Engine::Transform* BaseTransform() const override { return node_.Get(); }
    void Update() override;
    void CalcScreenBounds(glm::vec2& min, glm::vec2& max) override;
    Engine::Bounds CalcWorldBounds() override { return box_; }
    int32_t CalculateMaxUiSortingOrder() override { return -1; }

   private:
    void UpdateRenderesList();
    std::vector<Engine::Component*> renderers_;
    std::vector<std::shared_ptr<const Engine::LifeState>> lives_;
    Engine::Bounds box_;
  };

  // A UI rectangle: its corners of the last refresh through CorrectCamera.
  class V_BoundsEntry_Ui : public IBoundsEntry {
   public:
    explicit V_BoundsEntry_Ui(Engine::RectTransform& rect);
    Engine::Transform* BaseTransform() const override { return node_.Get(); }
    void Update() override;
    void CalcScreenBounds(glm::vec2& min, glm::vec2& max) override;
    virtual const Engine::Camera* CorrectCamera() const = 0;

   protected:
    Engine::Ref<Engine::RectTransform> rect_;
    std::array<glm::vec3, 4> corners_{};
  };

  // A UI rectangle off the layer "UI", seen through the main camera.
  class V_BoundsEntry_WorldUi final : public V_BoundsEntry_Ui {
   public:
    using V_BoundsEntry_Ui::V_BoundsEntry_Ui;
    const Engine::Camera* CorrectCamera() const override;
    Engine::Bounds CalcWorldBounds() override;
    int32_t CalculateMaxUiSortingOrder() override { return -1; }
  };

  // A UI rectangle on the layer "UI", seen through the UI camera.
  class V_BoundsEntry_ScreenUi final : public V_BoundsEntry_Ui {
   public:
    explicit V_BoundsEntry_ScreenUi(Engine::RectTransform& rect);
    const Engine::Camera* CorrectCamera() const override;
    Engine::Bounds CalcWorldBounds() override;  // not implemented: throws
    int32_t CalculateMaxUiSortingOrder() override;

   private:
    Engine::Ref<Engine::Canvas> parentCanvas_;
  };

  // A target that computes its own bounds.
  class V_BoundsEntry_CustomTarget final : public IBoundsEntry {
   public:
    V_BoundsEntry_CustomTarget(Engine::Transform& node,
                               Engine::Component& component,
                               IBoundsCustomTarget& custom)
        : IBoundsEntry(node), component_(&component), custom_(&custom) {}
    IBoundsCustomTarget* CustomTarget() const { return custom_; }
    Engine::Transform* BaseTransform() const override { return node_.Get(); }
    void Update() override {}
    void CalcScreenBounds(glm::vec2& min, glm::vec2& max) override;
    Engine::Bounds CalcWorldBounds() override;
    int32_t CalculateMaxUiSortingOrder() override { return -1; }

   private:
    Engine::Ref<Engine::Component> component_;
    IBoundsCustomTarget* custom_;
  };

  class AttachedEntry {
   public:
    virtual ~AttachedEntry() = default;
    Engine::SceneObject* AttachedObject() const { return object_.Get(); }
    const glm::vec3& Pivot() const { return pivot_; }
    virtual void Update(IBoundsCalc& owner) = 0;

   protected:
    AttachedEntry(Engine::SceneObject& object, glm::vec3 pivot) : object_(&object), pivot_(pivot) {}
    Engine::Ref<Engine::SceneObject> object_;
    glm::vec3 pivot_;
  };

  // Sits at the world box's minimum plus size x pivot.
  class AttachedEntry_World final : public AttachedEntry {
   public:
    AttachedEntry_World(Engine::SceneObject& object, glm::vec3 pivot)
        : AttachedEntry(object, pivot) {}
    void Update(IBoundsCalc& owner) override;
  };

  // Follows the screen rectangle inside its parent rectangle; its canvas
  // draws above every screen-UI target.
  class AttachedEntry_UI final : public AttachedEntry {
   public:
    AttachedEntry_UI(Engine::SceneObject& object, glm::vec3 pivot, Engine::Canvas* canvas)
        : AttachedEntry(object, pivot), parentCanvas_(canvas) {}
    void Update(IBoundsCalc& owner) override;

   private:
    Engine::Ref<Engine::Canvas> parentCanvas_;
  };

  V_Bounds();
  ~V_Bounds() override;

  void AddTarget(Engine::SceneObject& target);
  void AddTargets(std::span<Engine::SceneObject* const> targets);
  void RemoveTarget(Engine::SceneObject& target);
  void RemoveTargets(std::span<Engine::SceneObject* const> targets);
  void SetTargets(std::span<Engine::SceneObject* const> targets);
  void ClearTargets();
  bool IsContainBoundsTarget(const Engine::SceneObject& target) const;
  bool IsHaveThisTarget(const Engine::SceneObject& target) const {
    return IsContainBoundsTarget(target);
  }
  const std::vector<std::unique_ptr<IBoundsEntry>>& BoundsEntries() const { return boundsEntries; }

  Engine::Rect CalcScreenBounds() override;
  Engine::Bounds CalcWorldBounds() override;
  int32_t CalculateMaxUiSortingOrder() override;

  void AttachObject(Engine::SceneObject& obj, glm::vec3 pivot);
  void DetachObject(Engine::SceneObject& obj);
  size_t AttachedCount() const { return attachedObjects.size(); }

  IWeakEventArgs1<V_Bounds*>& AttachedObjectUpdatedEvent() { return attachedObjectUpdatedEvent; }

  // The per-frame work and the late pass, as the engine runs them.
  void RefreshEntries();
  void PlaceAttached();
  void ClearFreshFlags() { isFreshBounds2d = isFreshBounds3d = false; }

 protected:
  void Awake() override;
  void OnFrameUpdate() override;
  void OnLateUpdate() override { ClearFreshFlags(); }

 private:
  std::unique_ptr<IBoundsEntry> MakeEntry(Engine::SceneObject& target) const;
  // False when the bounds object destroyed itself.
  bool Refresh();

  Engine::Bounds cachedBounds3d;
  Engine::Rect cachedBounds2d;
  bool isFreshBounds2d = false;
  bool isFreshBounds3d = false;
  std::vector<std::unique_ptr<IBoundsEntry>> boundsEntries;
  std::vector<std::unique_ptr<AttachedEntry>> attachedObjects;
  WeakEvent<V_Bounds*> attachedObjectUpdatedEvent;
};

}  // namespace CoreGame
