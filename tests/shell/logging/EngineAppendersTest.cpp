#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>
#include <unistd.h>

#include "core/logging/ILogContext.h"
#include "core/logging/LogLibRepository.h"
#include "core/logging/LogManager.h"
#include "core/logging/PatternLayout.h"
#include "engine/platform/Application.h"
#include "shell/device/PlatformDevice.h"
#include "shell/device/PlatformDeviceValues.h"
#include "shell/logging/CrashReportAppender.h"
#include "shell/logging/CrashReportErrorAppender.h"
#include "shell/logging/CrashReporting.h"
#include "shell/logging/EngineConsole.h"
#include "shell/logging/EngineDebugAppender.h"
#include "shell/logging/EngineFileAppender.h"
#include "shell/logging/EngineUdpRemotingAppender.h"

namespace {

using namespace CoreGame;

// Breadcrumbs and reports go into one list, so a test can check their order relative to each
// other.
class RecordingCrashReporter final : public ICrashReporter {
 public:
  bool IsInitialized() const override { return initialized; }
  void Breadcrumb(std::string_view text) override { calls.push_back("crumb " + std::string(text)); }
  void ReportNonFatal(std::string_view message) override {
    calls.push_back("report " + std::string(message));
  }
  // Public so that a test can play a reporter that has not started yet.
  bool initialized = true;
  std::vector<std::string> calls;
};

class EngineAppendersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    repo.ResetConfiguration();
    // The clock is frozen to make the time stamps predictable. The value is 1588325445 seconds in
    // ticks of 100 nanoseconds plus 1234567 ticks, with an offset of 180 minutes, which the UDP
    // record shows as 12:30:45.1234567+03:00.
    repo.SetTimeSource(
        [] { return LogTime::FromUtcTicks(1588325445LL * 10000000 + 1234567, 180); });
    CrashReporting::SetCurrent(&reporter);
    // The sink captures the fixture, so it must be replaced before the fixture goes away, as
    // TearDown does.
    EngineConsole::SetSink([this](EngineConsole::Kind kind, std::string_view text) {
      const char* name = kind == EngineConsole::Kind::Error     ? "error "
                         : kind == EngineConsole::Kind::Warning ? "warning "
                                                                : "log ";
      console.push_back(name + std::string(text));
    });
  }
  void TearDown() override {
    // The repository goes down first, while the reporter and sink that its appenders write to are
    // still in place.
    repo.Shutdown();
    repo.ResetConfiguration();
    CrashReporting::SetCurrent(nullptr);
    EngineConsole::SetSink({});
    // One test installs a device that lives on its own stack. Clearing it here also covers an
    // ASSERT that leaves that test early.
    PlatformDevice::SetCurrent(nullptr);
  }
  // Layout and options are set before the appender joins the root logger, so no event can reach it
  // half prepared. The caller gets the appender back under its own type.
  template <class T>
  std::shared_ptr<T> Attach(std::shared_ptr<T> appender, const char* pattern = "%level %message") {
    appender->SetLayout(std::make_shared<PatternLayout>(pattern));
    appender->ActivateOptions();
    repo.Root().AddAppender(appender);
    return appender;
  }

  LogLibRepository& repo = LogLibRepository::Instance();
  RecordingCrashReporter reporter;
  std::vector<std::string> console;
};

TEST_F(EngineAppendersTest, CrashBreadcrumbsOnlyForErrors) {
  Attach(std::make_shared<CrashReportAppender>());
  auto log = LogManager::GetLogger("Net");
  log->Info("fine");
  log->Warn("careful");
  log->Error("broken");
  log->Fatal("gone");
  // Info and Warn leave no trace, and the level filter sits in the appender, since the logger is
  // not told to drop them.
  EXPECT_EQ(reporter.calls,
            (std::vector<std::string>{"crumb ERROR {msg=broken}", "crumb FATAL {msg=gone}"}));
}

TEST_F(EngineAppendersTest, CrashErrorReportsFieldsThenANonFatalReport) {
  // Added without a layout, because this appender builds its lines from the fields of the event.
  // "P" is a prefix for the final report, seen below as "PTimeout".
  repo.Root().AddAppender(std::make_shared<CrashReportErrorAppender>("P"));
  auto log = LogManager::GetLogger("Kelvra.Request");
  log->Warn("not an error");
  log->GetContext()->WithField("code", 5).Error("Timeout");
  // The context field comes first, then message, logger and level as separate breadcrumbs. The
  // report is last, so the breadcrumbs are already recorded when it is made.
  EXPECT_EQ(reporter.calls, (std::vector<std::string>{"crumb code : 5", "crumb msg : Timeout",
                                                      "crumb logger : Kelvra.Request",
                                                      "crumb level : ERROR", "report PTimeout"}));
  reporter.calls.clear();
  // While the reporter is not initialized, an error leaves neither breadcrumbs nor a report.
  reporter.initialized = false;
  log->Error("dropped before the SDK is up");
  EXPECT_TRUE(reporter.calls.empty());
}

