// Tips: what each kind shows and what its buttons do, the back key, the
// character (loaded once per id, refused outside the content), and the
// actions that open the shop, the flow grade or empty the hand.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakEvent.h"
#include "core/logging/CapturingAppender.h"
#include "tests/view/ui/widgets/PopupFixture.h"
#include "view/ui/widgets/UI_TipsWidget_Frame.h"
#include "view/world/ui/IUI_HandWidget.h"

namespace PopupTest {
namespace {

using Client::View::UI::Widgets::UI_TipsMessage;
using Client::View::UI::Widgets::UI_TipsWidget;
using Client::View::UI::Widgets::Frames::UI_TipsWidget_Frame;
using Client::View::UI::Widgets::Tips::UI_TipAction;
using CoreGame::eWidgetType;

// The hand frame: journals "hand.clear"; every other question fails.
class StrictHand final : public CoreGame::UI_ScreenWidget, public IUI_HandWidget {
 public:
  // Runs before this class's own members are destroyed, so the changed event still exists while
  // the component is marked.
  ~StrictHand() override { MarkDestroyed(); }
  // The comma records the failure first and then supplies a harmless value, so the caller can
  // carry on. The other refused questions answer in the same way.
  int32_t GetProdTapPriority(const std::string&) override { return Unexpected(), 0; }
  bool IsWidgetActive() const override { return Unexpected(), false; }
  GameModels::BM_Recipe* FixedRecipe() override { return Unexpected(), nullptr; }
  std::vector<std::string> GetSpicesForBuy() override {
    Unexpected();
    return {};
  }
  // The one action that is expected. The journal line tells whether a view update was asked for,
  // and the null result means that callers get no request to wait on.
  std::shared_ptr<CoreGame::Requests::IRequest> Clear(bool updateView) override {
    journal->push_back(updateView ? "hand.clear:view" : "hand.clear");
    return nullptr;
  }
  void SetOrderToHand(GameModels::BM_SubTask_Order&,
                      GameModels::BM_SubTask_OrderPortion&,
                      GameModels::Base::Tasks::BM_Task&) override {
    Unexpected();
  }
  // Not counted as unexpected: code may subscribe to the hand at any time, so it gets a real
  // event.
  CoreGame::IWeakEventArgs0& ChangedEvent() override { return changed; }
  // Adds a failure without leaving the test, so the rest of the scenario still runs and reports.
  static void Unexpected() { ADD_FAILURE() << "unexpected hand call"; }
  Journal* journal = nullptr;
  CoreGame::WeakEventArgs0 changed;
};

// Keeps only the message texts, so that whole logs can be compared with a list, including the
// number and order of lines.
std::vector<std::string> Texts(const CoreGame::ScopedLogCapture& log) {
  std::vector<std::string> out;
  for (const auto& event : log.Events())
    out.push_back(event.Msg());
  return out;
}

class UI_TipsWidgetTest : public PopupFixture {
 protected:
  // The configuration is filled before Load and CreateModel, and the UI is built on top of the
  // model. The hand comes last, because registering it needs the manager to exist.
  UI_TipsWidgetTest() {
    auto& spices = configs.AddEnvObject("logic_comm_spices");
    (void)spices;
    // The last view entry belongs to the object just added, so it has to be edited before the next
    // AddEnvObject call.
    auto& view = configs.envObjectsView.back().second;
    view.mutable_iconsdata()->set_small_icon("icon_oven");
    view.set_textname("obj_spices_name");
    // The oven gets no group, lot or view text, so asking for room for it has nothing to offer and
    // falls back to the default message.
    configs.AddEnvObject("oven");
    // A vase stands on table tops, which a table in the furniture lots has.
    configs.AddEnvObject("vase").set_grouptype(config_game::EnvGridGroupType_Tables);
    configs.AddEnvObject("table").add_gridtypeids("table_top");
    configs.envObjectsView.back().second.mutable_iconsdata()->set_small_icon("icon_table");
    configs.envObjectsView.back().second.set_textname("obj_table_two_name");
    // The link between the two objects: the vase belongs to the Tables group, this grid type has
    // that group, and the table carries this grid type. So a vase without room leads to the table,
    // whose name the tip then shows.
    configs.grids.emplace_back("table_top", config_game::EnvGridType())
        .second.set_grouptype(config_game::EnvGridGroupType_Tables);
    configs.AddLot("table_lot").mutable_reward()->add_envobjects()->set_envobjtypeid("table");
    // The lot rewards a table, and this entry places it in the shop's furniture collection, where
    // the search for something that makes room can find it.
    configs.shopScreen.add_lotcollections_furniture("table_lot");
    Load();
    CreateModel();
    BuildUi();
    auto& o = Scene().CreateObject("hand", Engine::TransformKind::Rect);
    hand = &o.AddComponent<StrictHand>();
    hand->journal = &journal;
    CoreGame::BaseUtils::TryInitialize(*hand);
    // From here on, code that asks the manager for the Hand widget gets the strict one, so a stray
    // question to the hand fails whichever test caused it.
    CoreGame::UI_Manager::Instance().SetScreenWidget(eWidgetType::Hand, hand);
  }

