/*
 * Tests how a client picks the addresses to connect to: a fixed list first, then a DNS lookup made
 * only when needed and waited for within a limit. The provider is tested with lookups replaced by
 * functions that count, fail or block. The last group sends real HTTP calls to the loopback back
 * end, where each address that fails to connect is reported to the provider. Three such reports
 * make it give up the fixed list.
 */
#include <condition_variable>
#include <mutex>
#include <optional>

#include <gtest/gtest.h>

#include "net/contracts/DataContainers.h"
#include "net/contracts/IWebRequest.h"
#include "net/io/HttpExchange.h"
#include "net/networks/AddressProvider.h"
#include "net/networks/DNSResolver.h"
#include "tests/net/support/LoopbackFixture.h"

namespace {

using Kelvra::CoreImpl::Networks::AddressProvider;
using Kelvra::CoreImpl::Networks::IpAddress;
using std::chrono::milliseconds;

IpAddress Ip(const char* text) {
  return boost::asio::ip::make_address(text);
}

// A lookup that blocks until released. Its state is shared with the lookup
// thread, which may outlive the test that started it.
struct Gate {
  std::mutex mutex;
  std::condition_variable released;
  bool open = false;
  // The flag is set under the mutex, so a waiter can't check it and then miss the signal. It stays
  // set, and a lookup that starts after Open returns at once.
  void Open() {
    {
      std::lock_guard lock(mutex);
      open = true;
    }
    released.notify_all();
  }
  // The lookup holds its own share of the gate, so a thread still waiting after a timeout never
  // touches a destroyed mutex.
  static AddressProvider::Lookup Blocking(std::shared_ptr<Gate> gate, IpAddress answer) {
    return [gate, answer](const std::string&) {
      std::unique_lock lock(gate->mutex);
      gate->released.wait(lock, [&] { return gate->open; });
      return std::vector<IpAddress>{answer};
    };
  }
};

// Walks one enumeration to its end and returns the addresses as text, in the order a connection
// would try them.
std::vector<std::string> Candidates(AddressProvider& provider, const std::string& host) {
  std::vector<std::string> out;
  auto e = provider.GetAddressesEnumerable(host, milliseconds(500)).GetEnumerator();
  while (e.MoveNext())
    out.push_back(e.Current().to_string());
  return out;
}

class AddressProviderTest : public ::testing::Test {
 protected:
  // Stands in for DNS: it knows a single host, throws for others and counts each call, so tests
  // can tell when a lookup was really made.
  AddressProviderTest() {
    provider.SetLookup([this](const std::string& host) {
      ++lookups;
      if (host != "api.example")
        throw std::runtime_error("Host not found: " + host);
      return std::vector<IpAddress>{Ip("10.0.0.7"), Ip("::7")};
    });
  }
  AddressProvider provider;
  int lookups = 0;
};

TEST_F(AddressProviderTest, FixedAddressesFirstThenDnsOnce) {
  provider.SetAddresses(std::vector<IpAddress>{Ip("192.0.2.1"), Ip("192.0.2.2")});
  auto e = provider.GetAddressesEnumerable("api.example", milliseconds(500)).GetEnumerator();
  ASSERT_TRUE(e.MoveNext());
  EXPECT_EQ(e.Current(), Ip("192.0.2.1"));
  ASSERT_TRUE(e.MoveNext());
  EXPECT_EQ(e.Current(), Ip("192.0.2.2"));
  // Both fixed addresses are used up and DNS still hasn't been asked; the next step is what starts
  // the lookup.
  EXPECT_EQ(lookups, 0);
  ASSERT_TRUE(e.MoveNext());
  EXPECT_EQ(e.Current(), Ip("10.0.0.7"));
  ASSERT_TRUE(e.MoveNext());
  EXPECT_FALSE(e.MoveNext());
  EXPECT_EQ(lookups, 1);
  // A restart goes over the same candidates without asking again.
  e.Reset();
  int seen = 0;
  while (e.MoveNext())
    ++seen;
  // Two fixed addresses and two from DNS. The lookup count stays at 1, so Reset reuses the answer
  // already fetched.
  EXPECT_EQ(seen, 4);
  EXPECT_EQ(lookups, 1);
}

// After two failures the fixed address still comes first, and the third removes it. Setting a new
// list afterwards doesn't bring fixed addresses back for this provider.
TEST_F(AddressProviderTest, ThreeFailuresAbandonTheFixedListForGood) {
  provider.SetAddresses(std::vector<IpAddress>{Ip("192.0.2.1")});
  provider.ConnectionFailed();
  provider.ConnectionFailed();
  EXPECT_EQ(Candidates(provider, "api.example"),
            (std::vector<std::string>{"192.0.2.1", "10.0.0.7", "::7"}));
  provider.ConnectionFailed();
  EXPECT_EQ(Candidates(provider, "api.example"), (std::vector<std::string>{"10.0.0.7", "::7"}));
  provider.SetAddresses(std::vector<IpAddress>{Ip("192.0.2.9")});
  EXPECT_EQ(Candidates(provider, "api.example"), (std::vector<std::string>{"10.0.0.7", "::7"}));
}

TEST_F(AddressProviderTest, WithoutAFixedListDnsFromTheStartAndLiteralsResolveToThemselves) {
  EXPECT_EQ(Candidates(provider, "api.example"), (std::vector<std::string>{"10.0.0.7", "::7"}));
  EXPECT_EQ(Candidates(provider, "127.0.0.1"), std::vector<std::string>{"127.0.0.1"});
  // Of the two calls only the one with a host name reached the lookup; the literal address was
  // returned without it.
  EXPECT_EQ(lookups, 1);
}

TEST_F(AddressProviderTest, ANewListFailsRunningEnumerations) {
  provider.SetAddresses(std::vector<IpAddress>{Ip("192.0.2.1")});
  auto e = provider.GetAddressesEnumerable("api.example", milliseconds(500)).GetEnumerator();
  ASSERT_TRUE(e.MoveNext());
  // Clearing the list counts as a change too. The enumeration that already started has to throw,
  // not go on with addresses that were replaced.
  provider.SetAddresses(std::nullopt);
  try {
    e.MoveNext();
    // Reached only if nothing was thrown; FAIL then ends the test.
    FAIL();
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "EnumFailedVersion");
  }
}