TEST_F(EngineAppendersTest, DebugAppenderWritesToTheConsoleByLevel) {
  Attach(std::make_shared<EngineDebugAppender>());
  auto log = LogManager::GetLogger("UI");
  log->Debug("d");
  log->Warn("w");
  log->Fatal("f");
  // Several levels share one console kind: Debug is a plain log line, Warn a warning, and Fatal
  // arrives as an error.
  EXPECT_EQ(console, (std::vector<std::string>{"log DEBUG {msg=d}", "warning WARN {msg=w}",
                                               "error FATAL {msg=f}"}));
}

TEST_F(EngineAppendersTest, FileNamesGoUnderTheCacheLogsFolder) {
  Engine::ApplicationInfo info;
  info.temporaryCachePath = "/tmp/shell_cache";
  Engine::Application::Configure(info);
  // A relative name is placed in the Logs folder under the cache path, while an absolute path is
  // taken as it is.
  EXPECT_EQ(EngineLogFilePath("client.log"),
            std::filesystem::path("/tmp/shell_cache/Logs/client.log"));
  EXPECT_EQ(EngineLogFilePath("/var/log/x.log"), std::filesystem::path("/var/log/x.log"));
  // The application information is process-wide, so it is put back to empty for later tests.
  Engine::Application::Configure(Engine::ApplicationInfo{});
}

TEST_F(EngineAppendersTest, UdpRecordAndSendErrors) {
  PlatformDeviceValues device;
  device.deviceName = "";
  device.deviceModel = "Unknown model";
  device.operatingSystem = "Android OS 13";
  PlatformDevice::SetCurrent(&device);
  // The empty name and the "Unknown model" text both count as no answer, so the operating system
  // is used.
  EXPECT_EQ(EngineUdpRemotingAppender::DeviceUserName(), "Android OS 13");
  // With the remaining candidates empty or "unknown" as well, the fixed text is all that is left.
  device.operatingSystem = "";
  device.graphicsDeviceName = "";
  device.processorType = "unknown";
  EXPECT_EQ(EngineUdpRemotingAppender::DeviceUserName(), "<unknown>");

  // The address leaves the port at zero, so the system picks a free one and getsockname reads it
  // back. Binding before anything is logged lets the datagram wait in the socket until recv asks
  // for it.
  const int receiver = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(receiver, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  socklen_t length = sizeof address;
  ::getsockname(receiver, reinterpret_cast<sockaddr*>(&address), &length);
  // Two seconds at most: a lost datagram fails the test instead of blocking it forever.
  timeval timeout{2, 0};
  ::setsockopt(receiver, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  auto udp = std::make_shared<EngineUdpRemotingAppender>();
  udp->SetRemoteAddress("127.0.0.1");
  // The socket address holds the port in network byte order, while the appender expects a plain
  // number.
  udp->SetRemotePort(ntohs(address.sin_port));
  udp->ActivateOptions();
  repo.Root().AddAppender(udp);
  LogLibRepository::SetCurrentThreadName("main");
  LogManager::GetLogger("Loader")->Error("Failed", std::runtime_error("disk"));
  char buffer[2048] = {};
  const auto received = ::recv(receiver, buffer, sizeof buffer, 0);
  ::close(receiver);
  ASSERT_GT(received, 0);
  const auto record =
      nlohmann::json::parse(std::string(buffer, static_cast<std::size_t>(received)));
  EXPECT_EQ(record["loggerName"], "Loader");
  EXPECT_EQ(record["level"], 4);
  EXPECT_EQ(record["message"], "{msg=Failed}");
  EXPECT_EQ(record["threadName"], "main");
  EXPECT_EQ(record["exceptionString"], "std::runtime_error: disk");
  EXPECT_EQ(record["userName"], "<unknown>");
  // The tick count is the fixture's UTC value plus a fixed constant, without the three-hour
  // offset; the text form below shows local time together with that offset.
  EXPECT_EQ(record["timeStampTicks"], 1588325445LL * 10000000 + 1234567 + 621355968000000000LL);
  EXPECT_EQ(record["timeStamp"], "2020-05-01T12:30:45.1234567+03:00");
  // A send error would have shown up here, as it does for the unreachable host below.
  EXPECT_TRUE(console.empty());

  // The working appender is removed so that the next event goes to the unreachable host alone.
  repo.Root().ClearAppenders();
  auto nowhere = std::make_shared<EngineUdpRemotingAppender>();
  // Names ending in .invalid are reserved and do not resolve, so the failure does not depend on
  // the network.
  nowhere->SetRemoteAddress("no-such-host.invalid");
  nowhere->SetRemotePort(7071);
  nowhere->ActivateOptions();
  repo.Root().AddAppender(nowhere);
  // A failed send must not reach the code that logs; it becomes one error line on the console.
  EXPECT_NO_THROW(LogManager::GetLogger("Loader")->Info("lost"));
  ASSERT_EQ(console.size(), 1u);
  // Searching backwards from position 0 tests for a prefix. The reason after "Error:" comes from
  // the system and can differ, so it is not compared.
  EXPECT_EQ(
      console[0].rfind("error Unable to send logging event to remote host no-such-host.invalid "
                       "on port 7071.Error:",
                       0),
      0u);
}

}  // namespace
