#pragma once
// UI_MainMenuWidget: the content of the MainMenu screen widget, with the
// developer panel: resync (a full reload), reset of the offline progress,
// the tutorial switched off, the debug statistics view, and rewards
// granted through an AddRewardRequest. It also shows the flow level
// ("Flow level: <n>") and the flow-grade narrative stages ("Flow stages: "
// and their ids joined with ", ", in the stages' order), following the
// model from preparation on and the new model after each reload.
//
// The panel is reachable only in a development build or for a profile
// marked Tester: elsewhere its buttons are hidden and every handler refuses
// with a warning. Reset progress refuses an empty persistent data path
// (it would wipe a folder relative to the working directory). Turning the
// tutorial off and granting rewards work only with the offline transport
// ("This cheat works only in offline mode" otherwise).
//
// Reward fields: tokens and chests are comma-separated key:value pairs, the
// simple tokens a comma-separated list; whitespace anywhere is ignored. A
// count that does not parse stops that field at the failing pair (the
// pairs before it stay) with a warning; the request is sent all the same.
// Main thread only.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tavrel/tavrel.pb.h"

#include "core/events/WeakCallbacksStorage.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/framework/UI_ModelWidget.h"
#include "view/ui/framework/UI_Widget_Content.h"

namespace GameModels {
class BM_Root;
}

namespace CoreGame {

class UI_MainMenuWidget : public UI_Widget_Content {
 public:
  static constexpr std::string_view cLocalPdataOfflineFolderName = "Offline";
  static constexpr std::string_view cShowDebugInfoKey = "show_debug_info";
  static constexpr std::string_view cOfflineOnly = "This cheat works only in offline mode";

  ~UI_MainMenuWidget() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  static std::filesystem::path cLocalPdataOfflineFolderPath();
  // The offline folder under `root`; empty for an empty root.
  static std::filesystem::path OfflineFolderPathOf(const std::filesystem::path& root);
  // A development build, or a profile with the Tester attribute.
  static bool IsDeveloperPanelAllowed();

  void OnResyncButton();
  void OnResetProgressButton();
  void OnDebugInfoButton();
  void OnTurnOffTutorButton();
  void OnClearRewardButton();
  void OnAddRewardButton();
  tavrel::AddRewardRequest BuildAddRewardRequest() const;
  void UpdateFlowLevel();
  void UpdateFlowStage();

  // Ordered pairs (first appearance); empty, with a warning, on a part
  // without ":" or a repeated key.
  static std::vector<std::pair<std::string, std::string>> StringToDict(std::string_view text);
  static std::vector<std::string> StringToList(std::string_view text);

  bool DebugShowed() const { return debugShowed; }

  // ---- editor settings ----
  Engine::Ref<Engine::Button> resyncButton;
  Engine::Ref<Engine::Button> turnOffTutorButton;
  Engine::Ref<Engine::Button> resetProgressButton;
  Engine::Ref<Engine::Button> debugInfoButton;
  Engine::Ref<Engine::Button> clearRewardButton;
  Engine::Ref<Engine::Button> addRewardButton;
  Engine::Ref<Engine::InputField> rewardTokenInputField;
  Engine::Ref<Engine::InputField> rewardSimpleTokenInputField;
  Engine::Ref<Engine::InputField> rewardChestInputField;
  Engine::Ref<Engine::TextLabel> flowLevelText;
  Engine::Ref<Engine::TextLabel> flowStageText;

 protected:
  void OnConstructed() override;
  void InitialPrepare() override;
  void ClearBeforeDespawn() override;

 private:
  void ListenToModel(GameModels::BM_Root& root);
  bool RefuseUnlessAllowed() const;
  bool RefuseUnlessOffline() const;

  bool debugShowed = false;
  bool buttonsWired = false;
  UI_ModelMount modelMount;
};

}  // namespace CoreGame
