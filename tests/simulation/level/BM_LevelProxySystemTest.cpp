/*
 * Checks how proxy data is read from a JSON resource and how a level component turns it into live
 * proxies. The base fixture writes the resource and then creates the SD_ProxyData singleton from
 * it; the derived one adds a lobby and a BM_LevelProxySystem in the active scene. CreateProxy
 * looks its key up in the current singleton, picks the proxy class paired with the entry's class,
 * and files the result by class and by the model's unique id. The lobby has to exist before the
 * system is used, or there are no pairs to pick from.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "core/cycle/IGameCycleUniqueObject.h"
#include "core/logging/CapturingAppender.h"
#include "engine/assets/StaticDataReader.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "simulation/level/BM_EnvObjectProxy.h"
#include "simulation/level/BM_LevelProxySystem.h"
#include "simulation/level/SD_ProxyData.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/model/support/ModelTestSupport.h"
#include "tests/simulation/support/StaticDataContent.h"

namespace {

using ::testing::HasSubstr;

constexpr std::string_view kEnvObjectType =
    "GameModels.Base.Level.Proxy.SD_EnvObjectProxy, Simulation";

// The id is the key FindByUniqueId searches by, so models that share a system need different ids.
struct FakeModel final : CoreGame::IGameCycleUniqueObject {
  explicit FakeModel(uint32_t i) : id(i) {}
  uint32_t GetGameCycleUniqueId() const override { return id; }
  void SetGameCycleUniqueId(uint32_t i) override { id = i; }
  uint32_t id;
};

// An entry class no pair names.
struct OtherEntry final : IBM_ProxyEntry {
  // Throws because the class serves as a template argument for GetAll and Get and is not
  // instantiated here.
  CoreGame::IGameCycleUniqueObject& Model() const override { throw std::logic_error("unused"); }
};

// Returns the message so that a test can compare the whole text. A call that throws nothing gives
// a marker that matches no expected message.
std::string ThrownBy(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(nothing thrown)";
}

class ProxyDataTest : public ::testing::Test {
 protected:
  // The write must come first, since CreateInstance reads the resource. A second call in one test
  // replaces the data of the first.
  void Create(std::string_view text) {
    content.Write("Configs/ProxyData", text);
    SD_ProxyData::CreateInstance();
  }

  // Declared before the runtime, whose initialiser asks for the content root; members are built in
  // this order and destroyed in reverse.
  SimulationTest::StaticDataContent content;
  CoreGameTest::CoreTestRuntime runtime{content.Root()};
};

TEST_F(ProxyDataTest, EveryCreationReadsTheResourceAgain) {
  Create(R"({ "Chair": { "$type": ")" + std::string(kEnvObjectType) + R"(" } })");
  EXPECT_NE(dynamic_cast<const SD_EnvObjectProxy*>(&SD_ProxyData::Find("Chair")), nullptr);
  Create("{}");
  // The second read replaces the entries instead of merging them, so "Chair" is gone.
  EXPECT_EQ(SD_ProxyData::Data().Size(), 0u);
  EXPECT_EQ(ThrownBy([] { SD_ProxyData::Find("Chair"); }),
            "Static data for proxy: 'Chair' isn't found! ");
}

TEST_F(ProxyDataTest, TheConfigAccessorCreatesItAtEachInit) {
  // Registers the creation with the accessor, so OnInit below makes the instance without a call to
  // Create.
  SD_ProxyData::InstallCreator();
  content.Write("Configs/ProxyData",
                R"({ "Table": { "$type": ")" + std::string(kEnvObjectType) + R"(" } })");
  CoreGameImpl::ClientConfigsAccessor accessor;
  accessor.OnInit();
  EXPECT_NE(SD_ProxyData::Data().Find("Table"), nullptr);
  // The creator is static state that outlives this accessor; left in place, it would run at the
  // OnInit of a later test.
  CoreGameImpl::ClientConfigsAccessor::SetStaticDataCreator(
      CoreGameImpl::ClientConfigsAccessor::eStaticData::ProxyData, nullptr);
}

TEST_F(ProxyDataTest, BrokenJsonIsLoggedWithLineAndPositionAndRaised) {
  Create("{}");
  SD_ProxyData* before = SD_ProxyData::Instance();
  CoreGame::ScopedLogCapture capture;
  // On the second line the closing brace stands where a colon is due. It is character 21: 2
  // spaces, 7 for the key, colon, space, brace, 7 for "$type", space, then the brace.
  content.Write("Configs/ProxyData", "{\n  \"Chair\": {\"$type\" }\n}");
  EXPECT_THROW(SD_ProxyData::CreateInstance(), Engine::StaticDataError);
  const auto log = capture.EventsOf("SD_ProxyData");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].Msg(), "JSON reader exception! File: 'ProxyData', Line: 2, Position: 21");
  EXPECT_EQ(SD_ProxyData::Instance(), before);  // not replaced
}

TEST_F(ProxyDataTest, OtherFailuresAreRaisedWithoutTheLogLine) {
  CoreGame::ScopedLogCapture capture;
  // Well-formed JSON with refused content: an extra member, a "$type" naming SD_Proxy, and an
  // array at the root. With no syntax error there is no line or position to log.
  const std::string cases[] = {
      R"({ "Chair": { "$type": ")" + std::string(kEnvObjectType) + R"(", "Size": 1 } })",
      R"({ "Chair": { "$type": "GameModels.Base.Level.Proxy.SD_Proxy, Simulation" } })",
      R"([])",
  };
  for (const std::string& text : cases) {
    content.Write("Configs/ProxyData", text);
    EXPECT_THROW(SD_ProxyData::CreateInstance(), Engine::StaticDataError) << text;
  }
  content.Remove("Configs/ProxyData");
  EXPECT_THAT(ThrownBy([] { SD_ProxyData::CreateInstance(); }),
              HasSubstr("'Configs/ProxyData' isn't found"));
  EXPECT_TRUE(capture.EventsOf("SD_ProxyData").empty());
}

class BM_LevelProxySystemTest : public ProxyDataTest {
 protected:
  // The lobby member is already built when this body runs, so the system finds its pair
  // registered.
  BM_LevelProxySystemTest() {
    Create(R"({ "Chair": { "$type": ")" + std::string(kEnvObjectType) + R"(" } })");
    proxies =
        &runtime.Scenes().ActiveScene().CreateObject("proxies").AddComponent<BM_LevelProxySystem>();
  }

  ModelTest::FakeLobby lobby;
  BM_LevelProxySystem* proxies = nullptr;
};

TEST_F(BM_LevelProxySystemTest, CreatedProxiesAreFoundByClassAndUniqueId) {
  // Bound while still empty: the later size check passes without a second call only if GetAll
  // hands out the list itself and not a copy.
  const auto& all = proxies->GetAll<BM_EnvObjectProxy>();
  EXPECT_TRUE(all.empty());
  EXPECT_EQ(proxies->Get<BM_EnvObjectProxy>(), nullptr);

  FakeModel a(7);
  FakeModel b(9);
  IBM_ProxyEntry& first = proxies->CreateProxy("Chair", a);
  IBM_ProxyEntry& second = proxies->CreateProxy("Chair", b);
  EXPECT_EQ(&first.Model(), &a);
  ASSERT_EQ(all.size(), 2u);  // the live list
  EXPECT_EQ(all[0], &first);
  EXPECT_EQ(proxies->Get<BM_EnvObjectProxy>(), &first);
  EXPECT_EQ(proxies->FindByUniqueId(9), &second);

  // Removal has to clear both lookups: Get moves on to the second proxy, and id 7 finds nothing.
  proxies->RemoveProxyEntry(first);
  EXPECT_EQ(proxies->Get<BM_EnvObjectProxy>(), &second);
  EXPECT_EQ(proxies->FindByUniqueId(7), nullptr);
  EXPECT_TRUE(proxies->GetAll<OtherEntry>().empty());
  EXPECT_EQ(proxies->Get<OtherEntry>(), nullptr);
}

TEST_F(BM_LevelProxySystemTest, MissingDataUnpairedKindsAndDuplicatesAreErrors) {
  FakeModel a(7);
  // Without "$type" the declared base is made, and no pair names it.
  Create(R"({ "Plain": {}, "Chair": { "$type": ")" + std::string(kEnvObjectType) + R"(" } })");
  // The data was replaced after the system was made, so finding "Plain" shows that CreateProxy
  // asks the current instance at each call.
  EXPECT_EQ(ThrownBy([&] { proxies->CreateProxy("Plain", a); }),
            " Proxy type didn't register for 'SD_Proxy'!");
  EXPECT_EQ(ThrownBy([&] { proxies->CreateProxy("Sofa", a); }),
            "Static data for proxy: 'Sofa' isn't found! ");
  proxies->CreateProxy("Chair", a);
  EXPECT_THROW(proxies->CreateProxy("Chair", a), CoreGame::DuplicateKeyException);
  EXPECT_EQ(proxies->GetAll<BM_EnvObjectProxy>().size(), 1u);  // nothing half added
  // The lobby's loading registered this pair already. The extra parentheses keep the comma between
  // the template arguments from splitting the macro's arguments.
  EXPECT_THROW((proxies->RegisterProxyType<SD_EnvObjectProxy, BM_EnvObjectProxy>()),
               CoreGame::DuplicateKeyException);
}

TEST_F(ProxyDataTest, ARegistryNotYetPreparedHasNoPairs) {
  Create(R"({ "Chair": { "$type": ")" + std::string(kEnvObjectType) + R"(" } })");
  // No lobby has loaded its main part, so the pair is not registered yet.
  auto& proxies =
      runtime.Scenes().ActiveScene().CreateObject("p").AddComponent<BM_LevelProxySystem>();
  FakeModel a(7);
  // The entry itself is found, so the failure comes from the pairing step, and the message names
  // the entry's class.
  EXPECT_EQ(ThrownBy([&] { proxies.CreateProxy("Chair", a); }),
            " Proxy type didn't register for 'SD_EnvObjectProxy'!");
  EXPECT_TRUE(proxies.GetAll<BM_EnvObjectProxy>().empty());
}

}  // namespace
