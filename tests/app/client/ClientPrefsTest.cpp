// The client's preferences file after a start from a new profile: the keys
// the app storage writes and those the views write through the shared store
// all stay in it, and a later client in the same process writes into its
// own data folder.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/client/ClientApp.h"
#include "tests/app/client/support/ClientTestBed.h"

namespace {

class ClientPrefs : public ClientTest::ClientTestBed {
 protected:
  ClientPrefs() : ClientTestBed("client-prefs") {}

  static nlohmann::json Stored(const std::filesystem::path& folder) {
    std::ifstream in(folder / "prefs.json", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    return nlohmann::json::parse(text, nullptr, false);
  }

  void StartAndStop(const std::filesystem::path& folder) {
    auto options = Options();
    options.dataFolder = folder;
    auto client = Make(options);
    ASSERT_TRUE(client->StepUntilLoaded(600)) << out.str();
  }
};

TEST_F(ClientPrefs, OneStoreKeepsEveryKeyAStartWritesInItsOwnDataFolder) {
  const std::filesystem::path second = data / "second";
  StartAndStop(data);
  StartAndStop(second);
  // The language and device id come from the app storage, the
  // notification switches from the views.
  for (const auto& folder : {data, second}) {
    const nlohmann::json stored = Stored(folder);
    for (const char* key :
         {"AppLangugage", "MSDeviceId", "lastTicketToken", "cSettings_ClientNotificationsEnabled",
          "cSettings_TimeNotificationsActivated"})
      EXPECT_TRUE(stored.contains(key)) << folder << " lacks " << key << ": " << stored.dump();
  }
}

}  // namespace
