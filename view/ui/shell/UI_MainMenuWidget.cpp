/*
 * Wires the developer panel's buttons to handlers that act on the lobby state, the preferences and
 * the offline folder, and mirrors two model values in labels. Construction reads the saved debug
 * flag and attaches the click listeners; preparation decides whether the buttons show and starts
 * the model mount, which calls ListenToModel and is stopped before despawn. Each handler checks
 * the permission for itself, as it is public and can be called without a visible button. Reward
 * text runs through Parts and StringToDict or StringToList into one AddRewardRequest, handed to
 * the Requester.
 */
#include "view/ui/shell/UI_MainMenuWidget.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

#include "config_game/config_env_areas.pb.h"
#include "config_game/config_events_types.pb.h"
#include "config_game/config_narrative_stages_types.pb.h"
#include "pdata/pdata_shared.pb.h"

#include "core/app/AppState.h"
#include "core/app/DevelopmentBuild.h"
#include "core/events/WeakRef.h"
#include "core/logging/LogManager.h"
#include "engine/assets/Prefs.h"
#include "engine/platform/Application.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "model/state/BM_Account.h"
#include "model/state/BM_Narrative.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "requests/Requester.h"
#include "rules/HandlersUtils.h"
#include "shell/settings/AppSettings.h"
#include "shell/storages/AppStorage.h"
#include "shell/storages/V_PrefsStorage.h"
#include "shell/styles/SD_EnvObject.h"
#include "view/ui/framework/UiHelpers.h"
#include "view/ui/framework/UiLobbyHelpers.h"
#include "view/world/debug/IDebugManager.h"
#include "view/world/services/IAppState_Lobby.h"
#include "view/world/toolkit/IOUtils.h"

namespace CoreGame {

namespace {

ILog& MainMenuWidgetLog() {
  static const auto log = LogManager::GetLogger("UI_MainMenuWidget");
  return *log;
}

void ParseWarning(const std::string& message, std::string_view text) {
  MainMenuWidgetLog().Warn("Error: " + message +
                           " while parsing input string: " + std::string(text));
}

// Trimmed, every whitespace character removed, split at "," with the empty
// parts dropped.
std::vector<std::string> Parts(std::string_view text) {
  // Whitespace goes first, so the split and the later number parsing meet none: "gold : 5" and
  // "gold:5" give the same part.
  std::string compact;
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c)))
      compact += c;
  std::vector<std::string> parts;
  size_t start = 0;
  // The bound includes the size: after a trailing comma start equals the size, find returns npos
  // and the loop ends with nothing added. "a:1,,b:2," gives "a:1" and "b:2".
  while (start <= compact.size()) {
    const size_t comma = compact.find(',', start);
    const size_t end = comma == std::string::npos ? compact.size() : comma;
    if (end > start)
      parts.push_back(compact.substr(start, end - start));
    if (comma == std::string::npos)
      break;
    start = comma + 1;
  }
  return parts;
}

// Accepts decimal digits that fill the whole text. from_chars takes no sign for an unsigned type,
// so "-1" and "+1" are refused, as is an empty text; "4294967295" is the largest value that
// passes. Failure is thrown, and BuildAddRewardRequest catches it per field.
uint32_t ParseUInt32(const std::string& text) {
  uint32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec == std::errc::result_out_of_range)
    throw std::out_of_range("Value was either too large or too small for a UInt32.");
  // from_chars succeeds on "12x" with 12 and leaves ptr at the "x"; the comparison with end is
  // what refuses trailing text.
  if (ec != std::errc() || ptr != end || text.empty())
    throw std::invalid_argument("Input string was not in a correct format.");
  return value;
}

std::string FieldText(const Engine::Ref<Engine::InputField>& field) {
  const Engine::InputField* f = field.Get();
  return f != nullptr ? f->Text() : std::string();
}

// A borrowed pointer, fetched again for each update and not stored, since a reload replaces the
// model. Null while there is no models root or it holds no model.
GameModels::BM_Root* RootOrNull() {
  GameModels::GameModelsRoot* root = GameModels::GameModelsRoot::Instance();
  return root != nullptr ? root->BaseModelRoot().Value().get() : nullptr;
}

using UiHelpers::SetText;

using UiHelpers::Profile;

}  // namespace

