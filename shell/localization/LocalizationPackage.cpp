/*
 * Answers term lookups from an ordered list of sources it owns, and rearranges right-to-left text
 * for display. New sources go to the end of the list, so they answer only for terms that the
 * earlier ones lack. GetTranslation passes a right-to-left result through RtlFix, which splits it
 * into lines; ReverseLine then cuts each line into units and writes them backwards.
 */
#include "shell/localization/LocalizationPackage.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Localization {

LocalizationPackage* LocalizationPackage::current = nullptr;

LocalizationPackage::LocalizationPackage() {
  sources.push_back(std::make_unique<LanguageSource>(true));
}

LocalizationPackage& LocalizationPackage::Default() {
  static LocalizationPackage package;
  return package;
}

LocalizationPackage& LocalizationPackage::Current() {
  return current != nullptr ? *current : Default();
}

// Null goes back to the default package. The pointer is only borrowed, so replace it before the
// installed package is destroyed.
void LocalizationPackage::SetCurrent(LocalizationPackage* package) {
  current = package;
}

LanguageSource& LocalizationPackage::AddSource(std::unique_ptr<LanguageSource> source) {
  // A null argument becomes an empty source, so there is always an object to return. The reference
  // outlasts growth of the list, because the vector moves the pointers and not the sources.
  if (!source)
    source = std::make_unique<LanguageSource>();
  sources.push_back(std::move(source));
  return *sources.back();
}

std::unique_ptr<LanguageSource> LocalizationPackage::RemoveSource(const LanguageSource& source) {
  for (auto it = sources.begin(); it != sources.end(); ++it) {
    if (it->get() != &source)
      continue;
    // Taken out before the erase, which would otherwise destroy the source.
    std::unique_ptr<LanguageSource> taken = std::move(*it);
    sources.erase(it);
    return taken;
  }
  return nullptr;
}

// The pointers are borrowed from the package and dangle once a removed source is destroyed.
std::vector<LanguageSource*> LocalizationPackage::GlobalSources() const {
  std::vector<LanguageSource*> result;
  for (const auto& s : sources) {
    if (s->IsGlobalSource)
      result.push_back(s.get());
  }
  return result;
}

bool LocalizationPackage::HasTerm(std::string_view term) const {
  for (const auto& s : sources) {
    if (s->HasTerm(term))
      return true;
  }
  return false;
}

std::string LocalizationPackage::GetTranslation(std::string_view term, bool fixForRtl) const {
  std::string translation;
  GetTranslation(term, fixForRtl, translation);
  return translation;
}

void LocalizationPackage::GetTranslation(std::string_view term,
                                         bool fixForRtl,
                                         std::string& into) const {
  for (const auto& s : sources) {
    if (const auto translation = s->TranslationView(term, currentLanguageCode)) {
      if (fixForRtl && IsRightToLeft(currentLanguageCode) && !translation->empty())
        into = RtlFix(*translation);
      else
        into.assign(*translation);
      return;
    }
  }
  into.clear();
}

bool LocalizationPackage::IsRightToLeft(std::string_view languageCode) {
  static constexpr std::array<std::string_view, 10> kRtl{"ar", "fa", "he", "ur", "yi",
                                                         "ps", "sd", "ug", "dv", "ckb"};
  // Without a dash, find returns npos and the whole code is kept, so "ar-EG" and "ar" both compare
  // as "ar". The match is case-sensitive.
  const std::string_view base = languageCode.substr(0, languageCode.find('-'));
  for (auto code : kRtl) {
    if (base == code)
      return true;
  }
  return false;
}

namespace {

// The top bits of the lead byte give the length of the sequence: 0xD7 shifted right by 5 is 6, so
// two bytes.
size_t Utf8Length(unsigned char lead) {
  if (lead < 0x80)
    return 1;
  if ((lead >> 5) == 0x6)
    return 2;
  if ((lead >> 4) == 0xE)
    return 3;
  if ((lead >> 3) == 0x1E)
    return 4;
  return 1;  // a stray byte stays one unit
}

// The display units of one line: a tag, a placeholder, a digit run or one
// code point.
void ReverseLine(std::string_view line, std::string& out) {
  std::vector<std::string_view> units;
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    size_t n = 0;
    if (c == '<' || c == '{') {
      const size_t close = line.find(c == '<' ? '>' : '}', i + 1);
      // An opener with no closer on the line leaves n at 0 and is handled below as a single
      // character.
      if (close != std::string_view::npos)
        n = close - i + 1;
    } else if (c >= '0' && c <= '9') {
      n = 1;
      while (i + n < line.size() && line[i + n] >= '0' && line[i + n] <= '9')
        ++n;
    }
    if (n == 0)
      n = std::min(Utf8Length(static_cast<unsigned char>(c)), line.size() - i);
    units.push_back(line.substr(i, n));
    i += n;
  }
  // Units go out last to first with their bytes untouched: "ab 12" becomes "12 ba".
  for (auto it = units.rbegin(); it != units.rend(); ++it)
    out.append(*it);
}

}  // namespace

std::string LocalizationPackage::RtlFix(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t start = 0;
  while (true) {
    // Lines are reversed one by one and keep their order: "ab\ncd" becomes "ba\ndc". A final line
    // break is kept, followed by an empty line.
    const size_t nl = text.find('\n', start);
    ReverseLine(
        text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start),
        out);
    if (nl == std::string_view::npos)
      break;
    out.push_back('\n');
    start = nl + 1;
  }
  return out;
}

}  // namespace Localization
