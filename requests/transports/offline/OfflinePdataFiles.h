#pragma once
// OfflinePdataFiles: the offline player documents on the device, under one
// folder ("<persistent data>/Offline"): "pdata.json" (game base),
// "pdataShared.json" (shared profile) and one snapshot per narrative stage,
// "<stage id>/pdata.json". Each file holds a saved-document record (version
// 17, the document's JSON form inside).
//
// Reading:
// - TryReadPdata reads and parses each file on its own; anything that goes
//   wrong gives null for that document, without a log.
// - ReadSavedOrKeepAside gives the pair only when both load. Otherwise
//   every file of the two that exists (unreadable, corrupt, saved by an
//   older version, or whole but without its partner) is renamed aside to
//   "<name>.unreadable-<UTC ms>" with a warning on "Transport", so the new
//   profile that follows never overwrites a player's save. A file that
//   cannot be renamed is left alone and never written over for the rest
//   of the run (logged as an error).
// Writing:
// - each file is written whole to "<name>.tmp", flushed to disk, renamed
//   over the old one and the folder flushed (Engine::WriteFileDurably), so
//   a run killed or a power loss mid-write leaves the previous save intact;
//   the folder is created first. A failure is logged as an error on
//   "Transport" and the caller goes on.
// - snapshots are written only for stage ids that are plain ids (letters,
//   digits, '_' and '-', at most 64) and only when the stage has none yet;
//   any other id is skipped with a warning, once per id.
// Main thread only; files are written synchronously.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "requests/transports/INetTransportHost.h"

namespace pdata {
class PDataGameBase;
class PDataShared;
}  // namespace pdata

namespace CoreGame::NetTransports::Impl::Offline {

class OfflinePdataFiles {
 public:
  static constexpr std::string_view cAsideSuffix = ".unreadable-";

  struct SavedPair {
    std::shared_ptr<pdata::PDataGameBase> basePdata;
    std::shared_ptr<pdata::PDataShared> basePdataShared;
    bool IsComplete() const { return basePdata && basePdataShared; }
  };

  // Why a saved text cannot be used; empty when it can.
  struct TextVerdict {
    bool present = false;
    std::string problem;
  };
  // The two texts as read (none: no readable file) parsed into a pair; the
  // verdicts say which of the present texts cannot be used and why.
  struct ParsedTexts {
    SavedPair pair;
    TextVerdict base;
    TextVerdict shared;
  };
  static ParsedTexts ParseSavedTexts(const std::optional<std::string>& baseText,
                                     const std::optional<std::string>& sharedText);

  explicit OfflinePdataFiles(std::filesystem::path folder);

  const std::filesystem::path& Folder() const { return folder_; }
  std::filesystem::path PdataPath() const;
  std::filesystem::path PdataSharedPath() const;
  // None for an id that is not a plain id.
  std::optional<std::filesystem::path> StageSnapshotPath(std::string_view stageId) const;

  static SavedPair TryReadPdata(const std::filesystem::path& pdataPath,
                                const std::filesystem::path& pdataSharedPath);
  SavedPair ReadSavedOrKeepAside();

  // The shared document always; with `saveProfile` the game-base document
  // too, and, with `writeStageSnapshots`, its text as the snapshot of each
  // listed stage that has none.
  void Save(const pdata::PDataGameBase& basePdata,
            const pdata::PDataShared& basePdataShared,
            bool saveProfile,
            bool writeStageSnapshots,
            const std::vector<std::string>& stageIds);

  // Deletes the folder with everything in it and makes it again, empty.
  void ResetLocalData();

  // True when the text reached the file (Engine::WriteFileDurably).
  bool WriteTextFile(const std::filesystem::path& path, const std::string& text);

  // The files ReadSavedOrKeepAside set aside since the last call.
  std::vector<UnusableSave> TakeSetAside() { return std::exchange(setAside_, {}); }
  // Called at each write that fails (a protected file's skipped write is none).
  void OnWriteFailed(
      std::function<void(const std::filesystem::path&, const std::string&)> handler) {
    onWriteFailed_ = std::move(handler);
  }

 private:
  void KeepAside(const std::filesystem::path& path, const std::string& problem);

  std::filesystem::path folder_;
  // Files that could not be set aside: never written over.
  std::set<std::filesystem::path> protected_;
  std::set<std::string> reportedStageIds_;
  std::vector<UnusableSave> setAside_;
  std::function<void(const std::filesystem::path&, const std::string&)> onWriteFailed_;
};

}  // namespace CoreGame::NetTransports::Impl::Offline
