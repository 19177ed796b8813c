/*
 * Turns typed reward lists into request entries in stages: text is cut into pieces, pieces are
 * paired into id and count texts, and the numbers are then parsed while entries are added. Pairing
 * finishes before the first entry is added, whereas number parsing runs entry by entry, which is
 * why the two kinds of failure leave different amounts in the request. Failures travel back as
 * text, and an empty string means success.
 */
#include "schemas/tavrel_rules/AddRewardInputParser.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace TavrelRules {

using namespace ::tavrel;
namespace {

bool IsTrimmedSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Trimmed, with every space character removed, then split at ",", dropping
// empty pieces.
std::vector<std::string> Pieces(std::string_view text) {
  // Trimming covers all six whitespace characters at the ends, but inside the text only ' ' is
  // dropped, so an inner tab stays part of its piece. " a:1, b c:2,,\t" gives "a:1" and "bc:2".
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsTrimmedSpace(text[begin]))
    ++begin;
  while (end > begin && IsTrimmedSpace(text[end - 1]))
    --end;

  std::vector<std::string> pieces;
  std::string piece;
  for (std::size_t i = begin; i < end; ++i) {
    const char c = text[i];
    if (c == ' ')
      continue;
    if (c == ',') {
      if (!piece.empty())
        pieces.push_back(std::move(piece));
      // A moved-from string has an unspecified value, so it is cleared before the next piece is
      // collected.
      piece.clear();
      continue;
    }
    piece.push_back(c);
  }
  if (!piece.empty())
    pieces.push_back(std::move(piece));
  return pieces;
}

// Accepts decimal digits only: no sign, no spaces, no empty text. Leading zeros are allowed, so
// "007" gives 7.
std::optional<std::uint32_t> ParseUInt32(std::string_view text) {
  if (text.empty())
    return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9')
      return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    // Checking after each digit keeps `value` within 32 bits before the next multiplication, so
    // the 64-bit arithmetic cannot overflow however long the text is. "4294967295" passes and
    // "4294967296" is refused at its last digit.
    if (value > 0xFFFFFFFFull)
      return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

std::string Warning(std::string_view failure, std::string_view input) {
  std::string line = "Error: ";
  line.append(failure);
  line.append(" while parsing input string: ");
  line.append(input);
  return line;
}

struct IdCount {
  std::string Id;
  std::string Count;
};

// Pairs every piece into id and count text: before the first ":" and up to
// the next ":" (anything after a second ":" is ignored). Fails whole on a
// piece without ":" or an id given twice.
std::optional<std::vector<IdCount>> Pair(const std::vector<std::string>& pieces,
                                         std::string& failure) {
  std::vector<IdCount> pairs;
  pairs.reserve(pieces.size());
  for (const std::string& piece : pieces) {
    const std::size_t colon = piece.find(':');
    if (colon == std::string::npos) {
      failure = "piece \"" + piece + "\" has no ':' between id and count";
      return std::nullopt;
    }
    const std::size_t next = piece.find(':', colon + 1);
    // "5:3:9" gives id "5" and count "3". Either side may come out empty here, as in "5:" or ":4";
    // an empty text is refused only where it is later parsed as a number.
    IdCount pair{
        piece.substr(0, colon),
        piece.substr(colon + 1, next == std::string::npos ? std::string::npos : next - colon - 1)};
    // Ids are compared as text, before any number parsing, against all earlier pairs; the
    // quadratic cost is meant for short lists.
    for (const IdCount& earlier : pairs) {
      if (earlier.Id == pair.Id) {
        failure = "id \"" + pair.Id + "\" is given twice";
        return std::nullopt;
      }
    }
    pairs.push_back(std::move(pair));
  }
  return pairs;
}

std::string NotANumber(std::string_view text) {
  return "\"" + std::string(text) + "\" is not an unsigned 32-bit decimal number";
}

}  // namespace

// The id is taken as text and only the count must be numeric. With "a:1,b:x,c:2" the entry for a
// is added, b yields the warning and c is not reached; with "a:1,b" the pairing fails and nothing
// is added.
std::string AddRewardInputParser::ParseTokens(std::string_view text, AddRewardRequest& request) {
  std::string failure;
  const std::optional<std::vector<IdCount>> pairs = Pair(Pieces(text), failure);
  if (!pairs)
    return Warning(failure, text);
  for (const IdCount& pair : *pairs) {
    const std::optional<std::uint32_t> count = ParseUInt32(pair.Count);
    if (!count)
      return Warning(NotANumber(pair.Count), text);
    AddRewardRequest::TokenEntry* entry = request.add_tokens();
    entry->set_tokentypeid(pair.Id);
    entry->set_count(*count);
  }
  return {};
}

std::string AddRewardInputParser::ParseChests(std::string_view text, AddRewardRequest& request) {
  std::string failure;
  const std::optional<std::vector<IdCount>> pairs = Pair(Pieces(text), failure);
  if (!pairs)
    return Warning(failure, text);
  for (const IdCount& pair : *pairs) {
    const std::optional<std::uint32_t> id = ParseUInt32(pair.Id);
    if (!id)
      return Warning(NotANumber(pair.Id), text);
    // Both numbers are parsed before add_chests(), so a bad count leaves no half-filled entry
    // behind.
    const std::optional<std::uint32_t> count = ParseUInt32(pair.Count);
    if (!count)
      return Warning(NotANumber(pair.Count), text);
    AddRewardRequest::ChestEntry* entry = request.add_chests();
    entry->set_chesttypeid(*id);
    entry->set_count(*count);
  }
  return {};
}

// There is nothing to pair or parse, so this step cannot fail: repeated ids are kept and a ':'
// stays part of the id.
std::string AddRewardInputParser::ParseSimpleTokens(std::string_view text,
                                                    AddRewardRequest& request) {
  for (std::string& piece : Pieces(text))
    request.add_simpletokens(std::move(piece));
  return {};
}

AddRewardInput AddRewardInputParser::Parse(std::string_view tokensText,
                                           std::string_view chestsText,
                                           std::string_view simpleTokensText) {
  AddRewardInput result;
  // Elements of a braced list are evaluated left to right, which fixes the order of the warnings.
  // The steps share one request but fill different lists in it, so a failure in one leaves the
  // others' entries alone.
  std::string warnings[] = {ParseTokens(tokensText, result.Request),
                            ParseChests(chestsText, result.Request),
                            ParseSimpleTokens(simpleTokensText, result.Request)};
  for (std::string& warning : warnings) {
    if (!warning.empty())
      result.Warnings.push_back(std::move(warning));
  }
  return result;
}

}  // namespace TavrelRules
