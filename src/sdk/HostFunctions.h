#pragma once

#include "sdk/HostRecords.h"
#include "sdk/HostTypes.h"

#include <cstdint>

enum class HVDCategory : int {
    HVDMatrix = 1,
    HVDBitmap = 2,
    HVDFileAccess = 14,
    HVDByteString = 17,
    HVDWideString = 18,
    HVDApp = 20,
    HVDLanguage = 21,
    HVDProgress = 22,
    HVDDoc = 26,
    HVDDialog = 30,
    HVDDocView = 31,
    HVDPageView = 32,
    HVDPDFDoc = 34,
    HVDAction = 45,
    HVDPDFAnnot = 52,
    HVDDict = 67,
    HVDPage = 73,
    HVDForm = 75,
    HVDPath = 76,
    HVDClipPath = 77,
    HVDColorState = 78,
    HVDTextState = 79,
    HVDGeneralState = 80,
    HVDGraphState = 81,
    HVDPageObject = 82,
    HVDTextObject = 83,
    HVDPathObject = 84,
    HVDImageObject = 85,
    HVDFormObject = 87,
    HVDRenderContext = 93,
    HVDRenderDevice = 95,
    HVDBitmapDevice = 96,
    HVDFont = 99,
    HVDColor = 108,
    HVDImage = 113,
    HVDRibbonBar = 151,
    HVDRibbonCategory = 152,
    HVDRibbonPanel = 153,
    HVDRibbonElement = 154,
    HVDControl = 166,
    HVDListBox = 168,
    HVDStyledControl = 169,
    HVDDIB = 172,
    HVDAnnot = 173,
};

/// Asks the host's `GetEntry` for a function. The plug-in defines it; it throws when the host has no such function.
HVDEntry GetHostEntry(HVDCategory category, int selector);

template <typename Signature>
struct HVDFunction;

/// One row of the table below. A plug-in calls it like a function; a host registers its implementation under it.
template <typename Result, typename... Arguments>
struct HVDFunction<Result(Arguments...)> {
    using Pointer = Result (*)(Arguments...);

    HVDCategory category;
    int selector;

    /// The function is fetched anew for every call, because the host may replace it at any time.
    Result operator()(Arguments... arguments) const
    {
        return reinterpret_cast<Pointer>(GetHostEntry(category, selector))(arguments...);
    }
};

// Every function of the host. All are called on the host's user-interface thread, and none throws. Boxes and points
// are in PDF space. A function that fills an `out` record answers that record's address.

// clang-format off
#define HVD_FUNCTION(name, category, selector, ...) \
    inline constexpr HVDFunction<__VA_ARGS__> name{HVDCategory::category, selector}

HVD_FUNCTION(HVDMatrixTransformPoint, HVDMatrix, 3, void(HVDMatrix, float x, float y, float* outX, float* outY));
HVD_FUNCTION(HVDMatrixTransformRect, HVDMatrix, 4, HVDRect*(HVDRect* out, HVDMatrix, HVDRect));
HVD_FUNCTION(HVDMatrixTransformDistance, HVDMatrix, 15, float(HVDMatrix, float length));

// Bitmaps have 1, 4, 8, 24 or 32 bits per pixel, in rows that are padded to four bytes. A size that is empty or absurd
// is refused: the bitmap then stays 0 x 0, or none is made.
HVD_FUNCTION(HVDBitmapNew, HVDBitmap, 0, HVDBitmap());
HVD_FUNCTION(HVDBitmapCreate, HVDBitmap, 1,
             bool(HVDBitmap, int width, int height, int format, void* buffer, int stride));
