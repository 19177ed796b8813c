#pragma once
// TryParseJson: the same value nlohmann::json::parse makes of `text` (the
// same kinds: unsigned for a plain integer, signed for a negative one, a
// double for a fraction or an exponent; the last of repeated keys wins),
// read in one pass over the bytes instead of through nlohmann's lexer,
// which keeps every character twice for its messages. Templates and scenes
// are read at every start, so this is the start-up's largest single read.
//
// nullopt for anything it does not read: broken JSON, a number out of
// range, a byte-order mark, invalid UTF-8, nesting deeper than 512. The
// caller then parses with nlohmann, which gives the error (or the value)
// exactly as before. Main thread or any, no state.
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {

std::optional<nlohmann::json> TryParseJson(std::string_view text);

}  // namespace Engine
