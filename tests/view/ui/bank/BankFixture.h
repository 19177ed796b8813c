/*
 * Sets up a model, its configs and a fake UI for tests of bank and lootbox widgets, and makes
 * those widgets from their templates. The constructor fills `configs`; a derived test adds its
 * lots and edits `doc`, then calls Start, which builds the model and the fake UI. Later edits to
 * `doc` reach the model only through Update. The answer box writes into the fixture's `journal`,
 * while UiSince reads the journal of `ui`, so a test must look in the right one.
 */
#pragma once
// BankFixture: a model over the shipped templates under content/resources
// with the shipped wooden chest (type 3) and the lootbox window and reward
// card paths, "gold" and "gems" with views. The UI seam is the recording
// fake with a recording answer box behind it (journal "box <message>
// <header> <ok> <cancel>"). Main thread only.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client_view_data/view_data_chests.pb.h"
#include "client_view_data/view_data_prefabs.pb.h"

#include "core/components/BaseUtils.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/scene/SceneManager.h"
#include "tests/model/support/ModelFixture.h"
#include "tests/model/support/ModelTestSupport.h"
#include "tests/support/SourceFiles.h"
#include "tests/view/world/support/FakeAppState_Lobby.h"
#include "tests/view/world/support/RecordingWorldUiManager.h"
#include "view/ui/UiComponents.h"
#include "view/ui/shell/IUI_MessageBoxWidget_Frame.h"
#include "view/world/WorldViewComponents.h"

namespace BankTest {

using Journal = std::vector<std::string>;

class RecordingAnswerBox final : public CoreGame::IUI_ScreenWidget,
                                 public CoreGame::IUI_MessageBoxWidget_Frame {
 public:
  explicit RecordingAnswerBox(Journal& into) : journal(into) {}
  void ShowWidget(bool show) override { journal.push_back(show ? "box shown" : "box hidden"); }
  void MountData(const std::string& message,
                 const std::string& header,
                 const std::string& ok,
                 const std::string& cancel,
                 CoreGame::WeakDelegateArgs1<bool> callback) override {
    // The four texts go into one line, so a test can compare them at once. The callback is kept in
    // `answer`, replacing that of an earlier box, and a test plays the player by calling it.
    journal.push_back("box " + message + " | " + header + " | " + ok + " | " + cancel);
    answer = std::move(callback);
  }
  // The buy form notes just the message and drops its callback, so `answer` still holds whatever
  // the plain form left there.
  void MountData(const std::string& message,
                 const std::string&,
                 const std::string&,
                 const std::string&,
                 GameModels::BM_PriceList*,
                 GameModels::M_AbstractOperationData*,
                 CoreGame::WeakDelegateArgs1<bool>) override {
    journal.push_back("buy box " + message);
  }
  CoreGame::WeakDelegateArgs1<bool> answer;

 private:
  Journal& journal;
};

class BankFixture : public ModelTest::ModelFixture {
 protected:
  static constexpr uint32_t kChestType = 3;

  // Component types are registered here, before a test can load a template that uses them.
  BankFixture() : ModelTest::ModelFixture(TestSupport::ContentResources()) {
    CoreGame::RegisterWorldViewComponents();
    CoreGame::RegisterUiComponents();
    for (const char* id : {"gold", "gems"}) {
      client_view_data::ViewData_Token view;
      view.set_textname(std::string("token_") + id + "_name");
      view.mutable_iconsdata()->set_small_icon(std::string("icon_") + id);
      configs.tokensView.emplace_back(id, view);
    }
    // The chest is joined in two steps: type 3 leads to the name "wooden_chest", and the view is
    // filed under that name. The two strings must stay equal or the chest has no prefabs.
    configs.chests.emplace_back(kChestType, config_game::ChestType());
    configs.chests.back().second.set_name("wooden_chest");
    client_view_data::ViewData_Chest chestView;
    chestView.set_prefab("Prefabs/UI/LootBox/Chests/WoodenChest");
    chestView.set_packetprefab("Prefabs/UI/LootBox/Chests/WoodenChestPacket");
    chestView.set_effectprefab("Prefabs/UI/LootBox/Chests/WoodenChestEffect");
    configs.chestsView.emplace_back("wooden_chest", chestView);
    client_view_data::ViewDataPrefabsCollection prefabs;
    prefabs.mutable_prefabs_global()->set_prefab_lootbox_window(
        "Prefabs/UI/LootBox/UI_LootboxWindow");
    prefabs.mutable_prefabs_global()->set_prefab_chest_packet_gift(
        "Prefabs/UI/LootBox/UI_ChestPacketGift");
    configs.prefabs = prefabs;
  }

  // Replaces the chests rather than adding to them; a count of 0 leaves no entry at all. The model
  // sees the change at the next Start or Update.
  void SetChests(uint32_t count) {
    doc.mutable_chests()->clear_chests();
    if (count == 0)
      return;
    auto* entry = doc.mutable_chests()->add_chests();
    entry->set_chesttypeid(kChestType);
    entry->set_count(count);
  }

  // The order matters: configs are loaded before the model is created, and `doc` is applied to a
  // model that exists. `ui` is made last and must exist before the box can be put into it.
  void Start() {
    Load();
    CreateModel();
    ApplyAndFlush(doc);
    ui.emplace();
    ui->widgets[static_cast<int>(CoreGame::eWidgetType::MessageBox)] = &box;
  }
  void Update() { ApplyAndFlush(doc); }

  template <class T>
  T& Instantiate(const std::string& path) {
    // `source` holds the template while its root is being copied. The copy has no parent, and the
    // component is looked up on its top object.
    auto source = Engine::Resources::Current()->LoadTemplate(path);
    EXPECT_NE(source, nullptr) << path;
    Engine::SceneObject& object =
        CoreGame::BaseUtils::InstantiateWithInitialize(source->Root(), nullptr);
    T* component = object.GetComponent<T>();
    EXPECT_NE(component, nullptr) << path;
    return *component;
  }

  // `from` is a size of `ui->journal` noted earlier; if nothing was added since, the result is
  // empty. It needs Start to have run, as `ui` is empty until then.
  Journal UiSince(size_t from) const {
    return Journal(ui->journal.begin() + static_cast<std::ptrdiff_t>(from), ui->journal.end());
  }

  ModelTest::FakeLobby lobby;
  WorldViewTest::FakeAppState_Lobby profile;
  // Declared before `box`, which keeps a reference to it, and `box` before `ui`, which keeps a
  // pointer to `box`: members are destroyed in reverse, so each outlives its user.
  Journal journal;
  RecordingAnswerBox box{journal};
  std::optional<WorldViewTest::RecordingWorldUiManager> ui;
  pdata::PDataGameBase doc;
};

}  // namespace BankTest
