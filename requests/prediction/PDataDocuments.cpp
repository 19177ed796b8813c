#include "requests/prediction/PDataDocuments.h"

#include <google/protobuf/arena.h>

#include "pdata/pdata_game_base.pb.h"
#include "pdata/pdata_shared.pb.h"

namespace CoreGame::App::Prediction {
namespace {

google::protobuf::ArenaOptions DocumentArenaOptions() {
  google::protobuf::ArenaOptions options;
  // Larger blocks than the default 8 KiB take a large document in a dozen
  // allocations instead of about a hundred, and stay below the size at
  // which the C library maps fresh pages for every block.
  options.start_block_size = 4096;
  options.max_block_size = 64 * 1024;
  return options;
}

template <class T>
std::shared_ptr<T> CloneOnArena(const T& source) {
  auto arena = std::make_shared<google::protobuf::Arena>(DocumentArenaOptions());
  T* document = google::protobuf::Arena::CreateMessage<T>(arena.get());
  document->MergeFrom(source);
  // The document's holders share the arena: the last one frees both.
  return std::shared_ptr<T>(std::move(arena), document);
}

}  // namespace

std::shared_ptr<pdata::PDataGameBase> CloneDocument(const pdata::PDataGameBase& source) {
  return CloneOnArena(source);
}

std::shared_ptr<pdata::PDataShared> CloneDocument(const pdata::PDataShared& source) {
  return CloneOnArena(source);
}

}  // namespace CoreGame::App::Prediction
