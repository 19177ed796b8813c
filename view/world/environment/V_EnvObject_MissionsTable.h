#pragma once
// V_EnvObject_MissionsTable: the table shows a mission bubble (view data
// PrefabCharacterHudAvailableAction) while the current active task has a
// non-optional order. Every change of the current task cancels a bubble
// still loading and destroys the one shown before anything new is loaded,
// so at most one bubble exists; a bubble that reports completion goes.
// Taps (after the click): a ready bubble takes it; else, with no task in the
// group "Table", "HELP_MESSAGE_NOT_HAVE_PHONE_MISSIONS"; else the local
// missions screen. Always ready to tap. Main thread only.
#include <string_view>

#include "core/events/WeakRef.h"
#include "shell/resources/ResourceManager.h"
#include "view/world/environment/V_EnvObject.h"

class IUI_InteractionElement;
namespace GameModels::Base::Tasks {
class BM_Task;
}

class V_EnvObject_MissionsTable : public V_EnvObject {
 public:
  static constexpr std::string_view cTableTasksGroup = "Table";
  static constexpr std::string_view cNoMissionsText = "HELP_MESSAGE_NOT_HAVE_PHONE_MISSIONS";
  static constexpr std::string_view cInteractionHudTag = "UI_InteractionHud__Phone";

  V_EnvObject_MissionsTable();
  ~V_EnvObject_MissionsTable() override;

  bool IsReadyToTap() override { return true; }
  void OnTap() override;

  IUI_InteractionElement* CurrentAvailableInteraction() const;
  Engine::SceneObject* CurrentInteractionObject() const { return bubble.Target(); }
  bool IsBubbleLoading() const { return loading; }

 protected:
  void InitialPrepare() override;

 private:
  void OnActiveTaskChanged(GameModels::Base::Tasks::BM_Task* task);
  void OnBubbleLoaded(Engine::SceneObject* loaded,
                      const CoreGame::WeakRef<GameModels::Base::Tasks::BM_Task>& task);
  void DropBubble();

  CoreGame::WeakRef<Engine::SceneObject> bubble;
  CoreGameImpl::ResourceManager::Handle<Engine::SceneObject> loader;
  bool loading = false;
};
