#pragma once
// BM_SimpleTokens: the player's simple tokens as one evented flag per
// configured token, and the set of those that are set.
//
// - Construction: one BM_SimpleToken per config entry (payload order); a
//   repeated IntTokenTypeID stops it with ArgumentException "Please, check
//   file 'kelvra/game_config/item_defs/simple_tokens.json', config file have
//   issue in 'IntTokenTypeID', there are repetitions in the value: <value>".
// - UpdateData: the document's words (word-aligned hybrid bit set); only the
//   bits that differ from the words applied last are written, in ascending
//   index order, so a pass that changes no token raises no event. A set bit
//   without configured token is "Element with <index> not found.".
// - AvailableSimpleTokens follows each flag at the flush (deferred IsSet) and
//   raises its own batched events after that. It does not own the tokens:
//   they live as long as the set, whatever their flags.
// - Queries and listeners look names up in SimpleTokens ("Element with
//   <name> not found." for a name the config lacks). IsAllAvailable of none
//   is true, IsAnyAvailable of none false; AvailableCount counts a repeated
//   name twice.
// - AddListener_*: an empty list reports true once and subscribes nothing
//   (also for AnyAvailable). Otherwise the callback gets the current answer
//   at once and then one call per change of the answer (after each token's
//   instant or deferred IsSet change, as asked). The subscriptions live in
//   the caller's storage.
// Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/events/BoundFunction.h"
#include "core/events/WeakCallbacksStorage.h"
#include "core/properties/EventedDictionary.h"
#include "core/properties/UpdatableObject.h"
#include "model/inventory/BM_SimpleToken.h"
#include "rules/tokens/WAHBitArray.h"

namespace pdata {
class PDataGameBase;
}

namespace GameModels {

class BM_SimpleTokens final : public CoreGame::UpdatableObject {
 public:
  using TokenPtr = std::shared_ptr<BM_SimpleToken>;
  using Names = std::vector<std::string>;
  using AvailableMap = CoreGame::EventedDictionary<BM_SimpleTokens, std::string, TokenPtr>;
  using CheckDelegate = std::function<bool(const Names&)>;

  BM_SimpleTokens();
  ~BM_SimpleTokens() override;

  void UpdateData(const pdata::PDataGameBase& document);

  const std::map<std::string, TokenPtr, std::less<>>& SimpleTokens() const { return simpleTokens; }
  AvailableMap& AvailableSimpleTokens() { return availableSimpleTokens; }

  template <class Range>
  bool IsAllAvailable(const Range& names) const {
    for (const auto& name : names) {
      if (!Token(name).IsSet().Value())
        return false;
    }
    return true;
  }
  template <class Range>
  bool IsAnyAvailable(const Range& names) const {
    for (const auto& name : names) {
      if (Token(name).IsSet().Value())
        return true;
    }
    return false;
  }
  template <class Range>
  int32_t AvailableCount(const Range& names) const {
    int32_t count = 0;
    for (const auto& name : names)
      count += Token(name).IsSet().Value() ? 1 : 0;
    return count;
  }

  void AddListener_AllAvailable(Names names,
                                CoreGame::WeakCallbacksStorage& callbacksStorage,
                                CoreGame::Callback<bool> changeCallback,
                                bool isInstantChangeEvent);
  void AddListener_AnyAvailable(Names names,
                                CoreGame::WeakCallbacksStorage& callbacksStorage,
                                CoreGame::Callback<bool> changeCallback,
                                bool isInstantChangeEvent);
  void AddListener_OnCheck(Names names,
                           CoreGame::WeakCallbacksStorage& callbacksStorage,
                           CoreGame::Callback<bool> changeCallback,
                           CheckDelegate checkDelegate,
                           bool isInstantChangeEvent);

 private:
  BM_SimpleToken& Token(std::string_view name) const;

  std::unordered_map<int32_t, TokenPtr> tokensByIndex;
  std::map<std::string, TokenPtr, std::less<>> simpleTokens;
  AvailableMap availableSimpleTokens;
  // The bit set applied last, and its words as the document gave them (a
  // pass with the same words has nothing to compare).
  CoreGameImpl::Requests::Handlers::WAHBitArray heldArray;
  std::vector<uint32_t> heldWords;
};

}  // namespace GameModels