TEST_F(AddressProviderTest, DnsWaitIsBounded) {
  auto gate = std::make_shared<Gate>();
  provider.SetLookup(Gate::Blocking(gate, Ip("10.0.0.1")));
  const auto start = std::chrono::steady_clock::now();
  try {
    provider.ResolveHost("slow.example", milliseconds(50));
    FAIL();
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "DNS resolve timed out!");
  }
  // The bound is far above the 50 ms limit to allow for a slow machine, yet it still catches a
  // wait that ignores the limit.
  EXPECT_LT(std::chrono::steady_clock::now() - start, milliseconds(1000));
  // Releases the lookup left behind by the timed-out call. Since the gate stays open, the
  // unlimited wait below gets its answer.
  gate->Open();
  // No limit: waits for the answer.
  EXPECT_EQ(provider.ResolveHost("slow.example", milliseconds(0)),
            std::vector<IpAddress>{Ip("10.0.0.1")});
}

// Of ::1:1 and ::2:2 the later one becomes the IPv6 address, while the full list keeps both. The
// lookup finishes within the constructor, so a failing one throws from there and leaves no object.
TEST(DNSResolverTest, LastAddressOfEachFamily) {
  CoreImpl::Networks::DNSResolver resolver("game.example", [](const std::string&) {
    return std::vector<IpAddress>{Ip("::1:1"), Ip("10.1.1.1"), Ip("::2:2")};
  });
  EXPECT_TRUE(resolver.IsCompleted());
  EXPECT_EQ(resolver.AddressIpv6(), Ip("::2:2"));
  EXPECT_EQ(resolver.AddressIpv4(), Ip("10.1.1.1"));
  EXPECT_EQ(resolver.AllIpv6Addresses().size(), 2u);
  EXPECT_THROW(CoreImpl::Networks::DNSResolver("x",
                                               [](const std::string&) -> std::vector<IpAddress> {
                                                 throw std::runtime_error("no such host");
                                               }),
               std::runtime_error);
}

