#pragma once
// Shipper: the bounded queue of records and the decision when a batch goes
// out: a full buffer (BufferSize records) or the timed send. The head of the
// queue is handed to the sender as a batch of at most BufferSize records;
// those records leave the queue once the sender confirms them, so a record
// is shipped once.
//
// The queue file ("TempLogQueue.dat" in the temporary cache folder): Init
// appends what it holds; Flush (at exit) writes the whole queue, which holds
// no confirmed record. While records read from the file wait in the queue,
// every confirmation rewrites the file with the ones still waiting, so a run
// that ends without Flush neither loses them nor ships the confirmed ones
// again at the next start. A file that cannot be read leaves the queue as
// it was ("Failed to read queue {0}").
//
// Ship runs on the logging thread, the timed check and Update on the main
// thread; the queue lock is taken before the sender's lock.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "net/logshipping/BulkSender.h"
#include "net/logshipping/InternalLogger.h"
#include "net/logshipping/ShipperOptions.h"

namespace KelvraLib {

class IShipper {
 public:
  virtual ~IShipper() = default;
  virtual void Ship(KelvraLoggingEvent record, const ShipperOptions& options) = 0;
  virtual void Flush(const ShipperOptions& options) = 0;
  virtual void SendLogsIfBufferTimedOut(const ShipperOptions& options) = 0;
  virtual void Init(const ShipperOptions& options) = 0;
  virtual void Update() = 0;
};

class Shipper final : public IShipper {
 public:
  static constexpr const char* kQueueFileName = "TempLogQueue.dat";

  Shipper(IBulkSender& bulkSender,
          IInternalLogger& internalLogger,
          std::filesystem::path tempFilePath);

  void Ship(KelvraLoggingEvent record, const ShipperOptions& options) override;
  void Flush(const ShipperOptions& options) override;
  void SendLogsIfBufferTimedOut(const ShipperOptions& options) override;
  void Init(const ShipperOptions& options) override;
  void Update() override;

  size_t QueueSize() const;
  std::vector<KelvraLoggingEvent> Queue() const;

 private:
  void SendLogs(const ShipperOptions& options);
  void RewriteRestored();

  IBulkSender& _bulkSender;
  IInternalLogger& _internalLogger;
  mutable std::mutex _queueLock;
  std::deque<KelvraLoggingEvent> _queue;
  std::filesystem::path _tempFilePath;
  int32_t _lastSent = 0;
  // Records read from the file that still wait at the head of the queue.
  size_t restoredWaiting_ = 0;
  bool debug_ = false;
};

}  // namespace KelvraLib
