/*
 * Checks a cupboard view that shows the inventory's spice boxes in its cells and lets the player's
 * hand take spices from them. The fixture fills configs, templates and a document with three
 * boxes; a test calls Start(doc) to build the model, View() to create the cupboard, then edits doc
 * and calls ApplyAndFlush to send the change through the model to the cells. Results are read as
 * text from Cells(), as requests from PopRequest() and as lines in journal, which several fakes
 * share.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "core/Exceptions.h"
#include "core/app/AppState.h"
#include "core/components/BaseUtils.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_InventorySpicesBox.h"
#include "model/state/BM_Productions.h"
#include "model/state/BM_Recipe.h"
#include "shell/styles/SD_EnvObject.h"
#include "tests/model/support/ModelTestSupport.h"
#include "tests/view/world/support/EnvViewFixture.h"
#include "tests/view/world/support/FakeObjectKindParts.h"
#include "tests/view/world/support/RecordingNotifications.h"
#include "tests/view/world/support/RecordingWorldUiManager.h"
#include "view/world/environment/V_EnvObject_SpiceStorage.h"

namespace {

using EnvViewTest::EnvViewFixture;
using ObjectKindsTest::FakeVisualController;
using Journal = std::vector<std::string>;
using Storage = V_EnvObject_SpiceStorage;

constexpr uint32_t kCurry = 7;
constexpr uint32_t kSoup = 8;

class V_EnvObject_SpiceStorageTest : public EnvViewFixture {
 protected:
  void SetUp() override {
    for (const char* spice : {"pepper", "salt", "saffron"}) {
      configs.AddToken(spice, config_game::TokenGroupID_Spices);
      client_view_data::ViewData_Token view;
      view.set_textname(std::string("txt_") + spice);
      if (std::string(spice) != "saffron")  // saffron has no box model
        view.mutable_prefabsdata()->set_prefab_scene(std::string("Prefabs/Spices/") + spice);
      configs.tokensView.emplace_back(spice, view);
      WriteTemplate(std::string("Prefabs/Spices/") + spice,
                    std::string(R"({"name": "box_)") + spice + R"("})");
    }
    configs.AddToken("rice", config_game::TokenGroupID_Product);
    // Curry needs pepper twice plus rice, which is a product and not a spice; soup has rice alone.
    // The tap tests rest on this: curry wants two units of spice, soup none.
    configs.AddRecipe(kCurry, "curry", {"pepper", "pepper", "rice"});
    configs.AddRecipe(kSoup, "soup", {"rice"});
    config_game::EnvObjType& cupboard = configs.AddEnvObject("cupboard");
    cupboard.mutable_decor();
    cupboard.set_sizex(1);
    cupboard.set_sizey(1);
    configs.envObjectsView.back().second.mutable_animdata()->set_attentionanimname("shake");
    Box(1, "salt", 3);
    Box(2, "pepper", 2);
    Box(3, "pepper", 4);
  }
  // The loaded state is static and outlives a test. Left set, it would make boxes load over
  // several frames in later tests, whose checks expect them right after a flush.
  void TearDown() override { CoreGame::AppState::SetStateLoaded(false); }

  void Box(uint32_t id, const std::string& spice, uint32_t count) {
    pdata::SpicesBoxEntry* box = doc.mutable_boxes()->add_list();
    box->set_boxinvid(id);
    box->set_tokentypeid(spice);
    box->set_count(count);
  }
  // The index is the position in the list, not the box id: BoxEntry(1) is the box with id 2.
  pdata::SpicesBoxEntry& BoxEntry(int index) { return *doc.mutable_boxes()->mutable_list(index); }

  // A cupboard with `cellCount` cells, holders at x = 1, 2, ...
  Storage& View(size_t cellCount) {
    Engine::SceneObject& root = rt.Scenes().ActiveScene().CreateObject("Cupboard");
    root.CreateChild("content").AddComponent<FakeVisualController>();
    Engine::SceneObject& tip = root.CreateChild("tip");
    tip.AddComponent<ObjectKindsTest::FakeTextTip>();
    Storage& view = root.AddComponent<Storage>();
    for (size_t i = 0; i < cellCount; ++i) {
      Engine::SceneObject& holder = root.CreateChild("cell" + std::to_string(i));
      // Cell i stands at x = i + 1, so a box printed with @3 sits in the holder of cell 2.
      holder.GetTransform().SetPosition(glm::vec3(static_cast<float>(i + 1), 0.0f, 0.0f));
      view.spiceBoxCells.items.emplace_back(&holder);
    }
    view.spicesCountTip = &tip;
    CoreGame::BaseUtils::TryInitialize(view);
    const auto& data = configs.envObjectsView.back().second;
    staticData = std::make_unique<CoreGameImpl::SD_EnvObject>("cupboard", configs.envObjects.back(),
                                                              data, nullptr, nullptr);
    view.InitStatic("cupboard", *staticData);
    return view;
  }
  static std::string Cells(const Storage& view) {
    // Writes one entry per cell, ended by a space: the spice id, or - for an empty cell, then
    // (name@x) when a box model is present. A spice without a model shows its bare id, so it reads
    // differently from an empty cell.
    std::string out;
    for (const auto& cell : view.Cells()) {
      out += cell->SpiceTokenTypeId().empty() ? "-" : cell->SpiceTokenTypeId();
      if (Engine::SceneObject* box = cell->BoxView())
        out += "(" + box->Name() + "@" +
               std::to_string(static_cast<int>(box->GetTransform().Position().x)) + ")";
      out += " ";
    }
    return out;
  }
  GameModels::BM_Recipe* Recipe(uint32_t id) {
    return Root().Productions().Recipes().Elements().at(id).get();
  }
  void Prepared(std::vector<std::string> tokens) {
    doc.mutable_hand()->clear_items();
    for (const std::string& token : tokens)
      doc.mutable_hand()->add_items()->set_tokentypeid(token);
    ApplyAndFlush(doc);
  }
  // The hand shown, working on `recipe` (null: none).
  void Hand(GameModels::BM_Recipe* recipe, bool active = true) {
    hand.active = active;
    hand.recipe = recipe;
    ui.widgets[static_cast<int>(CoreGame::eWidgetType::Hand)] = &hand;
    ui.widgets[static_cast<int>(CoreGame::eWidgetType::Tips)] = &tips;
  }

  ModelTest::FakeLobby lobby;
  Journal journal;
  // Members are constructed in declaration order, so journal must stay above this one and above
  // notifications, which both take it by reference.
  ObjectKindsTest::ScopedFakeJournal fakeJournal{journal};
  pdata::PDataGameBase doc;
  std::unique_ptr<CoreGameImpl::SD_EnvObject> staticData;
  WorldViewTest::RecordingWorldUiManager ui;
  ObjectKindsTest::FakeHandWidget hand;
  ObjectKindsTest::FakeTipsWidget tips;
  WorldViewTest::RecordingNotifications notifications{journal};
};

TEST_F(V_EnvObject_SpiceStorageTest, BoxesFillTheCellsInOrderUntilEitherRunsOut) {
  Start(doc);
  EXPECT_EQ(Cells(View(2)), "salt(box_salt@1) pepper(box_pepper@2) ");
  EXPECT_EQ(Cells(View(4)), "salt(box_salt@1) pepper(box_pepper@2) pepper(box_pepper@3) - ");
}

TEST_F(V_EnvObject_SpiceStorageTest, ACellFollowsItsBoxSpice) {
  Start(doc);
  Storage& view = View(3);
  // Kept to compare by address: the same object after the update shows the box was not loaded
  // again, which its printed name could not tell.
  Engine::SceneObject* pepperBox = view.Cells()[1]->BoxView();
  BoxEntry(0).set_tokentypeid("pepper");  // salt -> pepper: the model swaps
  BoxEntry(1).set_count(5);               // same spice: nothing reloads
  BoxEntry(2).set_count(0);               // emptied: the cell clears
  ApplyAndFlush(doc);
  EXPECT_EQ(Cells(view), "pepper(box_pepper@1) pepper(box_pepper@2) - ");
  EXPECT_EQ(view.Cells()[1]->BoxView(), pepperBox);

  BoxEntry(2).set_tokentypeid("saffron");  // no box model: the id is kept
  BoxEntry(2).set_count(1);
  ApplyAndFlush(doc);
  EXPECT_EQ(Cells(view), "pepper(box_pepper@1) pepper(box_pepper@2) saffron ");
}

TEST_F(V_EnvObject_SpiceStorageTest, ClearingACellCancelsTheBoxStillLoading) {
  Start(doc);
  Storage& view = View(1);
  // In this state the box is still loading after the flush, as the ASSERT below requires; in the
  // other tests it is there at once.
  CoreGame::AppState::SetStateLoaded(true);
  BoxEntry(0).set_tokentypeid("pepper");
  ApplyAndFlush(doc);
  ASSERT_TRUE(view.Cells()[0]->IsLoading());
  BoxEntry(0).set_count(0);
  ApplyAndFlush(doc);
  EXPECT_FALSE(view.Cells()[0]->IsLoading());
  // Gives a load that was not cancelled time to finish and attach its model, so the checks after
  // the loop would catch it.
  for (int frame = 0; frame < 5; ++frame)
    rt.Frame();
  EXPECT_EQ(Cells(view), "- ");
  EXPECT_EQ(view.spiceBoxCells[0]->ChildCount(), 0u);
}

TEST_F(V_EnvObject_SpiceStorageTest, ABoxThatJoinsInPlayIsBoundAtOnce) {
  Start(doc);
  Storage& view = View(4);
  auto box = std::make_shared<GameModels::BM_InventorySpicesBox>(9);
  // The box joins the inventory first and gets its spice afterwards, both directly on the model
  // and not through doc, so the view must notice the addition and the later fill.
  Root().Inventory().SpicesBoxes().Add(box);
  pdata::SpicesBoxEntry entry;
  entry.set_boxinvid(9);
  entry.set_tokentypeid("salt");
  entry.set_count(1);
  box->UpdateData(entry);
  Flush();
  EXPECT_EQ(Cells(view),
            "salt(box_salt@1) pepper(box_pepper@2) pepper(box_pepper@3) salt(box_salt@4) ");
}

TEST_F(V_EnvObject_SpiceStorageTest, ASpecialRecipeTakesOneUnitPerTapUntilItsSpicesArePrepared) {
  Start(doc);
  Storage& view = View(3);
  Hand(Recipe(kCurry));
  EXPECT_EQ(view.GetTapPriority(), 3);
  // Rice is filtered out and pepper stays twice, so the list counts units, not distinct spices.
  EXPECT_EQ(Storage::GetSpicesForRecipe(*Recipe(kCurry)),
            (std::vector<std::string>{"pepper", "pepper"}));

  journal.clear();
  view.OnTap();
  auto request = PopRequest();
  const auto* take = As<tavrel::TakeSpicesWithHandRequest>(request);
  ASSERT_NE(take, nullptr);
  EXPECT_EQ(take->spiceboxinvid(), 2u);  // the first box holding pepper
  EXPECT_EQ(take->count(), 1u);
  EXPECT_EQ(PopRequest(), nullptr);
  EXPECT_EQ(journal, Journal{"content.Play:shake:0"});

  journal.clear();
  // The tip shows the pepper left in all boxes together: box 2 now has 1 and box 3 has 4, which
  // gives the 5 expected below. The count is lowered before Complete, so it is up to date when the
  // answer arrives.
  BoxEntry(1).set_count(1);  // what the prediction leaves
  ApplyAndFlush(doc);
  ModelTest::Complete(*request, 200);
  EXPECT_EQ(journal, Journal{"tip:5 txt_pepper"});

  // One of the two peppers is still missing, so the priority stays 3. Once both are in the hand,
  // whatever lies between them, it drops to 0.
  Prepared({"pepper"});
  EXPECT_EQ(view.GetTapPriority(), 3);
  Prepared({"pepper", "rice", "pepper"});
  EXPECT_EQ(view.GetTapPriority(), 0);
  journal.clear();
  view.OnTap();
  EXPECT_EQ(journal, Journal{"note:notification_msg_no_spices_in_current_recipe:0"});
  EXPECT_EQ(PopRequest(), nullptr);
}

TEST_F(V_EnvObject_SpiceStorageTest, AFailedTakeShowsNothing) {
  Start(doc);
  Storage& view = View(3);
  Hand(Recipe(kCurry));
  view.OnTap();
  auto request = PopRequest();
  ASSERT_NE(request, nullptr);
  // Cleared after the tap, which journals its animation, so anything found later comes from the
  // failed answer.
  journal.clear();
  ModelTest::Complete(*request, 400);
  EXPECT_TRUE(journal.empty());
}

TEST_F(V_EnvObject_SpiceStorageTest, MissingSpicesInNoBoxShowTheTipToBuyThem) {
  // Changed before Start, so the model begins with salt in all three boxes and pepper in none.
  BoxEntry(1).set_tokentypeid("salt");
  BoxEntry(2).set_tokentypeid("salt");
  Start(doc);
  Storage& view = View(3);
  Hand(Recipe(kCurry));
  hand.spicesForBuy = {"pepper"};
  EXPECT_EQ(view.GetTapPriority(), 0);
  journal.clear();
  view.OnTap();
  EXPECT_EQ(journal, (Journal{"hand.GetSpicesForBuy", "tips:pepper:Cook"}));
  EXPECT_EQ(PopRequest(), nullptr);
}

TEST_F(V_EnvObject_SpiceStorageTest, APlainRecipeExplainsAndNoHandOpensTheStorageScreen) {
  Start(doc);
  Storage& view = View(3);
  Hand(Recipe(kSoup));
  EXPECT_EQ(view.GetTapPriority(), 0);
  journal.clear();
  view.OnTap();
  EXPECT_EQ(journal, Journal{"note:notification_msg_no_spices_in_current_recipe:0"});

  // The recipe is still set, so the inactive hand alone switches the tap from the notification to
  // the storage screen.
  hand.active = false;
  journal.clear();
  ui.journal.clear();
  view.OnTap();
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(ui.journal.back(), "show screen 2");
  EXPECT_TRUE(view.IsReadyToTap());
  EXPECT_EQ(PopRequest(), nullptr);
}

TEST_F(V_EnvObject_SpiceStorageTest, ASpiceWithoutViewDataIsAConfigurationError) {
  Start(doc);
  Storage& view = View(1);
  // Saffron has view data without a model and just leaves the cell without a box; truffle has no
  // view entry at all, and that throws.
  EXPECT_THROW(view.Cells()[0]->UpdateView("truffle"), CoreGame::NullReferenceException);
}

}  // namespace
