#pragma once
// The first run completes the first chapter's first part: its popup (and
// any new-station popup the run raised) covers the main screen. A player
// taps each one's skip button until none is up; what the main screen
// offers next (the lootbox) waits for that.
#include <string_view>

#include "app/client/ClientApp.h"
#include "app/client/TapDriver.h"
#include "view/ui/widgets/UI_ChaptersPartCompletedWidget.h"
#include "view/ui/widgets/UI_NewEnvProdWidget.h"

namespace ClientTest {

// The popups skipped.
inline int TapThroughNewItemPopups(CoreGame::App::ClientApp& client) {
  CoreGame::App::TapDriver driver(client);
  int skipped = 0;
  for (int round = 0; round < 16; ++round) {
    for (int i = 0; i < 30; ++i)
      client.Step();
    bool tapped = false;
    for (std::string_view tag : {std::string_view(CoreGame::UI_ChaptersPartCompletedWidget::cSkipBtnTag),
                                 std::string_view(CoreGame::UI_NewEnvProdWidget::cSkipBtnTag)})
      if (!tapped && driver.PointOfTag(tag).ok && driver.TapTag(tag, 2).ok)
        tapped = true;
    if (!tapped)
      break;
    ++skipped;
  }
  return skipped;
}

}  // namespace ClientTest
