// The phone's delivery task screen (no screen type shows it yet): accept
// for a task not accepted, decline for a removable one, and back only when
// either request succeeded.
#include "engine/ui/TextLabel.h"
#include "tests/view/ui/cooking/CookingFixture.h"
#include "view/ui/cooking/UI_PhoneTaskProcessScreen.h"

namespace CookingTest {
namespace {

class UI_PhoneTaskProcessScreenTest : public CookingFixture {
 protected:
  // Unlike a cached getter, each call builds another screen object, so a test calls it once and
  // keeps the reference.
  CoreGame::UI_PhoneTaskProcessScreen& Screen() {
    auto& object = rt.Scenes().ActiveScene().CreateObject("phone", Engine::TransformKind::Rect);
    // The component is made detached and its references are filled in before it is attached and
    // initialized, so initialization finds the buttons and the label in place.
    auto made = std::make_unique<CoreGame::UI_PhoneTaskProcessScreen>();
    made->acceptBtn =
        &Instantiate<CoreGame::UI_BuyStateButton>("Prefabs/UI/Buttons/UI_BuyStateButton");
    made->declineBtn =
        &Instantiate<CoreGame::UI_BuyStateButton>("Prefabs/UI/Buttons/UI_BuyStateButton");
    made->deliveryTimeText =
        &object.CreateChild("time", Engine::TransformKind::Rect).AddComponent<Engine::TextLabel>();
    auto& screen =
        static_cast<CoreGame::UI_PhoneTaskProcessScreen&>(object.AttachComponent(std::move(made)));
    CoreGame::BaseUtils::TryInitialize(screen);
    return screen;
  }
};

TEST_F(UI_PhoneTaskProcessScreenTest, AcceptOrDeclineGoesBackOnlyOnSuccess) {
  // The two tasks are opposites: task 5 is not accepted and can be removed, so both buttons show,
  // while task 6 is accepted and belongs to the narrative group, which cannot be removed.
  AddTask("Visitors", 5, {{"pizza", 1}}, false);
  AddTask("Narrative", 6, {{"pizza", 1}}, true);
  Start();
  CoreGame::UI_PhoneTaskProcessScreen& screen = Screen();
  Task& open = *FindTask(5);
  screen.MountData(open);
  EXPECT_EQ(screen.deliveryTimeText.Get()->Text(), "PHONE_TASK_PROCESS_DELIVERY_TIME");
  EXPECT_TRUE(screen.acceptBtn.Get()->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(screen.declineBtn.Get()->GetSceneObject().ActiveSelf());
  // The addresses are compared, so the button must hold this task's own remove operation.
  EXPECT_EQ(screen.declineBtn.Get()->OperationData(), &open.GetOperationData_RemoveTask());
  const size_t before = ui->journal.size();
  open.GetOperationData_AcceptTask().CreateRequest();
  PopRequest()->Complete(-4, nullptr);
  EXPECT_EQ(UiSince(before), Journal{});
  open.GetOperationData_RemoveTask().CreateRequest();
  PopRequest()->Complete(200, nullptr);
  // The failed accept added nothing, so the one entry comes from the successful removal.
  EXPECT_EQ(UiSince(before), (Journal{"show previous screen"}));

  // Accepted and not removable: neither button.
  screen.MountData(*FindTask(6));
  // The same screen is mounted again, so the buttons that task 5 had shown must be switched off.
  EXPECT_FALSE(screen.acceptBtn.Get()->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(screen.declineBtn.Get()->GetSceneObject().ActiveSelf());
}

}  // namespace
}  // namespace CookingTest
