/*
 * Declares the drawing helpers a plug-in uses inside its draw callbacks: graphics state, texture
 * binding, text, and conversion between world and local coordinates. State and bindings go through
 * the simulator so that its own record of them stays true.
 */
#ifndef XPLMGraphics_h
#define XPLMGraphics_h
#include "XPLMDefs.h"
#ifdef __cplusplus
extern "C" {
#endif

enum {
    /* The optional groups below begin with a comma, so the list stays valid whether or not they
       are compiled in. */
    xplm_Tex_GeneralInterface = 0
#if defined(XPLM_DEPRECATED)
    ,
    xplm_Tex_AircraftPaint = 1,
    xplm_Tex_AircraftLiteMap = 2
#endif
};
typedef int XPLMTextureID;

enum {
    xplmFont_Basic = 0
#if defined(XPLM_DEPRECATED)
    ,
    xplmFont_Menus = 1,
    xplmFont_Metal = 2,
    xplmFont_Led = 3,
    xplmFont_LedWide = 4,
    xplmFont_PanelHUD = 5,
    xplmFont_PanelEFIS = 6,
    xplmFont_PanelGPS = 7,
    xplmFont_RadiosGA = 8,
    xplmFont_RadiosBC = 9,
    xplmFont_RadiosHM = 10,
    xplmFont_RadiosGANarrow = 11,
    xplmFont_RadiosBCNarrow = 12,
    xplmFont_RadiosHMNarrow = 13,
    xplmFont_Timer = 14,
    xplmFont_FullRound = 15,
    xplmFont_SmallRound = 16,
    xplmFont_Menus_Localized = 17
#endif
#if defined(XPLM200)
    ,
    xplmFont_Proportional = 18
#endif
};
typedef int XPLMFontID;

/* Set the state needed before drawing; what earlier drawing code left behind cannot be relied on. */
XPLM_API void XPLMSetGraphicsState(int inEnableFog, int inNumberTexUnits, int inEnableLighting,
                                   int inEnableAlphaTesting, int inEnableAlphaBlending,
                                   int inEnableDepthTesting, int inEnableDepthWriting);
/* Use this in place of glBindTexture, or the simulator's cached binding goes stale. */
XPLM_API void XPLMBindTexture2d(int inTextureNum, int inTextureUnit);
XPLM_API int XPLMGetTexture(XPLMTextureID inTexture);
/* Local coordinates are in metres around an origin that moves as the aircraft travels, so keep
   long-lived positions as latitude and longitude. */
XPLM_API void XPLMWorldToLocal(double inLatitude, double inLongitude, double inAltitude,
                               double *outX, double *outY, double *outZ);
XPLM_API void XPLMLocalToWorld(double inX, double inY, double inZ, double *outLatitude,
                               double *outLongitude, double *outAltitude);
/* The colour is three floats, red, green and blue. A null wrap width draws one unwrapped line. */
XPLM_API void XPLMDrawString(float *inColorRGB, int inXOffset, int inYOffset,
                             const char *inChar, int *inWordWrapWidth, XPLMFontID inFontID);
XPLM_API void XPLMDrawNumber(float *inColorRGB, int inXOffset, int inYOffset, double inValue,
                             int inDigits, int inDecimals, int inShowSign, XPLMFontID inFontID);
XPLM_API void XPLMGetFontDimensions(XPLMFontID inFontID, int *outCharWidth, int *outCharHeight,
                                    int *outDigitsOnly);
#if defined(XPLM200)
/* The length is passed explicitly, so part of a string can be measured. */
XPLM_API float XPLMMeasureString(XPLMFontID inFontID, const char *inChar, int inNumChars);
#endif

#ifdef __cplusplus
}
#endif
#endif
