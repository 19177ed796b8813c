/*
 * Turns each log event into one JSON record for a remote log viewer and reports failed sends on
 * the engine console. LoggingDataJson builds the record and asks DeviceUserName for the name that
 * tells devices apart. The name is worked out anew for each record.
 */
#include "shell/logging/EngineUdpRemotingAppender.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "core/text/CompositeFormatter.h"
#include "engine/platform/Application.h"
#include "shell/device/PlatformDevice.h"
#include "shell/logging/EngineConsole.h"

namespace CoreGame {
namespace {

// Matches "unknown" anywhere and in any case: "Unknown GPU" is lowered to "unknown gpu" and
// rejected.
bool Usable(const std::string& value) {
  if (value.empty())
    return false;
  std::string lower;
  // The cast matters because tolower is undefined for negative char values, which bytes above 127
  // can be.
  for (char c : value)
    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find("unknown") == std::string::npos;
}

// .NET ticks (100 ns since 0001-01-01), the log viewer's time stamp.
constexpr std::int64_t kUnixEpochDotNetTicks = 621355968000000000;

}  // namespace

std::string EngineUdpRemotingAppender::DeviceUserName() {
  try {
    const IPlatformDeviceInfo& device = PlatformDevice::Current();
    // Building the list calls all five getters before the first candidate is tested, so one that
    // throws leads to "<unknown>" even if an earlier name was usable.
    for (const std::string& candidate :
         {device.DeviceName(), device.DeviceModel(), device.OperatingSystem(),
          device.GraphicsDeviceName(), device.ProcessorType()}) {
      if (Usable(candidate))
        return candidate;
    }
  } catch (...) {
  }
  return "<unknown>";
}

std::string EngineUdpRemotingAppender::LoggingDataJson(const LogEvent& event) {
  nlohmann::ordered_json location = {
      {"className", "?"},  {"fileName", "?"}, {"lineNumber", 0},
      {"methodName", "?"}, {"fullInfo", "?"}, {"stackFrames", nlohmann::ordered_json::array()}};
  // The ordered JSON type writes the fields in the order given here.
  nlohmann::ordered_json record = {
      {"identity", ""},
      {"loggerName", std::string(event.loggerName)},
      {"level", static_cast<int32_t>(event.level)},
      {"message", event.message.Render()},
      {"threadName", std::string(event.threadName)},
      {"locationInfo", std::move(location)},
      {"userName", DeviceUserName()},
      {"exceptionString", event.exceptionText ? *event.exceptionText : std::string()},
      {"domain", Engine::Application::ProductName()},
      {"timeStampTicks", event.time.UtcTicks() + kUnixEpochDotNetTicks},
      {"timeStamp", FormatIso8601Local(event.time)},
  };
  // Indent -1 keeps the record on one line. The replace handler substitutes invalid UTF-8 in a
  // message, where the default handler would throw.
  return record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void EngineUdpRemotingAppender::OnSendError(const std::string& error) {
  EngineConsole::Error(CompositeFormatter::Format(
      "Unable to send logging event to remote host {0} on port {1}.Error:{2}",
      {RemoteAddress(), RemotePort(), error}));
}

}  // namespace CoreGame
