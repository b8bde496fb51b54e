/*
 * Declares the menu calls: a plug-in creates a menu, appends items, and gets its handler called
 * with the menu's and the item's reference pointers.
 */
#ifndef XPLMMenus_h
#define XPLMMenus_h
#include "XPLMDefs.h"
#ifdef __cplusplus
extern "C" {
#endif

/* NoCheck shows no mark at all, unlike Unchecked, which is a checkable item switched off. */
enum {
    xplm_Menu_NoCheck = 0,
    xplm_Menu_Unchecked = 1,
    xplm_Menu_Checked = 2
};
typedef int XPLMMenuCheck;

typedef void *XPLMMenuID;
typedef void (*XPLMMenuHandler_f)(void *inMenuRef, void *inItemRef);

XPLM_API XPLMMenuID XPLMFindPluginsMenu(void);
/* The new menu hangs from the given item of the parent; a null parent places it in the plug-ins
   menu. */
XPLM_API XPLMMenuID XPLMCreateMenu(const char *inName, XPLMMenuID inParentMenu, int inParentItem,
                                   XPLMMenuHandler_f inHandler, void *inMenuRef);
XPLM_API void XPLMDestroyMenu(XPLMMenuID inMenuID);
XPLM_API void XPLMClearAllMenuItems(XPLMMenuID inMenuID);
/* Returns the item's index, which the rename, check and enable calls take. */
XPLM_API int XPLMAppendMenuItem(XPLMMenuID inMenu, const char *inItemName, void *inItemRef,
                                int inDeprecatedAndIgnored);
XPLM_API void XPLMAppendMenuSeparator(XPLMMenuID inMenu);
XPLM_API void XPLMSetMenuItemName(XPLMMenuID inMenu, int inIndex, const char *inItemName,
                                  int inDeprecatedAndIgnored);
XPLM_API void XPLMCheckMenuItem(XPLMMenuID inMenu, int index, XPLMMenuCheck inCheck);
XPLM_API void XPLMEnableMenuItem(XPLMMenuID inMenu, int index, int enabled);

#ifdef __cplusplus
}
#endif
#endif
