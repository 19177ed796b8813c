#pragma once
// UI_SettingsScreen: the content of the Settings screen. It stores nothing
// itself: every switch belongs to its service (music and sound to the audio
// manager, notifications, graphics quality), which persists it; the screen
// reflects and changes it.
//
// Wired once per content (InitialPrepare): close goes back a screen; the
// music and sound buttons show their custom (off) look exactly while the
// switch is off, and a click flips the switch; the notifications button
// follows the service's flag; the web buttons open their pages in the
// system browser; the developer-menu button exists only for a tester
// profile and opens the MainMenu widget; version, server, player name and
// the game-services link state are filled once, and again with the language
// line whenever the language's texts change. Every start of showing
// refreshes the language line and the music and sound looks and hides the
// language chooser. Texts used as formats go through CompositeFormatter.
// Main thread only.
#include <functional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_StateButton.h"
#include "view/ui/controls/UI_Toggle.h"
#include "view/ui/framework/UI_Widget_Content.h"

namespace CoreGame {

class UI_SettingsScreen : public UI_Widget_Content {
 public:
  // The makers' site, which holds the two legal pages.
  static constexpr std::string_view cLegalPagesHost = "https://kelvra.example";
  static constexpr std::string_view cUserAgreementPath = "/end-user-license-agreement/";
  static constexpr std::string_view cPrivacyPolicyPath = "/en-privacy-policy/";

  // Whether `link` is an https address on a host of the pages this screen
  // opens (the legal pages, support and the social pages): the only links
  // of a downloaded text that may be opened.
  static bool IsKnownPageLink(std::string_view link);

  ~UI_SettingsScreen() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void SetPlatformSpecifics();

  // ---- editor settings ----
  Engine::Ref<UI_Button> closeButton;
  Engine::Ref<UI_Toggle> energySaverToggle;
  Engine::Ref<UI_StateButton> musicButton;
  Engine::Ref<UI_StateButton> soundButton;
  Engine::Ref<UI_StateButton> notificationsButton;
  Engine::Ref<UI_Button> languageButton;
  Engine::Ref<UI_Button> devMenu;
  Engine::Ref<Engine::TextLabel> languageText;
  Engine::Ref<Engine::TextLabel> versionText;
  Engine::Ref<Engine::TextLabel> serverText;
  Engine::Ref<Engine::TextLabel> playerIdText;
  Engine::Ref<Engine::TextLabel> gameServiceText;
  Engine::Ref<Engine::Slider> qualitySettingsSlider;
  // The language chooser: shown and hidden only, its work is its own.
  Engine::Ref<UI_Widget> chooseLanguageWidget;
  Engine::Ref<UI_StateButton> restorePurchasesButton;
  Engine::Ref<Engine::SceneObject> gameCenterIconObject;
  Engine::Ref<Engine::Image> googlePlayIcon;
  glm::vec4 disabledGooglePlayColor{0.5f, 0.5f, 0.5f, 1.0f};
  glm::vec4 enabledGooglePlayColor{1.0f};
  Engine::Ref<UI_StateButton> playerSupportButton;
  Engine::Ref<UI_StateButton> userAgreementButton;
  Engine::Ref<UI_StateButton> privacyPolicyButton;
  Engine::Ref<UI_StateButton> useOfPersonalDataButton;
  Engine::Ref<UI_Button> instagramButton;
  Engine::Ref<UI_Button> facebookButton;
  Engine::Ref<UI_Button> vkButton;

 protected:
  void InitialPrepare() override;
  void OnStartShowing(bool isInstant) override;

 private:
  // The music (true) or sound (false) switch behind a two-look button.
  void WireAudioSwitch(UI_StateButton* button, bool music);
  void OnClick(UI_Button* button, std::function<void()> action);
  void OnClickOpen(UI_Button* button, std::string url);
  void RefreshAudioLooks();
  void ShowLanguage();
  void WriteTexts();

  bool sliderListenerAdded = false;
};

}  // namespace CoreGame
