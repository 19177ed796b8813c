// A bank lot widget wakes and is put to work already under its group's
// container, whether it is made new or taken from its pool: nothing of it
// runs elsewhere first and is moved afterwards.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client_view_data/view_data_bank_screen.pb.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "shell/resources/ResourceManager.h"
#include "tests/view/ui/bank/BankFixture.h"
#include "view/ui/bank/UI_BankLotWidget.h"
#include "view/ui/bank/UI_BankLotsGroup.h"
#include "view/ui/bank/UI_BankScreen.h"

namespace BankLotPlacement {

using CoreGame::UI_BankScreen;

constexpr const char* kContent = "Prefabs/UI/Screens/Content/UI_BankScreen";
constexpr const char* kGold = "Prefabs/UI/Bank/UI_BankLot_Gold";

// Notes the parent of its object each time the object wakes or is enabled.
class ParentProbe final : public Engine::Component {
 public:
  // Static because the probes are made by copying a template, which leaves the test no moment to
  // hand each one its list. Null turns the noting off.
  static inline std::vector<const Engine::SceneObject*>* seen = nullptr;
  // Both calls are noted, since a pooled widget may be enabled again without waking, and a move
  // after either would show as a different parent.
  void Awake() override { Note(); }
  void OnEnable() override { Note(); }

 private:
  void Note() {
    if (seen != nullptr)
      seen->push_back(GetSceneObject().Parent());
  }
};

class BankLotPlacementTest : public BankTest::BankFixture {
 protected:
  BankLotPlacementTest() {
    // The probe gets a registered name of its own before it is added to a template.
    Engine::ComponentRegistry::Register<ParentProbe>("Test.BankParentProbe");
    auto& gold = configs.AddLot("gold_for_gems");
    gold.mutable_reward()->add_tokens()->set_tokentypeid("gold");
    auto* price = gold.mutable_price()->add_tokens();
    price->set_tokentypeid("gems");
    price->set_count(50);
    auto& group = *configs.bankScreen.mutable_goldgroup();
    auto* item = group.add_items();
    item->set_trade_lot_type_id("gold_for_gems");
    item->set_prefab_name(kGold);
    group.set_defaultstyle("Available");
    group.set_lockedstyle("NotAvailable");
    ParentProbe::seen = &seen;
  }
  // Runs before the member `seen` is destroyed, so a probe that outlives the test body has no dead
  // list to write to.
  ~BankLotPlacementTest() override { ParentProbe::seen = nullptr; }

  UI_BankScreen& Open() {
    UI_BankScreen* bank = nullptr;
    CoreGameImpl::ResourceManager::Instance().LoadSync<UI_BankScreen>(
        kContent, callbacks, [&bank](UI_BankScreen* loaded) { bank = loaded; }, nullptr);
    EXPECT_NE(bank, nullptr);
    bank->ShowWidget(true);
    rt.Frame(2);
    return *bank;
  }

  std::vector<const Engine::SceneObject*> seen;
  CoreGame::WeakCallbacksStorage callbacks;
};

TEST_F(BankLotPlacementTest, ALotWidgetWakesAndWorksUnderItsContainer) {
  Start();
  // Kept alive so that every load of the lot makes copies of this template.
  std::shared_ptr<Engine::Template> lotTemplate = Engine::Resources::Current()->LoadTemplate(kGold);
  ASSERT_NE(lotTemplate, nullptr);
  // The probe goes on the template's root before the first screen opens, so the copies made from
  // it carry the probe from their first moment.
  lotTemplate->Root().AddComponent<ParentProbe>();
  struct Case {
    const char* what;
    bool pooled;
  };
  // The order of the cases counts: the first runs without a pool, the second makes the widget
  // under pool control, and the third takes the one that the second gave back.
  for (const Case& c : {Case{"made new", false}, Case{"made for its pool", true},
                        Case{"taken again from its pool", true}}) {
    if (c.pooled)
      CoreGameImpl::ResourceManager::PoolManager().AddToPoolControl(kGold, 0, 1);
    // Notes of earlier rounds are dropped just before opening, so that only this round's parents
    // are judged.
    seen.clear();
    UI_BankScreen& bank = Open();
    const CoreGame::UI_BankLotsGroup& gold = *bank.lotsGroupGold.Get();
    ASSERT_EQ(gold.LotCount(), 1u) << c.what;
    const Engine::SceneObject* container = &gold.container.Get()->GetSceneObject();
    // This shows where the lot ended up; the loop below shows that it was there each time it woke
    // or was enabled.
    EXPECT_EQ(gold.LotAt(0)->GetSceneObject().Parent(), container) << c.what;
    // Without this, a lot that carried no probe would pass the loop over an empty list.
    EXPECT_FALSE(seen.empty()) << c.what << ": the lot woke or was enabled";
    for (const Engine::SceneObject* parent : seen)
      EXPECT_EQ(parent, container) << c.what;
    // Closing the screen returns the pooled lot, and the two frames let that finish before the
    // next round asks for it.
    bank.ShowWidget(false);
    CoreGame::BaseUtils::DestroyGo(&bank);
    rt.Frame(2);
  }
  EXPECT_TRUE(rt.EngineErrors().empty()) << rt.EngineErrors().front();
}

}  // namespace BankLotPlacement