  UI_TipsWidget_Frame& Tips() { return WidgetFrame<UI_TipsWidget_Frame>(eWidgetType::Tips); }
  // The content is mounted by showing a tip, so a test must have asked for one and run a frame
  // before calling this or Message.
  UI_TipsWidget& Content() {
    UI_TipsWidget* content = Tips().Content().Value();
    EXPECT_NE(content, nullptr);
    return *content;
  }
  UI_TipsMessage& Message() { return *Content().Message(); }
  // The line is captured by value, since the delegate runs long after the argument is gone. The
  // delegate is bound to the fixture's storage and can run only while that is alive.
  CoreGame::WeakDelegateArgs0 Callback(const std::string& line) {
    return {callbacks, [this, line] { journal.push_back(line); }};
  }
  // What the panel shows: description, object name or "-", OK and Cancel
  // labels or "-".
  std::vector<std::string> Shown() {
    // For a custom tip with two buttons this gives "my_msg", "-", "yes", "no". The dash depends on
    // whether the object view or the button is active, so a text left in a hidden label by an
    // earlier tip is not taken for a shown one.
    UI_TipsMessage& m = Message();
    const auto label = [](CoreGame::UI_Button* b) {
      return b->IsWidgetEnabled().Value() ? b->Label()->Text() : std::string("-");
    };
    return {m.descriptionLabel.Get()->Text(),
            m.objectView.Get()->ActiveSelf() ? m.objLabel.Get()->Text() : std::string("-"),
            label(m.okButton.Get()), label(m.cancelButton.Get())};
  }

