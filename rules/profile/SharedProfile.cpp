/*
 * Builds the shared profile's settings and keeps profile attributes as bits of one 32-bit field.
 * FullSettings supplies the settings both for a fresh document and for a write to a document that
 * has none, while reading attributes creates nothing.
 */
#include "rules/profile/SharedProfile.h"

namespace PDataRules {

pdata::Settings FullSettings() {
  // Calling a mutable accessor marks the part as present even though nothing is set in it.
  pdata::Settings s;
  s.mutable_sentratingtostore();
  s.mutable_regiondata();
  s.mutable_namedata();
  s.mutable_languagedata();
  s.mutable_linkstosocialnetworksdata();
  s.mutable_deviceinfo();
  s.mutable_commoninfo();
  s.mutable_gdprdata();
  return s;
}

pdata::PDataShared FreshSharedDocument() {
  pdata::PDataShared d;
  d.mutable_changedfields();
  d.mutable_version()->set_ver(0);
  *d.mutable_settings() = FullSettings();
  d.mutable_settings()->mutable_languagedata()->set_lang(kFreshDocumentLanguage);
  return d;
}

void SetProfileAttrs(pdata::PDataShared& document,
                     std::span<const pdata::ProfileAttr> attrs,
                     bool reset) {
  // Settings that already exist are kept, so parts they lack other than CommonInfo stay absent.
  if (!document.has_settings())
    *document.mutable_settings() = FullSettings();
  pdata::CommonInfo& info = *document.mutable_settings()->mutable_commoninfo();
  if (reset)
    info.set_attrs(0);
  for (pdata::ProfileAttr a : attrs)
    info.set_attrs(info.attrs() | static_cast<uint32_t>(a));
}

bool HasProfileAttrs(const pdata::PDataShared& document,
                     std::span<const pdata::ProfileAttr> attrs) {
  if (!document.has_settings() || !document.settings().has_commoninfo())
    return false;
  const uint32_t held = document.settings().commoninfo().attrs();
  for (pdata::ProfileAttr a : attrs) {
    // One shared bit is enough: value 6 passes against held 2, since 6 & 2 is 2.
    if ((held & static_cast<uint32_t>(a)) == 0)
      return false;
  }
  return true;
}

}  // namespace PDataRules
