#include "net/requests/Request.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <google/protobuf/message.h>

#include "core/logging/ILogContext.h"
#include "core/logging/LogManager.h"
#include "core/text/CompositeFormatter.h"
#include "core/timing/TimeData.h"
#include "engine/platform/Clock.h"
#include "net/appservices/IAppData.h"
#include "net/appservices/IAppSinglePoint.h"
#include "net/appservices/INetworkFactory.h"
#include "net/appservices/NetApp.h"
#include "net/contracts/DataContainers.h"
#include "net/contracts/Guid.h"
#include "net/contracts/ISession.h"
#include "net/contracts/IWebRequest.h"
#include "net/requests/IService.h"
#include "net/requests/RequestConstants.h"
#include "net/requests/ResponseCode.h"

namespace KelvraLib::Impl {

namespace {

int64_t LocalNowMs() {
  return Engine::Time::UtcNowMs();
}

int64_t WholeSecondsMs(float seconds) {
  if (!(seconds > 0.0f))
    return 0;
  return static_cast<int64_t>(std::trunc(seconds)) * 1000;
}

}  // namespace

Request::Request(Core::Networks::IWebSocket* socket,
                 RequestMetadata metadata,
                 const google::protobuf::Message* postData,
                 IService& service,
                 ISession* session)
    : log_(CoreGame::LogManager::GetLogger("Kelvra.Request")),
      timeToStart_(std::numeric_limits<int64_t>::min()),
      service_(&service),
      session_(session),
      serviceGroupIndex_(service.GroupIndex()),
      method_(metadata.MethodPath),
      id_(NewGuid()),
      requestType_(metadata.Type),
      timeoutMs_(WholeSecondsMs(metadata.Timeout)) {
  const std::string bytes = postData ? postData->SerializeAsString() : std::string();
  INetworkFactory& factory = NetApp::SinglePoint().NetworkFactory();
  switch (metadata.Type) {
    case RequestType::SendViaWebSocket: {
      CoreImpl::Networks::WRVWDataContainer container;
      container.Socket = socket;
      container.Method = metadata.MethodPath;
      container.RequestData = bytes;
      container.Timeout = metadata.Timeout + 1.0f;
      container.MethodType = metadata.MethodType;
      carrier_ = factory.CreateWebRequest(container);
      break;
    }
    case RequestType::SendViaEngine:
    case RequestType::SendViaBestHttp: {
      CoreImpl::Networks::BHRDataContainer container;
      container.Method = metadata.MethodPath;
      if (postData)
        container.RequestData = bytes;
      container.Timeout = metadata.Timeout + 1.0f;
      container.MethodType = metadata.MethodType;
      container.URLParams = metadata.URLParams;
      carrier_ = factory.CreateWebRequest(container);
      break;
    }
    default:
      throw std::runtime_error(CoreGame::CompositeFormatter::Format(
          "Don't find request type {0}", {static_cast<int64_t>(metadata.Type)}));
  }
  metadata_.emplace(std::move(metadata));
}

Request::~Request() {
  Dispose();
}

void Request::Post() {
  if (!carrier_ || !metadata_)
    return;
  if (!carrier_->CanPost()) {
    NetApp::SinglePoint().InvokeServerReachabilityEvent(false);
    status_ = RequestStatus::NeedRepeat;
    return;
  }
  if (status_ != RequestStatus::New && status_ != RequestStatus::NeedRepeat &&
      status_ != RequestStatus::Done) {
    log_->GetContext()
        ->WithField("status", static_cast<int64_t>(status_))
        .Error("invalid status for post request");
    return;
  }
  status_ = RequestStatus::InProcess;
  BuildHeadersAndPost();
}

void Request::BuildHeadersAndPost() {
  IAppSinglePoint& app = NetApp::SinglePoint();
  IAppData& data = app.AppData();
  Core::Networks::Headers headers;
  headers.emplace(RequestConstants::REQUEST_HEADER_CONTENT_TYPE,
                  RequestConstants::CONTENT_TYPE_PROTO);
  headers.emplace(RequestConstants::REQUEST_HEADER_USER_AGENT, data.UserAgent());
  headers.emplace(RequestConstants::REQUEST_HEADER_ACCEPT_LANGUAGE, data.Language());
  headers.emplace(RequestConstants::REQUEST_HEADER_UTC_OFFSET, data.UTCOffset());
  headers.emplace(RequestConstants::REQUEST_HEADER_REQUEST_ID, id_);
  if (const std::string& host = app.NetworkFactory().Host(); !host.empty())
    headers.emplace(RequestConstants::REQUEST_HEADER_HOST, host);
  if (std::string abTag = data.ABTag(); !abTag.empty())
    headers.emplace(RequestConstants::REQUEST_HEADER_ABTAG, std::move(abTag));
  if (session_ != nullptr && !session_->ConfigVersion().empty())
    headers.emplace(RequestConstants::REQUEST_HEADER_CONFIG_VERSION, session_->ConfigVersion());
  if (metadata_->RequiredSessionToken) {
    const std::string token = session_ != nullptr ? session_->SessionToken() : std::string();
    headers.emplace(
        RequestConstants::REQUEST_HEADER_SESSION,
        token.empty() ? std::string(RequestConstants::EMPTY_SESSION_PLACEHOLDER) : token);
  }
  if (metadata_->ClientTime > 0)
    headers.emplace(RequestConstants::REQUEST_HEADER_CLIENT_TIME,
                    std::to_string(metadata_->ClientTime));
  if (timeoutMs_ > 0)
    headers.emplace(RequestConstants::REQUEST_HEADER_TIMEOUT, std::to_string(timeoutMs_));

  carrier_->SetHeaders(headers);
  if (!stopwatchRunning_) {
    stopwatchRunning_ = true;
    stopwatchStart_ = LocalNowMs();
  }
  try {
    sent_ = true;
    carrier_->Post();
  } catch (const std::exception& e) {
    // A carrier that cannot send ends the call: waiting would never end.
    log_->GetContext()
        ->WithField("exception", CoreGame::LogValue(e.what()))
        .Error("failed to post request");
    code_ = ResponseCode::DEFAULT;
    isError_ = true;
    status_ = RequestStatus::HasResponse;
  }
}

bool Request::ShouldRepeat(int64_t code) {
  if (metadata_->SendOnce && sent_)
    return false;
  switch (code) {
    case 403:
      if (!metadata_->IsRepeatPossible)
        return false;
      if (metadata_->RequiredSessionToken && session_ != nullptr)
        session_->RefreshSession();
      return true;
    case 409:
      // A conflict answered on every attempt would otherwise repeat for ever.
      return metadata_->IsRepeatPossible;
    case 0:
    case 408:
    case 502:
    case 504:
      return true;
    case 500:
      return metadata_->IsRepeatPossible;
    default:
      return false;
  }
}

void Request::LogCarrier(const char* text, int64_t code) {
  log_->GetContext()
      ->WithField("webRequest.Url", carrier_->Url())
      .WithField("webRequest.Code", code)
      .Error(text);
}

std::optional<int64_t> Request::ReadServerTime(std::string_view text) {
  int64_t value = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (first != last && *first == '+')
    ++first;
  auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last || first == last)
    return std::nullopt;
  return value;
}

