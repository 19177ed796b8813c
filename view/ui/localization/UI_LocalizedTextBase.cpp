/*
 * Fills a label with the translation of its id on waking and again from the language event, both
 * through WriteText, which skips an unbound label.
 */
#include "view/ui/localization/UI_LocalizedTextBase.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/ui/TextLabel.h"
#include "shell/localization/LocalizationEvents.h"
#include "shell/localization/LocalizationManager.h"

namespace Kelvra::Game::UI {

void UI_LocalizedTextBase::Describe(Engine::FieldVisitor& visitor) {
  visitor.Field("textComp", textComp);
  visitor.Field("textId", textId);
}

void UI_LocalizedTextBase::Awake() {
  WriteText();
  // Clearing first keeps a repeated Awake from leaving two listeners.
  languageCallbacks.Clear();
  LanguageTextsChangedEvent().AddListener(
      languageCallbacks, [this] { WriteText(); }, false);
}

void UI_LocalizedTextBase::WriteText() {
  if (Engine::TextLabel* label = textComp.Get())
    label->SetText(LocalizationManager::GetText(textId));
}

}  // namespace Kelvra::Game::UI
