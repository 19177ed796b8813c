#pragma once
// The character card (screen type CharacterCard): a story character's
// figure in a bubble, name, description and "tap_to_continue".
//
// UI_CharacterCardScreen (content): MountData clears the bubble, reads the
// character's description (a missing id throws and the card keeps what it
// showed) and shows the figure happy. A tap does nothing by itself; the
// opening action listens to ScreenClickBtn. The card's animations play
// while it shows; the figure goes when it has hidden.
//
// UI_CharacterCardScreen_Frame: keeps the character id and mounts it into
// the content whenever it loads, before it shows; never returned to; takes
// the back key.
// Main thread only.
#include <string>

#include "engine/scene/Ref.h"
#include "engine/ui/TextLabel.h"
#include "view/cutscenes/conversations/UI_ConversationCharacters.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/framework/UI_Animation.h"
#include "view/ui/framework/UI_Specific.h"
#include "view/ui/framework/UI_Widget_Content.h"

namespace CoreGame {

class UI_CharacterCardScreen final : public UI_Widget_Content {
 public:
  ~UI_CharacterCardScreen() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(const std::string& characterId);
  UI_Button* ScreenClickBtn() const { return screenClickBtn.Get(); }

  Engine::Ref<Engine::TextLabel> characterNameText;
  Engine::Ref<Engine::TextLabel> characterDescriptionText;
  Engine::Ref<Engine::TextLabel> tapText;
  Engine::Ref<UI_Button> screenClickBtn;
  Engine::Ref<UI_ConversationCharacterBubble> characterHolder;
  Engine::RefList<UI_Animation> animations;

 protected:
  void OnStartShowing(bool isInstant) override;
  void OnStartHiding(bool isInstant) override;
  void OnCompleteHiding() override;
};

class UI_CharacterCardScreen_Frame final : public UI_Screen_Specific<UI_CharacterCardScreen> {
 public:
  ~UI_CharacterCardScreen_Frame() override;

  void MountData(const std::string& characterId);
  bool IsSupportReturnToThisScreen() const override { return false; }
  bool OnBackButton() override { return true; }

  std::string CharacterId;

 protected:
  void OnSpecificContentLoaded(UI_CharacterCardScreen* loaded) override;
};

}  // namespace CoreGame