void Request::Update() {
  if (status_ != RequestStatus::InProcess || !carrier_ || !carrier_->IsDone())
    return;
  const int64_t code = carrier_->Code();
  const bool unreachable = ResponseCode::IsCannotConnectToDestinationHost(code);
  if (!unreachable)
    metadata_->DecRepeatAttempts();
  IAppSinglePoint& app = NetApp::SinglePoint();
  app.InvokeServerReachabilityEvent(!unreachable);
  if (code == 412)
    app.InvokeNeedUpdateEvent();

  if (ShouldRepeat(code)) {
    if (carrier_->IsError()) {
      const int64_t elapsed = LocalNowMs() - stopwatchStart_;
      if (elapsed > timeoutMs_ && code == 0)
        stopwatchStart_ = LocalNowMs();
      if (elapsed > timeoutMs_ || code != 0) {
        app.InvokeRequestErrorEvent(id_, code, carrier_->Method(), carrier_->Duration());
        LogCarrier("failed request repeating", code);
      }
    }
    const float delay = metadata_->DelayTimeBetweenAttempts;
    const int64_t delayMs = delay > 0.0f ? static_cast<int64_t>(std::trunc(delay * 1000.0f)) : 0;
    timeToStart_ = LocalNowMs() + delayMs;
    carrier_->Reset();
    code_ = 0;
    isError_ = false;
    status_ = RequestStatus::NeedRepeat;
    return;
  }

  const auto& headers = carrier_->ResponseHeaders();
  if (auto it = headers.find(ResponseConstants::RESPONSE_HEADER_SERVER_TIME); it != headers.end()) {
    if (auto serverTime = ReadServerTime(it->second))
      CoreGame::TimeData::UpdateServerTime(*serverTime);
  }
  if (carrier_->IsError()) {
    app.InvokeRequestErrorEvent(id_, code, carrier_->Method(), carrier_->Duration());
    isError_ = true;
    LogCarrier("failed to make request", code);
  } else {
    rawResponse_ = carrier_->RawResponse();
  }
  code_ = static_cast<int32_t>(code);
  status_ = RequestStatus::HasResponse;
}

void Request::Complete() {
  if (status_ != RequestStatus::HasResponse) {
    log_->GetContext()
        ->WithField("status", static_cast<int64_t>(status_))
        .Error("invalid status for complete request");
    return;
  }
  status_ = RequestStatus::Done;
  if (service_ != nullptr)
    service_->Notify(*this);
  Dispose();
}

void Request::Abort() {
  code_ = ResponseCode::FORCE_ABORTED;
  isError_ = true;
  status_ = RequestStatus::Done;
  if (service_ != nullptr)
    service_->Notify(*this);
  Dispose();
}

void Request::Dispose() {
  if (carrier_) {
    carrier_->Dispose();
    carrier_.reset();
  }
  service_ = nullptr;
  session_ = nullptr;
  metadata_.reset();
  rawResponse_.clear();
}

}  // namespace KelvraLib::Impl
