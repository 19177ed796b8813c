#pragma once
// UI_TipsWidget: the content of the tip popup (widget type Tips): a
// character beside the message panel, over a screen fade.
//
// Each ShowMessage_... loads the character it names, mounts the panel by
// the tip's kind (object, description, OK and Cancel, see the .cpp) and
// switches the content on; GetBeautyLevel first opens the shop and mounts
// whenever the shop's content is ready (for as long as the content lives).
// A view-data lookup that fails raises the table's error and mounts nothing.
//
// The character "Prefabs/UI/Tips/Characters/<id>" loads at once under the
// holder, only when the id changes and only when that path is safe (an
// unsafe id is logged and nothing loads); its first skeleton graphic plays
// "Appear", then loops "Idle" (showing completes when "Appear" has), and
// "Disappear" before the content counts as hidden; a character without one
// shows and hides at once. A show during a hide stops the hide and the
// other way round.
//
// The back key runs the Cancel button's action when the tip has a Cancel
// button, else the OK button's; it is always taken. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "view/ui/controls/IUI_SkeletonGraphic.h"
#include "view/ui/framework/UI_Widget_Content.h"
#include "view/ui/widgets/UI_TipsMessage.h"

namespace Client::View::UI::Widgets {

class UI_TipsWidget final : public CoreGame::UI_Widget_Content {
 public:
  static constexpr const char* cCharacterPathFormat = "Prefabs/UI/Tips/Characters/{0}";
  static constexpr const char* cAppear = "Appear";
  static constexpr const char* cIdle = "Idle";
  static constexpr const char* cDisappear = "Disappear";

  ~UI_TipsWidget() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void ShowMessage_DontHaveSpaceForObject(const std::string& envObjTypeId,
                                          const std::string& characterId);
  void ShowMessage_UnknownRecipe(uint32_t recipeTypeId, const std::string& characterId);
  void ShowMessage_DontHaveSpices(const std::vector<std::string>& spicesTypeIds,
                                  const std::string& characterId);
  void ShowMessage_DontHaveTopping(const std::string& prodTypeId, const std::string& characterId);
  void ShowMessage_DontHaveEnvObj_Ingredients(const std::string& envObjTypeId,
                                              const std::string& customDescription,
                                              const std::string& characterId);
  // The sub-task's details texts: its tip description and confirm label.
  void ShowMessage_WaitForTask(const std::string& tipDescription,
                               const std::string& tipConfirm,
                               const std::string& characterId);
  void ShowMessage_WaitForVisitors(const std::string& characterId);
  void ShowMessage_WaitForTask_SpecificTokenTypeId(const std::string& tokenTypeId,
                                                   const std::string& tipDescription,
                                                   const std::string& tipConfirm,
                                                   const std::string& characterId);
  // `levelNumber`: the required level as the player sees it.
  void ShowMessage_GetBeautyLevel(int32_t levelNumber, const std::string& characterId);
  void ShowMessage_GetSeatPlaces(const std::string& characterId);
  void ShowMessage_Custom(const std::string& messageTextId,
                          std::optional<CoreGame::WeakDelegateArgs0> callback,
                          const std::string& buttonTextId,
                          const std::string& characterId);
  void ShowMessage_Custom(const std::string& messageTextId,
                          std::optional<CoreGame::WeakDelegateArgs0> okCallback,
                          std::optional<CoreGame::WeakDelegateArgs0> cancelCallback,
                          const std::string& okButtonTextId,
                          const std::string& cancelButtonTextId,
                          const std::string& characterId);

  void LoadCharacter(const std::string& characterId);
  void ClearLoadedCharacter();
  bool OnBackButton() override;

  const std::string& CurrentCharacterId() const { return currentCharacterId; }
  Engine::SceneObject* CharacterObj() const { return characterObj.Get(); }
  CoreGame::IUI_SkeletonGraphic* CharacterAnimation() const { return characterAnimation; }
  UI_TipsMessage* Message() const { return tipsMessage.Get(); }

  Engine::Ref<Engine::SceneObject> characterHolder;
  Engine::Ref<Engine::Image> screenFade;
  Engine::Ref<UI_TipsMessage> tipsMessage;

 protected:
  void OnStartShowing(bool isInstant) override;
  void OnStartHiding(bool isInstant) override;
  void OnCompleteHiding() override;
  void ClearBeforeDespawn() override;

 private:
  void Mount(const std::string& characterId,
             const std::string& objIconName,
             const std::string& objTextName,
             const std::string& descriptionTextId,
             const std::vector<std::string>& params,
             Tips::UI_TipAction::Ptr okAction,
             Tips::UI_TipAction::Ptr cancelAction);
  void MountBeautyLevel(int32_t levelNumber, const std::string& characterId);
  void SetActive(Engine::Component* part, bool on);
  void SetActive(Engine::SceneObject* part, bool on);
  bool Completed(const char* animation) const { return lastCompleted == animation; }

  std::string currentCharacterId;
  Engine::Ref<Engine::SceneObject> characterObj;
  CoreGame::IUI_SkeletonGraphic* characterAnimation = nullptr;
  std::string lastCompleted;
  Engine::RoutineHandle showCharacterRoutine;
  Engine::RoutineHandle hideCharacterRoutine;
};

}  // namespace Client::View::UI::Widgets
