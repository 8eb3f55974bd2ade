#pragma once

#include <cstdint>

// Handles are opaque, and null means "none". One that a New, Create, Load, Clone or Stretch function answers belongs
// to the caller, who gives it to the matching Destroy function. Every other one belongs to the host and lives as long
// as the object it was asked of.

using HVDAction = struct HVDActionTag*;
using HVDAnnot = struct HVDAnnotTag*;
using HVDBitmap = struct HVDBitmapTag*;
using HVDByteString = struct HVDByteStringTag*;
using HVDClipPath = struct HVDClipPathTag*;
using HVDColor = struct HVDColorTag*;
using HVDColorState = struct HVDColorStateTag*;
using HVDControl = struct HVDControlTag*;
using HVDDict = struct HVDDictTag*;
using HVDDoc = struct HVDDocTag*;
using HVDDocView = struct HVDDocViewTag*;
using HVDFace = struct HVDFaceTag*;
using HVDFileAccess = struct HVDFileAccessTag*;
using HVDFont = struct HVDFontTag*;
using HVDForm = struct HVDFormTag*;
using HVDGeneralState = struct HVDGeneralStateTag*;
using HVDGraphState = struct HVDGraphStateTag*;
using HVDImage = struct HVDImageTag*;
using HVDPage = struct HVDPageTag*;
using HVDPageObject = struct HVDPageObjectTag*;
using HVDPageView = struct HVDPageViewTag*;
using HVDPath = struct HVDPathTag*;
using HVDPDFAnnot = struct HVDPDFAnnotTag*;
using HVDPDFDoc = struct HVDPDFDocTag*;
using HVDPosition = struct HVDPositionTag*; ///< A place in a list of page objects.
using HVDProgress = struct HVDProgressTag*;
using HVDRenderContext = struct HVDRenderContextTag*;
using HVDRenderDevice = struct HVDRenderDeviceTag*;
using HVDRibbonBar = struct HVDRibbonBarTag*;
using HVDRibbonCategory = struct HVDRibbonCategoryTag*;
using HVDRibbonElement = struct HVDRibbonElementTag*;
using HVDRibbonPanel = struct HVDRibbonPanelTag*;
using HVDTextState = struct HVDTextStateTag*;
using HVDWideString = struct HVDWideStringTag*;
using HVDWindow = struct HVDWindowTag*;
using PluginID = struct PluginIDTag*;

/// A box in PDF space: points, y upward.
struct HVDRect {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
};

/// A box in pixels or glyph units.
struct HVDIntRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

/// Maps (x, y) to (a x + c y + e, b x + d y + f). The identity by default.
struct HVDMatrix {
    float a = 1;
    float b = 0;
    float c = 0;
    float d = 1;
    float e = 0;
    float f = 0;
};

/// The kinds of path points. A cubic segment is three consecutive curve points: two control points and its end.
enum HVDPointFlag : int {
    HVD_POINT_CLOSE = 1, ///< Added to the kind of a figure's last point.
    HVD_POINT_LINE = 2,
    HVD_POINT_CURVE = 4,
    HVD_POINT_MOVE = 6,
};

struct HVDPathPoint {
    float x = 0;
    float y = 0;
    int flag = 0;
};

enum class HVDPageObjectType : int { Text = 1, Path = 2, Image = 3, Shading = 4, Form = 5, InlineImage = 6 };

/// The start of a packed device-independent bitmap; its palette follows.
struct HVDDIBHeader {
    std::uint32_t size = sizeof(HVDDIBHeader);
    std::int32_t width = 0;
    std::int32_t height = 0; ///< Positive: the bitmap's buffer holds its rows bottom-up. Negative: top-down.
    std::uint16_t planes = 1;
    std::uint16_t bitsPerPixel = 0;
    std::uint32_t compression = 0;
    std::uint32_t imageSize = 0;
    std::int32_t xPixelsPerMetre = 0;
    std::int32_t yPixelsPerMetre = 0;
    std::uint32_t colorsUsed = 0;
    std::uint32_t colorsImportant = 0;
};
static_assert(sizeof(HVDDIBHeader) == 40);

struct HVDPaletteEntry {
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
    std::uint8_t reserved = 0;
};

inline constexpr int HVD_LANGUAGE_KOREAN = 49019;
inline constexpr int HVD_PERMISSION_EXTRACT_COPY = 16;
inline constexpr int HVD_FONT_TYPE3 = 3;
inline constexpr int HVD_ACTION_URI = 6;

/// 32 bits per pixel: blue, green, red and straight (not premultiplied) alpha.
inline constexpr int HVD_BITMAP_ARGB = 0x220;
/// The fill value that clears a bitmap to full transparency.
inline constexpr std::uint32_t HVD_FILL_TRANSPARENT = 0x64FFFFFF;
