/*
 * Loads a character's HUD, turning failures into a result the caller can log, and passes a task to
 * a character only when it is a new one. The caller keeps the shownTask reference, the sole record
 * of what was shown last.
 */
#include "view/world/environment/V_EnvCharacterHud.h"

#include <exception>
#include <optional>

#include "engine/assets/Resources.h"
#include "engine/scene/SceneObject.h"
#include "shell/resources/ResourceManager.h"
#include "view/world/environment/V_Character.h"

V_LoadedCharacterHud LoadCharacterHud(const std::string& hudPrefab,
                                      CoreGame::WeakCallbacksStorage& callbacks,
                                      Engine::SceneObject& parent) {
  V_LoadedCharacterHud loaded;
  try {
    // The callback writes to the local `loaded` by reference, so it must run before this function
    // returns; an asynchronous load would not do here.
    if (Engine::Resources::IsSafePath(hudPrefab))
      CoreGameImpl::ResourceManager::Instance().LoadSync<Engine::SceneObject>(
          hudPrefab, callbacks,
          {&parent, [&loaded](Engine::SceneObject* hud) { loaded.hud = hud; }}, &parent);
    else
      loaded.why = " (the path is refused)";
  } catch (const std::exception& error) {
    loaded.why = std::string(": ") + error.what();
  }
  return loaded;
}

void ShowNewCharacterTask(V_Character* character,
                          CoreGame::WeakRef<GameModels::Base::Tasks::BM_Task>& shownTask,
                          const std::shared_ptr<GameModels::Base::Tasks::BM_Task>& task) {
  // Every early return leaves shownTask alone, so a task that arrives while there is no HUD is not
  // marked as shown and can still be put up by a later call.
  if (!task || character == nullptr || character->Hud() == nullptr ||
      shownTask.Target() == task.get())
    return;
  shownTask = CoreGame::WeakRef<GameModels::Base::Tasks::BM_Task>(task.get());
  character->SetTask(task, true, std::nullopt);
}
