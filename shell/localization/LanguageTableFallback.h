#pragma once
// LanguageTableWithFallback: a language table completed from another
// language's table, so that a partly translated language shows the
// fallback's text, not text ids, where it has no translation of its own.
//
// The result is a two-column table: the term column "Key" and the column of
// `code`, named as `table` names it. It holds every term of both tables in
// term order; a term's text is the table's own translation for `code` when
// that is not empty, else the fallback's translation for `fallbackCode`
// (empty when the fallback lacks it too). Every field is quoted.
// Throws CoreGame::ArgumentException for a malformed table, or when `table`
// has no column for `code`. Stateless.
#include <string>
#include <string_view>

namespace Localization {

std::string LanguageTableWithFallback(std::string_view table,
                                      std::string_view code,
                                      std::string_view fallback,
                                      std::string_view fallbackCode);

}  // namespace Localization