HVD_FUNCTION(HVDBitmapDestroy, HVDBitmap, 2, void(HVDBitmap));
HVD_FUNCTION(HVDBitmapGetWidth, HVDBitmap, 3, int(HVDBitmap));
HVD_FUNCTION(HVDBitmapGetHeight, HVDBitmap, 4, int(HVDBitmap));
HVD_FUNCTION(HVDBitmapGetBuffer, HVDBitmap, 8, std::uint8_t*(HVDBitmap));
HVD_FUNCTION(HVDBitmapClear, HVDBitmap, 13, void(HVDBitmap, std::uint32_t fill));
HVD_FUNCTION(HVDBitmapGetPaletteSize, HVDBitmap, 31, int(HVDBitmap));
HVD_FUNCTION(HVDBitmapClone, HVDBitmap, 36, HVDBitmap(HVDBitmap, const HVDIntRect* part));
HVD_FUNCTION(HVDBitmapStretchTo, HVDBitmap, 37,
             HVDBitmap(HVDBitmap, int width, int height, int flags, const HVDIntRect* clip));
HVD_FUNCTION(HVDBitmapLoadFromFileAccess, HVDBitmap, 42, HVDBitmap(HVDFileAccess));
HVD_FUNCTION(HVDBitmapCopy, HVDBitmap, 43, bool(HVDBitmap target, HVDBitmap source));

// The host keeps a file access until it has loaded a bitmap from it.
HVD_FUNCTION(HVDFileAccessCreate, HVDFileAccess, 0, HVDFileAccess(HVDFileAccessCallbacks));

// Byte strings hold UTF-8 text or plain bytes. A length of -1 means "up to the NUL".
HVD_FUNCTION(HVDByteStringNew, HVDByteString, 0, HVDByteString());
HVD_FUNCTION(HVDByteStringNewFromText, HVDByteString, 2, HVDByteString(const char* text, int length));
HVD_FUNCTION(HVDByteStringDestroy, HVDByteString, 6, void(HVDByteString));
HVD_FUNCTION(HVDByteStringIsEmpty, HVDByteString, 8, bool(HVDByteString));
HVD_FUNCTION(HVDByteStringCompare, HVDByteString, 9, int(HVDByteString, HVDByteString));
HVD_FUNCTION(HVDByteStringGetCStr, HVDByteString, 42, const char*(HVDByteString));
HVD_FUNCTION(HVDByteStringGetBuffer, HVDByteString, 45, std::uint8_t*(HVDByteString));

HVD_FUNCTION(HVDWideStringNew, HVDWideString, 0, HVDWideString());
HVD_FUNCTION(HVDWideStringDestroy, HVDWideString, 3, void(HVDWideString));
HVD_FUNCTION(HVDWideStringGetLength, HVDWideString, 4, int(HVDWideString));
HVD_FUNCTION(HVDWideStringGetAt, HVDWideString, 15, char16_t(HVDWideString, int index));
HVD_FUNCTION(HVDWideStringGetCStr, HVDWideString, 42, const char16_t*(HVDWideString));

HVD_FUNCTION(HVDAppRegisterEventCallbacks, HVDApp, 21, void(const HVDAppEventCallbacks*));
HVD_FUNCTION(HVDAppGetActiveDoc, HVDApp, 24, HVDDoc());
HVD_FUNCTION(HVDAppGetMainFrameWnd, HVDApp, 36, HVDWindow());
HVD_FUNCTION(HVDAppGetRibbonBar, HVDApp, 80, HVDRibbonBar(HVDWindow));

HVD_FUNCTION(HVDLanguageGetCurrent, HVDLanguage, 3, int());

HVD_FUNCTION(HVDProgressCreate, HVDProgress, 0, HVDProgress(HVDWindow parent, int flags));
HVD_FUNCTION(HVDProgressSetText, HVDProgress, 1, void(HVDProgress, const char16_t*));
HVD_FUNCTION(HVDProgressSetRange, HVDProgress, 2, void(HVDProgress, int lowest, int highest));
HVD_FUNCTION(HVDProgressSetPos, HVDProgress, 3, void(HVDProgress, int position));
HVD_FUNCTION(HVDProgressDestroy, HVDProgress, 7, void(HVDProgress));

