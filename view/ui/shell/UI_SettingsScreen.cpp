/*
 * Connects the settings controls to the services that own the settings and decides which web links
 * lead to a known page. InitialPrepare attaches the listeners and writes the texts; after that a
 * click on a switch goes to its service, looked up at the moment of the click. State comes back
 * two ways: the notifications service pushes its flag through a change event, while the audio
 * looks are pulled by RefreshAudioLooks when the screen starts showing. Buttons are tested for
 * null before they are wired, so a layout may leave one out.
 */
#include "view/ui/shell/UI_SettingsScreen.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <utility>

#include "client_view_data/view_data_languages.pb.h"
#include "pdata/pdata_shared.pb.h"

#include "core/events/WeakRef.h"
#include "core/logging/LogManager.h"
#include "core/text/CompositeFormatter.h"
#include "engine/platform/Application.h"
#include "engine/scene/FieldVisitor.h"
#include "rules/HandlersUtils.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/localization/LocalizationEvents.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/settings/AppSettings.h"
#include "view/ui/controls/UI_ButtonStateIds.h"
#include "view/ui/framework/UiHelpers.h"
#include "view/ui/framework/UiLobbyHelpers.h"
#include "view/ui/framework/UiTextHelpers.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/world/input/IV_AutoQualitySettingsManager.h"
#include "view/world/services/IAppState_Lobby.h"
#include "view/world/services/IClientNotificationsManager.h"
#include "view/world/services/IV_AudioManager.h"

namespace CoreGame {

namespace {

// The logger is fetched on the first call and kept, so nothing asks LogManager for it during
// static initialisation.
ILog& SettingsScreenLog() {
  static const auto log = LogManager::GetLogger("UI_SettingsScreen");
  return *log;
}

using UiHelpers::SetText;
using UiHelpers::Text;

using UiHelpers::Profile;

using StateButtonIds::kCustom;
using StateButtonIds::kNormal;

// The pages the screen opens; their hosts are the known hosts.
constexpr std::string_view cOpenedPages[] = {UI_SettingsScreen::cLegalPagesHost,
                                             AppSettings::TechSupportURL, AppSettings::InstagramUrl,
                                             AppSettings::FacebookUrl, AppSettings::VkontakteUrl};

constexpr std::string_view cHttps = "https://";

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal walks b for the length of a and would read
  // past the end of a shorter b.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // std::tolower is undefined for negative values, and char may be signed, hence the
           // casts.
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// The authority of an https address ("" for any other), port and user
// part included, so that neither can pass for a known host.
std::string_view HttpsAuthority(std::string_view url) {
  if (url.size() <= cHttps.size() || !EqualsIgnoringCase(url.substr(0, cHttps.size()), cHttps))
    return {};
  // The result is a view into url, so the caller's text must outlive it.
  const std::string_view rest = url.substr(cHttps.size());
  // The authority ends at the first slash, question mark, hash or backslash; browsers read a
  // backslash in an https address as a slash. With none of them the whole rest is taken. A host
  // followed by ":8080/help" keeps its ":8080" and so differs from the same host without a port.
  return rest.substr(0, rest.find_first_of("/?#\\"));
}

}  // namespace

// The link passes only if its authority equals that of an opened page as a whole; a subdomain or a
// longer name that merely contains a known host does not match. The path is not compared.
bool UI_SettingsScreen::IsKnownPageLink(std::string_view link) {
  // Spaces, control characters and DEL reject the link wherever they stand. The cast matters: with
  // a signed char, a UTF-8 byte such as 0xC3 would be negative and count as a control character.
  for (const char c : link)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f)
      return false;
  const std::string_view host = HttpsAuthority(link);
  // An empty host must stop here: a page constant without an https authority would also give "",
  // and the two would compare equal.
  if (host.empty())
    return false;
  return std::any_of(
      std::begin(cOpenedPages), std::end(cOpenedPages),
      [host](std::string_view page) { return EqualsIgnoringCase(HttpsAuthority(page), host); });
}

UI_SettingsScreen::~UI_SettingsScreen() {
  MarkDestroyed();
}

