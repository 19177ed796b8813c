/*
 * Reads, checks and writes the offline save files. Reading runs text, parse, verdict: both texts
 * are parsed into one pair, and a verdict for each explains what stopped it from being used. When
 * the pair is incomplete, the files behind it are renamed, and a file that refuses the rename goes
 * into a protected set. Writes pass through WriteTextFile, which checks that set first, so the
 * saved pair must be read before the first Save for the protection to work. File errors are
 * collected in error codes and logged.
 */
#include "requests/transports/offline/OfflinePdataFiles.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "pdata/pdata_game_base.pb.h"
#include "pdata/pdata_shared.pb.h"

#include "core/logging/LogManager.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DurableFile.h"
#include "schemas/value_rules/SavedPdata.h"
#include "shell/settings/AppOfflineTestingConfig.h"

namespace CoreGame::NetTransports::Impl::Offline {
namespace {

namespace fs = std::filesystem;

ILog& FilesLog() {
  static const std::unique_ptr<ILog> log = LogManager::GetLogger("Transport");
  return *log;
}

// None means the file could not be opened or the read broke off. An empty file is different: it
// gives an empty string, which counts as present and goes on to the parser.
std::optional<std::string> ReadTextFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad())
    return std::nullopt;
  return std::move(text).str();
}

// Parses one saved text into a new document; the verdict says why not.
template <class TDocument>
std::shared_ptr<TDocument> Parse(const std::optional<std::string>& text,
                                 OfflinePdataFiles::TextVerdict& verdict) {
  // Set before parsing, so a present text with an empty problem means the document loaded, and a
  // missing file is not reported as a problem.
  verdict.present = text.has_value();
  if (!text)
    return nullptr;
  auto document = std::make_shared<TDocument>();
  const ValueRules::SavedPdataResult result = ValueRules::SavedPdataFromJson(*text, *document);
  switch (result.status) {
    case ValueRules::SavedPdataStatus::Loaded:
      return document;
    case ValueRules::SavedPdataStatus::NoDocument:
      verdict.problem = "saved by an older version";
      return nullptr;
    case ValueRules::SavedPdataStatus::Corrupt:
      verdict.problem = "corrupt: " + result.error;
      return nullptr;
  }
  return nullptr;
}

std::string PathText(const fs::path& path) {
  return path.string();
}

}  // namespace

OfflinePdataFiles::OfflinePdataFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

fs::path OfflinePdataFiles::PdataPath() const {
  return folder_ / ValueRules::kSavedPdataFileName;
}

fs::path OfflinePdataFiles::PdataSharedPath() const {
  return folder_ / ValueRules::kSavedPdataSharedFileName;
}

// The id becomes a folder name under the save folder, so an id such as "../x" must give none
// rather than a path outside it.
std::optional<fs::path> OfflinePdataFiles::StageSnapshotPath(std::string_view stageId) const {
  if (!AppOfflineTestingConfig::IsValidStageId(stageId))
    return std::nullopt;
  return folder_ / std::string(stageId) / ValueRules::kSavedPdataFileName;
}

OfflinePdataFiles::ParsedTexts OfflinePdataFiles::ParseSavedTexts(
    const std::optional<std::string>& baseText,
    const std::optional<std::string>& sharedText) {
  ParsedTexts parsed;
  parsed.pair.basePdata = Parse<pdata::PDataGameBase>(baseText, parsed.base);
  parsed.pair.basePdataShared = Parse<pdata::PDataShared>(sharedText, parsed.shared);
  if (parsed.pair.IsComplete())
    return parsed;
  // A whole document without its partner cannot be used either.
  if (parsed.base.present && parsed.base.problem.empty())
    parsed.base.problem = "its shared profile is missing or unusable";
  // An empty problem marks a document that parsed. If the base loads and the shared text is
  // corrupt, the base gets the partner message above while the shared one keeps its own "corrupt:
  // ..." reason.
  if (parsed.shared.present && parsed.shared.problem.empty())
    parsed.shared.problem = "its game document is missing or unusable";
  return parsed;
}

// The pair may come back half filled, so callers check IsComplete or each pointer before use.
OfflinePdataFiles::SavedPair OfflinePdataFiles::TryReadPdata(const fs::path& pdataPath,
                                                             const fs::path& pdataSharedPath) {
  ParsedTexts parsed = ParseSavedTexts(ReadTextFile(pdataPath), ReadTextFile(pdataSharedPath));
  return parsed.pair;
}

OfflinePdataFiles::SavedPair OfflinePdataFiles::ReadSavedOrKeepAside() {
  const fs::path basePath = PdataPath();
  const fs::path sharedPath = PdataSharedPath();
  std::optional<std::string> baseText = ReadTextFile(basePath);
  std::optional<std::string> sharedText = ReadTextFile(sharedPath);
  ParsedTexts parsed = ParseSavedTexts(baseText, sharedText);
  if (parsed.pair.IsComplete())
    return parsed.pair;
  std::error_code error;
  // The exists test catches a file that is there but could not be read, which has no text and so
  // no problem of its own. On a first run neither test holds, so nothing is renamed or logged and
  // the empty pair is returned.
  if (parsed.base.present || fs::exists(basePath, error))
    KeepAside(basePath, parsed.base.present ? parsed.base.problem : "not readable");
  if (parsed.shared.present || fs::exists(sharedPath, error))
    KeepAside(sharedPath, parsed.shared.present ? parsed.shared.problem : "not readable");
  return {};
}

