/*
 * Looks up a text id and writes the result to a label, first at preparation and then on each
 * language change. Both moments share WriteText, which reads the current id and does nothing
 * without a label.
 */
#include "view/ui/localization/UI_LocalizedText.h"

#include "engine/scene/FieldVisitor.h"
#include "shell/localization/LocalizationEvents.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/framework/UI_Style.h"
#include "view/ui/framework/UI_StylesStorage.h"

namespace CoreGame {

void UI_LocalizedTMPBase::Describe(Engine::FieldVisitor& visitor) {
  GameBehaviour::Describe(visitor);
  visitor.Field("textComp", textComp);
  visitor.Field("textId", textId);
}

void UI_LocalizedTMPBase::InitialPrepare() {
  GameBehaviour::InitialPrepare();
  WriteText();
  Kelvra::Game::LanguageTextsChangedEvent().AddListener(WeakCallbacks(),
                                                        {this, [this] { WriteText(); }}, false);
}

void UI_LocalizedTMPBase::WriteText() {
  if (Engine::TextLabel* label = textComp.Get())
    label->SetText(Kelvra::Game::LocalizationManager::GetText(textId));
}

void UI_LocalizedText::Describe(Engine::FieldVisitor& visitor) {
  UI_LocalizedTMPBase::Describe(visitor);
  visitor.Field("styleName", styleName);
}

void UI_LocalizedText::InitialPrepare() {
  UI_LocalizedTMPBase::InitialPrepare();
  // With no style named, the label keeps its own colour.
  if (styleName.empty())
    return;
  // The colour is set once, here; a language change rewrites only the text.
  if (Engine::TextLabel* label = textComp.Get())
    label->SetColor(UI_StylesStorage::GetStyle(styleName).TextColor());
}

}  // namespace CoreGame
