#pragma once
// Player-data documents as the prediction holds them: every clone lives on
// a protobuf arena of its own, owned by the returned pointer. Cloning onto
// an arena is several times faster than a heap copy of a large game-base
// document, and freeing the last holder releases the whole tree at once.
//
// A document is shared, not copied, by whoever must keep a state of it (the
// valid document and the prediction record of the request that produced
// it); a holder that changes a shared document clones it first.
#include <memory>

namespace pdata {
class PDataGameBase;
class PDataShared;
}  // namespace pdata

namespace CoreGame::App::Prediction {

std::shared_ptr<pdata::PDataGameBase> CloneDocument(const pdata::PDataGameBase& source);
std::shared_ptr<pdata::PDataShared> CloneDocument(const pdata::PDataShared& source);

}  // namespace CoreGame::App::Prediction
