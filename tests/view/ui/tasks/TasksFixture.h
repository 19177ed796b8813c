/*
 * Puts task card tests on top of the cooking fixture: the constructor fills the view configs, and
 * Start() starts the base and then places the journaling tips widget in the UI. A test adds tasks
 * and sub-tasks to the document, starts, makes cards from the template and taps their buttons. The
 * outcome is read from two places, the journal for tips and the request queue for what was sent.
 * Counting the requests empties that queue.
 */
#pragma once
// TasksFixture: the cooking fixture's kitchen and UI seam with the task
// cards' view data: every sub-task kind the tests use has the shipped Go
// and skip button templates, the visitors' group look the claim button,
// and the card template is the shipped "Prefabs/UI/Tasks/UI_DailyTask".
// The tips widget journals every tip the Go buttons show ("tip <kind>
// <subject> <character>"). Sub-task helpers append to a task of `doc`.
#include <string>
#include <vector>

#include "core/components/EntityExtension.h"
#include "engine/assets/Resources.h"
#include "tests/view/ui/cooking/CookingFixture.h"
#include "view/ui/controls/UI_StateButton.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/tasks/UI_SubTask.h"
#include "view/world/WorldViewComponents.h"

namespace TasksTest {

using CookingTest::Journal;
using Task = GameModels::Base::Tasks::BM_Task;

// Turns every tip call into one line of text, so a test can compare whole sequences. It writes
// into a journal it does not own, which has to outlive it.
class JournalTips final : public CoreGame::IUI_ScreenWidget, public CoreGame::IUI_TipsWidget {
 public:
  explicit JournalTips(Journal& into) : journal(into) {}
  void ShowWidget(bool) override { journal.push_back("tips shown"); }
  void ShowMessage_DontHaveSpaceForObject(const std::string& id, const std::string& c) override {
    journal.push_back("tip space " + id + " " + c);
  }
  void ShowMessage_UnknownRecipe(const GameModels::BM_Recipe&, const std::string& c) override {
    // The recipe itself is not recorded, only the character, so this entry cannot tell which
    // recipe was unknown. The spices, beauty and seats tips are just as brief.
    journal.push_back("tip recipe " + c);
  }
  void ShowMessage_DontHaveSpices(const std::vector<std::string>&, const std::string& c) override {
    journal.push_back("tip spices " + c);
  }
  void ShowMessage_DontHaveTopping(const std::string& id, const std::string& c) override {
    journal.push_back("tip topping " + id + " " + c);
  }
  void ShowMessage_DontHaveEnvObj_Ingredients(const std::string& id,
                                              const std::string&,
                                              const std::string& c) override {
    // The second string is left out of the entry, so a test that cares about it would not see it
    // change.
    journal.push_back("tip object " + id + " " + c);
  }
  void ShowMessage_WaitForTask(const GameModels::IBM_SubTask& s, const std::string& c) override {
    journal.push_back("tip wait " + s.EntryTypeId() + " " + c);
  }
  void ShowMessage_WaitForVisitors(const std::string& c) override {
    journal.push_back("tip visitors " + c);
  }
  void ShowMessage_WaitForTask_SpecificTokenTypeId(const std::string& token,
                                                   const GameModels::IBM_SubTask&,
                                                   const std::string& c) override {
    journal.push_back("tip token " + token + " " + c);
  }
  void ShowMessage_GetBeautyLevel(const GameModels::BM_SimpleToken&,
                                  const std::string& c) override {
    journal.push_back("tip beauty " + c);
  }
  void ShowMessage_GetSeatPlaces(const std::string& c) override {
    journal.push_back("tip seats " + c);
  }
  void ShowMessage_Custom(const std::string& message,
                          CoreGame::WeakDelegateArgs0,
                          const std::string& button,
                          const std::string& c) override {
    // The callback is neither stored nor run. The button text is kept here, while the overload
    // with two callbacks drops both of its texts and writes "custom2", so that the two can be told
    // apart.
    journal.push_back("tip custom " + message + " " + button + " " + c);
  }
  void ShowMessage_Custom(const std::string& message,
                          CoreGame::WeakDelegateArgs0,
                          CoreGame::WeakDelegateArgs0,
                          const std::string&,
                          const std::string&,
                          const std::string& c) override {
    journal.push_back("tip custom2 " + message + " " + c);
  }

 private:
  Journal& journal;
};

class TasksFixture : public CookingTest::CookingFixture {
 protected:
  static constexpr const char* kCard = "Prefabs/UI/Tasks/UI_DailyTask";
  static constexpr const char* kGo = "Prefabs/UI/Tasks/UI_SubTask_GoBtn";
  static constexpr const char* kSkip = "Prefabs/UI/Tasks/UI_SubTask_SkipBtn";
  static constexpr const char* kClaim = "Prefabs/UI/Tasks/UI_SubTask_ClaimBtn";

