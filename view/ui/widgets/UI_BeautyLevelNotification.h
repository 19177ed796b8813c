#pragma once
// UI_BeautyLevelNotification: the beauty progress, shown for a while each
// time the account's beauty points or next threshold change. Its title is
// "c_beauty_level_title"; its beauty widget (manually updated) jumps to the
// value at preparation and moves to the new one while the notification is
// up. The model listeners are made anew at every load, since each load
// makes the model anew; a change before a load completes shows nothing.
// It belongs to the restaurant's view (the main screen and the editor): a
// change while another screen shows is not announced, and opening another
// screen takes it down, so it never covers a screen's title.
// Main thread only.
#include "core/events/WeakCallbacksStorage.h"
#include "engine/scene/Ref.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/controls/UI_NotificationWidget.h"
#include "view/ui/widgets/UI_BeautyLevelWidget.h"

namespace CoreGame {

class UI_BeautyLevelNotification final : public UI_NotificationWidget {
 public:
  ~UI_BeautyLevelNotification() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  Engine::Ref<Engine::TextLabel> titleText;
  Engine::Ref<UI_BeautyLevelWidget> beautyLevelWidget;

 protected:
  void InitialPrepare() override;
  void OnCompleteShowing() override;

 private:
  void ListenToTheModel();
  void ShowProgress();

  WeakCallbacksStorage modelCallbacks;
};

}  // namespace CoreGame
