/*
 * Checks that NetTransportFactory::Create chooses the transport by the type held in AppSettings
 * and wires it to the arguments it was given. The concrete class is proved with dynamic_cast, the
 * wiring with a push that ends in the local handler or with the stored server URL. Tests that need
 * another type than the fixture leaves in force set it on the shared AppSettings instance before
 * calling Create.
 */
#include <memory>

#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "core/Exceptions.h"
#include "requests/fakeserver/RequestsHandler_FakeServer.h"
#include "requests/transports/NetTransportFactory.h"
#include "requests/transports/offline/OfflineNetTransport.h"
#include "shell/settings/AppSettings.h"
#include "tests/requests/support/FakeKelvra.h"
#include "tests/requests/support/OfflineTestSupport.h"

namespace {

using CoreGame::NetTransports::NetTransportFactory;
using CoreGame::NetTransports::Impl::Kelvra::KelvraNetTransport;
using CoreGame::NetTransports::Impl::Offline::OfflineNetTransport;

class NetTransportFactoryTest : public RequestsTest::OfflineFrame {
 protected:
  // A fixture member, so it outlives the transports, which are local to the test bodies.
  RequestsTest::ServerRoleLocalHandler local;
};

TEST_F(NetTransportFactoryTest, OfflineMakesTheOfflineTransportAroundTheGivenLocalHandler) {
  configs.Install();
  std::unique_ptr<CoreGame::NetTransports::INetTransport> transport =
      NetTransportFactory::Create("https://api.kelvra.example", local);
  auto* offline = dynamic_cast<OfflineNetTransport*>(transport.get());
  ASSERT_NE(offline, nullptr);
  // The fake server runs the very handler the factory was given (a refused
  // request, so nothing is saved).
  offline->StartUp();
  offline->FakeServer().Init(
      std::make_shared<pdata::PDataGameBase>(RequestsTest::SmallGameBase()),
      std::make_shared<pdata::PDataShared>(PDataRules::FreshSharedDocument()));
  offline->PushGameRequest(tavrel::SkipCookingRequest(), [](int32_t, auto) {});
  realtime.Advance(1.0);
  offline->Update();
  ASSERT_EQ(local.runs.size(), 1u);
  EXPECT_EQ(local.runs[0].type, "SkipCookingRequest");
}

TEST_F(NetTransportFactoryTest, OnlineMakesTheOnlineTransportOverTheGivenFacade) {
  CoreGame::AppSettings::Instance().SetTransportType(CoreGame::eTransportTypes::Kelvra);
  NetTransportFactory::Services services;
  services.kelvra.createKelvra = [] {
    return std::unique_ptr<KelvraLib::IKelvra>(std::make_unique<RequestsTest::FakeKelvra>());
  };
  auto transport = NetTransportFactory::Create("https://api.kelvra.example", local, services);
  auto* online = dynamic_cast<KelvraNetTransport*>(transport.get());
  ASSERT_NE(online, nullptr);
  EXPECT_EQ(online->ServerUrl(), "https://api.kelvra.example");
  // The type is still the online one, but without services there is nothing to make a facade with,
  // so Create throws.
  EXPECT_THROW(NetTransportFactory::Create("x", local), CoreGame::NotSupportedException);
}

TEST_F(NetTransportFactoryTest, AnyOtherTransportTypeMakesNoTransport) {
  // The cast yields a value Create has no transport for; its number comes back in the message.
  CoreGame::AppSettings::Instance().SetTransportType(static_cast<CoreGame::eTransportTypes>(2));
  try {
    NetTransportFactory::Create("x", local);
    // Reached only if Create returns. An exception of another type is not caught below and fails
    // the test too.
    FAIL() << "expected no transport";
  } catch (const CoreGame::NotImplementedException& e) {
    EXPECT_STREQ(e.what(), "Transport type 2 is not implemented.");
  }
}

}  // namespace
