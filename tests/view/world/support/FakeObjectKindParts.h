/*
 * Lets tests drive object kinds without real animation or UI. Calls that matter pass through
 * Record() into one journal shared by all the fakes, so the order of calls across different fakes
 * can be checked as a single list of strings. Answers come from public fields the test sets
 * beforehand, and responses are events the test raises itself; no fake raises one in reply to a
 * call. The exact text of a journal line is what tests compare, so changing a format here breaks
 * them.
 */
#pragma once
// Strict recording fakes of what the object kinds find on their templates
// and in the UI: the clip player (journals "<node>.Play:<clip>:<force>"
// and "<node>.Length:<clip>:<seconds>:<restart>"), the cooking HUD
// ("hud.Mount:<id>", "hud.Tap", "hud.ShowCookingItems"; tests raise its
// response events) and the cook's hand ("hand.Priority:<token>"). The
// template components register as "Test.FakeVisualController" and
// "Test.FakeProdHud" (RegisterFakeObjectKindParts). The tips and text tip
// journal what they show. Each writes to the journal installed in
// FakeJournal() (templates make the first two, so they cannot be handed
// one); a test installs its own with a ScopedFakeJournal, which takes it out
// again however the test ends. Notifications are RecordingNotifications'
// (its own header).
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/components/TaggedBehaviour.h"
#include "core/events/WeakEvent.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "model/state/environment/BM_EnvObject_Prod.h"
#include "tests/view/world/support/FakeHandShown.h"
#include "view/world/environment/IV_VisualController.h"
#include "view/world/ui/IUI_EnvObjProdHUD.h"
#include "view/world/ui/IUI_HandWidget.h"
#include "view/world/ui/IUI_Notifications.h"

namespace ObjectKindsTest {

// Returns the pointer by reference so that the scope below can swap it. Being a static inside an
// inline function, it is one variable for the whole program, whichever source file calls it. It
// starts as null and has no locking.
inline std::vector<std::string>*& FakeJournal() {
  static std::vector<std::string>* journal = nullptr;
  return journal;
}

// Scopes can nest: each remembers the journal it replaced and puts it back, so they must end in
// reverse order of creation. Only the address is kept, hence the vector must outlive the scope.
// Copying is barred because a copy would restore the old journal a second time.
class ScopedFakeJournal {
 public:
  // `previous_` is read in the initialiser list, before the body overwrites the shared pointer.
  explicit ScopedFakeJournal(std::vector<std::string>& journal) : previous_(FakeJournal()) {
    FakeJournal() = &journal;
  }
  ~ScopedFakeJournal() { FakeJournal() = previous_; }
  ScopedFakeJournal(const ScopedFakeJournal&) = delete;
  ScopedFakeJournal& operator=(const ScopedFakeJournal&) = delete;

 private:
  std::vector<std::string>* previous_;
};

inline void Record(const std::string& line) {
  // A missing journal marks the test as failed but does not stop it; the fake then returns its
  // usual answer.
  if (FakeJournal() == nullptr)
    ADD_FAILURE() << "a fake was called with no journal installed: " << line;
  else
    FakeJournal()->push_back(line);
}

// Neither Play() nor SetAnimationLength() finishes a clip or raises an event. A test moves the
// object on by invoking `animEvent` or `completePlaying` itself.
class FakeVisualController final : public Engine::Component, public IV_VisualController {
 public:
  void Play(const std::string& name, bool ignoreCurrent) override {
    // The node's name leads the line, so several players can share one journal: Play("cook", true)
    // on node "oven" gives "oven.Play:cook:1".
    Record(GetSceneObject().Name() + ".Play:" + name + ":" + (ignoreCurrent ? "1" : "0"));
  }
  void SetAnimationLength(const std::string& name, float length, bool restart) override {
    // A stream prints the float in its short form, so 2.0 appears as "2" and 2.5 as "2.5";
    // std::to_string would give "2.000000".
    std::ostringstream out;
    out << GetSceneObject().Name() << ".Length:" << name << ":" << length << ":"
        << (restart ? "1" : "0");
    Record(out.str());
  }
  void SetIdleAnim(const std::string& name) override {
    Record(GetSceneObject().Name() + ".Idle:" + name);
  }
  bool HasPlayer() override { return true; }
  CoreGame::IWeakEventArgs1<std::string>& AnimEvent() override { return animEvent; }
  CoreGame::IWeakEventArgs0& CompletePlayingEvent() override { return completePlaying; }

  CoreGame::WeakEventArgs1<std::string> animEvent;
  CoreGame::WeakEventArgs0 completePlaying;
};

class FakeProdHud final : public CoreGame::TaggedBehaviour, public IUI_EnvObjProdHUD {
 public:
  void MountData(GameModels::BM_EnvObject_Prod& model) override {
    // Only the id is journalled and the model is not kept, so the fake has no tie to the model's
    // lifetime.
    Record("hud.Mount:" + std::to_string(model.EnvObjInvId()));
  }
  // Not journalled, so code may poll it freely without disturbing the expected lines.
  bool IsBlocked() const override { return blocked; }
  void OnTap() override { Record("hud.Tap"); }
  // The match passed in is dropped; the journal shows that the items were asked for, not which
  // ones.
  void ShowCookingItems(const CookingItemMatch&) override { Record("hud.ShowCookingItems"); }
  // Hands out the public member, so invoking `useResponse` with true or false in a test plays the
  // HUD's answer to whoever listens.
  CoreGame::IWeakEventArgs1<bool>& UseObjResponseEvent() override { return useResponse; }
  CoreGame::IWeakEventArgs1<bool>& SkipCooldownResponseEvent() override { return skipResponse; }

