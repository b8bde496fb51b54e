/*
 * Declares helpers layered on the widget types: creation of many widgets from one table, moving,
 * and ready-made handlers for layout, selection, focus and dragging. Those handlers take the same
 * four leading arguments as an XPWidgetFunc_t, so a callback can hand its message straight on. The
 * macros read mouse and key structs through a message parameter cast to a pointer.
 */
#ifndef XPWidgetUtils_h
#define XPWidgetUtils_h
#include "XPWidgetDefs.h"
#ifdef __cplusplus
extern "C" {
#endif

typedef struct {
    int left;
    int top;
    int right;
    int bottom;
    int visible;
    const char *descriptor;
    int isRoot;
    int containerIndex;
    XPWidgetClass widgetClass;
} XPWidgetCreate_t;

#define NO_PARENT (-1)
#define PARAM_PARENT (-2)

#define XPMouseStateX(p) (((XPMouseState_t *)(p))->x)
#define XPMouseStateY(p) (((XPMouseState_t *)(p))->y)
#define XPKeyStateKey(p) (((XPKeyState_t *)(p))->key)
#define XPKeyStateFlags(p) (((XPKeyState_t *)(p))->flags)
#define XPKeyStateVKey(p) (((XPKeyState_t *)(p))->vkey)
/* Edges count as inside and top is the larger y: with l=0, t=10, r=20, b=0 the point (20, 10) is
   in. x and y may be evaluated twice, so pass no side effects. */
#define IN_RECT(x, y, l, t, r, b) (((x) >= (l)) && ((x) <= (r)) && ((y) >= (b)) && ((y) <= (t)))

WIDGET_API void XPUCreateWidgets(const XPWidgetCreate_t *inWidgetDefs, int inCount,
                                 XPWidgetID inParamParent, XPWidgetID *ioWidgets);
WIDGET_API void XPUMoveWidgetBy(XPWidgetID inWidget, int inDeltaX, int inDeltaY);
WIDGET_API int XPUFixedLayout(XPWidgetMessage inMessage, XPWidgetID inWidget, intptr_t inParam1,
                              intptr_t inParam2);
WIDGET_API int XPUSelectIfNeeded(XPWidgetMessage inMessage, XPWidgetID inWidget,
                                 intptr_t inParam1, intptr_t inParam2, int inEatClick);
WIDGET_API int XPUDefocusKeyboard(XPWidgetMessage inMessage, XPWidgetID inWidget,
                                  intptr_t inParam1, intptr_t inParam2, int inEatClick);
WIDGET_API int XPUDragWidget(XPWidgetMessage inMessage, XPWidgetID inWidget, intptr_t inParam1,
                             intptr_t inParam2, int inLeft, int inTop, int inRight, int inBottom);

#ifdef __cplusplus
}
#endif
#endif
