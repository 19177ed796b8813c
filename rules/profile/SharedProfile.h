#pragma once
// Rules over the shared profile document.
// - FreshSharedDocument: the document a new offline player starts with:
//   ChangedFields present and empty, Version present with Ver 0, Settings
//   with all eight parts present at their defaults except
//   LanguageData.Lang "en", no ClientSettings.
// - SetProfileAttrs creates Settings (all eight parts) and CommonInfo when
//   missing, zeroes Attrs when `reset` is set, then ORs in every value.
// - HasProfileAttrs is false without Settings or CommonInfo; otherwise true
//   when every value shares at least one bit with Attrs (an empty list is
//   true; ProfileAttr_None, having no bit, is never set).
#include <initializer_list>
#include <span>

#include "pdata/pdata_shared.pb.h"

namespace PDataRules {

inline constexpr const char* kFreshDocumentLanguage = "en";

pdata::PDataShared FreshSharedDocument();

// Every part of Settings present and empty.
pdata::Settings FullSettings();

void SetProfileAttrs(pdata::PDataShared& document,
                     std::span<const pdata::ProfileAttr> attrs,
                     bool reset);
inline void SetProfileAttrs(pdata::PDataShared& document,
                            std::initializer_list<pdata::ProfileAttr> attrs,
                            bool reset) {
  SetProfileAttrs(document, std::span<const pdata::ProfileAttr>(attrs.begin(), attrs.size()),
                  reset);
}

bool HasProfileAttrs(const pdata::PDataShared& document, std::span<const pdata::ProfileAttr> attrs);
inline bool HasProfileAttrs(const pdata::PDataShared& document,
                            std::initializer_list<pdata::ProfileAttr> attrs) {
  return HasProfileAttrs(document,
                         std::span<const pdata::ProfileAttr>(attrs.begin(), attrs.size()));
}

}  // namespace PDataRules