UI_MainMenuWidget::~UI_MainMenuWidget() {
  MarkDestroyed();
}

void UI_MainMenuWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget_Content::Describe(visitor);
  visitor.Field("resyncButton", resyncButton);
  visitor.Field("turnOffTutorButton", turnOffTutorButton);
  visitor.Field("resetProgressButton", resetProgressButton);
  visitor.Field("debugInfoButton", debugInfoButton);
  visitor.Field("clearRewardButton", clearRewardButton);
  visitor.Field("addRewardButton", addRewardButton);
  visitor.Field("rewardTokenInputField", rewardTokenInputField);
  visitor.Field("rewardSimpleTokenInputField", rewardSimpleTokenInputField);
  visitor.Field("rewardChestInputField", rewardChestInputField);
  visitor.Field("flowLevelText", flowLevelText);
  visitor.Field("flowStageText", flowStageText);
}

std::filesystem::path UI_MainMenuWidget::OfflineFolderPathOf(const std::filesystem::path& root) {
  return root.empty() ? std::filesystem::path() : root / cLocalPdataOfflineFolderName;
}

std::filesystem::path UI_MainMenuWidget::cLocalPdataOfflineFolderPath() {
  return OfflineFolderPathOf(Engine::Application::PersistentDataPath());
}

// A development build does not consult the profile. Otherwise a missing profile counts as not
// allowed.
bool UI_MainMenuWidget::IsDeveloperPanelAllowed() {
  if (cIsDevelopmentBuild)
    return true;
  const pdata::PDataShared* profile = Profile();
  return profile != nullptr && CoreGameImpl::Requests::Handlers::HandlersUtils::IsProfileAttrsSet(
                                   *profile, {pdata::ProfileAttr_Tester});
}

bool UI_MainMenuWidget::RefuseUnlessAllowed() const {
  if (IsDeveloperPanelAllowed())
    return false;
  MainMenuWidgetLog().Warn("The developer panel is for testers and development builds only");
  return true;
}

bool UI_MainMenuWidget::RefuseUnlessOffline() const {
  if (AppSettings::Instance().TransportType() == eTransportTypes::Offline)
    return false;
  MainMenuWidgetLog().Warn(std::string(cOfflineOnly));
  return true;
}

// The saved flag is read on every call, but the listeners are added once: without the buttonsWired
// guard a second pass would run each handler twice per click, and the debug toggle would flip
// straight back.
void UI_MainMenuWidget::OnConstructed() {
  UI_Widget_Content::OnConstructed();
  debugShowed = Engine::Prefs::Shared().GetInt(cShowDebugInfoKey, 0) == 1;
  if (buttonsWired)
    return;
  buttonsWired = true;
  // Pairs each button with a member pointer so one loop wires them all. A new button needs a row
  // here and an entry in InitialPrepare's list to be hidden with the others.
  const std::pair<Engine::Ref<Engine::Button>*, void (UI_MainMenuWidget::*)()> handlers[] = {
      {&resyncButton, &UI_MainMenuWidget::OnResyncButton},
      {&turnOffTutorButton, &UI_MainMenuWidget::OnTurnOffTutorButton},
      {&resetProgressButton, &UI_MainMenuWidget::OnResetProgressButton},
      {&debugInfoButton, &UI_MainMenuWidget::OnDebugInfoButton},
      {&clearRewardButton, &UI_MainMenuWidget::OnClearRewardButton},
      {&addRewardButton, &UI_MainMenuWidget::OnAddRewardButton},
  };
  for (const auto& entry : handlers) {
    Engine::Button* b = entry.first->Get();
    if (b == nullptr)
      continue;
    // The toolkit's event has no single removal: one listener for the
    // widget's life.
    b->OnClick().AddListener([self = WeakRef<UI_MainMenuWidget>(this), handler = entry.second] {
      if (UI_MainMenuWidget* widget = self.Target())
        (widget->*handler)();
    });
  }
}

// Visibility is settled once, from the permission at this moment. A later change of the profile
// does not show or hide the buttons, though the handlers do see it.
void UI_MainMenuWidget::InitialPrepare() {
  UI_Widget_Content::InitialPrepare();
  const bool allowed = IsDeveloperPanelAllowed();
  for (Engine::Ref<Engine::Button>* button :
       {&resyncButton, &turnOffTutorButton, &resetProgressButton, &debugInfoButton,
        &clearRewardButton, &addRewardButton})
    if (Engine::Button* b = button->Get())
      b->GetSceneObject().SetActive(allowed);

  // The UI outlives reloads: it follows each model a reload builds.
  modelMount.Start([this](GameModels::BM_Root& root) { ListenToModel(root); }, {});
}

