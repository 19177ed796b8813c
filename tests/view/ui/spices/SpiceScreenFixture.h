#pragma once
// SpiceScreenFixture: a small spice profile under the shipped templates.
// Spices oregano and basil (each exchanged 1 for 2 gold), boxes of capacity
// 5, at most 3 boxes (the second costs 2 gems, the third 5); box 1 holds
// oregano 5 and the table oregano 7 and basil 8. The UI seam is the
// recording fake with a recording hand; a real UI manager lives beside it.
// Changes the rules would predict are written into `doc` and applied
// (Predict), so the screen sees the model's change events in the
// framework's order. Pointer events go through the engine's event system
// on an overlay canvas, where screen and world positions agree.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Canvas.h"
#include "tests/model/support/ModelFixture.h"
#include "tests/model/support/ModelTestSupport.h"
#include "tests/support/SourceFiles.h"
#include "tests/view/world/support/RecordingWorldUiManager.h"
#include "view/ui/UiComponents.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/spices/UI_SpiceScreenCell.h"
#include "view/ui/spices/UI_SpiceStorageScreen.h"
#include "view/world/WorldViewComponents.h"
#include "view/world/ui/IUI_HandWidget.h"

namespace SpiceTest {

using Journal = std::vector<std::string>;
using CoreGame::UI_SpiceScreenItem;
using CoreGame::UI_SpiceStorageScreen;

// The cook's hand: journals "hand clear".
class RecordingHand final : public CoreGame::IUI_ScreenWidget, public IUI_HandWidget {
 public:
  explicit RecordingHand(Journal& into) : journal(into) {}
  void ShowWidget(bool) override { ADD_FAILURE() << "unexpected hand ShowWidget"; }
  int32_t GetProdTapPriority(const std::string&) override { return 0; }
  bool IsWidgetActive() const override { return active; }
  GameModels::BM_Recipe* FixedRecipe() override { return nullptr; }
  std::vector<std::string> GetSpicesForBuy() override { return {}; }
  void SetOrderToHand(GameModels::BM_SubTask_Order&,
                      GameModels::BM_SubTask_OrderPortion&,
                      GameModels::Base::Tasks::BM_Task&) override {
    ADD_FAILURE() << "unexpected SetOrderToHand";
  }
  CoreGame::IWeakEventArgs0& ChangedEvent() override { return changed; }
  std::shared_ptr<CoreGame::Requests::IRequest> Clear(bool updateView) override {
    journal.push_back(updateView ? "hand clear" : "hand clear quietly");
    return nullptr;
  }
  bool active = false;

 private:
  Journal& journal;
  CoreGame::WeakEventArgs0 changed;
};

class SpiceScreenFixture : public ModelTest::ModelFixture {
 protected:
  SpiceScreenFixture() : ModelTest::ModelFixture(TestSupport::ContentResources()) {
    CoreGame::RegisterUiComponents();
    CoreGame::RegisterWorldViewComponents();
    Spice("oregano");
    Spice("basil");
    client_view_data::ViewData_Token gold;
    gold.set_textname("token_gold_name");
    gold.mutable_iconsdata()->set_small_icon("icon_gold");
    configs.tokensView.emplace_back("gold", gold);
    auto& settings = *configs.boxes.mutable_boxessettings();
    settings.set_startspicesboxcapacity(5);
    settings.set_maxspicesboxescount(3);
    for (auto [box, gems] : {std::pair{2u, 2u}, std::pair{3u, 5u}}) {
      auto* price = (*settings.mutable_openspicesboxprices())[box].add_tokens();
      price->set_tokentypeid("gems");
      price->set_count(gems);
    }
    client_view_data::ViewDataPrefabsCollection prefabs;
    auto* global = prefabs.mutable_prefabs_global();
    global->set_prefab_spice_screen_table_cell("Prefabs/UI/Spices/UI_SpiceTableCell");
    global->set_prefab_spice_screen_spice_item("Prefabs/UI/Spices/UI_SpiceItem");
    global->set_prefab_ui_storageitem("Prefabs/UI/Storage/UI_StorageItem");
    configs.prefabs = prefabs;
    auto& boxes = *doc.mutable_boxes();
    boxes.set_boxescapacity(5);
    boxes.set_boxidcounter(1);
    Box(1, "oregano", 5);
    Table({{"oregano", 7}, {"basil", 8}});
  }

