/*
 * Keeps string and integer values in an ordered map and mirrors the whole map to one JSON file.
 * The constructor runs Load, which either fills the map from a valid file or hands the file to
 * KeepAside and leaves the map empty. Setters and deletes change the map first, clear saved_, then
 * call Save, which rewrites the entire file and throws PrefsError on failure. So saved_ links the
 * two sides: it is true only after a successful write with no change since.
 */
#include "engine/assets/Prefs.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include "engine/platform/Application.h"
#include "engine/platform/DurableFile.h"
#include "engine/platform/ErrorReporter.h"

namespace Engine {

namespace {

constexpr mode_t kFileMode = 0600;

// A function-local static, so the slot exists from its first use; Shared fills it and ResetShared
// empties it.
std::unique_ptr<Prefs>& SharedSlot() {
  static std::unique_ptr<Prefs> shared;
  return shared;
}

std::string Quoted(const std::filesystem::path& path) {
  return "'" + path.string() + "'";
}

}  // namespace

Prefs::Prefs(std::filesystem::path file) : file_(std::move(file)) {
  Load();
}

Prefs& Prefs::Shared() {
  auto& slot = SharedSlot();
  if (!slot)
    slot = std::make_unique<Prefs>(Application::PersistentDataPath() / std::string(kFileName));
  return *slot;
}

// Destroys the store, so references obtained from Shared dangle afterwards; the next Shared call
// reads the file again.
void Prefs::ResetShared() {
  SharedSlot().reset();
}

// A missing file is a normal first start and reports nothing. Success leaves saved_ false, so the
// first set writes even an unchanged value.
void Prefs::Load() {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec))
    return;
  if (!std::filesystem::is_regular_file(file_, ec)) {
    KeepAside("unreadable", "it is not a file");
    return;
  }
  std::ifstream in(file_, std::ios::binary);
  if (!in) {
    KeepAside("unreadable", std::strerror(errno));
    return;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    KeepAside("unreadable", "reading it failed");
    return;
  }
  in.close();
  nlohmann::json data;
  try {
    // Empty text is a parse error too, so a zero-length file is kept aside as corrupt.
    data = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // The position only: the text holds tokens.
    KeepAside("corrupt", "invalid JSON at byte " + std::to_string(e.byte));
    return;
  }
  if (!data.is_object()) {
    KeepAside("corrupt", "it is not a JSON object");
    return;
  }
  // Filled locally and moved into values_ only at the end: if the third key is bad, the first two
  // are dropped as well.
  std::map<std::string, Value, std::less<>> values;
  for (const auto& [key, value] : data.items()) {
    if (value.is_string()) {
      values.emplace(key, value.get<std::string>());
    } else if (value.is_number_integer() && value >= std::numeric_limits<int32_t>::min() &&
               value <= std::numeric_limits<int32_t>::max()) {
      values.emplace(key, value.get<int32_t>());
    } else {
      KeepAside("corrupt", "the value of key '" + key + "' is neither a text nor a 32-bit integer");
      return;
    }
  }
  values_ = std::move(values);
  // A store written by someone else may be readable by others: tighten it.
  ::chmod(file_.c_str(), kFileMode);
}

void Prefs::KeepAside(const std::string& state, const std::string& reason) {
  std::filesystem::path aside = file_;
  aside += ".corrupt";
  std::error_code ec;
  // Looks for a free name, since rename would replace an earlier kept file. Each round restarts
  // from file_ because += appends: with ".corrupt" taken, n = 2 gives ".corrupt.2".
  for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
    aside = file_;
    aside += ".corrupt." + std::to_string(n);
  }
  std::filesystem::rename(file_, aside, ec);
  if (ec) {
    // Nothing sets this back, so writes stay refused for the life of this object.
    writable_ = false;
    ErrorReporter::Report("Prefs", std::make_exception_ptr(PrefsError(
                                       "preferences file " + Quoted(file_) + " is " + state + " (" +
                                       reason + ") and can't be moved aside (" + ec.message() +
                                       "); the store starts empty and will not write over it")));
    return;
  }
  keptAside_ = aside;
  ErrorReporter::Report(
      "Prefs", std::make_exception_ptr(PrefsError("preferences file " + Quoted(file_) + " is " +
                                                  state + " (" + reason + "); kept aside as " +
                                                  Quoted(aside) + ", the store starts empty")));
}

bool Prefs::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto it = values_.find(key);
  if (it != values_.end())
    if (const auto* text = std::get_if<std::string>(&it->second))
      return *text;
  return std::string(defaultValue);
}

int32_t Prefs::GetInt(std::string_view key, int32_t defaultValue) const {
  const auto it = values_.find(key);
  if (it != values_.end())
    if (const auto* number = std::get_if<int32_t>(&it->second))
      return *number;
  return defaultValue;
}

// Variant equality compares the kind as well, so the text "5" never matches the integer 5.
bool Prefs::AlreadySaved(std::string_view key, const Value& value) const {
  if (!saved_)
    return false;
  const auto it = values_.find(key);
  return it != values_.end() && it->second == value;
}

void Prefs::SetString(std::string_view key, std::string value) {
  Value held(std::move(value));
  if (AlreadySaved(key, held))
    return;
  values_.insert_or_assign(std::string(key), std::move(held));
  // Must come before Save, which returns at once while saved_ is true. If Save throws, the flag
  // stays false and the next set or Save tries again.
  saved_ = false;
  Save();
}

void Prefs::SetInt(std::string_view key, int32_t value) {
  const Value held(value);
  if (AlreadySaved(key, held))
    return;
  values_.insert_or_assign(std::string(key), held);
  saved_ = false;
  Save();
}

void Prefs::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  // An absent key triggers no write, even if an earlier one failed.
  if (it == values_.end())
    return;
  values_.erase(it);
  saved_ = false;
  Save();
}

void Prefs::DeleteAll() {
  values_.clear();
  saved_ = false;
  Save();
}

void Prefs::Save() const {
  // The file already holds what the store holds.
  if (saved_)
    return;
  const std::string target = Quoted(file_);
  if (!writable_)
    throw PrefsError("preferences not saved to " + target +
                     ": the file there could be neither read nor moved aside");
  // Explicitly an object: an empty store is then written as "{}", not "null", which Load would
  // reject as corrupt.
  nlohmann::json data = nlohmann::json::object();
  for (const auto& entry : values_) {
    nlohmann::json& slot = data[entry.first];
    std::visit([&slot](const auto& v) { slot = v; }, entry.second);
  }
  const std::string text = data.dump(2) + "\n";

  std::error_code ec;
  // A bare file name has no parent to create; ec then stays clear for the check below.
  if (file_.has_parent_path())
    std::filesystem::create_directories(file_.parent_path(), ec);
  if (ec)
    throw PrefsError("preferences not saved to " + target + ": " + ec.message());

  DurableWriteOptions options;
  options.exactMode = kFileMode;
  if (auto error = WriteFileDurably(file_, text, options))
    throw PrefsError("preferences not saved to " + target + ": " + error->step + ": " +
                     error->reason);
  saved_ = true;
}

// Call only from inside a catch handler, as WriteOrReport does; elsewhere current_exception is
// null.
void Prefs::ReportRefusedWrite() {
  ErrorReporter::Report("Prefs", std::current_exception());
}

}  // namespace Engine
