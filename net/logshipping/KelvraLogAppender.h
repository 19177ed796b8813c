#pragma once
// KelvraLogAppender: turns every log event that reaches it (attached to the
// root logger by the log set-up) into one record and hands it to the
// shipper. A record holds, in this order: "time" (local, ISO 8601 with seven
// fraction digits and the UTC offset), "logger", "level", "thread",
// "message" (the rendered field map), every field of the event, "exception"
// when the event carries one, every persistent value (in the order its key
// was first set), then the back end's properties that have a value (keys
// without ':' and '.'). A later key replaces an earlier one in its place.
//
// Update is the per-frame step (main thread): the timed send when
// BufferTimeLimit has passed since the last one, then the sender. It also
// drains the HTTP client's completions, so uploads finish even in frames
// the network facade does not run. A record that cannot be built is dropped
// ("Couldn't handle log message: ..." in debug); logging never fails.
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "core/logging/ILogAppender.h"
#include "net/logshipping/BulkSender.h"
#include "net/logshipping/InternalLogger.h"
#include "net/logshipping/Shipper.h"
#include "net/logshipping/ShipperOptions.h"

namespace NetIo {
class NetClient;
}

namespace KelvraLib {

class KelvraLogAppender final : public CoreGame::ILogAppender {
 public:
  // `tempFilePath` defaults to "TempLogQueue.dat" in the temporary cache
  // folder; `client` to the process's shared client.
  explicit KelvraLogAppender(std::filesystem::path tempFilePath = {},
                             NetIo::NetClient* client = nullptr,
                             InternalLogger::Sink internalSink = {});
  ~KelvraLogAppender() override;

  void DoAppend(const CoreGame::LogEvent& event) override;
  void Update();
  void SetPersistentValue(std::string_view key, std::string_view value);
  void AddBulkSenderOptions(const BulkSenderOptions& options);
  void SetDebug(bool debug);

  Shipper& GetShipper() { return *shipper_; }
  ShipperOptions Options() const;

  // "2020-05-01T12:30:45.1234567+03:00": all seven digits of the event's
  // 100 ns ticks.
  static std::string IsoTime(const CoreGame::LogTime& time);
  static std::string CleanPropertyKey(std::string_view key);

 private:
  NetIo::NetClient& client_;
  InternalLogger internalLogger_;
  int64_t _lastSendTime;
  mutable std::mutex optionsMutex_;
  CoreGame::LogFieldMap persistentValues_;
  ShipperOptions shipperOptions_;
  BulkSender bulkSender_;
  std::unique_ptr<Shipper> shipper_;
};

}  // namespace KelvraLib