  StrictHand* hand = nullptr;
  CoreGame::WeakCallbacksStorage callbacks;
};

// All cases run on the same tip, one after another, so each also proves that nothing of the
// previous one is left: the object of the "no space" case must be gone in the next.
TEST_F(UI_TipsWidgetTest, EachKindShowsItsTextsAndButtons) {
  struct Case {
    const char* name;
    std::function<void(UI_TipsWidget_Frame&)> ask;
    std::vector<std::string> shown;
  };
  const std::vector<Case> cases{
      {"visitors",
       [](auto& f) { f.ShowMessage_WaitForVisitors("Cook"); },
       {"c_tips_wait_for_customers_message", "-", "m_common_ok", "-"}},
      {"seats",
       [](auto& f) { f.ShowMessage_GetSeatPlaces("Cook"); },
       {"c_tips_get_seat_places_message", "-", "c_tips_get_beauty_level_conf", "-"}},
      // The object shown is what makes room (the table), not the object
      // that found none; the next tip shows no object of its own.
      {"no space: the furniture that makes room",
       [](auto& f) { f.ShowMessage_DontHaveSpaceForObject("vase", "Cook"); },
       {"tip_donthavespaceforobject_desc", "obj_table_two_name", "m_common_ok", "m_common_cancel"}},
      {"no space and no lot",
       [](auto& f) { f.ShowMessage_DontHaveSpaceForObject("oven", "Cook"); },
       {"c_tips_dont_have_space_default", "-", "m_common_ok", "-"}},
      {"no topping and no lot",
       [](auto& f) { f.ShowMessage_DontHaveTopping("olive", "Cook"); },
       {"c_tips_dont_have_topping_default", "-", "m_common_ok", "-"}},
      {"spices without a storage",
       [](auto& f) { f.ShowMessage_DontHaveSpices({"pepper"}, "Cook"); },
       {"hints_dont_have_spices_no_spice_storage_desc", "obj_spices_name", "m_common_ok",
        "m_common_cancel"}},
      {"custom with the default label",
       [this](auto& f) { f.ShowMessage_Custom("my_msg", Callback("ok"), "", "Cook"); },
       {"my_msg", "-", "m_common_ok", "-"}},
      {"custom with two buttons",
       [this](auto& f) {
         // This overload takes a second callback and a label for each button; the one above it has
         // no Cancel, which is why its last entry is a dash.
         f.ShowMessage_Custom("my_msg", Callback("ok"), Callback("cancel"), "yes", "no", "Cook");
       },
       {"my_msg", "-", "yes", "no"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.ask(Tips());
    Frame();
    EXPECT_TRUE(Tips().IsActiveSelf().Value());
    EXPECT_EQ(Tips().CurrentTipsData() != nullptr, true);
    EXPECT_EQ(Shown(), c.shown);
    // Closed again before the next case, so the active check there is not satisfied by this tip.
    Tips().ShowWidget(false);
    Frame();
  }
  // Showing and closing tips must run no action: neither custom callback nor any journaled call to
  // the shop, flow grade or hand.
  EXPECT_TRUE(journal.empty());
}

TEST_F(UI_TipsWidgetTest, AMissingViewDataEntryMountsNothingAndClosesTheTip) {
  // This id is in no configuration, so there is no view entry to take a name or picture from.
  Tips().ShowMessage_DontHaveSpaceForObject("no_such_object", "Cook");
  Frame();
  EXPECT_EQ(Tips().CurrentTipsData(), nullptr);
  EXPECT_FALSE(Tips().IsActiveSelf().Value());
}

// The rule has three outcomes: without a Cancel the key acts as OK, a Cancel with a callback runs
// that callback alone, and a Cancel without one just closes. The tip closes in each of them.
TEST_F(UI_TipsWidgetTest, TheBackKeyRunsCancelWheneverTheTipHasOne) {
  struct Case {
    const char* name;
    std::function<void()> ask;
    Journal ran;
  };
  const std::vector<Case> cases{
      {"only OK: the back key confirms",
       [this] { Tips().ShowMessage_Custom("m", Callback("ok"), "", "Cook"); },
       {"ok"}},
      {"a Cancel with a callback runs it alone",
       [this] {
         // Both labels are left empty, so the choice between the buttons cannot depend on their
         // texts.
         Tips().ShowMessage_Custom("m", Callback("ok"), Callback("cancel"), "", "", "Cook");
       },
       {"cancel"}},
      // An Empty Cancel declines: the OK action must not run.
      {"an Empty Cancel only closes: the flow grade does not open",
       [this] { Tips().ShowMessage_DontHaveSpices({"pepper"}, "Cook"); },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    c.ask();
    Frame();
    // The key counts as handled even where no callback runs; otherwise it could go on to whatever
    // lies under the tip.
    EXPECT_TRUE(Tips().OnBackButton());
    Frame();
    // For the spices tip the list must be empty: its OK would open the flow grade and leave an
    // entry here.
    EXPECT_EQ(journal, c.ran);
    EXPECT_FALSE(Tips().IsActiveSelf().Value());
  }
}

TEST_F(UI_TipsWidgetTest, TheCharacterLoadsOncePerIdAndNeverFromOutsideTheContent) {
  Tips().ShowMessage_WaitForVisitors("Cook");
  Frame();
  Engine::SceneObject* cook = Content().CharacterObj();
  ASSERT_NE(cook, nullptr);
  EXPECT_EQ(Content().CurrentCharacterId(), "Cook");
  Tips().ShowMessage_GetSeatPlaces("Cook");
  Frame();
  // Same id, other kind of tip: the pointer is unchanged, so the character was kept rather than
  // built again.
  EXPECT_EQ(Content().CharacterObj(), cook);

  Tips().ShowMessage_GetSeatPlaces("Administrator");
  Frame();
  EXPECT_EQ(Content().CurrentCharacterId(), "Administrator");
  ASSERT_NE(Content().CharacterObj(), nullptr);
  // One child means the Cook was removed from the holder when the Administrator came, not merely
  // hidden beside it.
  EXPECT_EQ(Content().characterHolder.Get()->ChildCount(), 1u);

  // One id climbs out with parent steps and the other is an absolute path. In both cases the
  // character already on show stays, with its id, and a single log line names the refused id.
  for (const char* unsafe : {"../../Scenes/UI", "/etc/passwd"}) {
    SCOPED_TRACE(unsafe);
    CoreGame::ScopedLogCapture log("UI_TipsWidget");
    Engine::SceneObject* before = Content().CharacterObj();
    Tips().ShowMessage_GetSeatPlaces(unsafe);
    Frame();
    EXPECT_EQ(Content().CurrentCharacterId(), "Administrator");
    EXPECT_EQ(Content().CharacterObj(), before);
    EXPECT_EQ(Content().characterHolder.Get()->ChildCount(), 1u);
    EXPECT_EQ(Texts(log),
              (std::vector<std::string>{"Refused the tip character \"" + std::string(unsafe) +
                                        "\": its path leaves the content"}));
  }
}

TEST_F(UI_TipsWidgetTest, AShopThatCannotShowLotsYetOpensBareWithOneLine) {
  auto& bare = Scene().CreateObject("bare shop", Engine::TransformKind::Rect);
  auto& screen = bare.AddComponent<CoreGame::UI_Screen>();
  CoreGame::BaseUtils::TryInitialize(screen);
  // The shop entry of the screen table now points to a plain screen without the shop's lot
  // functions, so the action can open it but finds nothing there to show the lot with.
  controller->screenTable[static_cast<size_t>(CoreGame::eScreenType::Shop)] = &screen;
  screen.Init(CoreGame::eScreenType::Shop);
  CoreGame::WeakCallbacksStorage storage;
  CoreGame::ScopedLogCapture log("UI_TipAction");
  // The action is invoked directly, without a tip on screen; it needs only the storage and the
  // controller. The screen still changes, and the lot is named in one log line instead of being
  // dropped silently.
  UI_TipAction::CreateAction_ShowLotInShop_Decor(storage, "vase_lot", "")->Callback->Invoke();
  Frame();
  EXPECT_EQ(controller->CurrentScreen(), CoreGame::eScreenType::Shop);
  EXPECT_EQ(Texts(log), (std::vector<std::string>{
                            "The shop screen cannot show the lot vase_lot yet: it opens at "
                            "its start"}));
  EXPECT_TRUE(journal.empty());
}

TEST_F(UI_TipsWidgetTest, ActionsOpenTheirScreenAndActOnItsFrame) {
  // Declared before the cases because their callbacks are held through it; it must stay filled
  // until the last of them has been invoked.
  CoreGame::WeakCallbacksStorage storage;
  struct Case {
    const char* name;
    UI_TipAction::Ptr action;
    Journal journal;
    CoreGame::eScreenType screen;
  };
  const std::vector<Case> cases{
      {"decor",
       UI_TipAction::CreateAction_ShowLotInShop_Decor(storage, "vase_lot", ""),
       {"shop.decor:vase_lot:glow"},
       CoreGame::eScreenType::Shop},
      {"furniture",
       UI_TipAction::CreateAction_ShowLotInShop_Furniture(storage, "table_lot", ""),
       {"shop.furniture:table_lot:glow"},
       CoreGame::eScreenType::Shop},
      {"ingredients",
       UI_TipAction::CreateAction_ShowLotInShop_Ingredients(storage, "olive_lot", ""),
       {"shop.ingredients:olive_lot:glow"},
       CoreGame::eScreenType::Shop},
      {"flow grade",
       UI_TipAction::CreateAction_TryShowSubTaskInFlowGradeScreen(
           storage, pdata::SubTaskTypePlaceObjects, "logic_comm_phone", ""),
       {"flow.subtask:2:logic_comm_phone"},
       CoreGame::eScreenType::FlowGrade},
      {"clear hand",
       UI_TipAction::CreateAction_ClearHand(storage, ""),
       {"hand.clear:view"},
       CoreGame::eScreenType::Ovenry},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    // Each case starts from the same screen, so arriving at the shop or the flow grade is the
    // action's doing. Clearing the hand is expected to stay here.
    controller->ShowScreen(CoreGame::eScreenType::Ovenry);
    // Invoking an empty optional is not allowed, so a missing callback has to end the test at this
    // point.
    ASSERT_TRUE(c.action->Callback.has_value());
    c.action->Callback->Invoke();
    Frame();
    EXPECT_EQ(journal, c.journal);
    EXPECT_EQ(controller->CurrentScreen(), c.screen);
  }
  // An empty lot id gives a button that only closes the tip.
  EXPECT_FALSE(UI_TipAction::CreateAction_ShowLotInShop_Furniture(storage, "", "")->Callback);
  EXPECT_FALSE(UI_TipAction::CreateAction_ShowLotInShop_Ingredients(storage, "", "")->Callback);
  // A storage cleared with its owner makes the action a no-op.
  auto late = UI_TipAction::CreateAction_ClearHand(storage, "");
  // The action still holds its delegate after this, but the function behind it is gone. TryInvoke
  // reports that by returning false, and the hand is not touched.
  storage.Clear();
  journal.clear();
  EXPECT_FALSE(late->Callback->TryInvoke());
  EXPECT_TRUE(journal.empty());
}

TEST_F(UI_TipsWidgetTest, TheBeautyTipWaitsForTheShopAndOffersItsBestLot) {
  // Any tip will do here: it mounts the content, which the beauty request below is made on
  // directly.
  Tips().ShowMessage_WaitForVisitors("Cook");
  Frame();
  // The answer the shop will give when asked for its best beauty lot.
  shop->maxBeautyLot = "vase_lot";
  Content().ShowMessage_GetBeautyLevel(3, "Cook");
  Frame();
  EXPECT_EQ(controller->CurrentScreen(), CoreGame::eScreenType::Shop);
  // By now the shop is open and has been asked once, but no lot is highlighted: that waits for the
  // player's OK.
  EXPECT_EQ(journal, (Journal{"shop.maxBeauty"}));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"tips_require_beauty_lvl_desc", "-",
                                               "c_tips_get_beauty_level_conf",
                                               "c_tips_get_beauty_level_close"}));
  journal.clear();
  // The lot in the expected line is the one the shop named, so the answer was carried from the
  // question into the OK button's action.
  Message().Confirm();
  Frame();
  EXPECT_EQ(journal, (Journal{"shop.decor:vase_lot:glow"}));
}

}  // namespace
}  // namespace PopupTest
