#pragma once
// Prefs: the device's persistent key-value store: text and signed 32-bit
// integer values under text keys.
//
// The store is one JSON object in a file of mode 0600 (it holds sign-in
// tokens), by default "prefs.json" under the persistent data path
// (Application.h). It is read once, when the store is made, and written on
// every change (SetString, SetInt, DeleteKey, DeleteAll), or by Save: a new
// file is written beside the old one and renamed over it, so a crash leaves
// either the old or the new store, never half of one. A failed write raises
// PrefsError; the value is kept in memory for the run. Once the file holds
// what the store holds, setting a key to the value it holds and Save write
// nothing; after a failed write both write again.
//
// Reading: a key holds one kind at a time (setting the other kind replaces
// it); GetString of a missing key or of an integer gives the default, GetInt
// likewise.
//
// A file that can't be read as such a store (broken JSON, another shape, a
// value that is neither a text nor a 32-bit integer) is corrupt, and one that
// can't be read at all (no plain file, no permission) is unreadable: it is
// moved aside to "<file>.corrupt" (".corrupt.2", ".3" ... when that exists), the
// error is reported (ErrorReporter, "Prefs") naming both files, and the
// store starts empty. Messages never hold the file's contents. When the file
// can't even be moved aside, the store refuses to write over it (every write
// raises PrefsError) so nothing is lost.
// Main thread only.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

class PrefsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Prefs {
 public:
  static constexpr std::string_view kFileName = "prefs.json";

  explicit Prefs(std::filesystem::path file);

  // The store under the persistent data path, made on first use.
  static Prefs& Shared();
  // Forgets the shared store (tests, or after the data path changed).
  static void ResetShared();

  const std::filesystem::path& File() const { return file_; }
  // Where a corrupt file found when the store was made went; empty if none.
  const std::filesystem::path& KeptAside() const { return keptAside_; }

  bool HasKey(std::string_view key) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;

  void SetString(std::string_view key, std::string value);
  void SetInt(std::string_view key, int32_t value);
  void DeleteKey(std::string_view key);
  void DeleteAll();
  void Save() const;

  // Runs `write` on the store; a refused write is reported (ErrorReporter,
  // "Prefs") and the run goes on with the value in memory. For settings and
  // counters a read-only data folder must not stop.
  template <class Write>
  void WriteOrReport(Write&& write) {
    try {
      write(*this);
    } catch (const PrefsError&) {
      ReportRefusedWrite();
    }
  }

 private:
  using Value = std::variant<std::string, int32_t>;

  void Load();
  // The key already holds `value` and the file holds what this store holds.
  bool AlreadySaved(std::string_view key, const Value& value) const;
  static void ReportRefusedWrite();
  // `state`: "corrupt" or "unreadable".
  void KeepAside(const std::string& state, const std::string& reason);

  std::filesystem::path file_;
  std::filesystem::path keptAside_;
  std::map<std::string, Value, std::less<>> values_;
  bool writable_ = true;
  // The file holds what the store holds: the last write succeeded and
  // nothing changed since.
  mutable bool saved_ = false;
};

}  // namespace Engine
