/*
 * Carries a character id from the frame to the loaded content, which turns it into texts and a
 * figure. The frame remembers the id because its content may load after MountData or load again,
 * so mounting can start from either side. The content runs its animations from the start of
 * showing to the start of hiding.
 */
#include "view/cutscenes/screens/UI_CharacterCardScreen.h"

#include "client_view_data/view_data_characters.pb.h"

#include "engine/scene/FieldVisitor.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"

namespace CoreGame {

UI_CharacterCardScreen::~UI_CharacterCardScreen() {
  MarkDestroyed();
}

void UI_CharacterCardScreen::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget_Content::Describe(visitor);
  visitor.Field("characterNameText", characterNameText);
  visitor.Field("characterDescriptionText", characterDescriptionText);
  visitor.Field("tapText", tapText);
  visitor.Field("screenClickBtn", screenClickBtn);
  visitor.Field("characterHolder", characterHolder);
  visitor.Field("animations", animations);
}

// Each label and the bubble are optional; a part that is not wired is skipped and the others are
// still filled.
void UI_CharacterCardScreen::MountData(const std::string& characterId) {
  if (UI_ConversationCharacterBubble* bubble = characterHolder.Get())
    bubble->Clear();
  const auto& data =
      CoreGameImpl::ClientConfigsAccessor::Instance()->PersonalizedCharactersData().Find(
          characterId);
  using Kelvra::Game::LocalizationManager;
  if (Engine::TextLabel* name = characterNameText.Get())
    name->SetText(LocalizationManager::GetText(data.descriptiondata().textname()));
  if (Engine::TextLabel* description = characterDescriptionText.Get())
    description->SetText(LocalizationManager::GetText(data.descriptiondata().textdescription()));
  if (Engine::TextLabel* tap = tapText.Get())
    tap->SetText(LocalizationManager::GetText("tap_to_continue"));
  UI_ConversationCharacterInfo info;
  info.CharacterId = characterId;
  info.Mood = eCharacterMood::Positive;
  info.Emotion = eCharacterEmotion::Happy;
  if (UI_ConversationCharacterBubble* bubble = characterHolder.Get())
    bubble->Show(info, nullptr);
}

void UI_CharacterCardScreen::OnStartShowing(bool isInstant) {
  UI_Widget_Content::OnStartShowing(isInstant);
  for (size_t i = 0; i < animations.Size(); ++i)
    if (UI_Animation* animation = animations[i])
      animation->Play();
}

// Mirrors the showing in reverse: the animations stop before the base class starts to hide.
void UI_CharacterCardScreen::OnStartHiding(bool isInstant) {
  for (size_t i = 0; i < animations.Size(); ++i)
    if (UI_Animation* animation = animations[i])
      animation->Stop();
  UI_Widget_Content::OnStartHiding(isInstant);
}

// The bubble is emptied only at the end of hiding, so the figure stays visible while the card goes
// away.
void UI_CharacterCardScreen::OnCompleteHiding() {
  UI_Widget_Content::OnCompleteHiding();
  if (UI_ConversationCharacterBubble* bubble = characterHolder.Get())
    bubble->Clear();
}

UI_CharacterCardScreen_Frame::~UI_CharacterCardScreen_Frame() {
  MarkDestroyed();
}

// The id is stored first, so one given before the content has loaded is not lost;
// OnSpecificContentLoaded mounts it then.
void UI_CharacterCardScreen_Frame::MountData(const std::string& characterId) {
  CharacterId = characterId;
  if (UI_CharacterCardScreen* shown = Content().Value())
    shown->MountData(CharacterId);
}

void UI_CharacterCardScreen_Frame::OnSpecificContentLoaded(UI_CharacterCardScreen* loaded) {
  UI_Screen_Specific<UI_CharacterCardScreen>::OnSpecificContentLoaded(loaded);
  // An empty id stands for no character given yet, so there is nothing to look up.
  if (loaded != nullptr && !CharacterId.empty())
    loaded->MountData(CharacterId);
}

}  // namespace CoreGame