// The visitor gets the settings fields after those of the base class. sliderListenerAdded is left
// out, being run-time state rather than a setting.
void UI_SettingsScreen::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget_Content::Describe(visitor);
  visitor.Field("closeButton", closeButton);
  visitor.Field("energySaverToggle", energySaverToggle);
  visitor.Field("musicButton", musicButton);
  visitor.Field("soundButton", soundButton);
  visitor.Field("notificationsButton", notificationsButton);
  visitor.Field("languageButton", languageButton);
  visitor.Field("devMenu", devMenu);
  visitor.Field("languageText", languageText);
  visitor.Field("versionText", versionText);
  visitor.Field("serverText", serverText);
  visitor.Field("playerIdText", playerIdText);
  visitor.Field("gameServiceText", gameServiceText);
  visitor.Field("qualitySettingsSlider", qualitySettingsSlider);
  visitor.Field("chooseLanguageWidget", chooseLanguageWidget);
  visitor.Field("restorePurchasesButton", restorePurchasesButton);
  visitor.Field("gameCenterIconObject", gameCenterIconObject);
  visitor.Field("googlePlayIcon", googlePlayIcon);
  visitor.Field("disabledGooglePlayColor", disabledGooglePlayColor);
  visitor.Field("enabledGooglePlayColor", enabledGooglePlayColor);
  visitor.Field("playerSupportButton", playerSupportButton);
  visitor.Field("userAgreementButton", userAgreementButton);
  visitor.Field("privacyPolicyButton", privacyPolicyButton);
  visitor.Field("useOfPersonalDataButton", useOfPersonalDataButton);
  visitor.Field("instagramButton", instagramButton);
  visitor.Field("facebookButton", facebookButton);
  visitor.Field("vkButton", vkButton);
}

// Adds a tap listener without replacing earlier ones, so a second call for the same button would
// run both actions on one tap. The action is moved into the listener, which owns it from then on.
void UI_SettingsScreen::OnClick(UI_Button* button, std::function<void()> action) {
  if (button == nullptr)
    return;
  static_cast<IUI_TapHandler&>(*button).ClickEvent().AddListener(
      WeakCallbacks(), {this, [action = std::move(action)](IUI_TapHandler*) { action(); }});
}

// The address is taken by value and moved into the closure, because the callers pass temporaries
// that are gone long before the click.
void UI_SettingsScreen::OnClickOpen(UI_Button* button, std::string url) {
  OnClick(button, [url = std::move(url)] { Engine::Application::OpenURL(url); });
}

// Only the music flag is captured by `set`; the audio manager is looked up again at each click, so
// no pointer to it is held between clicks.
void UI_SettingsScreen::WireAudioSwitch(UI_StateButton* button, bool music) {
  if (button == nullptr)
    return;
  auto set = [music](bool on) {
    if (IV_AudioManager* audio = IV_AudioManager::Instance()) {
      if (music)
        audio->SetIsMusicOn(on);
      else
        audio->SetIsSoundOn(on);
    }
  };
  // The custom look means off, so its listener switches on. With music off, a click calls
  // SetIsMusicOn(true) and drops the custom look; the next click reaches the normal listener below
  // and reverses both.
  button->AddListener_OnClick(kCustom, WeakCallbacks(), {this, [set, button](UI_Button*) {
                                                           set(true);
                                                           button->EnableCustomState(false);
                                                         }});
  button->AddListener_OnClick(kNormal, WeakCallbacks(), {this, [set, button](UI_Button*) {
                                                           set(false);
                                                           button->EnableCustomState(true);
                                                         }});
}