void UI_MainMenuWidget::ClearBeforeDespawn() {
  UI_Widget_Content::ClearBeforeDespawn();
  modelMount.Stop();
}

void UI_MainMenuWidget::ListenToModel(GameModels::BM_Root& root) {
  root.Account().FlowLevel().ChangeEvent().AddListener(
      modelMount.Callbacks(), {this, [this](auto*) { UpdateFlowLevel(); }});
  if (GameModels::BM_Narrative* narrative = root.Narrative()) {
    narrative->NarrativeStages().AddedEvent().AddListener(
        modelMount.Callbacks(), {this, [this](const auto&) { UpdateFlowStage(); }});
    narrative->NarrativeStages().RemoveEvent().AddListener(
        modelMount.Callbacks(), {this, [this](const auto&) { UpdateFlowStage(); }});
  }
  UpdateFlowStage();
}

// Reads the level from the current model rather than from the event, so it needs no argument;
// without a model the label is left as it is.
void UI_MainMenuWidget::UpdateFlowLevel() {
  GameModels::BM_Root* root = RootOrNull();
  if (root == nullptr)
    return;
  SetText(flowLevelText, "Flow level: " + std::to_string(root->Account().FlowLevel().Value()));
}

// Rebuilds the whole line on each change, so the order follows the container. With no flow-grade
// stage the label ends after "Flow stages: "; with no narrative it is not touched.
void UI_MainMenuWidget::UpdateFlowStage() {
  GameModels::BM_Root* root = RootOrNull();
  GameModels::BM_Narrative* narrative = root != nullptr ? root->Narrative() : nullptr;
  if (narrative == nullptr)
    return;
  std::string text = "Flow stages: ";
  bool first = true;
  for (const auto& [id, stage] : narrative->NarrativeStages().Elements()) {
    if (stage == nullptr ||
        stage->StaticData().grouptype() != config_game::NarrativeStageType::FlowGrade)
      continue;
    if (!first)
      text += ", ";
    text += id;
    first = false;
  }
  SetText(flowStageText, text);
}

void UI_MainMenuWidget::OnResyncButton() {
  if (RefuseUnlessAllowed())
    return;
  if (IAppState_Lobby* lobby = IAppState_Lobby::Instance())
    lobby->EnableDesyncState(eDesyncStateReason::Testing);
}

void UI_MainMenuWidget::OnResetProgressButton() {
  if (RefuseUnlessAllowed())
    return;
  const std::filesystem::path folder = cLocalPdataOfflineFolderPath();
  if (folder.empty()) {
    MainMenuWidgetLog().Warn("No persistent data path: the offline progress is not reset");
    return;
  }
  // The files go before the desync is asked for, and the folder is made again at once, so the
  // reload finds it present but empty.
  IOUtils::RemoveDirectory(folder, true);
  IOUtils::CreateDirectory(folder);
  if (IAppState_Lobby* lobby = IAppState_Lobby::Instance())
    lobby->EnableDesyncState(eDesyncStateReason::Testing);
}

void UI_MainMenuWidget::OnDebugInfoButton() {
  if (RefuseUnlessAllowed())
    return;
  // The flag is flipped, stored, then applied. The stored 1 or 0 matches the test in
  // OnConstructed, and it is stored even when there is no debug manager to apply it to.
  debugShowed = !debugShowed;
  Engine::Prefs::Shared().WriteOrReport(
      [shown = debugShowed](Engine::Prefs& p) { p.SetInt(cShowDebugInfoKey, shown ? 1 : 0); });
  if (IDebugManager* debug = IDebugManager::Instance())
    debug->SetActiveDebugViewStats(debugShowed);
}

