#pragma once
// BulkSender: posts one batch of records at a time to the log listener as a
// multipart form upload (one part: field "file", file name "file",
// "text/plain; charset=utf-8", the records as JSON lines joined by line
// feeds), with "Custom-User-Agent" and "Accept-Language", over the HTTP
// carrier with a 5 s time-out. A failed upload (network error, error
// status, time-out) posts the same batch again 5 s later, without limit.
//
// Send and CanSend may run on any thread (they are called while logging);
// Update and the upload itself run on the main thread. One lock guards the
// batch and the sender's state, so a batch is never posted half-replaced or
// twice; no logging happens while it is held.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "net/logshipping/BulkSenderOptions.h"
#include "net/logshipping/InternalLogger.h"
#include "net/logshipping/KelvraLoggingEvent.h"

namespace Core::Networks {
class IWebRequest;
}

namespace NetIo {
class NetClient;
}

namespace KelvraLib {

class IBulkSender {
 public:
  virtual ~IBulkSender() = default;
  virtual void Send(const std::vector<KelvraLoggingEvent>& batch,
                    const BulkSenderOptions& options) = 0;
  // True when the batch last handed over has just been confirmed received.
  virtual bool Update() = 0;
  virtual bool CanSend(const std::string& listenerUrl) = 0;
};

class BulkSender final : public IBulkSender {
 public:
  static constexpr int64_t kRetryDelayMs = 5000;
  static constexpr float kTimeoutSeconds = 5.0f;

  BulkSender(IInternalLogger& internalLogger, NetIo::NetClient& client);
  ~BulkSender() override;

  void Send(const std::vector<KelvraLoggingEvent>& batch,
            const BulkSenderOptions& options) override;
  bool Update() override;
  bool CanSend(const std::string& listenerUrl) override;

  // The upload body of a batch with the given boundary.
  static std::string MultipartBody(const std::vector<KelvraLoggingEvent>& batch,
                                   const std::string& boundary);

 private:
  IInternalLogger& _internalLogger;
  NetIo::NetClient& client_;
  std::mutex _logzLock;
  std::unique_ptr<Core::Networks::IWebRequest> _www;
  BulkSenderOptions _options;
  std::vector<KelvraLoggingEvent> _logz;
  bool _needSend = false;
  int64_t _nextAttemptIn = 0;
  uint64_t boundaries_ = 0;
};

}  // namespace KelvraLib