void UI_SettingsScreen::InitialPrepare() {
  UI_Widget_Content::InitialPrepare();
  // The chooser is shown here during preparation; OnStartShowing hides it again, so it is closed
  // when the screen comes up.
  if (UI_Widget* chooser = chooseLanguageWidget.Get())
    chooser->ShowWidget(true);
  OnClick(closeButton.Get(), [] { UI_Manager::Instance().ShowPreviousScreen(); });
  WireAudioSwitch(musicButton.Get(), true);
  WireAudioSwitch(soundButton.Get(), false);

  // Unlike the audio buttons, these two listeners leave the look alone. They only tell the
  // service, whose change event below sets the look, so a change made elsewhere reaches the button
  // too.
  if (UI_StateButton* button = notificationsButton.Get()) {
    button->AddListener_OnClick(kCustom, WeakCallbacks(),
                                {this, [](UI_Button*) {
                                   if (auto* n = IClientNotificationsManager::Instance())
                                     n->SetEnable(true);
                                 }});
    button->AddListener_OnClick(kNormal, WeakCallbacks(),
                                {this, [](UI_Button*) {
                                   if (auto* n = IClientNotificationsManager::Instance())
                                     n->SetEnable(false);
                                 }});
    if (auto* notifications = IClientNotificationsManager::Instance())
      notifications->IsEnabled().ChangeEvent().AddListener(
          WeakCallbacks(), {this, [button](IEventedProperty<Engine::Object, bool>* enabled) {
                              // The custom look again stands for off: a flag of false enables it.
                              button->EnableCustomState(!enabled->Value());
                            }});
  }

  OnClickOpen(playerSupportButton.Get(), std::string(AppSettings::TechSupportURL));
  OnClickOpen(userAgreementButton.Get(),
              std::string(cLegalPagesHost) + std::string(cUserAgreementPath));
  OnClickOpen(privacyPolicyButton.Get(),
              std::string(cLegalPagesHost) + std::string(cPrivacyPolicyPath));
  OnClickOpen(useOfPersonalDataButton.Get(),
              std::string(cLegalPagesHost) + std::string(cPrivacyPolicyPath));
  OnClickOpen(instagramButton.Get(), std::string(AppSettings::InstagramUrl));
  OnClickOpen(facebookButton.Get(), std::string(AppSettings::FacebookUrl));
  OnClickOpen(vkButton.Get(), std::string(AppSettings::VkontakteUrl));

  const pdata::PDataShared* profile = Profile();
  if (UI_Button* button = devMenu.Get()) {
    // Without a profile nobody counts as a tester. The answer is taken once here, so a later
    // change of the profile's attributes does not bring the button up by itself.
    const bool tester =
        profile != nullptr && CoreGameImpl::Requests::Handlers::HandlersUtils::IsProfileAttrsSet(
                                  *profile, {pdata::ProfileAttr_Tester});
    // Hidden as a widget too: a shown widget's object comes back when its
    // screen shows.
    button->ShowWidget(tester);
    button->GetSceneObject().SetActive(tester);
    if (tester)
      OnClick(button, [] {
        if (IUI_ScreenWidget* frame = UI_Manager::Instance().GetWidgetFrame(eWidgetType::MainMenu))
          frame->ShowWidget(true);
      });
  }
  OnClick(languageButton.Get(), [this] {
    if (UI_Widget* chooser = chooseLanguageWidget.Get())
      chooser->ShowWidget(true);
  });

  WriteTexts();
  // The screen outlives a reload in another language: its texts follow.
  Kelvra::Game::LanguageTextsChangedEvent().AddListener(WeakCallbacks(),
                                                        {this,
                                                         [this] {
                                                           WriteTexts();
                                                           ShowLanguage();
                                                         }},
                                                        false);

  if (UI_Toggle* toggle = energySaverToggle.Get())
    toggle->ToggleEvent().AddListener(
        WeakCallbacks(), {this, [](IUI_ToggleHandler*, bool on) {
                            SettingsScreenLog().Debug(
                                CompositeFormatter::Format("Energy saver is {0}", {TextValue(on)}));
                          }});

  if (IV_AutoQualitySettingsManager* quality = IV_AutoQualitySettingsManager::Instance()) {
    if (Engine::Slider* slider = qualitySettingsSlider.Get()) {
      // Moves the handle without raising the change event; otherwise showing the current preset
      // would send it back to Setup as if the player had chosen it.
      slider->SetValueWithoutNotify(static_cast<float>(quality->QualityPresetIndex()));
      // The flag keeps a repeated preparation from adding a second listener, which would call
      // Setup twice per move.
      if (!sliderListenerAdded) {
        // The toolkit's event has no single removal: one listener for the
        // content's life.
        slider->OnValueChanged().AddListener([self = WeakRef<UI_SettingsScreen>(this)](float v) {
          // The slider's listener cannot be withdrawn, so it holds the screen weakly and does
          // nothing once the screen is gone.
          if (self.Target() == nullptr)
            return;
          // The slider value is the preset index as a float, and the cast cuts the fraction off:
          // 2.0 selects preset 2, 1.9 selects preset 1.
          if (IV_AutoQualitySettingsManager* q = IV_AutoQualitySettingsManager::Instance())
            q->Setup(static_cast<int32_t>(v));
        });
        sliderListenerAdded = true;
      }
    }
  }
}

