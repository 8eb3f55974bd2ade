#pragma once

#include "hwpx/Units.h"
#include "platform/ImageEncoder.h"
#include "sdk/HostTypes.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

enum class ImageFileType { Bmp = 1, Jpeg, JpegXr, Heif, Png, Tiff };

enum class ImageStoreResult {
    Stored,
    NotEncoded, ///< The fault lies with the picture.
    NotWritten, ///< The fault lies with the file system.
};

/// A picture in memory, of 1, 4, 8, 24 or 32 bits per pixel. Its rows run from the top and are padded to four bytes;
/// its pixels are laid out as platform::ImageView says. Every failure is logged.
class KBitmap {
public:
    KBitmap() = default;
    /// As CreateWithDefaultPalette; the bitmap is empty when that fails.
    KBitmap(int width, int height, int bitsPerPixel);

    /// All pixel bytes are 0. The depth is raised to the next supported one.
    bool CreateBitmap(int width, int height, int bitsPerPixel, std::span<const HVDPaletteEntry> palette);
    bool CreateWithDefaultPalette(int width, int height, int bitsPerPixel);
    /// Copies a host's bitmap; false when that is empty, too large or of an unsupported depth.
    bool LoadImageFromDIB(const HVDDIBHeader& header, const std::uint8_t* rows,
                          std::span<const HVDPaletteEntry> palette);
    void Clear() { *this = {}; }
    /// Each side keeps its transparent index and its resolution.
    void Swap(KBitmap& other) { std::swap(m_image, other.m_image); }

    bool IsEmpty() const { return m_image.pixels.empty(); }
    bool HasAlpha() const { return m_image.bitsPerPixel == kAlphaDepth; }
    /// Beyond the palette, black for an even index and white for an odd one.
    ColorRef GetPaletteColor(int index) const;
    void MakeFirstColorTransparent() { m_transparentIndex = 0; }

    void FlipVertical();
    /// The target has this bitmap's size and 24 or 32 bits per pixel, and comes out opaque.
    void ExpandPixelsTo(KBitmap& target) const;
    /// Both bitmaps have the same size and 24 or 32 bits per pixel.
    void CopyRGB(const KBitmap& other);
    bool ConvertTo32Bit();
    /// Widens the bitmap to 32 bits, and takes the alpha from a mask of its size and of at most 8 bits per pixel. Any
    /// other mask is ignored. False only when the bitmap cannot be widened.
    bool SetAlphaChannel(const KBitmap& mask);

    static ImageFileType GetImageFileType(const std::filesystem::path& path);
    /// Writes PNG, JPEG or TIFF as the extension says, and BMP for any other. After a failure the file is incomplete.
    ImageStoreResult StoreToImageFile(const std::filesystem::path& path);

private:
    /// Bits per pixel of direct colours, without and with an alpha channel.
    static constexpr int kOpaqueDepth = 24;
    static constexpr int kAlphaDepth = 32;

    struct Image {
        int width = 0;
        int height = 0;
        int bitsPerPixel = 0;
        std::size_t stride = 0;
        std::vector<std::uint8_t> pixels;
        std::vector<HVDPaletteEntry> palette;
    };

    void SetBitsPerPixel(int depth);
    HVDDIBHeader MakeBitmapInfo(int width, int height, std::size_t paletteCount) const;
    /// Leaves the bitmap empty after an error.
    std::error_code Allocate(const HVDDIBHeader& header, std::span<const HVDPaletteEntry> palette);
    bool ConvertToDepth(int bitsPerPixel);
    void CopyAlpha(const KBitmap& mask);
    /// The bytes of the file. A bitmap deeper than the target loses its alpha for good.
    std::optional<std::string> StoreImageWithFrameEncoder(platform::ImageFormat format, int targetDepth);
    std::vector<platform::ImageColor> MakeFramePalette() const;

    int GetBytesPerPixel() const { return m_image.bitsPerPixel / 8; }
    bool IsIndexed() const { return m_image.bitsPerPixel <= 8; }
    std::uint8_t* GetRow(int y) { return m_image.pixels.data() + y * m_image.stride; }
    const std::uint8_t* GetRow(int y) const { return m_image.pixels.data() + y * m_image.stride; }

    Image m_image;
    std::optional<std::size_t> m_transparentIndex;
    int m_dotsPerInchX = 0;
    int m_dotsPerInchY = 0;
};
