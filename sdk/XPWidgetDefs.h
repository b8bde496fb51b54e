/*
 * Declares the C types shared by widget callers and widget callbacks: an opaque handle, integer
 * codes for messages, properties, dispatch modes and classes, and small structs for mouse, key and
 * geometry data. A message reaches an XPWidgetFunc_t as a code, a handle and two intptr_t values
 * whose meaning depends on the code. The enums are paired with plain int typedefs, so a plug-in
 * can pass codes of its own beside the listed ones.
 */
#ifndef XPWidgetDefs_h
#define XPWidgetDefs_h
#include "XPLMDefs.h"

#if IBM
#ifdef XPWIDGETS
#define WIDGET_API __declspec(dllexport)
#else
#define WIDGET_API __declspec(dllimport)
#endif
#else
#ifdef XPWIDGETS
#define WIDGET_API __attribute__((visibility("default")))
#else
#define WIDGET_API
#endif
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef void *XPWidgetID;

enum {
    xpProperty_Refcon = 0,
    xpProperty_Dragging = 1,
    xpProperty_DragXOff = 2,
    xpProperty_DragYOff = 3,
    xpProperty_Hilited = 4,
    xpProperty_Object = 5,
    xpProperty_Clip = 6,
    xpProperty_Enabled = 7,
    xpProperty_UserStart = 10000
};
typedef int XPWidgetPropertyID;

typedef struct {
    int x;
    int y;
    int button;
#if defined(XPLM200)
    /* Present only when XPLM200 is defined, so the struct's size depends on that macro; code that
       shares a pointer to it must be built with the same setting. */
    int delta;
#endif
} XPMouseState_t;

typedef struct {
    char key;
    XPLMKeyFlags flags;
    char vkey;
} XPKeyState_t;

typedef struct {
    int dx;
    int dy;
    int dwidth;
    int dheight;
} XPWidgetGeometryChange_t;

enum {
    xpMode_Direct = 0,
    xpMode_UpChain = 1,
    xpMode_Recursive = 2,
    xpMode_DirectAllCallbacks = 3,
    xpMode_Once = 4
};
typedef int XPDispatchMode;

typedef int XPWidgetClass;
#define xpWidgetClass_None 0

enum {
    xpMsg_None = 0,
    xpMsg_Create = 1,
    xpMsg_Destroy = 2,
    xpMsg_Paint = 3,
    xpMsg_Draw = 4,
    xpMsg_KeyPress = 5,
    xpMsg_KeyTakeFocus = 6,
    xpMsg_KeyLoseFocus = 7,
    xpMsg_MouseDown = 8,
    xpMsg_MouseDrag = 9,
    xpMsg_MouseUp = 10,
    xpMsg_Reshape = 11,
    xpMsg_ExposedChanged = 12,
    xpMsg_AcceptChild = 13,
    xpMsg_LoseChild = 14,
    xpMsg_AcceptParent = 15,
    xpMsg_Shown = 16,
    xpMsg_Hidden = 17,
    xpMsg_DescriptorChanged = 18,
    xpMsg_PropertyChanged = 19,
#if defined(XPLM200)
    xpMsg_MouseWheel = 20,
    xpMsg_CursorAdjust = 21,
#endif
    xpMsg_UserStart = 10000
};
typedef int XPWidgetMessage;

typedef int (*XPWidgetFunc_t)(XPWidgetMessage inMessage, XPWidgetID inWidget, intptr_t inParam1,
                              intptr_t inParam2);

#ifdef __cplusplus
}
#endif
#endif
