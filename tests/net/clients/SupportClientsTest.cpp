#include <gtest/gtest.h>

#include "net/clients/GeoIPService.h"
#include "net/clients/InterclusterService.h"
#include "net/clients/LogsService.h"
#include "tests/net/support/CallFixture.h"

namespace {

class SupportClientsTest : public NetTest::CallFixture {
 protected:
  KelvraLib::Impl::LogsService logsService{&socket, &worker, &session, 7};
  KelvraLib::Impl::GeoIPService geo{&socket, &worker, &session, 3};
  KelvraLib::Impl::InterclusterService intercluster{&socket, &worker, &session, 0};
  std::vector<std::string> journal;
};

TEST_F(SupportClientsTest, FinancialLogsGoOneAtATimeInCallOrder) {
  for (const char* name : {"a", "b", "c"}) {
    logs::SaveFinLogRequest request;
    request.add_events()->set_eventtype(name);
    logsService.SaveFinLog(request, [this, name](int32_t code, auto*) {
      journal.push_back(std::string(name) + " " + std::to_string(code));
    });
  }
  EXPECT_EQ(worker.Count(), 1u);
  EXPECT_EQ(logsService.Waiting(), 2u);
  EXPECT_EQ(logs.EventsOf("Kelvra.LogsService").size(), 2u);
  EXPECT_EQ(logs.EventsOf("Kelvra.LogsService").at(0).Msg(),
            "save fin log is already running. enqueue");
  for (int i = 0; i < 3; ++i) {
    Frame();
    Answer(i == 1 ? 400 : 200);
  }
  EXPECT_EQ(journal, (std::vector<std::string>{"a 200", "b 400", "c 200"}));
  logs::SaveFinLogRequest sent;
  ASSERT_TRUE(sent.ParseFromString(factory.socketContainers[2].RequestData));
  EXPECT_EQ(sent.events(0).eventtype(), "c");
}

TEST_F(SupportClientsTest, DisposeDropsWaitingLogsUncalled) {
  logsService.SaveFinLog(logs::SaveFinLogRequest(),
                         [this](int32_t, auto*) { journal.push_back("first"); });
  logsService.SaveFinLog(logs::SaveFinLogRequest(),
                         [this](int32_t, auto*) { journal.push_back("second"); });
  logsService.Dispose();
  EXPECT_EQ(logsService.Waiting(), 0u);
  Frame(3);
  EXPECT_TRUE(journal.empty());
}

TEST_F(SupportClientsTest, GeoIpOverHttpWithoutSessionRefusesASecondCall) {
  geo.GetGeoIP([this](int32_t code, auto* a) {
    journal.push_back("first " + std::to_string(code) + (a ? " answer" : ""));
  });
  geo.GetGeoIP(
      [this](int32_t code, auto*) { journal.push_back("second " + std::to_string(code)); });
  EXPECT_EQ(journal, std::vector<std::string>{"second -3"});
  EXPECT_EQ(logs.Events().back().Msg(), "get geo data by ip is already running");
  Frame();
  ASSERT_EQ(factory.httpContainers.size(), 1u);
  EXPECT_EQ(factory.httpContainers[0].Method, "/geoip/GetGeoDataByIP");
  EXPECT_EQ(factory.Last()->headers.count("Authorization"), 0u);
  Answer(200, geoip::GetGeoDataByIPResponse().SerializeAsString());
  EXPECT_EQ(journal.back(), "first 200 answer");
}

TEST_F(SupportClientsTest, DataCenterCarriesTheSocialEntryOnlyWithBothValues) {
  intercluster.DataCenter("google", "",
                          [this](int32_t code, auto*) { journal.push_back(std::to_string(code)); });
  Frame();
  intercluster::DataCenterRequest sent;
  ASSERT_TRUE(sent.ParseFromString(factory.socketContainers[0].RequestData));
  EXPECT_EQ(sent.device().deviceid(), "device-0001-abcdef");
  EXPECT_FALSE(sent.has_social());
  for (int attempt = 0; attempt < 3; ++attempt) {
    Answer(500);
    clock.AdvanceMs(1000);
    Frame();
  }
  EXPECT_EQ(journal, std::vector<std::string>{"500"});
  intercluster.DataCenter("google", "token", [](int32_t, auto*) {});
  Frame(2);
  ASSERT_TRUE(sent.ParseFromString(factory.socketContainers.back().RequestData));
  EXPECT_EQ(sent.social().socialtype(), "google");
}

}  // namespace