HVD_FUNCTION(HVDDocGetPDFDoc, HVDDoc, 4, HVDPDFDoc(HVDDoc));
HVD_FUNCTION(HVDDocGetDocView, HVDDoc, 24, HVDDocView(HVDDoc));
HVD_FUNCTION(HVDDocGetFilePath, HVDDoc, 27, void(HVDDoc, HVDWideString* out));
HVD_FUNCTION(HVDDocCheckPermission, HVDDoc, 62, int(HVDDoc, int permission));

HVD_FUNCTION(HVDDialogMessageBox, HVDDialog, 3, int(const char16_t* text, int style));
HVD_FUNCTION(HVDDialogAttach, HVDDialog, 4, void(HVDWindow));

HVD_FUNCTION(HVDDocViewGetPageView, HVDDocView, 2, HVDPageView(HVDDocView, int pageIndex));

HVD_FUNCTION(HVDPageViewCountAnnots, HVDPageView, 4, int(HVDPageView));
HVD_FUNCTION(HVDPageViewGetAnnot, HVDPageView, 16, HVDAnnot(HVDPageView, int index));

HVD_FUNCTION(HVDPDFDocCountPages, HVDPDFDoc, 10, int(HVDPDFDoc));
HVD_FUNCTION(HVDPDFDocGetPageDict, HVDPDFDoc, 11, HVDDict(HVDPDFDoc, int pageIndex));

HVD_FUNCTION(HVDActionFromDict, HVDAction, 0, HVDAction(HVDDict));
HVD_FUNCTION(HVDActionGetType, HVDAction, 5, int(HVDAction));
HVD_FUNCTION(HVDActionGetURI, HVDAction, 14, void(HVDAction, HVDPDFDoc, HVDByteString out));

HVD_FUNCTION(HVDPDFAnnotGetDict, HVDPDFAnnot, 2, HVDDict(HVDPDFAnnot));
HVD_FUNCTION(HVDPDFAnnotGetRect, HVDPDFAnnot, 5, HVDRect*(HVDRect* out, HVDPDFAnnot));

HVD_FUNCTION(HVDDictGetElement, HVDDict, 9, HVDDict(HVDDict, const char* key));
HVD_FUNCTION(HVDDictKeyExists, HVDDict, 15, bool(HVDDict, const char* key));

// GetNextObject answers the object at a position and advances the position, to null after the last object. InsertObject
// takes the object over and puts it after a position (first, for null); a position stays valid until its own object is
// removed. The display matrix maps PDF space to pixels, y downward.
HVD_FUNCTION(HVDPageNew, HVDPage, 0, HVDPage());
HVD_FUNCTION(HVDPageDestroy, HVDPage, 1, void(HVDPage));
HVD_FUNCTION(HVDPageIsParsed, HVDPage, 4, bool(HVDPage));
HVD_FUNCTION(HVDPageGetFirstObjectPos, HVDPage, 6, HVDPosition(HVDPage));
HVD_FUNCTION(HVDPageGetNextObject, HVDPage, 8, HVDPageObject(HVDPage, HVDPosition*));
HVD_FUNCTION(HVDPageInsertObject, HVDPage, 15, HVDPosition(HVDPage, HVDPosition after, HVDPageObject));
HVD_FUNCTION(HVDPageRemoveObject, HVDPage, 16, void(HVDPage, HVDPosition));
HVD_FUNCTION(HVDPageGetBBox, HVDPage, 21, HVDRect*(HVDRect* out, HVDPage));
HVD_FUNCTION(HVDPageGetPDFDoc, HVDPage, 23, HVDPDFDoc(HVDPage));
HVD_FUNCTION(HVDPageLoad, HVDPage, 27, void(HVDPage, HVDPDFDoc, HVDDict pageDict, int flags));
HVD_FUNCTION(HVDPageParse, HVDPage, 29, void(HVDPage, int flags));
HVD_FUNCTION(HVDPageGetDisplayMatrix, HVDPage, 30,
             HVDMatrix*(HVDMatrix* out, HVDPage, int x, int y, int width, int height, int rotation));
HVD_FUNCTION(HVDPageGetWidth, HVDPage, 31, float(HVDPage));
HVD_FUNCTION(HVDPageGetHeight, HVDPage, 32, float(HVDPage));

