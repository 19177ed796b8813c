/*
 * Derives the text, number and icon of a simple token from its name. A level prefix anywhere in
 * the name is tested first, beauty before account, and the number is what remains once the prefix
 * is cut out. Names without a prefix use the view data picked in the constructor, which stays null
 * when the client configs have no simple token data.
 */
#include "model/inventory/BM_SimpleToken.h"

#include <cctype>
#include <charconv>
#include <limits>

#include "client_view_data/view_data_simple_tokens.pb.h"
#include "config_game/config_simple_token_types.pb.h"

#include "core/text/CompositeFormatter.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"

namespace GameModels {

namespace {

using Kelvra::Game::LocalizationManager;

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

std::string RemoveAll(std::string text, std::string_view part) {
  // The search resumes at the cut, so a part that follows directly is found too, but one formed by
  // joining both sides of an earlier cut can stay: "blbl__" without "bl_" leaves "bl_". The part
  // must not be empty, or the loop would never end.
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
    text.erase(at, part.size());
  return text;
}

std::string Lower(std::string text) {
  for (char& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// A whole text read as a signed 32-bit decimal: spaces around, one sign.
std::optional<int32_t> ParseInt(std::string_view text) {
  auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && isSpace(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back()))
    text.remove_suffix(1);
  // from_chars accepts a leading minus but no plus, so the plus is dropped by hand.
  if (!text.empty() && text.front() == '+')
    text.remove_prefix(1);
  if (text.empty())
    return std::nullopt;
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing text such as "12a"; the error check refuses 2147483648, which
  // does not fit.
  if (error != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  return value;
}

std::string LevelText(std::string_view textId, int32_t number) {
  // In 64 bits: the next level of the largest number does not wrap.
  return CoreGame::CompositeFormatter::Format(LocalizationManager::GetText(textId),
                                              {static_cast<int64_t>(number) + 1});
}

}  // namespace

BM_SimpleToken::BM_SimpleToken(std::string simpleToken, const config_game::SimpleTokenType& config)
    : simpleTokenName(std::move(simpleToken)), isSet{this}, staticData(&config), viewData(nullptr) {
  if (const auto* collection =
          CoreGameImpl::ClientConfigsAccessor::Instance()->SimpleTokensData()) {
    // Both config pointers refer into the configs without owning them, so the configs must outlive
    // the token.
    auto it = collection->specificsimpletokensdata().find(simpleTokenName);
    viewData = it != collection->specificsimpletokensdata().end()
                   ? &it->second
                   : &collection->defaultsimpletokendata();
  }
}

BM_SimpleToken::~BM_SimpleToken() {
  KillLifeToken();
}

std::string BM_SimpleToken::GetNotHaveReasonLocalizedText() const {
  if (Contains(simpleTokenName, cBeautyLevelPrefix)) {
    // "bl_7" gives the text for level 8. A remainder that is no number does not end the method
    // here: it goes on to the account test and then to the view data.
    if (auto number = ParseInt(RemoveAll(simpleTokenName, cBeautyLevelPrefix)))
      return LevelText("require_beautylvl", *number);
  }
  if (Contains(simpleTokenName, cAccountLevelPrefix)) {
    // The test above is case-sensitive, the removal is not: "LVL_3" never gets here, while
    // "lvl_LVL_3" yields 3.
    if (auto number = ParseInt(RemoveAll(Lower(simpleTokenName), cAccountLevelPrefix)))
      return LevelText("require_lvl", *number);
  }
  return LocalizationManager::GetText(viewData ? viewData->nothavereasontextid() : std::string());
}

int32_t BM_SimpleToken::GetNumValue(bool localized) const {
  std::optional<int32_t> number;
  if (Contains(simpleTokenName, cBeautyLevelPrefix)) {
    // Unlike in the text method, the first matching prefix is final: "bl_lvl_4" leaves "lvl_4",
    // which is no number, and so counts as 0.
    number = ParseInt(RemoveAll(simpleTokenName, cBeautyLevelPrefix));
  } else if (Contains(simpleTokenName, cAccountLevelPrefix)) {
    number = ParseInt(RemoveAll(Lower(simpleTokenName), cAccountLevelPrefix));
  } else {
    return -1;
  }
  const int32_t value = number.value_or(0);
  // The largest value is returned unchanged because adding one would overflow. Negative numbers
  // are not raised either: "bl_-3" gives -3 with or without localized.
  if (localized && value >= 0 && value < std::numeric_limits<int32_t>::max())
    return value + 1;
  return value;
}

std::optional<std::string> BM_SimpleToken::GetIconSpriteName() const {
  if (Contains(simpleTokenName, cBeautyLevelPrefix))
    return std::string(cBeautyLevelIcon);
  if (Contains(simpleTokenName, cAccountLevelPrefix))
    return std::string(cAccountLevelIcon);
  if (viewData == nullptr || !viewData->has_iconsdata())
    return std::nullopt;
  return viewData->iconsdata().small_icon();
}

}  // namespace GameModels
