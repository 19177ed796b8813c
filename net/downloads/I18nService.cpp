#include "net/downloads/I18nService.h"

#include "core/logging/LogManager.h"
#include "net/downloads/DownloadQuery.h"
#include "net/requests/ResponseCode.h"

namespace KelvraLib::Impl {

using internationalization::GetMetadataResponse;
using internationalization::GetTranslationsResponse;

I18nService::I18nService(Core::Networks::IWebSocket* socket_,
                         RequestsWorker* requests_,
                         ISession* sessionService,
                         int32_t serviceGroupIndex)
    : ServiceAbstract(socket_, requests_, sessionService, serviceGroupIndex),
      _log(CoreGame::LogManager::GetLogger("Kelvra.I18nService")) {}

template <class Resp>
bool I18nService::Refused(Handler<Resp>& slot, Handler<Resp>& callback, std::string_view warning) {
  if (!slot)
    return false;
  _log->Warn(warning);
  if (callback)
    callback(ResponseCode::RUNNING, nullptr);
  return true;
}

void I18nService::GetTranslations(const std::map<std::string, uint32_t>& localeCrc32,
                                  Handler<GetTranslationsResponse> callback) {
  if (Refused(translationsSlot_, callback, "get translations is already running"))
    return;
  translationsSlot_ = std::move(callback);
  internationalization::GetTranslationsRequest request;
  for (const auto& [locale, crc] : localeCrc32)
    (*request.mutable_localecrc32())[locale] = crc;
  request.set_iscsv(true);
  Queue(RequestMetadata::Default(std::string(GetTranslationsMethod)), &request, false);
}

void I18nService::GetLatestTranslationsViaCDN(const std::map<std::string, uint32_t>& localeCrc32,
                                              Handler<GetTranslationsResponse> callback) {
  GetMetadata([this, localeCrc32, callback = std::move(callback)](
                  int32_t code, const GetMetadataResponse* answer) mutable {
    if (answer != nullptr) {
      lastCrcFromMetadata_.emplace(answer->crcs().begin(), answer->crcs().end());
      std::vector<std::string> changed = ChangedLocales(answer->crcs(), localeCrc32);
      if (!changed.empty()) {
        GetTranslations2(answer->version(), changed,
                         [forward = std::move(callback)](int32_t tablesCode,
                                                         const GetTranslationsResponse* tables) {
                           if (forward)
                             forward(tablesCode, tables);
                         });
        return;
      }
    }
    const GetTranslationsResponse empty;
    if (callback)
      callback(code, &empty);
  });
}

void I18nService::GetTranslations2(const std::string& version,
                                   const std::vector<std::string>& items,
                                   Handler<GetTranslationsResponse> callback) {
  if (Refused(translations2Slot_, callback, "get translations2 is already running"))
    return;
  translations2Slot_ = std::move(callback);
  RequestMetadata metadata = RequestMetadata::Default(std::string(GetTranslations2Method));
  metadata.MethodType = "GET";
  metadata.Type = RequestType::SendViaBestHttp;
  metadata.URLParams = TranslationsQuery(version, items);
  Queue(std::move(metadata), nullptr, false);
}

void I18nService::GetMetadata(Handler<GetMetadataResponse> callback) {
  if (Refused(metadataSlot_, callback, "get metadata is already running"))
    return;
  metadataSlot_ = std::move(callback);
  internationalization::GetMetadataRequest request;
  Queue(RequestMetadata::Default(std::string(GetMetadataMethod)), &request, false);
}

template <class Resp>
void I18nService::Complete(IRequest& request, Handler<Resp>& slot) {
  int32_t code = 0;
  std::optional<Resp> answer = ParseAnswer<Resp>(request, code);
  InvokeHandler<Resp>(code, answer ? &*answer : nullptr, slot);
}

void I18nService::Notify(IRequest& request) {
  ServiceAbstract::Notify(request);
  const std::string& method = request.Method();
  if (method == GetTranslationsMethod)
    Complete(request, translationsSlot_);
  else if (method == GetTranslations2Method)
    Complete(request, translations2Slot_);
  else if (method == GetMetadataMethod)
    Complete(request, metadataSlot_);
  else
    _log->WarnFormat("unknown config method {0}", {method});
}

}  // namespace KelvraLib::Impl
