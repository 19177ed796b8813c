/*
 * Lets the player pick the game's language from a list of buttons built out of the configured
 * codes. InitialPrepare turns the single button set in the editor into one button per code, and
 * langButtons keeps a weak reference to each. Every start of showing refreshes the labels and
 * marks the current language. A tap sends a request, and only the server's success switches the
 * language and asks the lobby for its desync state. ClearBeforeDespawn removes listeners and
 * copied buttons.
 */
#include "view/ui/widgets/UI_ChooseLanguageWidget.h"

#include <memory>
#include <utility>
#include <vector>

#include "client_view_data/view_data_languages.pb.h"
#include "config_game/config_game.pb.h"
#include "profiles/profiles.pb.h"

#include "core/components/BaseUtils.h"
#include "core/logging/ILogContext.h"
#include "core/logging/LogManager.h"
#include "engine/assets/Instantiate.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "model/commerce/ModelRequester.h"
#include "requests/IRequest.h"
#include "schemas/value_rules/CacheRecords.h"
#include "schemas/view_rules/LanguageViewNames.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/config/GameConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/settings/AppSettings.h"
#include "view/ui/framework/UI_StylesStorage.h"
#include "view/world/services/IAppState_Lobby.h"

namespace Client::View::UI::Widgets {

namespace {

using Kelvra::Game::LocalizationManager;

// The logger is fetched on first use and kept in a function-local static for later calls.
CoreGame::ILog& ChooseLanguageWidgetLog() {
  static const auto log = CoreGame::LogManager::GetLogger("UI_ChooseLanguageWidget");
  return *log;
}

// Without loaded configs the code list goes empty into LanguageChooserCodes, which also receives
// the setting for the technical language.
std::vector<std::string> SupportedLanguages() {
  std::vector<std::string> codes;
  const auto* configs = CoreGameImpl::GameConfigsAccessor::Instance();
  const config_game::ConfigGlobal* global =
      configs != nullptr ? configs->GlobalSettings() : nullptr;
  if (global != nullptr)
    codes.assign(global->profilesettings().supportedlanguages().begin(),
                 global->profilesettings().supportedlanguages().end());
  return ViewRules::LanguageChooserCodes(codes,
                                         CoreGame::AppSettings::Instance().IsTechLanguageEnabled());
}

// The language's name key from the view data, localised, or the bare code.
std::string LabelOf(const std::string& code) {
  if (const auto* accessor = CoreGameImpl::ClientConfigsAccessor::Instance())
    if (const client_view_data::ViewData_Languages* languages = accessor->LanguagesViewData()) {
      // The view data may give either a text id, which is looked up in the current language, or a
      // text to show as it is. Labels that come from an id therefore change with the language,
      // which is why OnStartShowing asks for them again.
      const ViewRules::LanguageLabelText text = ViewRules::LanguageLabel(*languages, code);
      return text.IsTextId ? LocalizationManager::GetText(text.Value) : text.Value;
    }
  return code;
}

void SetButtonStyle(CoreGame::UI_Button& button, std::string_view name) {
  CoreGame::UI_Style style = CoreGame::UI_StylesStorage::GetButtonsStyle(name);
  button.SetStyle(&style);
}

}  // namespace

UI_ChooseLanguageWidget::~UI_ChooseLanguageWidget() {
  MarkDestroyed();
}

void UI_ChooseLanguageWidget::Describe(Engine::FieldVisitor& visitor) {
  CoreGame::UI_Widget::Describe(visitor);
  visitor.Field("closeButton", closeButton);
  visitor.Field("languageButton", languageButton);
  visitor.Field("buttonsContentFitter", buttonsContentFitter);
  visitor.Field("customContentFitter", customContentFitter);
  visitor.Field("verticalLayoutGroup", verticalLayoutGroup);
  visitor.Field("chooseLanguageLabel", chooseLanguageLabel);
}

// The template serves as the first language's button and its copies serve the rest. For the codes
// en, de, en, the template becomes en, a copy becomes de and the second en is skipped.
void UI_ChooseLanguageWidget::InitialPrepare() {
  CoreGame::UI_Widget::InitialPrepare();
  if (CoreGame::UI_Button* close = closeButton.Get())
    static_cast<::IUI_TapHandler&>(*close).ClickEvent().AddListener(
        WeakCallbacks(), {this, [this](::IUI_TapHandler*) { ShowWidget(false); }});

  CoreGame::UI_Button* templateButton = languageButton.Get();
  if (templateButton == nullptr) {
    // Nothing can be listed without a template, so preparation ends here and langButtons stays
    // empty.
    ChooseLanguageWidgetLog().Error("The language chooser has no language button to copy.");
    return;
  }
  bool templateUsed = false;
  for (const std::string& code : SupportedLanguages()) {
    // The code names a table file and goes into a request: a plain code only.
    if (!ValueRules::IsValidLanguageCode(code)) {
      ChooseLanguageWidgetLog()
          .GetContext()
          ->WithField("code", code)
          .Warn("A language that is no plain language code gets no button.");
      continue;
    }
    // A repeated code would add a second button for the same language, and emplace would not
    // record it.
    if (langButtons.contains(code))
      continue;
    CoreGame::UI_Button* button = templateButton;
    if (templateUsed) {
      // The copy gets the template's parent, so it lands in the same list as the other buttons.
      Engine::SceneObject& copy = Engine::Instantiate(templateButton->GetSceneObject(),
                                                      templateButton->GetSceneObject().Parent());
      button = copy.GetComponent<CoreGame::UI_Button>();
      if (button == nullptr)
        continue;
    }
    // Set only once a button is really in use, so a code rejected above does not use up the
    // template.
    templateUsed = true;
    AddButton(code, *button);
  }
  // Without a language the template button would stand for none.
  if (!templateUsed)
    templateButton->GetSceneObject().SetActive(false);
  RebuildLayout();
  if (Engine::TextLabel* title = chooseLanguageLabel.Get())
    title->SetText(LocalizationManager::GetText("settings_language_choose_title"));
}

void UI_ChooseLanguageWidget::AddButton(const std::string& code, CoreGame::UI_Button& button) {
  // The button is initialised before its label and click listener are set, as a fresh copy may not
  // have been prepared yet.
  CoreGame::BaseUtils::TryInitialize(button.GetSceneObject());
  button.ChangeLabelTextLocalized(LabelOf(code));
  // The handler holds its own copy of the code, because the string passed in belongs to a list
  // that is gone once InitialPrepare ends. It sits in weakCallbacksStorage so that
  // ClearBeforeDespawn can remove it.
  static_cast<::IUI_TapHandler&>(button).ClickEvent().AddListener(
      weakCallbacksStorage,
      {this, [this, code](::IUI_TapHandler*) { OnLanguageButtonClick(code); }});
  langButtons.emplace(code, CoreGame::WeakRef<CoreGame::UI_Button>(&button));
}

// Works from the inside out: first the button list takes its preferred height, then the group
// places its children, and last the surrounding panel is sized to the result. Another order would
// fit the panel to outdated sizes. Each of the three parts is optional.
void UI_ChooseLanguageWidget::RebuildLayout() {
  if (Engine::ContentSizeFitter* fitter = buttonsContentFitter.Get()) {
    fitter->SetVerticalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetLayoutVertical();
  }
  if (Engine::VerticalLayoutGroup* group = verticalLayoutGroup.Get())
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(&group->GetTransform()))
      Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
  if (CoreGame::UI_CustomContentFitter* fitter = customContentFitter.Get())
    fitter->UpdateSize();
}

