/*
 * Declares the drawing routines behind the standard widgets' look, for code that paints its own
 * controls. Windows, elements and tracks follow one pattern: a style number picks the artwork, a
 * query gives its default size, and a draw call paints it between two corners. These calls paint
 * without creating a widget, so input handling stays with the caller.
 */
#ifndef XPUIGraphics_h
#define XPUIGraphics_h
#include "XPWidgetDefs.h"
#ifdef __cplusplus
extern "C" {
#endif

/* These numbers differ from the sub window styles of the widget classes: a screen is 4 here but 2
   there, so the two sets cannot be interchanged. */
enum {
    xpWindow_Help = 0,
    xpWindow_MainWindow = 1,
    xpWindow_SubWindow = 2,
    xpWindow_Screen = 4,
    xpWindow_ListView = 5
};
typedef int XPWindowStyle;

/* Some controls have separate lit artwork, such as 9 and 10 for the check box, and are switched by
   changing the style. */
enum {
    xpElement_TextField = 6,
    xpElement_CheckBox = 9,
    xpElement_CheckBoxLit = 10,
    xpElement_WindowCloseBox = 14,
    xpElement_WindowCloseBoxPressed = 15,
    xpElement_PushButton = 16,
    xpElement_PushButtonLit = 17,
    xpElement_OilPlatform = 24,
    xpElement_OilPlatformSmall = 25,
    xpElement_Ship = 26,
    xpElement_ILSGlideScope = 27,
    xpElement_MarkerLeft = 28,
    xpElement_Airport = 29,
    xpElement_Waypoint = 30,
    xpElement_NDB = 31,
    xpElement_VOR = 32,
    xpElement_RadioTower = 33,
    xpElement_AircraftCarrier = 34,
    xpElement_Fire = 35,
    xpElement_MarkerRight = 36,
    xpElement_CustomObject = 37,
    xpElement_CoolingTower = 38,
    xpElement_SmokeStack = 39,
    xpElement_Building = 40,
    xpElement_PowerLine = 41,
    xpElement_CopyButtons = 45,
    xpElement_CopyButtonsWithEditingGrid = 46,
    xpElement_EditingGrid = 47,
    xpElement_ScrollBar = 48,
    xpElement_VORWithCompassRose = 49,
    xpElement_Zoomer = 51,
    xpElement_TextFieldMiddle = 52,
    xpElement_LittleDownArrow = 53,
    xpElement_LittleUpArrow = 54,
    xpElement_WindowDragBar = 61,
    xpElement_WindowDragBarSmooth = 62
};
typedef int XPElementStyle;

/* The scroll bar and slider let the user set a value, while the progress track only displays one. */
enum {
    xpTrack_ScrollBar = 0,
    xpTrack_Slider = 1,
    xpTrack_Progress = 2
};
typedef int XPTrackStyle;

WIDGET_API void XPDrawWindow(int inX1, int inY1, int inX2, int inY2, XPWindowStyle inStyle);
/* For a window that can be stretched the result is a minimum size, otherwise a fixed one. */
WIDGET_API void XPGetWindowDefaultDimensions(XPWindowStyle inStyle, int *outWidth,
                                             int *outHeight);
WIDGET_API void XPDrawElement(int inX1, int inY1, int inX2, int inY2, XPElementStyle inStyle,
                              int inLit);
/* outCanBeLit tells whether the inLit argument of XPDrawElement makes a difference for this style. */
WIDGET_API void XPGetElementDefaultDimensions(XPElementStyle inStyle, int *outWidth,
                                              int *outHeight, int *outCanBeLit);
/* The longer side decides the direction: an area 200 wide and 16 high gives a horizontal track. */
WIDGET_API void XPDrawTrack(int inX1, int inY1, int inX2, int inY2, int inMin, int inMax,
                            int inValue, XPTrackStyle inTrackStyle, int inLit);
/* Gives the size of the short side; the long side can stretch freely. */
WIDGET_API void XPGetTrackDefaultDimensions(XPTrackStyle inStyle, int *outWidth,
                                            int *outCanBeLit);
/* Splits the track into buttons, page areas and thumb, which lets a caller tell what part a click
   hit. Pass the same bounds, range and value as to XPDrawTrack, or the sizes will not match the
   picture. */
WIDGET_API void XPGetTrackMetrics(int inX1, int inY1, int inX2, int inY2, int inMin, int inMax,
                                  int inValue, XPTrackStyle inTrackStyle, int *outIsVertical,
                                  int *outDownBtnSize, int *outDownPageSize, int *outThumbSize,
                                  int *outUpPageSize, int *outUpBtnSize);

#ifdef __cplusplus
}
#endif
#endif
