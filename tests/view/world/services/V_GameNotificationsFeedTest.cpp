/*
 * Checks how the model feeds the new-item lists without the test reporting items by hand. The
 * constructor sets up two lots and two chapters, half of them held back by simple tokens, and a
 * notification entry for each. The manager is then prepared on a running model, and a later token
 * change must add the rest.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "shell/storages/PreferencesStorage.h"
#include "tests/model/support/ModelFixture.h"
#include "tests/shell/support/MemoryPreferences.h"
#include "view/world/services/V_GameNotificationsManager.h"

namespace {

using Client::View::Notifications::V_GameNotificationsManager;
using ::testing::ElementsAre;

class FeedManager : public V_GameNotificationsManager {
 public:
  // Runs the full preparation, which connects the manager to the model as well as filling its
  // storages.
  void Prepare() { InitialPrepare(); }
};

// The model feeds new lots and chapters as they are, and as they change.
class NotificationsFeedTest : public ModelTest::ModelFixture {
 protected:
  NotificationsFeedTest() {
    CoreGame::PreferencesStorage::SetPlatformStore(&prefs);
    configs.AddSimpleToken("bank_open", 1);
    configs.AddSimpleToken("t1", 2);
    configs.AddLot("open_lot");
    configs.AddLot("gated").add_requiredsimpletokens("bank_open");
    // The first chapter completes with t1, the second with bank_open; the entries below call them
    // ch_1 and ch_2 by position.
    for (const char* token : {"t1", "bank_open"}) {
      auto* chapter = configs.chaptersView.add_chapters();
      chapter->add_parts()->add_simpletokensforcomplete(token);
    }
    auto& storages = *configs.notificationsView.mutable_notificationscollection();
    auto& shop = *storages["notifications_shop"].mutable_notificationentries();
    shop["open_lot"].set_maskindex(0);
    shop["gated"].set_maskindex(1);
    auto& chapters = *storages["notifications_chapters"].mutable_notificationentries();
    chapters["ch_1"].set_maskindex(0);
    chapters["ch_2"].set_maskindex(1);
    Load();
    CreateModel();
    ApplyAndFlush(doc);
  }
  // The store is a member of this fixture, so the global pointer is cleared before it goes away.
  ~NotificationsFeedTest() override { CoreGame::PreferencesStorage::SetPlatformStore(nullptr); }

  std::vector<std::string> New(std::string_view id) {
    const auto& e = manager->Find(id)->Notifications().Elements();
    return {e.begin(), e.end()};
  }

  ShellTest::MemoryPreferences prefs;
  pdata::PDataGameBase doc;
  FeedManager* manager = nullptr;
};

TEST_F(NotificationsFeedTest, AvailableLotsAndOpenChaptersAreNewAtOnceOthersWhenTheyTurnTrue) {
  manager = &rt.Scenes().ActiveScene().CreateObject("Badges").AddComponent<FeedManager>();
  manager->Prepare();
  EXPECT_THAT(New("notifications_shop"), ElementsAre("open_lot"));
  EXPECT_THAT(New("notifications_chapters"), ElementsAre("ch_1"));
  // "bank_open" opens the gated lot; "t1" completes the first chapter,
  // which makes the second active.
  ModelTest::SetSimpleTokens(doc, {1, 2});
  ApplyAndFlush(doc);
  // The earlier item stays, since nothing marked it as seen, and the new one is added behind it.
  EXPECT_THAT(New("notifications_shop"), ElementsAre("open_lot", "gated"));
  EXPECT_THAT(New("notifications_chapters"), ElementsAre("ch_1", "ch_2"));
}

}  // namespace