void UI_ChooseLanguageWidget::OnStartShowing(bool isInstant) {
  CoreGame::UI_Widget::OnStartShowing(isInstant);
  // The chooser outlives a reload in another language: its texts follow.
  if (Engine::TextLabel* title = chooseLanguageLabel.Get())
    title->SetText(LocalizationManager::GetText("settings_language_choose_title"));
  const std::string& current = LocalizationManager::CurrentLanguageCode();
  // A button destroyed in the meantime gives a null target and is passed over. At most one button
  // gets the current style, since the codes in the map are unique.
  for (const auto& [code, ref] : langButtons)
    if (CoreGame::UI_Button* button = ref.Target()) {
      button->ChangeLabelTextLocalized(LabelOf(code));
      SetButtonStyle(*button, code == current ? cCurrentStyle : cOtherStyle);
    }
  // Laid out while hidden, the list had no height: the panel is fitted to
  // its title and list again now that they are shown.
  RebuildLayout();
}

void UI_ChooseLanguageWidget::OnLanguageButtonClick(const std::string& languageCode) {
  // Picking the language already in use just closes the chooser, with no request and no reload.
  if (languageCode == LocalizationManager::CurrentLanguageCode()) {
    ShowWidget(false);
    return;
  }
  profiles::ChangeLanguageRequest request;
  request.set_lang(languageCode);
  std::shared_ptr<CoreGame::Requests::IRequest> sent =
      GameModels::ModelRequester().Add(std::move(request));
  // The local language stays unchanged until the server has accepted the new one. On failure the
  // handler returns early, leaving the chooser open for another try. On success the code is set
  // before the lobby is told, so whatever that triggers already finds the new language.
  sent->CompletedByServerEvent().AddListener(
      weakCallbacksStorage,
      {this,
       [this, languageCode](CoreGame::Requests::IRequest& done) {
         if (!done.IsSuccess())
           return;
         LocalizationManager::SetLanguageCode(languageCode);
         ShowWidget(false);
         if (CoreGame::IAppState_Lobby* lobby = CoreGame::IAppState_Lobby::Instance())
           lobby->EnableDesyncState(CoreGame::eDesyncStateReason::ChangeSettings);
       }},
      false);
}

void UI_ChooseLanguageWidget::ClearBeforeDespawn() {
  // Clears the button handlers and any pending answer to a language request, so neither reaches
  // the widget during or after the teardown.
  weakCallbacksStorage.Clear();
  CoreGame::UI_Button* templateButton = languageButton.Get();
  for (auto& [code, ref] : langButtons) {
    CoreGame::UI_Button* button = ref.Target();
    // Only the copies are destroyed. The template is the object languageButton refers to, not one
    // made here, so it stays.
    if (button != nullptr && button != templateButton)
      CoreGame::BaseUtils::DestroyGo(button);
  }
  // Emptied so that no code counts as already listed if the buttons are built again.
  langButtons.clear();
  CoreGame::UI_Widget::ClearBeforeDespawn();
}

}  // namespace Client::View::UI::Widgets
