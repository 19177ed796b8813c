/*
 * Configures the logging back end from XML text or from appenders built in code, logs through
 * LogManager and compares the result with exact text read back from log files, a UDP socket or a
 * list of strings. The tests share one process-wide repository, so the fixture resets it before
 * and after each of them. A fixed clock keeps the dates constant, and the back end's own
 * complaints collect in `internal`, where a test can check that there were none or which ones
 * came.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "core/Exceptions.h"
#include "core/logging/CapturingAppender.h"
#include "core/logging/FileAppender.h"
#include "core/logging/LogLibRepository.h"
#include "core/logging/LogManager.h"
#include "core/logging/PatternLayout.h"
#include "core/logging/RollingFileAppender.h"
#include "core/logging/UdpAppender.h"
#include "core/logging/XmlConfigurator.h"

namespace CoreGame {
namespace {

// Binary mode keeps line ends as they were written, so the comparison is byte for byte. A file
// that cannot be opened gives an empty string, so a missing log shows up as a failed comparison.
std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class LogConfiguration : public ::testing::Test {
 protected:
  void SetUp() override {
    repo.ResetConfiguration();
    // The clock stands at 2020-05-01 09:30:45.1234567 UTC with an offset of 180 minutes, so %date
    // prints 12:30:45,123 and %utcdate prints 09:30:45,123.
    repo.SetTimeSource(
        [] { return LogTime::FromUtcTicks(1588325445LL * 10000000 + 1234567, 180); });
    LogLibRepository::SetInternalLogHandler(
        [this](std::string_view line) { internal.emplace_back(line); });
    // The directory carries the test's name, so tests do not write into each other's files. It is
    // emptied first because files left by an aborted run could change what a test reads.
    dir = std::filesystem::temp_directory_path() /
          ("log_config_" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    repo.Shutdown();
    repo.ResetConfiguration();
    // The handler captures `this`, so it has to be detached before the fixture object goes away.
    LogLibRepository::SetInternalLogHandler({});
    std::filesystem::remove_all(dir);
  }

  LogLibRepository& repo = LogLibRepository::Instance();
  std::vector<std::string> internal;
  std::filesystem::path dir;
};

TEST_F(LogConfiguration, XmlSetsLevelsAppendersLayoutsAndProperties) {
  // The XML takes its file name from this property, so the property is set before the
  // configuration is read.
  repo.SetGlobalProperty("LogFileName", (dir / "client.log").string());
  XmlConfigurator::Configure(repo, R"(<log4net>
    <appender name="File" type="log4net.Appender.FileAppender, log4net">
      <file value="%property{LogFileName}"/>
      <appendToFile value="false"/>
      <layout type="log4net.Layout.PatternLayout">
        <conversionPattern value="%date [%thread] %-5level %logger - %message%newline"/>
      </layout>
    </appender>
    <appender name="Errors" type="FileAppender">
      <param name="File" value=")" + (dir / "errors.log").string() +
                                       R"("/>
      <threshold value="ERROR"/>
      <layout type="SimpleLayout"/>
    </appender>
    <root><level value="INFO"/><appender-ref ref="File"/><appender-ref ref="Errors"/></root>
    <logger name="Kelvra"><level value="WARN"/></logger>
  </log4net>)");
  EXPECT_TRUE(repo.IsConfigured());
  LogLibRepository::SetCurrentThreadName("main");
  LogManager::GetLogger("Loader")->Info("Loading started");
  // The root stands at INFO, which drops this Debug call. Kelvra.Request has no level of its own
  // and takes WARN from Kelvra, so its Info is dropped and its Error passes.
  LogManager::GetLogger("Loader")->Debug("hidden by the root level");
  LogManager::GetLogger("Kelvra.Request")->Info("hidden by Kelvra's level");
  LogManager::GetLogger("Kelvra.Request")->Error("Timeout", std::runtime_error("no answer"));
  repo.Shutdown();
  // %-5level pads INFO to five characters, hence the two spaces after it. The pattern has no
  // %exception, so the error text follows the event on a line of its own.
  EXPECT_EQ(Read(dir / "client.log"),
            "2020-05-01 12:30:45,123 [main] INFO  Loader - {msg=Loading started}\n"
            "2020-05-01 12:30:45,123 [main] ERROR Kelvra.Request - {msg=Timeout}\n"
            "std::runtime_error: no answer\n");
  // Both appenders hang on the root, but the ERROR threshold keeps the Loader line out of this
  // file.
  EXPECT_EQ(Read(dir / "errors.log"), "ERROR - {msg=Timeout}\nstd::runtime_error: no answer\n");
  EXPECT_TRUE(internal.empty());
}

TEST_F(LogConfiguration, BrokenXmlChangesNothing) {
  try {
    // The level element is never closed. The text must be rejected as a whole: the root stays at
    // ALL and does not take the OFF that stands before the error.
    XmlConfigurator::Configure(repo, "<log4net><root><level value=\"OFF\"></root>");
    FAIL();
  } catch (const Exception& e) {
    // Searching from the end with position 0 matches just at the start, so this is a prefix test
    // that leaves the parser's own wording open.
    EXPECT_EQ(std::string(e.what()).rfind("The log configuration is not valid XML: ", 0), 0u);
  }
  EXPECT_FALSE(repo.IsConfigured());
  EXPECT_EQ(repo.Root().EffectiveLevel(), Level::ALL);
}

TEST_F(LogConfiguration, UnknownPartsAreReportedAndSkipped) {
  XmlConfigurator::Configure(repo, R"(<log4net>
    <appender name="Odd" type="NoSuchAppender"/>
    <appender name="Con" type="ConsoleAppender"><colour value="red"/></appender>
    <root><level value="LOUD"/><appender-ref ref="Odd"/><appender-ref ref="Missing"/></root>
  </log4net>)");
  // Messages come in document order. 'Odd' is named twice: once because its type is unknown, and
  // again when the root refers to an appender that was not made. The option is reported with a
  // capital first letter although the XML has it in lower case.
  EXPECT_EQ(internal,
            (std::vector<std::string>{
                "appender 'Odd': unknown appender type 'NoSuchAppender'",
                "appender 'Con': unknown option 'Colour'", "logger 'root': unknown level 'LOUD'",
                "logger 'root': no appender 'Odd'", "logger 'root': no appender 'Missing'"}));
  EXPECT_TRUE(repo.IsConfigured());
}

TEST_F(LogConfiguration, RollingBySizeKeepsTheConfiguredBackups) {
  auto appender = std::make_shared<RollingFileAppender>();
  appender->SetName("Rolling");
  appender->SetFile((dir / "roll.log").string());
  appender->SetLayout(std::make_shared<PatternLayout>("%message%newline"));
  ASSERT_TRUE(appender->SetOption("MaximumFileSize", "30"));
  ASSERT_TRUE(appender->SetOption("MaxSizeRollBackups", "2"));
  appender->ActivateOptions();
  repo.Root().AddAppender(appender);
  auto log = LogManager::GetLogger("Roll");
  for (int i = 0; i < 5; ++i)
    log->InfoFormat("event {0}", {i});  // 15 bytes each: two per file
  repo.Shutdown();
  // A third line would pass the limit of 30 bytes, so the file rolls before events 2 and 4. The
  // first roll moves events 0 and 1 to .1; the second shifts them to .2 and puts 2 and 3 in .1, so
  // a higher number means older events.
  EXPECT_EQ(Read(dir / "roll.log"), "{msg=event 4}\n");
  EXPECT_EQ(Read(dir / "roll.log.1"), "{msg=event 2}\n{msg=event 3}\n");
  EXPECT_EQ(Read(dir / "roll.log.2"), "{msg=event 0}\n{msg=event 1}\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "roll.log.3"));
  // Units are powers of 1024, their case does not matter and a space may precede them. Text that
  // is no size gives nullopt.
  EXPECT_EQ(RollingFileAppender::ParseFileSize("10MB"), 10u * 1024 * 1024);
  EXPECT_EQ(RollingFileAppender::ParseFileSize("512 kb"), 512u * 1024);
  EXPECT_EQ(RollingFileAppender::ParseFileSize("lots"), std::nullopt);
}

TEST_F(LogConfiguration, PatternConversions) {
  repo.SetGlobalProperty("LogFileName", "client.log");
  std::vector<std::string> lines;
  // Renders through the skeleton's layout and keeps the text, so each event gives one string to
  // compare.
  struct Sink : AppenderSkeleton {
    std::vector<std::string>* out = nullptr;
    void Append(const LogEvent& event) override { out->push_back(RenderText(event)); }
  };
  auto sink = std::make_shared<Sink>();
  sink->out = &lines;
  sink->SetLayout(std::make_shared<PatternLayout>(
      "%utcdate|%5level|%-6logger|%t|%m|%property{LogFileName}|%exception|100%%|%x"));
  repo.Root().AddAppender(sink);
  LogLibRepository::SetCurrentThreadName("io");
  LogManager::GetLogger("Net")->Warn("slow");
  LogManager::GetLogger("Net")->Error("down", std::runtime_error("refused"));
  ASSERT_EQ(lines.size(), 2u);
  // %5level pads on the left and %-6logger on the right. %exception is empty without an error, %%
  // prints one percent sign, and the unknown %x is printed as it stands.
  EXPECT_EQ(lines[0], "2020-05-01 09:30:45,123| WARN|Net   |io|{msg=slow}|client.log||100%|%x");
  // The pattern shows the error itself, so it is not added again.
  EXPECT_EQ(lines[1],
            "2020-05-01 09:30:45,123|ERROR|Net   |io|{msg=down}|client.log|std::runtime_error: "
            "refused|100%|%x");
}

TEST_F(LogConfiguration, UdpSendsOneDatagramPerEventAndReportsFailures) {
  const int receiver = ::socket(AF_INET, SOCK_DGRAM, 0);
  ASSERT_GE(receiver, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port is still zero here, so the system picks a free one, and getsockname reads it back for
  // the appender.
  ASSERT_EQ(::bind(receiver, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  socklen_t length = sizeof address;
  ::getsockname(receiver, reinterpret_cast<sockaddr*>(&address), &length);
  // Two seconds at most: a datagram that does not arrive fails the test instead of blocking it.
  timeval timeout{2, 0};
  ::setsockopt(receiver, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);

  auto udp = std::make_shared<UdpAppender>();
  udp->SetName("Udp");
  udp->SetRemoteAddress("127.0.0.1");
  udp->SetRemotePort(ntohs(address.sin_port));
  udp->SetLayout(std::make_shared<PatternLayout>("%level %message"));
  udp->ActivateOptions();
  repo.Root().AddAppender(udp);
  LogManager::GetLogger("Remote")->Info("hello");
  char buffer[256] = {};
  const auto received = ::recv(receiver, buffer, sizeof buffer, 0);
  ::close(receiver);
  // recv returns -1 on a timeout, which would turn into a huge length if it were cast unchecked.
  EXPECT_EQ(std::string(buffer, received > 0 ? static_cast<std::size_t>(received) : 0),
            "INFO {msg=hello}");

  auto unresolved = std::make_shared<UdpAppender>();
  unresolved->SetName("Nowhere");
  // The .invalid domain is reserved and never resolves, so sending has to fail.
  unresolved->SetRemoteAddress("no-such-host.invalid");
  unresolved->SetRemotePort(7071);
  unresolved->ActivateOptions();
  repo.Root().AddAppender(unresolved);
  EXPECT_NO_THROW(LogManager::GetLogger("Remote")->Info("lost"));
  // The failure goes to the internal handler and not to the code that logs. The first appender is
  // still attached and must add no message of its own.
  ASSERT_EQ(internal.size(), 1u);
  EXPECT_EQ(internal[0].rfind("appender 'Nowhere' cannot send to no-such-host.invalid:7071: ", 0),
            0u);
}

}  // namespace
}  // namespace CoreGame
