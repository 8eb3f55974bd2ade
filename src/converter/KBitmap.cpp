/*
 * Holds a picture as padded rows from the top, and creates, loads, flips and widens it. Creation
 * and loading both pass through Allocate, which empties the image, checks the size and only then
 * reserves memory, so it leaves either a complete image or none. A change of depth builds a second
 * bitmap, fills it through ExpandPixelsTo and swaps the images. An alpha mask comes last, since it
 * needs the 32-bit pixels that widening yields.
 */
#include "converter/KBitmap.h"

#include "shell/services/Log.h"
#include "shell/services/Numbers.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <new>

namespace {

// Ascending, as the binary search in SetBitsPerPixel requires.
constexpr std::array kDepths{1, 4, 8, 24, 32};
constexpr int kPixelsPerMetre = 3744;
constexpr double kTenthMillimetresPerInch = 254;
constexpr double kTenthMillimetresPerMetre = 10000;
constexpr std::uint32_t kUncompressed = 0;
constexpr std::uint32_t kBitFields = 3;
/// The size of a bitmap's pixels has to fit into its header.
constexpr std::size_t kMaxPixelBytes = INT32_MAX;
constexpr int kColorBytes = 3;
constexpr std::uint8_t kOpaque = platform::ImageColor::kOpaque;

HVDPaletteEntry MakeEntry(int red, int green, int blue)
{
    return {static_cast<std::uint8_t>(blue), static_cast<std::uint8_t>(green), static_cast<std::uint8_t>(red)};
}

std::vector<HVDPaletteEntry> MakeSixteenColors()
{
    std::vector<HVDPaletteEntry> palette;
    // Bit 0 stands for red, bit 1 for green and bit 2 for blue, so index 3 is dark yellow and
    // index 11 the bright one.
    for (const int level : {0x80, 0xFF})
        for (int bits = 0; bits < 8; ++bits)
            palette.push_back(MakeEntry(bits & 1 ? level : 0, bits & 2 ? level : 0, bits & 4 ? level : 0));
    // The loop leaves index 7 as the 0x80 grey and index 8 as a second black. They become light
    // and dark grey instead.
    palette[7] = MakeEntry(0xC0, 0xC0, 0xC0);
    palette[8] = MakeEntry(0x80, 0x80, 0x80);
    return palette;
}

/// The sixteen colours, a cube of six levels, and greys.
std::vector<HVDPaletteEntry> Make256Colors()
{
    constexpr int kLevels = 6;
    constexpr int kLevelStep = 0x33;
    constexpr int kGreyStep = 10;
    std::vector<HVDPaletteEntry> palette = MakeSixteenColors();
    for (int red = 0; red < kLevels; ++red)
        for (int green = 0; green < kLevels; ++green)
            for (int blue = 0; blue < kLevels; ++blue)
                palette.push_back(MakeEntry(red * kLevelStep, green * kLevelStep, blue * kLevelStep));
    // 16 colours and the 6 * 6 * 6 = 216 of the cube make 232; the 24 greys from 10 to 240 fill
    // the rest.
    for (int grey = kGreyStep; palette.size() < 256; grey += kGreyStep)
        palette.push_back(MakeEntry(grey, grey, grey));
    return palette;
}

std::vector<HVDPaletteEntry> MakeDefaultPalette(int bitsPerPixel)
{
    switch (bitsPerPixel) {
    case 1:
        return {MakeEntry(0, 0, 0), MakeEntry(0xFF, 0xFF, 0xFF)};
    case 4:
        return MakeSixteenColors();
    case 8:
        return Make256Colors();
    default:
        return {};
    }
}

int ToDotsPerInch(int pixelsPerMetre)
{
    // Adding 0.5 before truncating rounds to the nearest: 11811 pixels per metre give 299.9994,
    // and so 300.
    return TruncateToInt(pixelsPerMetre * kTenthMillimetresPerInch / kTenthMillimetresPerMetre + 0.5);
}

} // namespace

KBitmap::KBitmap(int width, int height, int bitsPerPixel)
{
    CreateWithDefaultPalette(width, height, bitsPerPixel);
}

