#pragma once
// BM_TokenCase: a container of a number of one token type (a spice box, a
// spice waiting for a box). An absent type reads as the empty text.
// RealStoredTokenTypeID is the stored type while the count is non-zero and
// is left as it was by ResetImpl; ClientTokenData is the stored type's token
// view data (a stored type without view data is "Element with <id> not
// found."). ToString names the object's class, then the two properties'
// own texts.
#include <cstdint>
#include <string>

#include "core/properties/EventedProperty.h"
#include "core/properties/UpdatableObject.h"
#include "core/properties/UpdatableProperty.h"

namespace client_view_data {
class ViewData_Token;
}  // namespace client_view_data

namespace GameModels {

class BM_TokenCase : public CoreGame::UpdatableObject {
 public:
  BM_TokenCase();
  ~BM_TokenCase() override;

  CoreGame::IEventedProperty<BM_TokenCase, std::string>& StoredTokentTypeID() {
    return storedTokentTypeID;
  }
  CoreGame::IEventedProperty<BM_TokenCase, uint32_t>& TokensCount() { return tokensCount; }
  CoreGame::IEventedProperty<BM_TokenCase, std::string>& RealStoredTokenTypeID() {
    return realStoredTokenTypeID;
  }
  const client_view_data::ViewData_Token* ClientTokenData() const { return clientTokenData; }

  bool IsEmpty() const;
  virtual std::string ToString() const;

 protected:
  virtual const char* ClassName() const { return "BM_TokenCase"; }
  void UpdateDataImpl(const std::string& tokenTypeId, uint32_t count);
  void ResetImpl();

 private:
  CoreGame::UpdatableProperty<BM_TokenCase, std::string> storedTokentTypeID;
  CoreGame::EventedProperty<BM_TokenCase, uint32_t> tokensCount;
  CoreGame::EventedProperty<BM_TokenCase, std::string> realStoredTokenTypeID;
  const client_view_data::ViewData_Token* clientTokenData = nullptr;
};

}  // namespace GameModels
