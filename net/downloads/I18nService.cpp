/*
 * Sends the translation requests and hands each answer to the handler waiting in that call's slot.
 * The direct calls fill one request and pass it to Call. The CDN path chains two of them:
 * GetMetadata first, then GetTranslations2 for the locales that latest_ finds changed.
 */
#include "net/downloads/I18nService.h"

#include "net/downloads/DownloadQuery.h"

namespace KelvraLib::Impl {

using internationalization::GetMetadataResponse;
using internationalization::GetTranslationsResponse;

I18nService::I18nService(Core::Networks::IWebSocket* socket_,
                         RequestsWorker* requests_,
                         ISession* sessionService,
                         int32_t serviceGroupIndex)
    : SlottedService(socket_, requests_, sessionService, serviceGroupIndex, "Kelvra.I18nService") {
  // Pairs each method with the answer type and slot that its Call uses below; the two must agree.
  Answer<GetTranslationsResponse>(GetTranslationsMethod, translationsSlot_);
  Answer<GetTranslationsResponse>(GetTranslations2Method, translations2Slot_);
  Answer<GetMetadataResponse>(GetMetadataMethod, metadataSlot_);
}

void I18nService::GetTranslations(const std::map<std::string, uint32_t>& localeCrc32,
                                  Handler<GetTranslationsResponse> callback) {
  internationalization::GetTranslationsRequest request;
  for (const auto& [locale, crc] : localeCrc32)
    (*request.mutable_localecrc32())[locale] = crc;
  request.set_iscsv(true);
  Call(GetTranslationsMethod, "get translations is already running", translationsSlot_, request,
       std::move(callback));
}

void I18nService::GetLatestTranslationsViaCDN(const std::map<std::string, uint32_t>& localeCrc32,
                                              Handler<GetTranslationsResponse> callback) {
  // With en=1 and de=2 held, and en=1, de=5 and fr=7 listed, only de is downloaded: en matches and
  // fr is not held.
  GetMetadata(
      latest_.Start(localeCrc32, std::move(callback),
                    [this](const GetMetadataResponse& listed, std::vector<std::string> changed,
                           Handler<GetTranslationsResponse> done) {
                      GetTranslations2(listed.version(), changed, std::move(done));
                    }));
}

void I18nService::GetTranslations2(const std::string& version,
                                   const std::vector<std::string>& items,
                                   Handler<GetTranslationsResponse> callback) {
  RequestMetadata metadata = RequestMetadata::Default(std::string(GetTranslations2Method));
  metadata.MethodType = "GET";
  metadata.Type = RequestType::SendViaBestHttp;
  // The query carries the whole request, so Call gets a null body. The fields are filled first
  // because metadata is moved into the call.
  metadata.URLParams = TranslationsQuery(version, items);
  Call(std::move(metadata), "get translations2 is already running", translations2Slot_, nullptr,
       std::move(callback));
}

void I18nService::GetMetadata(Handler<GetMetadataResponse> callback) {
  internationalization::GetMetadataRequest request;
  Call(GetMetadataMethod, "get metadata is already running", metadataSlot_, request,
       std::move(callback));
}

void I18nService::Notify(IRequest& request) {
  // The base class sees the request before Complete looks for its slot; a request that Complete
  // does not take is logged.
  ServiceAbstract::Notify(request);
  if (!Complete(request))
    _log->WarnFormat("unknown config method {0}", {request.Method()});
}

}  // namespace KelvraLib::Impl
