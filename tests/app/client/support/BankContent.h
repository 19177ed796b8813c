#pragma once
// The bank's content as the end-to-end tests wait for it after a tap opens
// the bank.
#include "app/client/ClientApp.h"
#include "view/ui/bank/UI_BankScreen.h"

namespace ClientTest {

// Steps until the frame's content has loaded its groups and opened, then
// 45 frames more for its first scroll; the content, or null.
inline CoreGame::UI_BankScreen* WaitForBankContent(CoreGame::App::ClientApp& client,
                                                   CoreGame::UI_BankScreen_Frame& frame) {
  for (int i = 0; i < 300 && (frame.Content().Value() == nullptr ||
                              !frame.Content().Value()->IsReadyToControl().Value() ||
                              !frame.Content().Value()->IsReady().Value());
       ++i)
    client.Step();
  for (int i = 0; i < 45; ++i)
    client.Step();
  return frame.Content().Value();
}

}  // namespace ClientTest