HVD_FUNCTION(HVDFormGetFirstObjectPos, HVDForm, 6, HVDPosition(HVDForm));
HVD_FUNCTION(HVDFormGetNextObject, HVDForm, 8, HVDPageObject(HVDForm, HVDPosition*));

HVD_FUNCTION(HVDPathNew, HVDPath, 0, HVDPath());
HVD_FUNCTION(HVDPathDestroy, HVDPath, 1, void(HVDPath));
HVD_FUNCTION(HVDPathCountPoints, HVDPath, 2, int(HVDPath));
HVD_FUNCTION(HVDPathGetPoint, HVDPath, 6, HVDPathPoint*(HVDPathPoint* out, HVDPath, int index));

HVD_FUNCTION(HVDClipPathCountPaths, HVDClipPath, 4, int(HVDClipPath));
HVD_FUNCTION(HVDClipPathGetPath, HVDClipPath, 6, void(HVDClipPath, int index, HVDPath out));
HVD_FUNCTION(HVDClipPathGetPathFillType, HVDClipPath, 7, int(HVDClipPath, int index));
HVD_FUNCTION(HVDClipPathIsEmpty, HVDClipPath, 13, bool(HVDClipPath));

HVD_FUNCTION(HVDColorStateGetFillColor, HVDColorState, 2, HVDColor(HVDColorState));
HVD_FUNCTION(HVDColorStateGetStrokeColor, HVDColorState, 3, HVDColor(HVDColorState));
HVD_FUNCTION(HVDColorStateIsFillPattern, HVDColorState, 8, bool(HVDColorState));

// Sizes are in points. The slant is the tangent of the glyphs' lean.
HVD_FUNCTION(HVDTextStateGetFont, HVDTextState, 2, HVDFont(HVDTextState));
HVD_FUNCTION(HVDTextStateGetFontSize, HVDTextState, 6, float(HVDTextState));
HVD_FUNCTION(HVDTextStateGetCharHeight, HVDTextState, 7, float(HVDTextState));
HVD_FUNCTION(HVDTextStateGetSlant, HVDTextState, 9, float(HVDTextState));

// The opacity runs from 0 to 255.
HVD_FUNCTION(HVDGeneralStateGetAlpha, HVDGeneralState, 4, int(HVDGeneralState, bool stroke));

HVD_FUNCTION(HVDGraphStateGetLineCap, HVDGraphState, 3, int(HVDGraphState));
HVD_FUNCTION(HVDGraphStateGetDashCount, HVDGraphState, 4, int(HVDGraphState));
HVD_FUNCTION(HVDGraphStateGetMiterLimit, HVDGraphState, 5, float(HVDGraphState));
HVD_FUNCTION(HVDGraphStateGetLineWidth, HVDGraphState, 13, float(HVDGraphState));

// A clone belongs to the caller until it is inserted into a page.
HVD_FUNCTION(HVDPageObjectClone, HVDPageObject, 2, HVDPageObject(HVDPageObject));
HVD_FUNCTION(HVDPageObjectGetBBox, HVDPageObject, 10, HVDRect*(HVDRect* out, HVDPageObject));
HVD_FUNCTION(HVDPageObjectGetType, HVDPageObject, 11, HVDPageObjectType(HVDPageObject));
HVD_FUNCTION(HVDPageObjectGetClipPath, HVDPageObject, 12, HVDClipPath(HVDPageObject));
HVD_FUNCTION(HVDPageObjectGetGraphState, HVDPageObject, 13, HVDGraphState(HVDPageObject));
HVD_FUNCTION(HVDPageObjectGetColorState, HVDPageObject, 14, HVDColorState(HVDPageObject));
HVD_FUNCTION(HVDPageObjectGetTextState, HVDPageObject, 15, HVDTextState(HVDPageObject));
HVD_FUNCTION(HVDPageObjectGetGeneralState, HVDPageObject, 16, HVDGeneralState(HVDPageObject));

