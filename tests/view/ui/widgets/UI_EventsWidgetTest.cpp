// The events popup on its shipped templates: the frame hands the event to
// its content, which shows today and the day the event would end, and the
// start button sends the event's start request and hides the popup.
#include <string>

#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "model/state/BM_Event.h"
#include "model/state/BM_Events.h"
#include "tests/view/ui/widgets/PopupFixture.h"
#include "view/ui/widgets/UI_EventsWidget.h"
#include "view/ui/widgets/UI_EventsWidget_Frame.h"

namespace PopupTest {
namespace {

using Client::View::UI::Widgets::UI_EventsWidget;
using Client::View::UI::Widgets::Frames::UI_EventsWidget_Frame;
using CoreGame::eWidgetType;

std::string Date(const Engine::Ref<CoreGame::UI_EventDate>& date) {
  const CoreGame::UI_EventDate* shown = date.Get();
  if (shown == nullptr || shown->day.Get() == nullptr || shown->month.Get() == nullptr)
    return "<no date>";
  return shown->day.Get()->Text() + "." + shown->month.Get()->Text();
}

class UI_EventsWidgetTest : public PopupFixture {
 protected:
  void Start(uint32_t duration) {
    configs.AddEvent("fair").set_duration(duration);
    Load();
    CreateModel();
    extraFrames = {
        {eWidgetType::EventsInfo, "Prefabs/UI/ScreenWidgets/UI_ScreenWidget_EventsInfo"}};
    BuildUi();
  }
  UI_EventsWidget_Frame& Frame_() {
    return WidgetFrame<UI_EventsWidget_Frame>(eWidgetType::EventsInfo);
  }
  GameModels::BM_Event& Fair() { return *Root().Events().AllEvents().Elements().at("fair"); }
};

TEST_F(UI_EventsWidgetTest, ADayLongEventShowsTodayAndTomorrowAndStartSendsItsRequestAndHides) {
  Start(86400);
  UI_EventsWidget_Frame& frame = Frame_();
  // Mounted before it shows, as the area HUD does.
  frame.MountData(Fair());
  frame.ShowWidget(true);
  Frame();
  UI_EventsWidget* content = frame.Content().Value();
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->Model(), &Fair());
  // The clock stands at 2023-11-14 22:13:20 UTC.
  EXPECT_EQ(Date(content->dateFrom), "14.11");
  EXPECT_EQ(Date(content->dateTo), "15.11");
  while (PopRequest() != nullptr) {
  }

  content->startBtn.Get()->OnTap();
  Frame();
  auto request = PopRequest();
  ASSERT_NE(request, nullptr);
  const auto* open = dynamic_cast<const tavrel::OpenEventRequest*>(&request->RequestData());
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->eventtypeid(), "fair");
  EXPECT_FALSE(frame.IsActive().Value());
}

TEST_F(UI_EventsWidgetTest, AStartWithNoEventMountedSendsNothing) {
  Start(86400);
  UI_EventsWidget_Frame& frame = Frame_();
  frame.ShowWidget(true);
  Frame();
  UI_EventsWidget* content = frame.Content().Value();
  ASSERT_NE(content, nullptr);
  while (PopRequest() != nullptr) {
  }
  content->startBtn.Get()->OnTap();
  Frame();
  EXPECT_EQ(PopRequest(), nullptr);
}

}  // namespace
}  // namespace PopupTest
