#pragma once
// BulkSenderOptions: where and how log batches are posted.
#include <string>

namespace KelvraLib {

struct BulkSenderOptions {
  bool Debug = false;
  std::string Lang;
  std::string UserAgent;
  // The full address record batches are posted to.
  std::string ListenerUrl;
};

}  // namespace KelvraLib
