#include "net/logshipping/KelvraLogAppender.h"

#include <cstdio>

#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "net/io/NetClient.h"

namespace KelvraLib {

namespace {

std::filesystem::path DefaultQueuePath() {
  return Engine::Application::TemporaryCachePath() / Shipper::kQueueFileName;
}

}  // namespace

KelvraLogAppender::KelvraLogAppender(std::filesystem::path tempFilePath,
                                     NetIo::NetClient* client,
                                     InternalLogger::Sink internalSink)
    : client_(client ? *client : NetIo::NetClient::Shared()),
      internalLogger_(std::move(internalSink)),
      _lastSendTime(Engine::Time::UtcNowMs()),
      bulkSender_(internalLogger_, client_) {
  shipper_ = std::make_unique<Shipper>(
      bulkSender_, internalLogger_,
      tempFilePath.empty() ? DefaultQueuePath() : std::move(tempFilePath));
  shipper_->Init(shipperOptions_);
}

KelvraLogAppender::~KelvraLogAppender() = default;

std::string KelvraLogAppender::IsoTime(const CoreGame::LogTime& time) {
  const int64_t localMs = time.utcMilliseconds + int64_t{time.utcOffsetMinutes} * 60000;
  int64_t days = localMs / 86400000;
  int64_t msOfDay = localMs % 86400000;
  if (msOfDay < 0) {
    msOfDay += 86400000;
    --days;
  }
  // Civil date from days since 1970-01-01 (proleptic Gregorian).
  int64_t z = days + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t y = yoe + era * 400;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2 ? 1 : 0;
  const int offset = time.utcOffsetMinutes;
  const int absOffset = offset < 0 ? -offset : offset;
  char text[160];
  std::snprintf(
      text, sizeof text, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lld.%03lld0000%c%02d:%02d",
      static_cast<long long>(y), static_cast<long long>(m), static_cast<long long>(d),
      static_cast<long long>(msOfDay / 3600000), static_cast<long long>(msOfDay / 60000 % 60),
      static_cast<long long>(msOfDay / 1000 % 60), static_cast<long long>(msOfDay % 1000),
      offset < 0 ? '-' : '+', absOffset / 60, absOffset % 60);
  return text;
}

std::string KelvraLogAppender::CleanPropertyKey(std::string_view key) {
  std::string out;
  out.reserve(key.size());
  for (char c : key)
    if (c != ':' && c != '.')
      out.push_back(c);
  constexpr std::string_view kPrefix = "log4net";
  if (std::string_view(out).starts_with(kPrefix))
    out.erase(0, kPrefix.size());
  return out;
}

void KelvraLogAppender::DoAppend(const CoreGame::LogEvent& event) {
  ShipperOptions options;
  try {
    KelvraLoggingEvent record;
    CoreGame::LogFieldMap& data = record.LogData;
    data.Set("time", IsoTime(event.time));
    data.Set("logger", event.loggerName);
    data.Set("level", CoreGame::LevelName(event.level));
    data.Set("thread", event.threadName);
    data.Set("message", event.RenderedMessage());
    for (const auto& [key, value] : event.message.Entries())
      data.Set(key, value);
    if (event.exceptionText != nullptr && !event.exceptionText->empty())
      data.Set("exception", *event.exceptionText);
    {
      std::lock_guard lock(optionsMutex_);
      for (const auto& [key, value] : persistentValues_.Entries())
        data.Set(key, value);
      options = shipperOptions_;
    }
    for (const auto& [key, value] : event.properties.Entries()) {
      if (value.IsNull() || (value.IsText() && value.AsText().empty()))
        continue;
      data.Set(CleanPropertyKey(key), value);
    }
    shipper_->Ship(std::move(record), options);
  } catch (const std::exception& e) {
    if (options.Debug)
      internalLogger_.Log("Couldn't handle log message: {0}", {e.what()});
  }
}

void KelvraLogAppender::Update() {
  client_.Poll();
  const int64_t now = Engine::Time::UtcNowMs();
  const ShipperOptions options = Options();
  if (_lastSendTime + options.BufferTimeLimit < now) {
    shipper_->SendLogsIfBufferTimedOut(options);
    _lastSendTime = now;
  }
  shipper_->Update();
}

void KelvraLogAppender::SetPersistentValue(std::string_view key, std::string_view value) {
  std::lock_guard lock(optionsMutex_);
  persistentValues_.Set(key, value);
}

void KelvraLogAppender::AddBulkSenderOptions(const BulkSenderOptions& options) {
  std::lock_guard lock(optionsMutex_);
  shipperOptions_.BulkSenderOptions = options;
}

void KelvraLogAppender::SetDebug(bool debug) {
  std::lock_guard lock(optionsMutex_);
  shipperOptions_.Debug = debug;
}

ShipperOptions KelvraLogAppender::Options() const {
  std::lock_guard lock(optionsMutex_);
  return shipperOptions_;
}

}  // namespace KelvraLib
