#pragma once
// IAppData: the facts about this installation that the network library
// sends with its calls, as the application shell holds them. Every value is
// read at the moment of use, so a changed language or A/B tag reaches the
// next call. Main thread only.
#include <map>
#include <string>

namespace KelvraLib {

class IAppData {
 public:
  using DeviceInfoMap = std::map<std::string, std::string, std::less<>>;

  virtual ~IAppData() = default;

  // At most 64 characters; "X-Device-ID" and the sign-in requests.
  virtual std::string DeviceId() const = 0;
  // Language code, "Accept-Language".
  virtual std::string Language() const = 0;
  // "Custom-User-Agent".
  virtual std::string UserAgent() const = 0;
  // The device's UTC offset as text, "X-UTC-Offset".
  virtual std::string UTCOffset() const = 0;
  // Empty when none; "x-ab-tag" only when not empty.
  virtual std::string ABTag() const = 0;
  // The name of the region value: a two-letter country code, "N" for none.
  virtual std::string RegionName() const = 0;
  // Device facts filled once at start ("device_model", "dpi" ...).
  virtual DeviceInfoMap DeviceInfo() const = 0;
};

}  // namespace KelvraLib