// GetCharPositions fills two floats per character: its start and its end along the line, in text space.
HVD_FUNCTION(HVDTextObjectCountChars, HVDTextObject, 4, int(HVDPageObject));
HVD_FUNCTION(HVDTextObjectGetCharInfo, HVDTextObject, 5,
             void(HVDPageObject, int index, std::uint32_t* outCode, float* outOrigin));
HVD_FUNCTION(HVDTextObjectGetOriginY, HVDTextObject, 7, float(HVDPageObject));
HVD_FUNCTION(HVDTextObjectGetMatrix, HVDTextObject, 8, void(HVDPageObject, HVDMatrix* out));
HVD_FUNCTION(HVDTextObjectGetFont, HVDTextObject, 9, HVDFont(HVDPageObject));
HVD_FUNCTION(HVDTextObjectGetCharPositions, HVDTextObject, 18, void(HVDPageObject, float* out));

HVD_FUNCTION(HVDPathObjectGetMatrix, HVDPathObject, 5, void(HVDPageObject, HVDMatrix* out));
HVD_FUNCTION(HVDPathObjectGetPath, HVDPathObject, 7, HVDPath(HVDPageObject));
HVD_FUNCTION(HVDPathObjectIsStroke, HVDPathObject, 8, bool(HVDPageObject));
HVD_FUNCTION(HVDPathObjectGetFillMode, HVDPathObject, 10, int(HVDPageObject));

HVD_FUNCTION(HVDImageObjectGetMatrix, HVDImageObject, 4, void(HVDPageObject, HVDMatrix* out));
HVD_FUNCTION(HVDImageObjectGetImage, HVDImageObject, 6, HVDImage(HVDPageObject));

HVD_FUNCTION(HVDFormObjectGetMatrix, HVDFormObject, 4, void(HVDPageObject, HVDMatrix* out));
HVD_FUNCTION(HVDFormObjectGetForm, HVDFormObject, 6, HVDForm(HVDPageObject));

HVD_FUNCTION(HVDRenderContextNew, HVDRenderContext, 0, HVDRenderContext(HVDPage, bool firstLayer));
HVD_FUNCTION(HVDRenderContextDestroy, HVDRenderContext, 2, void(HVDRenderContext));
HVD_FUNCTION(HVDRenderContextAppendObjectList, HVDRenderContext, 4,
             void(HVDRenderContext, HVDPage, HVDMatrix toPixels));
HVD_FUNCTION(HVDRenderContextRender, HVDRenderContext, 9,
             void(HVDRenderContext, HVDRenderDevice, const void* options, const void* lastMatrix));

HVD_FUNCTION(HVDRenderDeviceDestroy, HVDRenderDevice, 1, void(HVDRenderDevice));

// A device draws into the attached bitmap and does not own it.
HVD_FUNCTION(HVDBitmapDeviceNew, HVDBitmapDevice, 0, HVDRenderDevice());
HVD_FUNCTION(HVDBitmapDeviceAttach, HVDBitmapDevice, 3, void(HVDRenderDevice, HVDBitmap, int flags));

// Font metrics are in glyph units, a thousand to the em.
HVD_FUNCTION(HVDFontGetType, HVDFont, 3, int(HVDFont));
HVD_FUNCTION(HVDFontGetName, HVDFont, 5, void(HVDFont, HVDByteString out));
HVD_FUNCTION(HVDFontType3CharCodeToUnicode, HVDFont, 24, void(HVDFont, std::uint32_t code, HVDWideString out));
HVD_FUNCTION(HVDFontGetAscent, HVDFont, 32, int(HVDFont));
HVD_FUNCTION(HVDFontGetDescent, HVDFont, 33, int(HVDFont));
HVD_FUNCTION(HVDFontGetCharWidth, HVDFont, 36, int(HVDFont, std::uint32_t code));
HVD_FUNCTION(HVDFontGetCharBBox, HVDFont, 38, HVDIntRect*(HVDIntRect* out, HVDFont, std::uint32_t code));
HVD_FUNCTION(HVDFontGetFace, HVDFont, 43, HVDFace(HVDFont));
HVD_FUNCTION(HVDFontGetFaceName, HVDFont, 44, void(HVDFace, HVDByteString out));
HVD_FUNCTION(HVDFontIsItalic, HVDFont, 47, bool(HVDFace));
HVD_FUNCTION(HVDFontIsBold, HVDFont, 48, bool(HVDFace));
HVD_FUNCTION(HVDFontCharCodeToUnicode, HVDFont, 49, void(HVDFont, std::uint32_t code, HVDWideString out));

