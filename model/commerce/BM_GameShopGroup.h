#pragma once
// BM_GameShopGroup: a fixed shop group: one entry per lot id of the view
// data's list, in that order. A lot the trade lots lack is "Element with
// <id> not found."; a repeated id is DuplicateKeyException. Built once, in
// the shop's Init.
#include <string>

#include <google/protobuf/repeated_ptr_field.h>

#include "model/commerce/BM_GameShopEntry.h"
#include "shell/config/ConfigTable.h"

namespace GameModels {

class BM_GameShopGroup {
 public:
  explicit BM_GameShopGroup(const google::protobuf::RepeatedPtrField<std::string>& lotTypeIds);

  const CoreGameImpl::ConfigTable<std::string, BM_GameShopEntry>& LotEntries() const {
    return lotEntries;
  }

 private:
  CoreGameImpl::ConfigTable<std::string, BM_GameShopEntry> lotEntries;
};

}  // namespace GameModels
