/*
 * Gives the back key to the base screen when closing is allowed; with no content or closing
 * barred, true swallows it.
 */
#include "view/ui/spices/UI_SpiceStorageScreen_Frame.h"

#include "view/ui/spices/UI_SpiceScreenCell.h"
#include "view/ui/spices/UI_SpiceStorageScreen.h"

namespace CoreGame {

bool UI_SpiceStorageScreen_Frame::OnBackButton() {
  UI_SpiceStorageScreen* shown = Content().Value();
  if (shown != nullptr && shown->IsCloseAvailable())
    return UI_Screen_Specific<UI_SpiceStorageScreen>::OnBackButton();
  return true;
}

}  // namespace CoreGame
