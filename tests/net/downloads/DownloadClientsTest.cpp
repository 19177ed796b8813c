#include <gtest/gtest.h>

#include "config/config.pb.h"
#include "internationalization/internationalization.pb.h"

#include "net/downloads/ConfigService.h"
#include "net/downloads/I18nService.h"
#include "tests/net/support/CallFixture.h"

namespace {

using KelvraLib::Impl::ConfigService;
using KelvraLib::Impl::I18nService;
using Pairs = std::vector<std::pair<std::string, std::string>>;

class DownloadClientsTest : public NetTest::CallFixture {
 protected:
  DownloadClientsTest() {
    configs.OnGetMetadataResult().AddListener(
        listeners, [this](int32_t code, const config::GetMetadataResponse* answer) {
          journal.push_back("metadata " + std::to_string(code) + (answer ? " answer" : ""));
        });
  }

  static std::string ConfigMetadata(std::map<uint32_t, uint32_t> crcs, std::string abTag) {
    config::GetMetadataResponse answer;
    answer.set_version("12");
    answer.set_abtag(std::move(abTag));
    for (const auto& [id, crc] : crcs)
      (*answer.mutable_crcs())[id] = crc;
    return answer.SerializeAsString();
  }
  static std::string TranslationMetadata(std::map<std::string, uint32_t> crcs) {
    internationalization::GetMetadataResponse answer;
    answer.set_version("12");
    for (const auto& [locale, crc] : crcs)
      (*answer.mutable_crcs())[locale] = crc;
    return answer.SerializeAsString();
  }
  // Records the outcome of a download as "<code> <item count>" or "<code> none".
  template <class Resp>
  KelvraLib::Impl::ServiceAbstract::Handler<Resp> Record(std::string name) {
    return [this, name](int32_t code, const Resp* answer) {
      std::string line = name + " " + std::to_string(code);
      if constexpr (std::is_same_v<Resp, config::GetConfigResponse>)
        line += answer ? " items " + std::to_string(answer->items_size()) : " none";
      else
        line += answer ? " locales " + std::to_string(answer->locales_size()) : " none";
      journal.push_back(line);
    };
  }