HVD_FUNCTION(HVDColorIsPattern, HVDColor, 2, bool(HVDColor));
HVD_FUNCTION(HVDColorGetRGB, HVDColor, 10, void(HVDColor, int* outRed, int* outGreen, int* outBlue));

// LoadDIBitmap answers null when the image cannot be decoded. The caller owns the mask too, an 8-bit opacity. An image
// whose dictionary has "ImageMask" gives one bit per pixel, set where it paints.
HVD_FUNCTION(HVDImageGetDict, HVDImage, 5, HVDDict(HVDImage));
HVD_FUNCTION(HVDImageLoadDIBitmap, HVDImage, 12,
             HVDBitmap(HVDImage, HVDBitmap* outMask, std::uint32_t* outMatte, int, int, int));

// The ribbon copies every text and image during the call.
HVD_FUNCTION(HVDRibbonBarGetCategory, HVDRibbonBar, 5, HVDRibbonCategory(HVDRibbonBar, int index));

HVD_FUNCTION(HVDRibbonCategoryGetPanel, HVDRibbonCategory, 10, HVDRibbonPanel(HVDRibbonCategory, int index));

HVD_FUNCTION(HVDRibbonPanelAddElement, HVDRibbonPanel, 0,
             void(HVDRibbonPanel, int kind, const char* name, const char16_t* title, int position));
HVD_FUNCTION(HVDRibbonPanelGetElement, HVDRibbonPanel, 9, HVDRibbonElement(HVDRibbonPanel, const char* name));

HVD_FUNCTION(HVDRibbonElementSetExecuteProc, HVDRibbonElement, 1, void(HVDRibbonElement, HVDExecuteProc));
HVD_FUNCTION(HVDRibbonElementSetEnableProc, HVDRibbonElement, 2, void(HVDRibbonElement, HVDProc));
HVD_FUNCTION(HVDRibbonElementSetTooltip, HVDRibbonElement, 13, void(HVDRibbonElement, const char16_t*));
HVD_FUNCTION(HVDRibbonElementSetImage, HVDRibbonElement, 19, void(HVDRibbonElement, HVDBitmap large, HVDBitmap small));

HVD_FUNCTION(HVDControlCreate, HVDControl, 9, HVDControl(HVDWindow dialog, int controlId, int kind));
HVD_FUNCTION(HVDControlDestroy, HVDControl, 10, void(HVDControl));

HVD_FUNCTION(HVDListBoxAddItem, HVDListBox, 0, void(HVDControl, const char16_t* text, HVDBitmap image));

HVD_FUNCTION(HVDStyledControlSetStyle, HVDStyledControl, 2, void(HVDControl, int style));
HVD_FUNCTION(HVDStyledControlSetColor, HVDStyledControl, 3, void(HVDControl, std::uint32_t color));
HVD_FUNCTION(HVDStyledControlSetSecondColor, HVDStyledControl, 4, void(HVDControl, std::uint32_t color));

// Fills the string with an HVDDIBHeader and, up to 8 bits per pixel, a full palette. The pixels are those of
// HVDBitmapGetBuffer.
HVD_FUNCTION(HVDDIBSaveBitmap, HVDDIB, 2, void(HVDBitmap, HVDByteString out));

HVD_FUNCTION(HVDAnnotGetPDFAnnot, HVDAnnot, 0, HVDPDFAnnot(HVDAnnot));
HVD_FUNCTION(HVDAnnotGetSubtype, HVDAnnot, 1, void(HVDAnnot, HVDByteString out));

#undef HVD_FUNCTION
// clang-format on