  TasksFixture() {
    CoreGame::RegisterWorldViewComponents();
    for (const char* kind : {"Order", "MakeRecipes", "UsingIngridients", "HasEnvObjects",
                             "PlaceObjects", "CompleteSubTasks", "GetResources", "Wait"}) {
      // A sub-task kind missing from this list gets no default record, and so no Go or skip
      // template. A test that uses a new kind has to add it here.
      client_view_data::ViewData_SubTask& record = *configs.tasksView.add_subtasksdefaultdata();
      record.set_subtasktype(kind);
      record.mutable_gobutton()->set_prefabname(kGo);
      record.mutable_skipbutton()->set_prefabname(kSkip);
    }
    // Indexing the map creates the "Visitors" entry, and only its claim button is set. Other
    // groups get no look from this fixture.
    auto& look = (*configs.tasksView.mutable_groupstaskdetails())["Visitors"];
    look.mutable_defaulttaskdetails()
        ->mutable_taskdetailsdata()
        ->mutable_claimbutton()
        ->set_prefabname(kClaim);
  }

  void Start() {
    CookingFixture::Start();
    // This comes after the base start so that the journaling widget replaces whatever that start
    // left in the slot. The UI gets the address of a fixture member, not a copy.
    ui->widgets[static_cast<int>(CoreGame::eWidgetType::Tips)] = &taskTips;
  }

  // A sub-task of `kind` counting `target` of `entry`, `done` of them done.
  static pdata::SubTaskProgressEntry& Counting(pdata::TaskProgressEntry& task,
                                               pdata::SubTaskType kind,
                                               const std::string& entry,
                                               int64_t target,
                                               int64_t done,
                                               uint32_t skipGems = 0) {
    pdata::SubTaskProgressEntry& sub = *task.add_subtasks();
    sub.set_tasktype(kind);
    sub.set_entrytypeid(entry);
    sub.add_entrytypeids(entry);
    sub.set_startentrycount(target);
    // The document stores what remains, not what is done: a target of 5 with 2 done gives a start
    // count of 5 and an entry count of 3. With done equal to target, 0 remains.
    sub.set_entrycount(target - done);
    // Zero gems means no skip price at all, which is not the same as a price of zero.
    if (skipGems != 0) {
      auto* price = sub.mutable_subtaskskipprice()->add_tokens();
      price->set_tokentypeid("gems");
      price->set_count(skipGems);
    }
    auto* gold = sub.mutable_reward()->add_tokens();
    gold->set_tokentypeid("gold");
    // Gold is counted in hundredths, so this reward is 5 gold.
    gold->set_count(500);
    return sub;
  }

  Engine::SceneObject& MakeCardObject() {
    auto source = Engine::Resources::Current()->LoadTemplate(kCard);
    EXPECT_NE(source, nullptr);
    return CoreGame::BaseUtils::InstantiateWithInitialize(source->Root(), nullptr);
  }
  CoreGame::UI_SubTask& MakeCard() {
    // Each call instantiates a new object from the template, so two cards in one test do not share
    // state.
    return CoreGame::EntityExtension::AddComponentAndInit<CoreGame::UI_SubTask>(MakeCardObject());
  }

  GameModels::BM_SubTask& SubTask(Task& task, size_t index) {
    return *task.SubTasksToUpdate().Elements().at(index);
  }

  static std::vector<Engine::SceneObject*> Children(Engine::RectTransform* container) {
    std::vector<Engine::SceneObject*> out;
    if (container == nullptr)
      return out;
    for (size_t i = 0; i < container->GetSceneObject().ChildCount(); ++i) {
      Engine::SceneObject& child = container->GetSceneObject().Child(i);
      // Children that are no longer alive can still be counted by the parent, so they are filtered
      // out here. A null container gives an empty list.
      if (child.IsAlive())
        out.push_back(&child);
    }
    return out;
  }
  static bool HasTag(const CoreGame::TaggedBehaviour& tagged, const std::string& tag) {
    const auto& tags = tagged.SettedGameTags();
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
  }
  static void Tap(CoreGame::UI_Button* button) {
    // A failed assertion leaves only this helper, not the calling test, which then runs on.
    ASSERT_NE(button, nullptr);
    button->OnTap();
    // The button is released by its id straight after the tap, so the click does not stay held in
    // the manager when a test taps again.
    CoreGame::UI_Manager::FreeClickedButton(button->GetGameCycleUniqueId());
  }
  size_t CountRequests() {
    size_t count = 0;
    // Requests of every type are counted and removed, so a second call returns 0 unless something
    // new was queued.
    while (PopRequest() != nullptr)
      ++count;
    return count;
  }

  JournalTips taskTips{journal};
};

}  // namespace TasksTest
