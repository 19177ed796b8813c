/*
 * Turns model calls into journal lines, so a test can check both what was called and in which
 * order. Answers about inventory and tokens come straight from public fields the test fills, and
 * rebuild calls are recorded whether or not the model exists.
 */
#pragma once
// FakeLobbyModel: the game model of the app-state tests. Journals its life
// and rebuilds ("create", "update <coins>", "lots", "post", "destroy"),
// reads the inventory and the simple tokens the test sets, and lets the
// test raise the trade lots' events.
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "pdata/pdata_game_base.pb.h"

#include "app/services/ILobbyModel.h"
#include "core/events/WeakEvent.h"

namespace AppTest {

class FakeLobbyModel final : public CoreGame::App::ILobbyModel {
 public:
  void CreateInstance() override {
    // A second create with no destroy in between throws, and the journal stays as it was.
    if (exists)
      throw std::logic_error("the model exists already");
    exists = true;
    journal.push_back("create");
  }
  void DestroyInstance() override {
    // Destroying an absent model is a silent no-op that adds no journal line.
    if (!exists)
      return;
    exists = false;
    journal.push_back("destroy");
  }
  bool Exists() const override { return exists; }
  void UpdateData(const pdata::PDataGameBase* basePdata) override {
    // A null document journals "update 0", the same as one without coins; if several tokens are
    // "coins", the last count wins.
    uint32_t coins = 0;
    if (basePdata != nullptr) {
      for (const auto& token : basePdata->tokens().actualtokens()) {
        if (token.tokentypeid() == "coins")
          coins = token.count();
      }
    }
    journal.push_back("update " + std::to_string(coins));
    // Keeps the bare pointer, not a copy: the document must outlive any read through lastDocument.
    lastDocument = basePdata;
  }
  void UpdateDynamicLots(const CoreGame::NetTransports::DynamicLotsValue&) override {
    journal.push_back("lots");
  }
  void PostUpdate() override { journal.push_back("post"); }
  CoreGame::IWeakEventArgs0& OfferExpiredEvent() override { return offerExpired; }
  CoreGame::IWeakEventArgs0& OfferBuyOperationCompleteEvent() override { return offerBought; }
  std::vector<std::pair<std::string, int64_t>> ValuableElements() const override {
    return inventory;
  }
  bool IsAllAvailable(const std::vector<std::string>& simpleTokens) const override {
    // An empty list counts as available.
    for (const std::string& token : simpleTokens) {
      if (!setSimpleTokens.contains(token))
        return false;
    }
    return true;
  }

  bool exists = false;
  std::vector<std::string> journal;
  const pdata::PDataGameBase* lastDocument = nullptr;
  std::vector<std::pair<std::string, int64_t>> inventory;
  std::set<std::string> setSimpleTokens;
  CoreGame::WeakEventArgs0 offerExpired;
  CoreGame::WeakEventArgs0 offerBought;
};

}  // namespace AppTest