// Renames within the same folder. "pdata.json" set aside at 1700000000000 becomes
// "pdata.json.unreadable-1700000000000", and if that name is taken, the same with "-1", then "-2".
void OfflinePdataFiles::KeepAside(const fs::path& path, const std::string& problem) {
  const std::string stem = path.filename().string() + std::string(cAsideSuffix) +
                           std::to_string(Engine::Time::UtcNowMs());
  fs::path aside = path.parent_path() / stem;
  std::error_code error;
  // A rename can replace an existing file, so a free name is found first; otherwise two files set
  // aside in the same millisecond could cost one of them.
  for (int n = 1; fs::exists(aside, error); ++n)
    aside = path.parent_path() / (stem + "-" + std::to_string(n));
  fs::rename(path, aside, error);
  // An empty third path tells whoever calls TakeSetAside that the file is still in its old place.
  setAside_.push_back({path, problem, error ? fs::path() : aside});
  if (error) {
    protected_.insert(path);
    FilesLog().ErrorFormat(
        "Offline save '{0}' cannot be used ({1}) and could not be kept aside ({2}); it is left as "
        "it is and not written over.",
        {PathText(path), problem, error.message()});
    return;
  }
  FilesLog().WarnFormat("Offline save '{0}' cannot be used ({1}); kept as '{2}'.",
                        {PathText(path), problem, PathText(aside)});
}

bool OfflinePdataFiles::WriteTextFile(const fs::path& path, const std::string& text) {
  if (protected_.contains(path)) {
    FilesLog().ErrorFormat("Offline save '{0}' is kept as it was; not written.", {PathText(path)});
    return false;
  }
  std::error_code error;
  // An existing folder is no error here, so the error code is tested and not the returned bool,
  // which is false in that case.
  fs::create_directories(path.parent_path(), error);
  if (error) {
    FilesLog().ErrorFormat("Offline save '{0}' could not be written: {1}",
                           {PathText(path), error.message()});
    if (onWriteFailed_)
      onWriteFailed_(path, error.message());
    return false;
  }
  // A value here means failure and carries the step that failed and the reason.
  if (auto failure = Engine::WriteFileDurably(path, text)) {
    FilesLog().ErrorFormat("Offline save '{0}' could not be written: {1}: {2}",
                           {PathText(path), failure->step, failure->reason});
    if (onWriteFailed_)
      onWriteFailed_(path, failure->step + ": " + failure->reason);
    return false;
  }
  return true;
}

void OfflinePdataFiles::Save(const pdata::PDataGameBase& basePdata,
                             const pdata::PDataShared& basePdataShared,
                             bool saveProfile,
                             bool writeStageSnapshots,
                             const std::vector<std::string>& stageIds) {
  // The result of each write is ignored on purpose of flow: a failed shared profile does not stop
  // the game document from being written.
  WriteTextFile(PdataSharedPath(), ValueRules::SavedPdataToJson(basePdataShared));
  if (!saveProfile)
    return;
  const std::string baseText = ValueRules::SavedPdataToJson(basePdata);
  WriteTextFile(PdataPath(), baseText);
  if (!writeStageSnapshots)
    return;
  for (const std::string& stageId : stageIds) {
    const std::optional<fs::path> snapshot = StageSnapshotPath(stageId);
    if (!snapshot) {
      // insert reports true only the first time an id is added, which limits the warning to one
      // per id although Save runs again and again.
      if (reportedStageIds_.insert(stageId).second) {
        FilesLog().WarnFormat(
            "Narrative stage id '{0}' is not a plain id; no snapshot is saved for it.", {stageId});
      }
      continue;
    }
    std::error_code error;
    // An existing snapshot is kept, so it holds the game document from the first save that listed
    // the stage, not the latest one.
    if (!fs::exists(*snapshot, error))
      WriteTextFile(*snapshot, baseText);
  }
}

void OfflinePdataFiles::ResetLocalData() {
  std::error_code error;
  // Takes the stage snapshots and the files set aside earlier as well. A folder that does not
  // exist yet is no error.
  fs::remove_all(folder_, error);
  if (!error)
    fs::create_directories(folder_, error);
  if (error) {
    FilesLog().ErrorFormat("Offline saves in '{0}' could not be reset: {1}",
                           {PathText(folder_), error.message()});
  }
  // Without this, a path protected before the reset would go on refusing writes for the life of
  // this object.
  protected_.clear();
}

}  // namespace CoreGame::NetTransports::Impl::Offline