  bool blocked = false;
  CoreGame::WeakEventArgs1<bool> useResponse;
  CoreGame::WeakEventArgs1<bool> skipResponse;
};

// The calls that show or clear the hand are recorded but change none of its state: `active`,
// `recipe` and the rest move only when the test assigns them.
class FakeHandWidget final : public CoreGame::IUI_ScreenWidget, public IUI_HandWidget {
 public:
  void ShowWidget(bool show) override { Record(std::string("hand.Show:") + (show ? "1" : "0")); }
  // The null result stands for a clear that produced no request.
  std::shared_ptr<CoreGame::Requests::IRequest> Clear(bool updateView) override {
    Record(std::string("hand.Clear:") + (updateView ? "1" : "0"));
    return nullptr;
  }
  // Gives the same `priority` for every token; the journal tells which token was asked about.
  int32_t GetProdTapPriority(const std::string& tokenTypeId) override {
    Record("hand.Priority:" + tokenTypeId);
    return priority;
  }
  bool IsWidgetActive() const override { return active; }
  GameModels::BM_Recipe* FixedRecipe() override { return recipe; }
  std::vector<std::string> GetSpicesForBuy() override {
    Record("hand.GetSpicesForBuy");
    return spicesForBuy;
  }
  // The event lives in the flag itself, so assigning `active` is what raises it, even when the new
  // value equals the old one.
  CoreGame::IWeakEventArgs0& ChangedEvent() override { return active.Changed(); }
  void SetOrderToHand(GameModels::BM_SubTask_Order&,
                      GameModels::BM_SubTask_OrderPortion&,
                      GameModels::Base::Tasks::BM_Task&) override {
    Record("hand.SetOrderToHand");
  }

  int32_t priority = 0;
  WorldViewTest::FakeHandShown active;
  GameModels::BM_Recipe* recipe = nullptr;
  std::vector<std::string> spicesForBuy;
};

// Journals "tips:<spice>,<spice>:<character>",
// "tip.topping:<token>:<character>" and
// "tip.custom:<message>:<button>:<character>".
class FakeTipsWidget final : public CoreGame::IUI_ScreenWidget, public CoreGame::IUI_TipsWidget {
 public:
  void ShowWidget(bool show) override { Record(std::string("tips.Show:") + (show ? "1" : "0")); }
  void ShowMessage_DontHaveSpices(const std::vector<std::string>& spices,
                                  const std::string& character) override {
    // Spices "salt" and "dill" with character "cook" give "tips:salt,dill:cook"; an empty list
    // gives "tips::cook".
    std::string line = "tips:";
    for (size_t i = 0; i < spices.size(); ++i)
      line += (i > 0 ? "," : "") + spices[i];
    Record(line + ":" + character);
  }
  void ShowMessage_DontHaveTopping(const std::string& prodTypeId,
                                   const std::string& character) override {
    Record("tip.topping:" + prodTypeId + ":" + character);
  }
  // The callback is neither kept nor run, so nothing that hangs on the tip's button happens in a
  // test.
  void ShowMessage_Custom(const std::string& message,
                          CoreGame::WeakDelegateArgs0 callback,
                          const std::string& button,
                          const std::string& character) override {
    (void)callback;
    Record("tip.custom:" + message + ":" + button + ":" + character);
  }
  // The kinds these objects never ask for fail the test.
  void ShowMessage_DontHaveSpaceForObject(const std::string&, const std::string&) override {
    Unexpected("DontHaveSpaceForObject");
  }
  void ShowMessage_UnknownRecipe(const GameModels::BM_Recipe&, const std::string&) override {
    Unexpected("UnknownRecipe");
  }
  void ShowMessage_DontHaveEnvObj_Ingredients(const std::string&,
                                              const std::string&,
                                              const std::string&) override {
    Unexpected("DontHaveEnvObj_Ingredients");
  }
  void ShowMessage_WaitForTask(const GameModels::IBM_SubTask&, const std::string&) override {
    Unexpected("WaitForTask");
  }
  void ShowMessage_WaitForVisitors(const std::string&) override { Unexpected("WaitForVisitors"); }
  void ShowMessage_WaitForTask_SpecificTokenTypeId(const std::string&,
                                                   const GameModels::IBM_SubTask&,
                                                   const std::string&) override {
    Unexpected("WaitForTask_SpecificTokenTypeId");
  }
  void ShowMessage_GetBeautyLevel(const GameModels::BM_SimpleToken&, const std::string&) override {
    Unexpected("GetBeautyLevel");
  }
  void ShowMessage_GetSeatPlaces(const std::string&) override { Unexpected("GetSeatPlaces"); }
  // The overload with two callbacks is told apart from the journalled one above and counts as
  // unexpected.
  void ShowMessage_Custom(const std::string&,
                          CoreGame::WeakDelegateArgs0,
                          CoreGame::WeakDelegateArgs0,
                          const std::string&,
                          const std::string&,
                          const std::string&) override {
    Unexpected("Custom with two buttons");
  }

 private:
  // Reports straight to the test framework and not through Record(), so it fails the test whether
  // or not a journal is installed. The test still runs on after it.
  static void Unexpected(const char* kind) { ADD_FAILURE() << "unexpected tip " << kind; }
};

// Journals "tip:<text>".
class FakeTextTip final : public Engine::Component, public CoreGame::IUI_TextTipNotification {
 public:
  void MountData(const std::string& text) override { Record("tip:" + text); }
};

// Call this before building a template that names either type. The hand, the tips and the text tip
// are not registered, so a test creates those itself.
inline void RegisterFakeObjectKindParts() {
  Engine::ComponentRegistry::Register<FakeVisualController>("Test.FakeVisualController");
  Engine::ComponentRegistry::Register<FakeProdHud>("Test.FakeProdHud");
}

}  // namespace ObjectKindsTest
