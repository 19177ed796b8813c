// The suppliers screen on the shipped templates: a card per supplier of the
// phone task, an extra card for a locked entry that a lot unlocks, the
// frame's command that brings that card into view, and a bought supplier
// turning sold out.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config_game/config_task_system.pb.h"

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "model/subtasks/BM_SubTask_SpendResources.h"
#include "tests/view/ui/bank/BankFixture.h"
#include "view/ui/suppliers/UI_SupplierCard.h"
#include "view/ui/suppliers/UI_SuppliersScreen.h"

namespace {

using CoreGame::UI_SuppliersScreen;

// Prepares a phone task with two suppliers and one locked extra entry, and opens the screen on it.
// The tests differ only in what they do with the open screen.
class UI_SuppliersScreenTest : public BankTest::BankFixture {
 protected:
  UI_SuppliersScreenTest() {
    config_game::TaskSystem_Group& phone = configs.AddTaskGroup("Phone", {"Phone"});
    // The extra entry and the lot are tied together only by the token id phone_line_2: the entry
    // requires it and the lot's reward grants it. Changing the id in one place would leave the
    // entry without a lot to unlock it.
    auto* extra = phone.add_subtaskcounttocreate();
    extra->set_counttocreate(1);
    extra->add_requiredsimpletokens("phone_line_2");
    configs.AddSimpleToken("phone_line_2", 5);
    configs.AddLot("phone_line_lot")
        .mutable_reward()
        ->add_simpletokens()
        ->set_simpletokentypeid("phone_line_2");
    pdata::TaskProgressEntry& task =
        ModelTest::AddTask(*doc.mutable_phonetasksprogress(), "Phone", "Phone", 31);
    task.set_isaccepted(true);
    // Both suppliers are alike, with the current count equal to the starting one, so neither is
    // sold out when the screen opens.
    for (int i = 0; i < 2; ++i) {
      pdata::SubTaskProgressEntry* supplier = task.add_subtasks();
      supplier->set_tasktype(pdata::SubTaskTypeSpendResources);
      supplier->set_entrytypeid("gold");
      supplier->set_startentrycount(30);
      supplier->set_entrycount(30);
    }
    // Enough for both suppliers, 30 + 30 = 60, so a purchase is not stopped by a lack of gold.
    ModelTest::SetToken(doc, "gold", 100);
  }

  // Starts the fixture, so changes to the config or profile meant for the opening state have to
  // come before it. The returned reference belongs to an object in the active scene.
  UI_SuppliersScreen& Open() {
    Start();
    Engine::SceneObject& screen =
        rt.Runtime().Scenes().ActiveScene().CreateObject("Screen", Engine::TransformKind::Rect);
    // The parent gets a fixed size, which gives the screen's rect a defined area to lay itself out
    // in.
    screen.GetRectTransform()->SetSizeDelta({1080.0f, 1920.0f});
    auto source =
        Engine::Resources::Current()->LoadTemplate("Prefabs/UI/Screens/Content/UI_SuppliersScreen");
    UI_SuppliersScreen& suppliers =
        *CoreGame::BaseUtils::InstantiateWithInitialize(source->Root(), &screen)
             .GetComponent<UI_SuppliersScreen>();
    suppliers.ShowWidget(true);
    rt.Frame(30);
    return suppliers;
  }
};

TEST_F(UI_SuppliersScreenTest, ACardPerSupplierAndAnExtraCardForTheLockedLine) {
  UI_SuppliersScreen& suppliers = Open();
  ASSERT_EQ(suppliers.SupplierCardCount(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    ASSERT_NE(suppliers.SupplierCardAt(i), nullptr);
    EXPECT_NE(suppliers.SupplierCardAt(i)->Model(), nullptr);
    EXPECT_FALSE(suppliers.SupplierCardAt(i)->IsSoldOut());
  }
  ASSERT_EQ(suppliers.ExtraCardCount(), 1u);
  CoreGame::UI_ExtraSupplierCard* extra = suppliers.ExtraCardAt(0);
  EXPECT_EQ(extra->TradeLotTypeId(), "phone_line_lot");
  // The number shown is the count the extra entry creates, 1 here.
  EXPECT_EQ(extra->extraCountText.Get()->Text(), "+1");
  // The text after the check is evaluated only on failure, so front is not called on an empty
  // list.
  EXPECT_TRUE(rt.EngineErrors().empty()) << rt.EngineErrors().front();
}

TEST_F(UI_SuppliersScreenTest, ShowExtraLotGlowsItsCardOrReportsNone) {
  UI_SuppliersScreen& suppliers = Open();
  ASSERT_EQ(suppliers.ExtraCardCount(), 1u);
  std::vector<Engine::SceneObject*> shown;
  // Declared, like the vector, before the callback, so both outlive it; the lambda writes into the
  // vector by reference.
  CoreGame::WeakCallbacksStorage storage;
  const CoreGame::IUI_SuppliersScreen_Frame::ShowedCallback callback(
      storage, {[&shown](Engine::SceneObject* o) { shown.push_back(o); }});
  suppliers.ShowExtraLot("phone_line_lot", &callback, false);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], &suppliers.ExtraCardAt(0)->GetSceneObject());
  EXPECT_EQ(suppliers.ActiveGlow(), shown[0]) << "a permanent glow whatever the flag says";
  suppliers.ShowExtraLot("no_such_lot", &callback, true);
  ASSERT_EQ(shown.size(), 2u);
  // An unknown lot still calls back, with null, so the caller gets an answer in either case.
  EXPECT_EQ(shown[1], nullptr);
}

TEST_F(UI_SuppliersScreenTest, ABoughtSupplierCompletesItsSubTaskOnceAndSellsOut) {
  UI_SuppliersScreen& suppliers = Open();
  CoreGame::UI_SupplierCard* card = suppliers.SupplierCardAt(0);
  ASSERT_NE(card, nullptr);
  card->buyButton.Get()->OnTap();
  // The second tap comes while the first purchase is still unanswered and must not send another
  // request.
  card->buyButton.Get()->OnTap();
  auto sent = PopRequest();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(PopRequest(), nullptr) << "one request while one runs";
  // Follows the path to the task made in the constructor: first group, first entry, first running
  // task.
  auto& task = *doc.mutable_phonetasksprogress()
                    ->mutable_groupsdata(0)
                    ->mutable_groupentries(0)
                    ->mutable_tasksprogress()
                    ->mutable_runningtasks(0);
  // Plays the purchase's result by completing the first subtask in the profile; Update then passes
  // it on to the screen.
  task.mutable_subtasks(0)->set_iscompleted(true);
  Update();
  rt.Frame(3);
  size_t soldOut = 0;
  // Counts over all cards and does not look at the tapped one, so the check holds even if the
  // update reorders or rebuilds them. It also shows that the second supplier stays on sale.
  for (size_t i = 0; i < suppliers.SupplierCardCount(); ++i)
    if (CoreGame::UI_SupplierCard* c = suppliers.SupplierCardAt(i))
      soldOut += c->IsSoldOut() ? 1u : 0u;
  EXPECT_EQ(soldOut, 1u) << "the bought one only";
}

}  // namespace