void KBitmap::SetBitsPerPixel(int depth)
{
    // The cap at 32 guarantees that the search finds an entry to dereference. A depth of 5 becomes
    // 8, 16 becomes 24, and 40 becomes 32.
    m_image.bitsPerPixel = *std::ranges::lower_bound(kDepths, std::min(depth, kDepths.back()));
}

HVDDIBHeader KBitmap::MakeBitmapInfo(int width, int height, std::size_t paletteCount) const
{
    const std::int64_t rows = std::llabs(height);
    // A negative height marks rows that run from the top, whatever the sign of the argument.
    // m_image must already hold the depth.
    return {.width = width,
            .height = static_cast<std::int32_t>(-rows),
            .bitsPerPixel = static_cast<std::uint16_t>(m_image.bitsPerPixel),
            .compression = HasAlpha() ? kBitFields : kUncompressed,
            .imageSize = static_cast<std::uint32_t>(platform::GetPaddedStride(width, m_image.bitsPerPixel) * rows),
            .xPixelsPerMetre = kPixelsPerMetre,
            .yPixelsPerMetre = kPixelsPerMetre,
            .colorsUsed = static_cast<std::uint32_t>(paletteCount)};
}

std::error_code KBitmap::Allocate(const HVDDIBHeader& header, std::span<const HVDPaletteEntry> palette)
{
    // Emptied first, so that each early return leaves no picture behind. The palette therefore
    // must not be a view of this bitmap's own.
    m_image = {};
    if (header.width <= 0 || header.height == 0 || !platform::IsSupportedDepth(header.bitsPerPixel))
        return make_error_code(std::errc::invalid_argument);
    const std::size_t stride = platform::GetPaddedStride(header.width, header.bitsPerPixel);
    const std::size_t rows = std::llabs(header.height);
    // A division cannot overflow as the product could, and the bound also makes rows fit into an
    // int below.
    if (rows > kMaxPixelBytes / stride)
        return make_error_code(std::errc::value_too_large);

    try {
        m_image = {.width = header.width,
                   .height = static_cast<int>(rows),
                   .bitsPerPixel = header.bitsPerPixel,
                   .stride = stride,
                   .pixels = std::vector<std::uint8_t>(stride * rows),
                   .palette = {palette.begin(), palette.end()}};
    } catch (const std::bad_alloc&) {
        return make_error_code(std::errc::not_enough_memory);
    }
    return {};
}

bool KBitmap::CreateBitmap(int width, int height, int bitsPerPixel, std::span<const HVDPaletteEntry> palette)
{
    SetBitsPerPixel(bitsPerPixel);
    const std::error_code error = Allocate(MakeBitmapInfo(width, height, palette.size()), palette);
    if (error)
        LogCreateBitmapError(error);
    return !error;
}

bool KBitmap::CreateWithDefaultPalette(int width, int height, int bitsPerPixel)
{
    // Needed ahead of CreateBitmap, because the palette follows the raised depth: 2 becomes 4 and
    // gets sixteen colours.
    SetBitsPerPixel(bitsPerPixel);
    return CreateBitmap(width, height, bitsPerPixel, MakeDefaultPalette(m_image.bitsPerPixel));
}

bool KBitmap::LoadImageFromDIB(const HVDDIBHeader& header, const std::uint8_t* rows,
                               std::span<const HVDPaletteEntry> palette)
{
    if (const std::error_code error = rows ? Allocate(header, palette) : make_error_code(std::errc::bad_address)) {
        LogImageLoadError(error);
        return false;
    }
    // The rows have to hold the full padded size: 5 pixels of 24 bits take 16 bytes a row, not 15.
    std::copy_n(rows, m_image.pixels.size(), m_image.pixels.begin());
    m_dotsPerInchX = ToDotsPerInch(header.xPixelsPerMetre);
    m_dotsPerInchY = ToDotsPerInch(header.yPixelsPerMetre);
    // A positive height means that the host's rows run from the bottom.
    if (header.height > 0)
        FlipVertical();
    return true;
}