// Our connect loop, through a real HTTP call to the loopback back end.
class ConnectLoopTest : public NetTest::LoopbackFixture {
 protected:
  // Makes one call through a factory that shares the fixture's client, so addresses set on that
  // client apply to it.
  std::unique_ptr<Core::Networks::IWebRequest> Call(const std::string& base) {
    CoreImpl::Networks::NetworkFactory named({base, "", std::nullopt, &client, {}});
    CoreImpl::Networks::BHRDataContainer container;
    container.Method = "/geoip/GetGeoDataByIP";
    container.MethodType = "POST";
    container.Timeout = 0.3f;
    auto carrier = named.CreateWebRequest(container);
    carrier->Post();
    EXPECT_TRUE(Pump([&] { return carrier->IsDone(); }));
    return carrier;
  }
};

TEST_F(ConnectLoopTest, OneConnectionFailedPerFailedCandidate) {
  // 0.0.0.0 fails at once; 127.0.0.2 refuses (the back end listens on
  // 127.0.0.1 only); 127.0.0.1 answers.
  client.Addresses().SetAddresses(
      std::vector<IpAddress>{Ip("0.0.0.0"), Ip("127.0.0.2"), Ip("127.0.0.1")});
  auto carrier = Call("http://localhost:" + std::to_string(backEnd->Port()));
  // No handler is set for this path, so a 404 shows that the third address reached the back end.
  // The count of two below shows that the success neither added a failure nor cleared the earlier
  // ones.
  EXPECT_EQ(carrier->Code(), 404);
  EXPECT_EQ(client.Addresses().FailsCount(), 2);
}

TEST_F(ConnectLoopTest, DnsIsAwaitedForAtMostTheConnectTimeout) {
  struct Case {
    const char* name;
    milliseconds connectTimeout;
    // The lookup answers after this much pumping (never while waited for, if
    // nullopt).
    std::optional<std::chrono::milliseconds> answerAfter;
    NetIo::HttpRequestState state;
    std::string exception;
  };
  const Case cases[] = {
      {"a lookup slower than the limit", milliseconds(100), std::nullopt,
       NetIo::HttpRequestState::Error, "DNS resolve timed out!"},
      // Nothing of the loop's own is pending while it waits: the wait must
      // still keep it.
      {"no limit", milliseconds(0), milliseconds(100), NetIo::HttpRequestState::Finished, ""},
  };
  // The URLs below use plain http with the name slow.test, so the client is told to accept that
  // for this host.
  client.Tls().AllowPlainForDevelopmentServer("slow.test");
  for (const Case& c : cases) {
    // Each case needs a new gate: one opened in an earlier case would no longer block the lookup.
    auto gate = std::make_shared<Gate>();
    client.Addresses().SetLookup(Gate::Blocking(gate, Ip("127.0.0.1")));
    NetIo::HttpRequestSpec spec;
    spec.method = "GET";
    spec.url = "http://slow.test:" + std::to_string(backEnd->Port()) + "/geoip/GetGeoDataByIP";
    spec.connectTimeout = c.connectTimeout;
    spec.requestTimeout = milliseconds(2000);
    std::optional<NetIo::HttpResult> result;
    auto exchange = NetIo::HttpExchange::Start(client, spec,
                                               [&](NetIo::HttpResult r) { result = std::move(r); });
    if (c.answerAfter) {
      // The lookup is still blocked after this pumping. A result at this point would mean that the
      // exchange gave up although it has no connect limit.
      PumpFor(static_cast<int>(c.answerAfter->count()));
      EXPECT_FALSE(result.has_value()) << c.name;
      gate->Open();
    }
    const bool done = Pump([&] { return result.has_value(); });
    // In the timeout case the lookup is still blocked here. Opening the gate before the assertion
    // lets its thread finish even when the test stops at that line.
    gate->Open();
    ASSERT_TRUE(done) << c.name;
    EXPECT_EQ(result->state, c.state) << c.name << ": " << result->exception;
    EXPECT_EQ(result->hasResponse, c.state == NetIo::HttpRequestState::Finished) << c.name;
    EXPECT_EQ(result->exception, c.exception) << c.name;
  }
  client.Addresses().SetLookup({});
}

}  // namespace
