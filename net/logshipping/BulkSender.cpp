/*
 * Uploads one batch at a time and keeps it until the server has confirmed it. Send only stores the
 * batch and sets _needSend; Update later turns that into a running request in _www, and a failure
 * sets _needSend again. The sender is busy while either of the two is set, and then CanSend
 * refuses and Send takes nothing. All of this state is read and changed under _logzLock.
 */
#include "net/logshipping/BulkSender.h"

#include "engine/platform/Clock.h"
#include "net/carriers/BestHttpRequest.h"
#include "net/contracts/DataContainers.h"
#include "net/logshipping/LogRecordJson.h"

namespace KelvraLib {

BulkSender::BulkSender(IInternalLogger& internalLogger, NetIo::NetClient& client)
    : _internalLogger(internalLogger), client_(client) {}

BulkSender::~BulkSender() {
  std::lock_guard lock(_logzLock);
  if (_www)
    _www->Dispose();
}

bool BulkSender::CanSend(const std::string& listenerUrl) {
  std::lock_guard lock(_logzLock);
  if (_www || _needSend)
    return false;
  return !listenerUrl.empty();
}

void BulkSender::Send(const std::vector<KelvraLoggingEvent>& batch,
                      const BulkSenderOptions& options) {
  std::lock_guard lock(_logzLock);
  // The conditions of CanSend are tested again because another thread may have handed over a batch
  // between the two calls.
  if (_www || _needSend || options.ListenerUrl.empty())
    return;
  _needSend = true;
  // _nextAttemptIn is an absolute time in milliseconds, not a delay. The value 1 is long past, so
  // the next Update posts at once.
  _nextAttemptIn = 1;
  _logz = batch;
  _options = options;
}

// Records are separated by a line feed with none after the last. The boundary must be the one
// named in the request's Content-Type header, or the server cannot find the part.
std::string BulkSender::MultipartBody(const std::vector<KelvraLoggingEvent>& batch,
                                      const std::string& boundary) {
  std::string data;
  for (size_t i = 0; i < batch.size(); ++i) {
    if (i > 0)
      data += '\n';
    data += RecordLine(batch[i]);
  }
  std::string body = "--" + boundary + "\r\n";
  body += "Content-Disposition: form-data; name=\"file\"; filename=\"file\"\r\n";
  body += "Content-Type: text/plain; charset=utf-8\r\n\r\n";
  body += data;
  body += "\r\n--" + boundary + "--\r\n";
  return body;
}

bool BulkSender::Update() {
  const int64_t now = Engine::Time::UtcNowMs();
  std::unique_ptr<Core::Networks::IWebRequest> finished;
  bool failed = false;
  bool confirmed = false;
  std::string error;
  std::string url;
  int64_t code = 0;
  bool debug = false;
  std::unique_ptr<CoreImpl::Networks::BestHttpRequest> upload;
  {
    std::lock_guard lock(_logzLock);
    debug = _options.Debug;
    if (_www && _www->IsDone()) {
      if (_www->IsError()) {
        failed = true;
        error = _www->Error();
        url = _options.ListenerUrl;
        code = _www->Code();
        // _logz is left untouched, so the retry builds its body from the same records. A failure
        // seen at 10000 is posted again from 15000 on.
        _needSend = true;
        _nextAttemptIn = now + kRetryDelayMs;
      } else {
        confirmed = true;
      }
      // Moving the request out empties _www, which frees the sender, and lets the request be
      // disposed after the lock is released.
      finished = std::move(_www);
    }
    if (!_www && _needSend && now >= _nextAttemptIn) {
      _needSend = false;
      // The counter gives each attempt of this sender its own boundary.
      const std::string boundary =
          "KelvraLogBoundary" + std::to_string(++boundaries_) + "x7f3a91c2";
      CoreImpl::Networks::BHRDataContainer container;
      container.RequestData = MultipartBody(_logz, boundary);
      container.Timeout = kTimeoutSeconds;
      container.MethodType = "POST";
      upload = std::make_unique<CoreImpl::Networks::BestHttpRequest>(client_);
      upload->Initialize(_options.ListenerUrl, container);
      upload->SetHeaders({{"Custom-User-Agent", _options.UserAgent},
                          {"Accept-Language", _options.Lang},
                          {"Content-Type", "multipart/form-data; boundary=" + boundary}});
      _www = std::move(upload);
      _www->Post();
    }
  }
  if (finished)
    finished->Dispose();
  // error, url and code were copied under the lock so that they can be logged here without it.
  if (failed && debug)
    _internalLogger.Log("KelvraLog ERROR {0} {1} {2}", {error, url, code});
  if (confirmed && debug)
    _internalLogger.Log("Sent bulk log messages to server successfully.", {});
  return confirmed;
}

}  // namespace KelvraLib
