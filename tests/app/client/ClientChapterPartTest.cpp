// The chapter part popup through the real client, played by taps: the
// first tutorial completes the first chapter's first part, and once the
// tutorial is over its popup covers the main screen saying so; its skip
// button closes it and nothing waits behind it. Every request is
// predicted, confirmed and compared equal.
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "app/client/ClientApp.h"
#include "app/client/ScriptedSession.h"
#include "engine/ui/TextLabel.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/widgets/UI_ChaptersPartCompletedWidget.h"

namespace {

using CoreGame::eScreenType;
using CoreGame::eWidgetType;
using CoreGame::UI_ChaptersPartCompletedWidget;
using CoreGame::UI_ChaptersPartCompletedWidget_Frame;
using CoreGame::UI_Manager;

class ClientChapterPart : public ClientTest::ClientTestBed {
 protected:
  ClientChapterPart() : ClientTestBed("client-chapter-part") {}
};

TEST_F(ClientChapterPart, TheFirstTutorialCompletesThePartAndItsPopupClosesOnSkip) {
  auto client = Make();
  ASSERT_TRUE(client->StepUntilLoaded(60)) << out.str();
  auto* popup = dynamic_cast<UI_ChaptersPartCompletedWidget_Frame*>(
      UI_Manager::Instance().GetScreenWidget(eWidgetType::ChaptersPartComplete));
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->IsActive().Value()) << "nothing completed while loading";

  ASSERT_NO_FATAL_FAILURE(ClientTest::PlayFirstTutorialOnly(*client));
  const auto up = [&] {
    UI_ChaptersPartCompletedWidget* content = popup->Content().Value();
    return content != nullptr && content->IsActive().Value() &&
           Taps().Driver().PointOfTag(UI_ChaptersPartCompletedWidget::cSkipBtnTag).ok;
  };
  for (int i = 0; i < 900 && !up(); ++i)
    client->Step();
  ASSERT_TRUE(up()) << "the part's popup covers the main screen";
  EXPECT_EQ(Current(), eScreenType::Ovenry);
  UI_ChaptersPartCompletedWidget* content = popup->Content().Value();
  EXPECT_EQ(content->ChapterPartCompletedData(),
            (std::optional<CoreGame::ChapterPartCompleteData>{{0, 0}}));
  EXPECT_EQ(content->congratulationsWindow.Get()->headerLabel.Get()->Text(),
            "Chapter 1, part 1 completed!");

  ASSERT_TRUE(Taps().TapTag(UI_ChaptersPartCompletedWidget::cSkipBtnTag));
  for (int i = 0; i < 60; ++i)
    client->Step();
  EXPECT_FALSE(popup->IsActive().Value());
  EXPECT_TRUE(popup->Queue().pending.empty());
  EXPECT_FALSE(popup->Queue().shown.has_value());
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

}  // namespace
