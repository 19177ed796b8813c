/*
 * Collects log events on whatever thread logs them and moves them towards the server from the main
 * thread. DoAppend builds a record and gives it to the shipper, while Update drives the timed
 * sends and the uploads. The two sides share the options and persistent values, guarded by
 * optionsMutex_, and work on copies of the options so that the lock is not held during shipping.
 */
#include "net/logshipping/KelvraLogAppender.h"

#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "net/io/NetClient.h"

namespace KelvraLib {

namespace {

std::filesystem::path DefaultQueuePath() {
  return Engine::Application::TemporaryCachePath() / Shipper::kQueueFileName;
}

}  // namespace

// bulkSender_ keeps references to internalLogger_ and client_, so both must stay declared before
// it in the class. shipper_ is declared last and is therefore destroyed first, while the sender it
// uses still exists.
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
  return CoreGame::FormatIso8601Local(time);
}

// The separators are removed before the prefix is tested, so "log4net:HostName" first becomes
// "log4netHostName" and then "HostName".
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
  // Declared outside the try so that the handler can read Debug.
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
      // One lock covers both reads, so the persistent values and the options belong to the same
      // moment.
      std::lock_guard lock(optionsMutex_);
      for (const auto& [key, value] : persistentValues_.Entries())
        data.Set(key, value);
      options = shipperOptions_;
    }
    // Null and empty text are skipped, so they cannot overwrite a value set earlier under the same
    // key. Zero and false are kept.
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
  // Polling comes first so that an upload completed by now can be noticed by the shipper's Update
  // in the same frame.
  client_.Poll();
  const int64_t now = Engine::Time::UtcNowMs();
  const ShipperOptions options = Options();
  // The comparison is strict: with a limit of 5000 and a last send at 10000, the next is due at
  // 15001. The time restarts even if there was nothing to send.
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

// This flag belongs to the shipper options. The Debug inside BulkSenderOptions is separate and
// arrives through AddBulkSenderOptions.
void KelvraLogAppender::SetDebug(bool debug) {
  std::lock_guard lock(optionsMutex_);
  shipperOptions_.Debug = debug;
}

ShipperOptions KelvraLogAppender::Options() const {
  std::lock_guard lock(optionsMutex_);
  return shipperOptions_;
}

}  // namespace KelvraLib
