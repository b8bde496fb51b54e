// The item lists of the control panel's popup buttons.
#pragma once

void BuildPopupItemLists();