void UI_MainMenuWidget::OnTurnOffTutorButton() {
  // The permission is tested first and || stops there, so a refused click logs one warning, not
  // two.
  if (RefuseUnlessAllowed() || RefuseUnlessOffline())
    return;
  // Stored outside the lobby branch and before Quit: the key is set and the application quits even
  // when no lobby exists.
  AppStorage::Add(Client::View::Storages::V_PrefsStorage::DisableCutsceneKey, true);
  if (IAppState_Lobby* lobby = IAppState_Lobby::Instance()) {
    lobby->ResetOfflineLocalData();
    lobby->EnableDesyncState(eDesyncStateReason::Testing);
  }
  Engine::Application::Quit();
}

void UI_MainMenuWidget::OnClearRewardButton() {
  if (RefuseUnlessAllowed())
    return;
  for (Engine::Ref<Engine::InputField>* field :
       {&rewardTokenInputField, &rewardSimpleTokenInputField, &rewardChestInputField})
    if (Engine::InputField* f = field->Get())
      f->SetText({});
}

// Each pair field has its own try block, so a bad count in the tokens leaves the chests
// unaffected. "gold:5,gem:x,ore:2" adds gold with 5, warns at gem and never reaches ore. A
// malformed list differs: StringToDict returns it empty, so none of its pairs are added.
tavrel::AddRewardRequest UI_MainMenuWidget::BuildAddRewardRequest() const {
  tavrel::AddRewardRequest request;
  const std::string tokens = FieldText(rewardTokenInputField);
  if (!tokens.empty()) {
    try {
      for (const auto& [key, value] : StringToDict(tokens)) {
        // Parsed before add_tokens, so a throw leaves no entry without a count in the request.
        const uint32_t count = ParseUInt32(value);
        auto* entry = request.add_tokens();
        entry->set_tokentypeid(key);
        entry->set_count(count);
      }
    } catch (const std::exception& e) {
      ParseWarning(e.what(), tokens);
    }
  }
  const std::string chests = FieldText(rewardChestInputField);
  if (!chests.empty()) {
    try {
      for (const auto& [key, value] : StringToDict(chests)) {
        // Chest keys are numbers, unlike token keys, so both halves are parsed before the entry is
        // added; "7:2" becomes type 7, count 2.
        const uint32_t type = ParseUInt32(key);
        const uint32_t count = ParseUInt32(value);
        auto* entry = request.add_chests();
        entry->set_chesttypeid(type);
        entry->set_count(count);
      }
    } catch (const std::exception& e) {
      ParseWarning(e.what(), chests);
    }
  }
  const std::string simple = FieldText(rewardSimpleTokenInputField);
  if (!simple.empty())
    for (const std::string& item : StringToList(simple))
      request.add_simpletokens(item);
  return request;
}

void UI_MainMenuWidget::OnAddRewardButton() {
  if (RefuseUnlessAllowed() || RefuseUnlessOffline())
    return;
  // The request is handed over even when every field was blank or refused; it then has no entries.
  tavrel::AddRewardRequest request = BuildAddRewardRequest();
  if (Requests::Requester* requester = Requests::Requester::Instance())
    requester->Add(std::move(request));
}

// Checks the form of the pairs but not their numbers, which are left to the caller. A vector keeps
// the typed order, which a sorted map would lose.
std::vector<std::pair<std::string, std::string>> UI_MainMenuWidget::StringToDict(
    std::string_view text) {
  std::vector<std::pair<std::string, std::string>> result;
  for (const std::string& part : Parts(text)) {
    const size_t colon = part.find(':');
    if (colon == std::string::npos) {
      ParseWarning("Index was outside the bounds of the array.", text);
      return {};
    }
    std::string key = part.substr(0, colon);
    // The value ends at a second colon and the rest is ignored: "a:1:9" gives key "a" and value
    // "1". With "a:" the value is empty, which ParseUInt32 later refuses.
    const size_t second = part.find(':', colon + 1);
    std::string value = part.substr(
        colon + 1, second == std::string::npos ? std::string::npos : second - colon - 1);
    const bool repeated = std::any_of(result.begin(), result.end(),
                                      [&](const auto& entry) { return entry.first == key; });
    if (repeated) {
      ParseWarning("An item with the same key has already been added. Key: " + key, text);
      return {};
    }
    result.emplace_back(std::move(key), std::move(value));
  }
  return result;
}

// Items are not checked here: one given twice is returned twice, and a colon stays part of its
// item.
std::vector<std::string> UI_MainMenuWidget::StringToList(std::string_view text) {
  return Parts(text);
}

}  // namespace CoreGame
