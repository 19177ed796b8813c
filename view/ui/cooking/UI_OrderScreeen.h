#pragma once
// UI_OrderScreeen: the content of the order screen, one customer's order
// task: portrait and name, one UI_OrderSubTask row per portion (in the
// task's order), the reward and the tips, the order kind, and the buttons.
//
// - Not accepted: the accept button (a buy button over the accept price and
//   operation); a successful accept swaps it for the action button and
//   starts serving unless a row is unavailable. Accepted: the action button
//   starts serving (the first row's portion into the hand, then the main
//   screen).
// - As soon as a row is not available both buttons are in their Custom
//   state (tag "UI_OrderDetails_FixBtn" in place of
//   "UI_OrderDetails_AcceptBtn"), the problem label reads the first
//   unavailable row's reason, and a tap fixes that row.
// - Skip (a removable task; usable when a portion cannot be cooked, or for
//   a tester): the message box asks, with the remove price (an empty one
//   when the group has none) and the remove operation; the screen goes back
//   only when the remove request succeeds.
// - The screen goes back by itself when the task completes, its time comes
//   or the task goes, once however many of these come together. Each
//   MountData starts from Clear: no row, tag, subscription or button state
//   of the previous task stays. A row template, token or config entry
//   missing ends the mount with an error naming it. Main thread only.
#include <string>
#include <vector>

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakRef.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_BuyStateButton.h"
#include "view/ui/controls/UI_RewardWidget.h"
#include "view/ui/controls/UI_StateButton.h"
#include "view/ui/framework/UI_Widget_Content.h"

namespace GameModels {
class BM_SubTask_OrderPortion;
namespace Base::Tasks {
class BM_Task;
}
}  // namespace GameModels

namespace CoreGame {

class UI_OrderSubTask;

class UI_OrderScreeen : public UI_Widget_Content {
 public:
  using Task = GameModels::Base::Tasks::BM_Task;

  static constexpr const char* cAcceptBtnTag = "UI_OrderDetails_AcceptBtn";
  static constexpr const char* cFixBtnTag = "UI_OrderDetails_FixBtn";

  ~UI_OrderScreeen() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(Task& task);
  Task* MountedTask() const { return task.Target(); }
  // Rows destroyed elsewhere read as null.
  const std::vector<WeakRef<UI_OrderSubTask>>& SubTaskViews() const { return subTaskViews; }
  // The tag tutorials find this screen by, for the customer of a task.
  std::string OwnerTag(const std::string& ownerId) const;

  // ---- editor settings ----
  Engine::Ref<Engine::Image> icon;
  Engine::Ref<Engine::TextLabel> headerLabel;
  Engine::Ref<UI_Button> closeBtn;
  Engine::Ref<Engine::RectTransform> subTasksContainer;
  Engine::Ref<UI_StateButton> actionBtn;
  Engine::Ref<UI_BuyStateButton> acceptBtn;
  Engine::Ref<Engine::TextLabel> problemLabel;
  Engine::Ref<UI_RewardWidget> rewards;
  Engine::Ref<Engine::TextLabel> orderTypeLabel;
  Engine::Ref<Engine::Image> orderTypeIcon;
  Engine::Ref<Engine::Image> orderTypeRibbon;
  Engine::Ref<UI_Button> skipBtn;
  Engine::Ref<UI_RewardWidget> tipsReward;
  Engine::Ref<UI_Button> tipsNotificationBtn;
  Engine::Ref<Engine::Transform> tipsNotificationIconPos;

 protected:
  void InitialPrepare() override;
  void OnStartHiding(bool isInstant) override;
  void ClearBeforeDespawn() override;

 private:
  void MountTask(Task& shown);
  void Clear();
  void CreateSubTaskView(GameModels::BM_SubTask_OrderPortion& portion);
  void StartTask();
  void TryFixProblem();
  void Skip();
  // Back to the previous screen, at most once per mount.
  void GoBackOnce();
  void SetFixState(bool fix);
  void ShowOrderKind(Task& shown);

  WeakRef<Task> task;
  std::string ownerTag;
  std::vector<WeakRef<UI_OrderSubTask>> subTaskViews;
  bool wentBack = false;
  WeakCallbacksStorage dynamicWeakCallbacks;
};

}  // namespace CoreGame