// Runs at preparation and again after a language change, so it must stay repeatable: it reads the
// current values and overwrites the labels, adding no listeners.
void UI_SettingsScreen::WriteTexts() {
  SetText(versionText, CompositeFormatter::Format(Text("c_settings_version_prefix"),
                                                  {TextValue(Engine::Application::Version())}));
  const AppSettings& settings = AppSettings::Instance();
  // The offline text stays unless the transport is Kelvra, the one case in which a server name is
  // looked up.
  std::string server = Text("c_settings_server_offline");
  if (settings.TransportType() == eTransportTypes::Kelvra) {
    const std::vector<std::string> names = settings.NetConfig().GetServerNames();
    // The index comes from the settings and may not fit the list. With three names, 0 to 2 pick
    // one, while -1 or 3 leaves the server name empty.
    const int32_t index = settings.ServerType();
    server = index >= 0 && static_cast<size_t>(index) < names.size()
                 ? names[static_cast<size_t>(index)]
                 : std::string();
  }
  SetText(serverText,
          CompositeFormatter::Format(Text("c_settings_server_prefix"), {TextValue(server)}));
  const pdata::PDataShared* profile = Profile();
  // An unset protobuf sub-message reads as its default, so the chain needs no checks beyond the
  // profile itself and yields "" for a player without a name.
  std::string name = profile != nullptr ? profile->settings().namedata().name() : std::string();
  if (name.empty())
    name = Text("c_settings_player_id_none");
  // The name is the player's own: markup in it shows as typed.
  const Engine::TextLabel* playerLabel = playerIdText.Get();
  // Escaping is done only for a label that interprets markup; a plain one would show the escape
  // characters. It comes before the formatting, so markup in the translated format itself still
  // works.
  if (playerLabel != nullptr && playerLabel->RichTextEnabled())
    name = Engine::TextLabel::Escape(name);
  SetText(playerIdText,
          CompositeFormatter::Format(Text("c_settings_player_idprefix"), {TextValue(name)}));
  SetPlatformSpecifics();
}

// Hides the restore button and the Game Center icon and shows the Google Play state. WriteTexts
// calls it last, which is how the description line follows a language change.
void UI_SettingsScreen::SetPlatformSpecifics() {
  if (UI_StateButton* button = restorePurchasesButton.Get())
    button->GetSceneObject().SetActive(false);
  if (Engine::SceneObject* icon = gameCenterIconObject.Get())
    icon->SetActive(false);
  const pdata::PDataShared* profile = Profile();
  // Linked means a profile whose Google id is not empty; no profile counts as not linked.
  const bool linked =
      profile != nullptr && !profile->settings().linkstosocialnetworksdata().googleid().empty();
  if (Engine::Image* icon = googlePlayIcon.Get()) {
    icon->GetSceneObject().SetActive(true);
    // With the default colours a linked account leaves the icon untinted, and an unlinked one
    // darkens it to half brightness.
    icon->SetColor(linked ? enabledGooglePlayColor : disabledGooglePlayColor);
  }
  SetText(gameServiceText,
          Text(linked ? "settings_google_play_desc_connected" : "settings_google_play_desc"));
}

// Reads the switches instead of listening to them, so a change made elsewhere shows at the next
// showing. Without an audio manager the buttons keep the look they have.
void UI_SettingsScreen::RefreshAudioLooks() {
  IV_AudioManager* audio = IV_AudioManager::Instance();
  if (audio == nullptr)
    return;
  if (UI_StateButton* button = musicButton.Get())
    button->EnableCustomState(!audio->IsMusicOn());
  if (UI_StateButton* button = soundButton.Get())
    button->EnableCustomState(!audio->IsSoundOn());
}

// Falls back to the bare language code, such as "en", when the configs, their language table or
// the entry for that code is absent. The table holds a text key, so the name appears in the
// current language.
void UI_SettingsScreen::ShowLanguage() {
  const std::string& code = Kelvra::Game::LocalizationManager::CurrentLanguageCode();
  std::string text = code;
  if (const auto* accessor = CoreGameImpl::ClientConfigsAccessor::Instance())
    if (const auto* languages = accessor->LanguagesViewData()) {
      auto found = languages->languagesdata().find(code);
      if (found != languages->languagesdata().end())
        text = Text(found->second.languagenamekey());
    }
  SetText(languageText, text);
}

// A chooser left open at the last showing is closed, and whatever may have changed while the
// screen was hidden is read again.
void UI_SettingsScreen::OnStartShowing(bool isInstant) {
  UI_Widget_Content::OnStartShowing(isInstant);
  if (UI_Widget* chooser = chooseLanguageWidget.Get())
    chooser->ShowWidget(false);
  ShowLanguage();
  RefreshAudioLooks();
}

}  // namespace CoreGame
