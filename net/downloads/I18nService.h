#pragma once
// I18nService: the client of the back end's internationalization service,
// the twin of the config client for language tables. GetLatestTranslations
// ViaCDN asks for the CRC of every locale, then downloads with one HTTP GET
// only the locales whose CRC differs from the caller's (a locale the caller
// does not pass is never downloaded). Each metadata answer it receives
// replaces LastCrcFromMetadata before the download is queued; the caller's
// callback runs exactly once. The downloaded tables are data: the caller
// decompresses them with a cap and imports them as CSV text.
//
// One slot per call: a second call while it is taken is answered RUNNING at
// once with a warning. An answer that does not parse is delivered as
// MALFORMED_RESPONSE without an answer. Pushed events are ignored.
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "internationalization/internationalization.pb.h"

#include "net/downloads/LatestDownload.h"
#include "net/services/SlottedService.h"

namespace KelvraLib {

class II18nService {
 public:
  template <class T>
  using Handler = Impl::ServiceAbstract::Handler<T>;

  virtual ~II18nService() = default;
  // Null until the first metadata answer of GetLatestTranslationsViaCDN.
  virtual const std::map<std::string, uint32_t>* LastCrcFromMetadata() const = 0;
  virtual void GetTranslations(const std::map<std::string, uint32_t>& localeCrc32,
                               Handler<internationalization::GetTranslationsResponse> callback) = 0;
  virtual void GetLatestTranslationsViaCDN(
      const std::map<std::string, uint32_t>& localeCrc32,
      Handler<internationalization::GetTranslationsResponse> callback) = 0;
  virtual void GetTranslations2(
      const std::string& version,
      const std::vector<std::string>& items,
      Handler<internationalization::GetTranslationsResponse> callback) = 0;
  virtual void GetMetadata(Handler<internationalization::GetMetadataResponse> callback) = 0;
};

}  // namespace KelvraLib

namespace KelvraLib::Impl {

class I18nService final : public SlottedService, public II18nService {
 public:
  template <class T>
  using Handler = ServiceAbstract::Handler<T>;

  static constexpr std::string_view GetTranslationsMethod = "/internationalization/GetTranslations";
  static constexpr std::string_view GetTranslations2Method =
      "/internationalization/GetTranslations2";
  static constexpr std::string_view GetMetadataMethod = "/internationalization/GetMetadata";

  I18nService(Core::Networks::IWebSocket* socket,
              RequestsWorker* requests,
              ISession* sessionService,
              int32_t serviceGroupIndex);

  const std::map<std::string, uint32_t>* LastCrcFromMetadata() const override {
    return latest_.LastCrc();
  }
  void GetTranslations(const std::map<std::string, uint32_t>& localeCrc32,
                       Handler<internationalization::GetTranslationsResponse> callback) override;
  void GetLatestTranslationsViaCDN(
      const std::map<std::string, uint32_t>& localeCrc32,
      Handler<internationalization::GetTranslationsResponse> callback) override;
  void GetTranslations2(const std::string& version,
                        const std::vector<std::string>& items,
                        Handler<internationalization::GetTranslationsResponse> callback) override;
  void GetMetadata(Handler<internationalization::GetMetadataResponse> callback) override;

  void Notify(IRequest& request) override;
  void Notify(const events::Event&) override {}

 private:
  LatestDownload<std::string,
                 internationalization::GetMetadataResponse,
                 internationalization::GetTranslationsResponse>
      latest_;
  Handler<internationalization::GetTranslationsResponse> translationsSlot_;
  Handler<internationalization::GetMetadataResponse> metadataSlot_;
  Handler<internationalization::GetTranslationsResponse> translations2Slot_;
};

}  // namespace KelvraLib::Impl