ColorRef KBitmap::GetPaletteColor(int index) const
{
    // The cast turns a negative index into a huge one, so it also counts as beyond the palette.
    if (static_cast<std::size_t>(index) >= m_image.palette.size())
        return index % 2 == 0 ? kBlack : kWhite;
    const HVDPaletteEntry& entry = m_image.palette[index];
    return MakeColorRef(entry.red, entry.green, entry.blue);
}

void KBitmap::FlipVertical()
{
    for (int y = 0; y < m_image.height / 2; ++y)
        std::swap_ranges(GetRow(y), GetRow(y + 1), GetRow(m_image.height - 1 - y));
}

void KBitmap::CopyRGB(const KBitmap& other)
{
    const std::size_t sourceStep = other.GetBytesPerPixel();
    const std::size_t targetStep = GetBytesPerPixel();
    for (int y = 0; y < m_image.height; ++y) {
        const std::uint8_t* source = other.GetRow(y);
        std::uint8_t* target = GetRow(y);
        for (int x = 0; x < m_image.width; ++x)
            std::copy_n(source + x * sourceStep, kColorBytes, target + x * targetStep);
    }
}

void KBitmap::ExpandPixelsTo(KBitmap& target) const
{
    // Both ways below write just the three colour bytes, so this fill is what makes the alpha
    // opaque.
    std::ranges::fill(target.m_image.pixels, kOpaque);
    if (!IsIndexed()) {
        target.CopyRGB(*this);
        return;
    }

    std::vector<HVDPaletteEntry> colors = m_image.palette;
    // Makes room for any index the pixels can hold, so one beyond the palette still reads a valid
    // entry.
    colors.resize(std::size_t{1} << m_image.bitsPerPixel);
    for (int y = 0; y < m_image.height; ++y) {
        std::uint8_t* pixel = target.GetRow(y);
        for (int x = 0; x < m_image.width; ++x, pixel += target.GetBytesPerPixel()) {
            const HVDPaletteEntry color = colors[platform::GetPixelIndex(GetRow(y), x, m_image.bitsPerPixel)];
            pixel[0] = color.blue;
            pixel[1] = color.green;
            pixel[2] = color.red;
        }
    }
}

bool KBitmap::ConvertToDepth(int bitsPerPixel)
{
    KBitmap converted(m_image.width, m_image.height, bitsPerPixel);
    if (converted.IsEmpty())
        return false;
    ExpandPixelsTo(converted);
    // Reached only after success, so a failure leaves the picture as it was. Just the image
    // changes hands; resolution and transparent index stay.
    Swap(converted);
    return true;
}

bool KBitmap::ConvertTo32Bit()
{
    return HasAlpha() || ConvertToDepth(kAlphaDepth);
}

bool KBitmap::SetAlphaChannel(const KBitmap& mask)
{
    if (!ConvertTo32Bit())
        return false;
    if (mask.m_image.width != m_image.width || mask.m_image.height != m_image.height)
        WriteLog("KBitmap::SetAlphaChannel", "width/height mismatch", LOG_WRITE | LOG_SYSTEM_ERROR);
    else if (!mask.IsIndexed())
        WriteLog("KBitmap::SetAlphaChannel", "MaskBitmap should 1~8 bpp image", LOG_WRITE | LOG_SYSTEM_ERROR);
    else
        CopyAlpha(mask);
    return true;
}

void KBitmap::CopyAlpha(const KBitmap& mask)
{
    const int maskDepth = mask.m_image.bitsPerPixel;
    std::array<std::uint8_t, 256> alphas{};
    // An 8-bit mask gives its index as the alpha, and its palette is ignored. A shallower one uses
    // the red of its colour: with no palette, a 1-bit mask gives 0 for index 0 and 255 for index
    // 1.
    for (int index = 0; index < 1 << maskDepth; ++index)
        alphas[index] = maskDepth == 8 ? static_cast<std::uint8_t>(index) : SplitColor(mask.GetPaletteColor(index)).red;

    for (int y = 0; y < m_image.height; ++y) {
        const std::uint8_t* maskRow = mask.GetRow(y);
        std::uint8_t* pixel = GetRow(y);
        for (int x = 0; x < m_image.width; ++x, pixel += sizeof(platform::ImageColor))
            pixel[kColorBytes] = alphas[platform::GetPixelIndex(maskRow, x, maskDepth)];
    }
}
