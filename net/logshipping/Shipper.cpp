/*
 * Collects log records in a queue and hands copies from its head to the bulk sender in batches.
 * Ship and the timed check both end in SendLogs, which notes the batch size in _lastSent; Update
 * erases that many records from the head once the sender confirms. This works because new records
 * join at the back, so the batch keeps its place. Init creates the queue file when it is missing,
 * and Flush writes nothing without one.
 */
#include "net/logshipping/Shipper.h"

#include <fstream>
#include <sstream>

#include "net/logshipping/LogRecordJson.h"

namespace KelvraLib {

Shipper::Shipper(IBulkSender& bulkSender,
                 IInternalLogger& internalLogger,
                 std::filesystem::path tempFilePath)
    : _bulkSender(bulkSender),
      _internalLogger(internalLogger),
      _tempFilePath(std::move(tempFilePath)) {}

void Shipper::Ship(KelvraLoggingEvent record, const ShipperOptions& options) {
  {
    std::lock_guard lock(_queueLock);
    // The test comes before the insert, so with MaxQueueSize 2000 a queue of 2000 still takes one
    // more record; at 2001 the new one is dropped.
    if (static_cast<int64_t>(_queue.size()) > options.MaxQueueSize) {
      if (options.Debug)
        _internalLogger.Log("Queue is overflowed, skip log. Queue size - [{0}]",
                            {static_cast<int64_t>(_queue.size())});
      return;
    }
    _queue.push_back(std::move(record));
    if (options.Debug)
      _internalLogger.Log("Added log message. Queue size - [{0}]",
                          {static_cast<int64_t>(_queue.size())});
  }
  std::lock_guard lock(_queueLock);
  if (static_cast<int64_t>(_queue.size()) >= options.BufferSize) {
    if (options.Debug)
      _internalLogger.Log("Buffer is full. Sending logs.", {});
    SendLogs(options);
  }
}

void Shipper::SendLogsIfBufferTimedOut(const ShipperOptions& options) {
  std::lock_guard lock(_queueLock);
  if (_queue.empty())
    return;
  if (options.Debug)
    _internalLogger.Log("Buffer is timed out. Sending logs.", {});
  SendLogs(options);
}

// The caller must hold _queueLock, a non-recursive mutex, so this must not lock it again. When the
// sender cannot take a batch, the queue and _lastSent stay as they are for a later call.
void Shipper::SendLogs(const ShipperOptions& options) {
  if (!_bulkSender.CanSend(options.BulkSenderOptions.ListenerUrl))
    return;
  if (_lastSent >= 1) {
    const size_t sent = std::min(static_cast<size_t>(_lastSent), _queue.size());
    _queue.erase(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(sent));
    _lastSent = 0;
  }
  // With BufferSize 100 and 230 records the batch is 100 and 130 wait behind it. A negative
  // BufferSize is raised to 0 first, as the cast to size_t would turn it into a huge count.
  const size_t count =
      std::min(static_cast<size_t>(std::max(options.BufferSize, 0)), _queue.size());
  std::vector<KelvraLoggingEvent> batch(_queue.begin(),
                                        _queue.begin() + static_cast<std::ptrdiff_t>(count));
  _lastSent = static_cast<int32_t>(count);
  if (options.Debug)
    _internalLogger.Log("Sending [{0}] logs ([{1}] in queue)...",
                        {static_cast<int64_t>(count), static_cast<int64_t>(_queue.size())});
  if (!batch.empty())
    _bulkSender.Send(batch, options.BulkSenderOptions);
}

void Shipper::Update() {
  if (!_bulkSender.Update())
    return;
  std::lock_guard lock(_queueLock);
  const size_t sent = std::min(static_cast<size_t>(std::max(_lastSent, 0)), _queue.size());
  _queue.erase(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(sent));
  _lastSent = 0;
  if (restoredWaiting_ > 0) {
    // Restored records sit at the head and so are confirmed first: with 150 waiting and 100 sent,
    // 50 stay in the file; the next 100 bring the count to 0, not below.
    restoredWaiting_ -= std::min(restoredWaiting_, sent);
    RewriteRestored();
  }
}

void Shipper::RewriteRestored() {
  std::vector<KelvraLoggingEvent> waiting(
      _queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(restoredWaiting_));
  std::ofstream out(_tempFilePath, std::ios::binary | std::ios::trunc);
  if (out)
    out << WriteQueue(waiting);
}

void Shipper::Init(const ShipperOptions& options) {
  debug_ = options.Debug;
  std::string bytes;
  {
    std::error_code ec;
    if (!std::filesystem::exists(_tempFilePath, ec)) {
      std::filesystem::create_directories(_tempFilePath.parent_path(), ec);
      std::ofstream create(_tempFilePath, std::ios::binary);
    }
    std::ifstream in(_tempFilePath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    bytes = text.str();
  }
  std::lock_guard lock(_queueLock);
  std::string error;
  auto saved = ReadQueue(bytes, &error);
  if (!saved) {
    if (options.Debug)
      _internalLogger.Log("Failed to read queue {0}", {error});
    return;
  }
  // Restored records are counted only if the queue was empty; behind newer records they would not
  // be the ones erased from the front. The size is read before the loop moves the records out.
  restoredWaiting_ = _queue.empty() ? saved->size() : 0;
  for (auto& record : *saved)
    _queue.push_back(std::move(record));
}

void Shipper::Flush(const ShipperOptions& options) {
  if (options.Debug)
    _internalLogger.Log("Flushing remaining logz.", {});
  std::error_code ec;
  if (!std::filesystem::exists(_tempFilePath, ec)) {
    if (options.Debug)
      _internalLogger.Log("Failed to write queue {0}", {"the queue file is gone"});
    return;
  }
  std::ofstream out(_tempFilePath, std::ios::binary | std::ios::trunc);
  std::lock_guard lock(_queueLock);
  try {
    // A batch not yet confirmed is still in the queue and is saved with the rest.
    out << WriteQueue(std::vector<KelvraLoggingEvent>(_queue.begin(), _queue.end()));
  } catch (const std::exception& e) {
    if (options.Debug)
      _internalLogger.Log("Failed to write queue {0}", {e.what()});
  }
}

size_t Shipper::QueueSize() const {
  std::lock_guard lock(_queueLock);
  return _queue.size();
}

std::vector<KelvraLoggingEvent> Shipper::Queue() const {
  std::lock_guard lock(_queueLock);
  return std::vector<KelvraLoggingEvent>(_queue.begin(), _queue.end());
}

}  // namespace KelvraLib
