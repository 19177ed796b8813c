#pragma once
// Props: scene objects a character shows, takes into use (attached to a
// bone or node and put back later) and shows a progress on.
//
// - BM_ObjectProps: one prop. Initial preparation remembers its parent and
//   local placement as where it returns to. Show switches the view on (and
//   plays the show effect at the view, or at the prop without a view);
//   Hide switches it off and resets (stops use, progress 1). StartUse shows
//   a hidden prop and remembers that, so StopUse hides it again.
// - BM_ObjectPropsGroup: alternative members of which one is current;
//   switching members while the old one is in use puts the new one in its
//   place and the old one back, hidden.
// - BM_ObjectMultiProps: switches between sub-views by type id; after a
//   spawn only the current one's view is on, after a despawn none.
// - BM_PropsProgress_Pieces: with n pieces, piece i is on when
//   i < trunc((1 - progress) x (n + 1)), in single precision.
#include <string>
#include <vector>

#include "core/components/GameBehaviour.h"
#include "engine/scene/RecordList.h"
#include "engine/scene/Ref.h"
#include "simulation/motion/IBM_ObjectProps.h"

class BM_PropsProgressView : public CoreGame::GameBehaviour {
 public:
  virtual void SetProgress(float progress) = 0;
};

class BM_PropsProgress_Pieces : public BM_PropsProgressView {
 public:
  Engine::RefList<Engine::SceneObject> pieces;
  void SetProgress(float progress) override;
  void Describe(Engine::FieldVisitor& v) override;
};

class BM_ObjectProps : public CoreGame::GameBehaviour, public IBM_ObjectProps {
 public:
  std::string typeId;
  Engine::Ref<Engine::SceneObject> view;
  Engine::Ref<BM_PropsProgressView> progressView;
  std::string showEffectId;
  void Describe(Engine::FieldVisitor& v) override;

  const std::string& TypeId() const override { return typeId; }
  bool IsUsed() const override { return isUsed; }
  bool IsShown() const override { return isShown; }
  float Progress() const override { return progress; }
  void Show() override;
  virtual void Reset();
  void Hide() override;
  void SetProgress(float value) override;
  void StartUse(Engine::SceneObject* parent,
                const glm::vec3& localPosition,
                const glm::quat& localRotation) override;
  void StopUse() override;

  // Lifecycle steps (the hooks call them; tests may too).
  void PrepareProps();
  virtual void OnSpawned();
  virtual void OnDespawned();

 protected:
  void InitialPrepare() override { PrepareProps(); }
  void ResetAfterSpawn() override;
  void ClearBeforeDespawn() override;

  bool isShown = true;
  bool isUsed = false;
  float progress = 1.0f;
  Engine::SceneObject* defaultParent = nullptr;
  glm::vec3 defaulLocalPosition{0.0f};
  glm::quat defaultLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool wasHiddenWhenUsed = false;
};

class BM_ObjectPropsGroup : public BM_ObjectProps {
 public:
  bool randomGroup = true;
  Engine::RefList<BM_ObjectProps> groups;
  void Describe(Engine::FieldVisitor& v) override;

  bool SetActiveGroup(const std::string& id);
  void SetRandomActiveGroup();
  // The current member's type id, or null.
  const std::string* CurrentActiveGroupId() const;
  BM_ObjectProps* CurrentGroup() const { return currentGroup.Get(); }

  void Show() override;
  void Hide() override;
  void SetProgress(float value) override;
  void StartUse(Engine::SceneObject* parent,
                const glm::vec3& localPosition,
                const glm::quat& localRotation) override;
  void StopUse() override;

 private:
  void Activate(BM_ObjectProps* group);
  Engine::Ref<BM_ObjectProps> currentGroup;
};

class BM_ObjectMultiProps : public BM_ObjectProps {
 public:
  struct SubProps {
    std::string TypeId;
    Engine::Ref<Engine::SceneObject> View;
    void Describe(Engine::FieldVisitor& v);
  };
  // Template data: an array of {"TypeId": ..., "View": "#node"} records.
  Engine::RecordList<SubProps> subProps;
  void Describe(Engine::FieldVisitor& v) override;

  void SetCurrentSubProps(const std::string& id);
  const std::string* CurrentSubPropsTypeId() const {
    return hasCurrent ? &currentSubPropsTypeId : nullptr;
  }
  void OnSpawned() override;
  void OnDespawned() override;

 private:
  std::string currentSubPropsTypeId;
  bool hasCurrent = false;
};