  ConfigService configs{&socket, &worker, &session, 6};
  I18nService i18n{&socket, &worker, &session, 6};
  CoreGame::WeakCallbacksStorage listeners;
  std::vector<std::string> journal;
};

TEST_F(DownloadClientsTest, ConfigDownloadsOnlyTheHeldIdsWhoseCrcChangedInNumericOrder) {
  configs.GetLatestConfigViaCDN({{2, 1}, {5, 1}, {16, 1}, {7, 7}, {9, 9}},
                                Record<config::GetConfigResponse>("configs"));
  Frame();
  ASSERT_EQ(factory.socketContainers.size(), 1u);
  EXPECT_EQ(factory.socketContainers[0].Method, "/config/GetMetadata");
  Answer(200, ConfigMetadata({{2, 2}, {5, 5}, {16, 6}, {7, 7}, {3, 3}}, "B"));

  // The table, the tag and the announcement are in place before the download goes.
  ASSERT_NE(configs.LastCrcFromMetadata(), nullptr);
  EXPECT_EQ(*configs.LastCrcFromMetadata(),
            (std::map<uint32_t, uint32_t>{{2, 2}, {3, 3}, {5, 5}, {7, 7}, {16, 6}}));
  EXPECT_EQ(app.storage.values.at("MSABTag"), "B");
  EXPECT_EQ(journal, std::vector<std::string>{"metadata 200 answer"});
  Frame();
  ASSERT_EQ(factory.httpContainers.size(), 1u);
  const auto& download = factory.httpContainers[0];
  EXPECT_EQ(download.Method, "/config/GetConfig");
  EXPECT_EQ(download.MethodType, "GET");
  EXPECT_FALSE(download.RequestData.has_value() && !download.RequestData->empty());
  EXPECT_EQ(
      download.URLParams,
      (Pairs{{"version", "12"}, {"items", "2"}, {"items", "5"}, {"items", "16"}, {"abtag", "B"}}));
  config::GetConfigResponse items;
  items.add_items()->set_id(2);
  Answer(200, items.SerializeAsString());
  EXPECT_EQ(journal.back(), "configs 200 items 1");
}

TEST_F(DownloadClientsTest, ConfigWithNothingChangedAnswersEmptyAndStillTakesTheMetadata) {
  app.storage.values["MSABTag"] = "old";
  configs.GetLatestConfigViaCDN({{2, 2}}, Record<config::GetConfigResponse>("configs"));
  Frame();
  Answer(200, ConfigMetadata({{2, 2}, {4, 4}}, ""));
  Frame(3);
  EXPECT_TRUE(factory.httpContainers.empty());
  EXPECT_EQ(journal, (std::vector<std::string>{"metadata 200 answer", "configs 200 items 0"}));
  // An empty tag replaces the stored one, so later calls send no tag.
  EXPECT_EQ(app.storage.values.at("MSABTag"), "");
  EXPECT_EQ(configs.LastCrcFromMetadata()->size(), 2u);

  // Nothing held: nothing is ever downloaded.
  configs.GetLatestConfigViaCDN({}, Record<config::GetConfigResponse>("none held"));
  Frame();
  Answer(200, ConfigMetadata({{2, 9}}, "A"));
  EXPECT_EQ(journal.back(), "none held 200 items 0");
  Frame(3);
  EXPECT_TRUE(factory.httpContainers.empty());
}

TEST_F(DownloadClientsTest, ConfigMetadataFailuresReachTheCallerAsTheirCodeWithNoItems) {
  configs.GetLatestConfigViaCDN({{2, 1}}, Record<config::GetConfigResponse>("first"));
  // A second download while the first waits for its metadata.
  configs.GetLatestConfigViaCDN({{2, 1}}, Record<config::GetConfigResponse>("second"));
  EXPECT_EQ(journal, std::vector<std::string>{"second -3 items 0"});
  EXPECT_EQ(logs.EventsOf("Kelvra.ConfigService").back().Msg(), "get metadata is already running");

  Frame();
  Answer(200, "\xff\xff\xff not a message");
  EXPECT_EQ(journal.back(), "first -5 items 0");
  EXPECT_EQ(configs.LastCrcFromMetadata(), nullptr);
  EXPECT_EQ(logs.EventsOf("Kelvra.ServiceAbstract").back().Msg(), "failed to parse answer");

  configs.GetLatestConfigViaCDN({{2, 1}}, Record<config::GetConfigResponse>("third"));
  for (int attempt = 0; attempt < 3; ++attempt) {
    Frame();
    Answer(500);
    clock.AdvanceMs(1000);
  }
  EXPECT_EQ(journal.back(), "third 500 items 0");
  EXPECT_EQ(app.storage.values.count("MSABTag"), 0u);
  // No metadata answer was announced.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "metadata 200 answer"), 0);
}

TEST_F(DownloadClientsTest, ConfigPushedDynamicItemsNoticeAndTheTimeCall) {
  int notices = 0;
  configs.OnNewDynamicItemsEvent().AddListener(listeners, [&notices] { ++notices; });
  // The time call has no slot; it goes first and its answer touches no slot.
  configs.GetTime();
  configs.GetDynamicItems([this](int32_t code, const config::GetDynamicItemsResponse* answer) {
    journal.push_back("dynamic " + std::to_string(code) + (answer ? " answer" : ""));
  });
  configs.GetDynamicItems(
      [this](int32_t code, auto*) { journal.push_back("dynamic again " + std::to_string(code)); });
  EXPECT_EQ(journal, std::vector<std::string>{"dynamic again -3"});
  EXPECT_EQ(logs.EventsOf("Kelvra.ConfigService").back().Msg(),
            "get dynamic items is already running");

  Frame();
  EXPECT_EQ(factory.socketContainers.at(0).Method, "/config/GetTime");
  Answer(200, config::GetDynamicItemsResponse().SerializeAsString());
  EXPECT_EQ(journal, std::vector<std::string>{"dynamic again -3"});

  // A pushed notice raises the event; it fetches nothing itself.
  events::Event notice;
  notice.set_type(events::ETGlobalRelations);
  configs.Notify(notice);
  EXPECT_EQ(notices, 1);
  notice.set_type(events::ETTopicMessage);
  configs.Notify(notice);
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(logs.EventsOf("Kelvra.ConfigService").back().Msg(), "unsupported event type 3");

  Frame();
  EXPECT_EQ(factory.socketContainers.at(1).Method, "/config/GetDynamicItems");
  Answer(200, config::GetDynamicItemsResponse().SerializeAsString());
  EXPECT_EQ(journal.back(), "dynamic 200 answer");
}

TEST_F(DownloadClientsTest, TranslationsDownloadChangedHeldLocalesSortedAfterVersionAndCsvFlag) {
  i18n.GetLatestTranslationsViaCDN({{"Client:ru", 1}, {"Client:en", 0xFFFFFFFFu}, {"Client:fr", 5}},
                                   Record<internationalization::GetTranslationsResponse>("tables"));
  Frame();
  EXPECT_EQ(factory.socketContainers.at(0).Method, "/internationalization/GetMetadata");
  Answer(200, TranslationMetadata(
                  {{"Client:ru", 2}, {"Client:en", 3}, {"Client:fr", 5}, {"Client:de", 4}}));
  ASSERT_NE(i18n.LastCrcFromMetadata(), nullptr);
  EXPECT_EQ(i18n.LastCrcFromMetadata()->at("Client:de"), 4u);
  EXPECT_EQ(app.storage.values.count("MSABTag"), 0u);
  Frame();
  ASSERT_EQ(factory.httpContainers.size(), 1u);
  EXPECT_EQ(factory.httpContainers[0].Method, "/internationalization/GetTranslations2");
  EXPECT_EQ(factory.httpContainers[0].MethodType, "GET");
  EXPECT_EQ(
      factory.httpContainers[0].URLParams,
      (Pairs{
          {"version", "12"}, {"is_csv", "true"}, {"items", "Client:en"}, {"items", "Client:ru"}}));
  internationalization::GetTranslationsResponse tables;
  (*tables.mutable_locales())["Client:en"] = "gz";
  Answer(200, tables.SerializeAsString());
  EXPECT_EQ(journal, std::vector<std::string>{"tables 200 locales 1"});

  // All equal: no download, an empty answer with the metadata's code.
  i18n.GetLatestTranslationsViaCDN({{"Client:en", 3}},
                                   Record<internationalization::GetTranslationsResponse>("same"));
  Frame();
  Answer(200, TranslationMetadata({{"Client:en", 3}}));
  Frame(2);
  EXPECT_EQ(factory.httpContainers.size(), 1u);
  EXPECT_EQ(journal.back(), "same 200 locales 0");
}

TEST_F(DownloadClientsTest, TranslationsRefusalsAndTheWebSocketDownload) {
  i18n.GetTranslations({{"Client:en", 1}},
                       Record<internationalization::GetTranslationsResponse>("ws"));
  i18n.GetTranslations({}, Record<internationalization::GetTranslationsResponse>("ws again"));
  EXPECT_EQ(journal, std::vector<std::string>{"ws again -3 none"});
  EXPECT_EQ(logs.EventsOf("Kelvra.I18nService").back().Msg(),
            "get translations is already running");
  Frame();
  internationalization::GetTranslationsRequest sent;
  ASSERT_TRUE(sent.ParseFromString(factory.socketContainers.at(0).RequestData));
  EXPECT_TRUE(sent.iscsv());
  EXPECT_EQ(sent.localecrc32().at("Client:en"), 1u);
  Answer(404);
  EXPECT_EQ(journal.back(), "ws 404 none");

  // A pushed event of any type is ignored without a message.
  const size_t before = logs.Events().size();
  events::Event pushed;
  pushed.set_type(events::ETGlobalRelations);
  i18n.Notify(pushed);
  EXPECT_EQ(logs.Events().size(), before);
}

}  // namespace
