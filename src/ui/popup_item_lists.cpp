#include "ui/popup_item_lists.h"

// The popup buttons come with the control panel; until then there is nothing to list.

void BuildPopupItemLists() {}
