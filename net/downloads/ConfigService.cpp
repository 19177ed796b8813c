#include "net/downloads/ConfigService.h"

#include "core/logging/LogManager.h"
#include "core/timing/TimeData.h"
#include "net/appservices/IAppStorage.h"
#include "net/appservices/NetApp.h"
#include "net/downloads/DownloadQuery.h"
#include "net/requests/ResponseCode.h"
#include "net/session/PrefsKeys.h"

namespace KelvraLib::Impl {

ConfigService::ConfigService(Core::Networks::IWebSocket* socket_,
                             RequestsWorker* requests_,
                             ISession* sessionService,
                             int32_t serviceGroupIndex)
    : ServiceAbstract(socket_, requests_, sessionService, serviceGroupIndex),
      _log(CoreGame::LogManager::GetLogger("Kelvra.ConfigService")) {}

template <class Resp>
bool ConfigService::Refused(Handler<Resp>& slot,
                            Handler<Resp>& callback,
                            std::string_view warning) {
  if (!slot)
    return false;
  _log->Warn(warning);
  if (callback)
    callback(ResponseCode::RUNNING, nullptr);
  return true;
}

void ConfigService::GetFullConfig(const std::map<uint32_t, uint32_t>& configsInfo,
                                  Handler<config::GetFullConfigResponse> callback) {
  if (Refused(fullConfigSlot_, callback, "get full config is already running"))
    return;
  fullConfigSlot_ = std::move(callback);
  config::GetFullConfigRequest request;
  for (const auto& [id, crc] : configsInfo)
    (*request.mutable_crcs())[id] = crc;
  Queue(RequestMetadata::Default(std::string(GetFullConfigMethod)), &request, false);
}

void ConfigService::GetLatestConfigViaCDN(const std::map<uint32_t, uint32_t>& configsInfo,
                                          Handler<config::GetConfigResponse> callback) {
  GetMetadata([this, configsInfo, callback = std::move(callback)](
                  int32_t code, const config::GetMetadataResponse* answer) mutable {
    OnLatestMetadata(code, answer, configsInfo, callback);
  });
}

void ConfigService::OnLatestMetadata(int32_t code,
                                     const config::GetMetadataResponse* answer,
                                     const std::map<uint32_t, uint32_t>& configsInfo,
                                     Handler<config::GetConfigResponse>& callback) {
  if (answer != nullptr) {
    lastCrcFromMetadata_.emplace(answer->crcs().begin(), answer->crcs().end());
    NetApp::Storage().Add(PrefsKeys::KeyABTag, answer->abtag());
    onGetMetadataResult_.Invoke(code, answer);
    std::vector<uint32_t> changed = ChangedConfigIds(answer->crcs(), configsInfo);
    if (!changed.empty()) {
      GetConfig(answer->version(), answer->abtag(), changed,
                [forward = std::move(callback)](int32_t configCode,
                                                const config::GetConfigResponse* configs) {
                  if (forward)
                    forward(configCode, configs);
                });
      return;
    }
  }
  const config::GetConfigResponse empty;
  if (callback)
    callback(code, &empty);
}

void ConfigService::GetConfig(const std::string& version,
                              const std::string& abTag,
                              const std::vector<uint32_t>& items,
                              Handler<config::GetConfigResponse> callback) {
  if (Refused(configSlot_, callback, "get config is already running"))
    return;
  configSlot_ = std::move(callback);
  RequestMetadata metadata = RequestMetadata::Default(std::string(GetConfigMethod));
  metadata.MethodType = "GET";
  metadata.Type = RequestType::SendViaBestHttp;
  metadata.URLParams = ConfigQuery(version, abTag, items);
  Queue(std::move(metadata), nullptr, false);
}

void ConfigService::GetMetadata(Handler<config::GetMetadataResponse> callback) {
  if (Refused(metadataSlot_, callback, "get metadata is already running"))
    return;
  metadataSlot_ = std::move(callback);
  config::GetMetadataRequest request;
  Queue(RequestMetadata::Default(std::string(GetMetadataMethod)), &request, false);
}

void ConfigService::GetDynamicItems(Handler<config::GetDynamicItemsResponse> callback) {
  _log->DebugFormat("[DynamicItems] ServerTime: {0} POST REQUEST DYNAMIC",
                    {CoreGame::TimeData::ServerUnixTimeNow()});
  if (Refused(dynamicItemsSlot_, callback, "get dynamic items is already running"))
    return;
  dynamicItemsSlot_ = std::move(callback);
  config::GetDynamicItemsRequest request;
  Queue(RequestMetadata::Default(std::string(GetDynamicItemsMethod)), &request, false);
}

void ConfigService::GetTime() {
  RequestMetadata metadata = RequestMetadata::Default(std::string(GetTimeMethod));
  metadata.RepeatAttempts = 1;
  metadata.IsRepeatPossible = true;
  config::GetTimeRequest request;
  Queue(std::move(metadata), &request, false);
}

template <class Resp>
void ConfigService::Complete(IRequest& request, Handler<Resp>& slot) {
  int32_t code = 0;
  std::optional<Resp> answer = ParseAnswer<Resp>(request, code);
  InvokeHandler<Resp>(code, answer ? &*answer : nullptr, slot);
}

void ConfigService::Notify(IRequest& request) {
  ServiceAbstract::Notify(request);
  const std::string& method = request.Method();
  if (method == GetFullConfigMethod)
    Complete(request, fullConfigSlot_);
  else if (method == GetMetadataMethod)
    Complete(request, metadataSlot_);
  else if (method == GetConfigMethod)
    Complete(request, configSlot_);
  else if (method == GetDynamicItemsMethod)
    Complete(request, dynamicItemsSlot_);
  else if (method != GetTimeMethod)
    _log->WarnFormat("unknown config method {0}", {method});
}

void ConfigService::Notify(const events::Event& serverEvent) {
  if (serverEvent.type() != events::ETGlobalRelations) {
    _log->WarnFormat("unsupported event type {0}", {static_cast<int64_t>(serverEvent.type())});
    return;
  }
  _log->DebugFormat("[DynamicItems] ServerTime: {0} NOTIFICATION EVENT",
                    {CoreGame::TimeData::ServerUnixTimeNow()});
  onNewDynamicItemsEvent_.Invoke();
}

}  // namespace KelvraLib::Impl
