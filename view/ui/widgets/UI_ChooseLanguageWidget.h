#pragma once
// UI_ChooseLanguageWidget: the settings screen's language chooser.
//
// - Built once (InitialPrepare): one button per language of the game
//   config's supported list, in its order, with "tech" last while the app
//   settings switch the technical language on. The template button serves
//   the first code; every other code gets a copy of it under the same
//   parent. A code that is no plain language code gets no button (it would
//   become a file name and a request): it is logged and skipped. A button's
//   label is the language's name key from the languages view data, or the
//   bare code when the view data has none. Close switches the chooser off.
// - Each showing marks the current language's button "Green", the others
//   "LightBlue", and writes the title and the names again: the chooser
//   outlives the reload that follows a change of language.
// - A tap on the current language only closes the chooser. A tap on
//   another sends ChangeLanguageRequest; once the back end answers with
//   success the code becomes current (and stored by the localisation
//   manager), the chooser closes and the game reloads in that language
//   (a ChangeSettings desync). A failed answer changes nothing.
// - At despawn the copies are destroyed and the list emptied.
// Main thread only.
#include <map>
#include <string>

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakRef.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/framework/UI_ContentFitters.h"
#include "view/ui/framework/UI_Widget.h"

namespace Client::View::UI::Widgets {

class UI_ChooseLanguageWidget final : public CoreGame::UI_Widget {
 public:
  static constexpr std::string_view cCurrentStyle = "Green";
  static constexpr std::string_view cOtherStyle = "LightBlue";

  ~UI_ChooseLanguageWidget() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void OnLanguageButtonClick(const std::string& languageCode);

  // The buttons by language code, in code order; entries whose button is
  // gone read as null.
  const std::map<std::string, CoreGame::WeakRef<CoreGame::UI_Button>>& LangButtons() const {
    return langButtons;
  }

  // ---- editor settings ----
  Engine::Ref<CoreGame::UI_Button> closeButton;
  Engine::Ref<CoreGame::UI_Button> languageButton;
  Engine::Ref<Engine::ContentSizeFitter> buttonsContentFitter;
  Engine::Ref<CoreGame::UI_CustomContentFitter> customContentFitter;
  Engine::Ref<Engine::VerticalLayoutGroup> verticalLayoutGroup;
  Engine::Ref<Engine::TextLabel> chooseLanguageLabel;

 protected:
  void InitialPrepare() override;
  void ClearBeforeDespawn() override;
  void OnStartShowing(bool isInstant) override;

 private:
  void AddButton(const std::string& code, CoreGame::UI_Button& button);
  void RebuildLayout();

  std::map<std::string, CoreGame::WeakRef<CoreGame::UI_Button>> langButtons;
  CoreGame::WeakCallbacksStorage weakCallbacksStorage;
};

}  // namespace Client::View::UI::Widgets