  void Spice(const std::string& id) {
    configs.AddToken(id, config_game::TokenGroupID_Spices);
    client_view_data::ViewData_Token view;
    view.set_textname("token_" + id + "_name");
    view.mutable_iconsdata()->set_small_icon("icon_" + id);
    view.mutable_prefabsdata()->set_prefab_ui("Prefabs/UI/Spices/Visuals/UI_Spice_" + id);
    configs.tokensView.emplace_back(id, view);
    config_game::ExchangeType& exchange = configs.exchanges.emplace_back();
    exchange.set_exchangetypeid(static_cast<uint32_t>(configs.exchanges.size()));
    exchange.set_paytokentypeid(id);
    exchange.set_paytokencount(1);
    exchange.set_resulttokentypeid("gold");
    exchange.set_resulttokencount(2);
  }
  pdata::SpicesBoxEntry& Box(uint32_t id, const std::string& spice, uint32_t count) {
    for (auto& box : *doc.mutable_boxes()->mutable_list())
      if (box.boxinvid() == id) {
        box.set_tokentypeid(spice);
        box.set_count(count);
        return box;
      }
    pdata::SpicesBoxEntry* box = doc.mutable_boxes()->add_list();
    box->set_boxinvid(id);
    box->set_tokentypeid(spice);
    box->set_count(count);
    doc.mutable_boxes()->set_boxidcounter(std::max(doc.boxes().boxidcounter(), id));
    return *box;
  }
  void Table(const std::vector<std::pair<std::string, uint32_t>>& stacks) {
    auto* table = doc.mutable_boxes()->mutable_unallocatedspices();
    table->Clear();
    for (const auto& [spice, count] : stacks) {
      auto* entry = table->Add();
      entry->set_tokentypeid(spice);
      entry->set_count(count);
    }
  }

  // Loads the model from `doc`, then the screen content under an overlay
  // canvas, prepared and shown.
  void Start() {
    Load();
    CreateModel();
    ApplyAndFlush(doc);
    // The one UI manager, in the seam's slot; it keeps the click latch.
    ui.emplace();
    ui->keepClickLatch = true;
    ui->widgets[static_cast<int>(CoreGame::eWidgetType::Hand)] = &hand;
    ui->AllowScreenToUI(1.0f);
    if (handActive)
      ui->activeWidgets.insert(static_cast<int>(CoreGame::eWidgetType::Hand));
    canvasObject = &rt.Scenes().ActiveScene().CreateObject("Canvas", Engine::TransformKind::Rect);
    canvasObject->AddComponent<Engine::Canvas>();
    rt.Frame();  // the canvas takes the screen
    auto source = Engine::Resources::Current()->LoadTemplate(
        "Prefabs/UI/Screens/Content/UI_SpiceStorageScreen");
    ASSERT_NE(source, nullptr);
    Engine::SceneObject& object =
        CoreGame::BaseUtils::InstantiateWithInitialize(source->Root(), canvasObject);
    screen = object.GetComponent<UI_SpiceStorageScreen>();
    ASSERT_NE(screen, nullptr);
    screen->ShowElement(true);
    Frames(2);
  }
  // What the rules would do, applied as the prediction applies it.
  void Predict() { ApplyAndFlush(doc); }
  void Frames(int n) { rt.Frame(n); }
  void Settle() { Frames(30); }

  glm::vec2 At(const Engine::Component& c) const {
    return glm::vec2(c.GetSceneObject().GetTransform().Position());
  }
  glm::vec2 CellAt(size_t position) const { return At(*screen->CupboardCell(position)); }
  void Pointer(Engine::PointerEvent::Kind kind, glm::vec2 at) {
    Engine::EventSystem::Current()->GetInput().PushPointer({kind, 0, at, {}, 0});
    Frames(1);
  }
  // Press, a few moves and a release: what a finger does.
  void DragTo(glm::vec2 from, glm::vec2 to) {
    using K = Engine::PointerEvent::Kind;
    Pointer(K::Down, from);
    for (int i = 1; i <= 4; ++i)
      Pointer(K::Move, from + (to - from) * (static_cast<float>(i) / 4.0f));
    Pointer(K::Up, to);
  }
  template <class T>
  std::vector<const T*> Sent() {
    std::vector<const T*> out;
    while (auto request = PopRequest()) {
      kept.push_back(request);
      if (const T* data = As<T>(request))
        out.push_back(data);
      else
        others.push_back(request->RequestData().GetTypeName());
    }
    return out;
  }

  ModelTest::FakeLobby lobby;
  ModelTest::FakeEnvManager kitchen;
  Journal journal;
  RecordingHand hand{journal};
  std::optional<WorldViewTest::RecordingWorldUiManager> ui;
  pdata::PDataGameBase doc;
  bool handActive = false;
  Engine::SceneObject* canvasObject = nullptr;
  UI_SpiceStorageScreen* screen = nullptr;
  std::vector<std::shared_ptr<CoreGame::Requests::Request>> kept;
  std::vector<std::string> others;
};

}  // namespace SpiceTest
