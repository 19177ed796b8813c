/*
 * Keeps a token type and its count in evented properties, with a pointer to the type's client view
 * data that is looked up anew at each update.
 */
#include "model/inventory/BM_TokenCase.h"

#include "client_view_data/view_data_tokens.pb.h"

#include "shell/config/ClientConfigsAccessor.h"

namespace GameModels {

BM_TokenCase::BM_TokenCase()
    : storedTokentTypeID{this}, tokensCount{this}, realStoredTokenTypeID{this} {}

BM_TokenCase::~BM_TokenCase() {
  KillLifeToken();
}

void BM_TokenCase::UpdateDataImpl(const std::string& tokenTypeId, uint32_t count) {
  storedTokentTypeID.SetValue(tokenTypeId);
  tokensCount.SetValue(count);
  // Type "a" with count 0 leaves "a" in storedTokentTypeID but gives the empty text here.
  realStoredTokenTypeID.SetValue(count != 0 ? tokenTypeId : std::string());
  // An empty id is sorted out first, because Find throws for an id without view data.
  clientTokenData =
      tokenTypeId.empty()
          ? nullptr
          : &CoreGameImpl::ClientConfigsAccessor::Instance()->TokensData().Find(tokenTypeId);
}

void BM_TokenCase::ResetImpl() {
  tokensCount.SetValue(0);
  storedTokentTypeID.SetValue(std::string());
  clientTokenData = nullptr;
}

bool BM_TokenCase::IsEmpty() const {
  return storedTokentTypeID.Value().empty() || tokensCount.Value() == 0;
}

std::string BM_TokenCase::ToString() const {
  return std::string(ClassName()) + ": { StoredTokentTypeID: " + storedTokentTypeID.ToString() +
         ",  TokensCount: " + tokensCount.ToString() + " };";
}

}  // namespace GameModels
