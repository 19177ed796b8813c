#pragma once
// LatestDownload: the metadata road the config and translation clients
// share. Start gives the callback of a metadata call: its answer replaces
// the CRCs last listed (before anything else runs), the `listed` hook sees
// it, and the keys held with another CRC are downloaded (`download`, whose
// result goes to the caller); with nothing to download, or without an
// answer, the caller gets the metadata's code and an empty result at once.
// The caller's callback runs exactly once. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "net/downloads/DownloadQuery.h"
#include "net/services/ServiceAbstract.h"

namespace KelvraLib::Impl {

template <class Key, class Metadata, class Result>
class LatestDownload {
 public:
  using Held = std::map<Key, uint32_t>;
  using Done = ServiceAbstract::Handler<Result>;
  using Download = std::function<void(const Metadata& listed, std::vector<Key> changed, Done)>;
  using Listed = std::function<void(int32_t code, const Metadata& listed)>;

  // Null until the first metadata answer.
  const Held* LastCrc() const { return lastCrc_ ? &*lastCrc_ : nullptr; }

  ServiceAbstract::Handler<Metadata> Start(Held held,
                                           Done callback,
                                           Download download,
                                           Listed listed = {}) {
    return [this, held = std::move(held), callback = std::move(callback),
            download = std::move(download),
            listed = std::move(listed)](int32_t code, const Metadata* answer) mutable {
      if (answer != nullptr) {
        lastCrc_.emplace(answer->crcs().begin(), answer->crcs().end());
        if (listed)
          listed(code, *answer);
        std::vector<Key> changed = ChangedKeys(answer->crcs(), held);
        if (!changed.empty()) {
          download(*answer, std::move(changed), std::move(callback));
          return;
        }
      }
      const Result empty;
      if (callback)
        callback(code, &empty);
    };
  }

 private:
  std::optional<Held> lastCrc_;
};

}  // namespace KelvraLib::Impl
