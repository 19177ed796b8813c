#pragma once
// UI_ScreenGroupWidget: a popup that queues behind the other popups of its
// group (level-ups, new recipes, new territories).
//
// AddToGroupShowQueue shows the popup at once when its group has none up,
// else queues its type (once per group with isUnique). When a popup of the
// group closes after the player confirmed it (IsContentCorrectedShown), the
// next enabled queued popup is shown once that closing has completed, and
// its group stays marked as up while it shows. Queue entries whose widget is
// disabled are skipped, not dropped. IsAnyGroupWidgetShowing turns false
// when an advance finds nothing to show. Main thread only.
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/framework/UI_Widget_Content.h"

namespace CoreGame {

class UI_ScreenGroupWidget : public UI_ScreenWidget {
 public:
  void Describe(Engine::FieldVisitor& visitor) override;

  void AddToGroupShowQueue();
  void TryShowNextGroupWidget();

  int groupNumber = 0;
  bool isUnique = false;

 protected:
  void InitialPrepare() override;
  void StartShowing(bool isInstant) override;
  void OnCompleteHiding() override;

 private:
  bool advanceWhenHidden = false;
};

// The content of a group popup: its confirm ("next") marks it closed the
// regular way and closes it; the back key does the same and is consumed.
// Any other close (a screen change, a blocked tag) leaves the mark off, so
// the queue does not advance.
class UI_ScreenWidget_GroupContent : public UI_Widget_Content {
 public:
  virtual void OnClickNext();
  bool OnBackButton() override;

 protected:
  void StartShowing(bool isInstant) override;
};

}  // namespace CoreGame
