/*
 * Encodes an image as a PNG in memory through libpng. EncodePng hands PngWriter to RunWriter.
 * SetUp has to come first, because it makes the libpng structures the other steps use; then
 * WriteHeader sends all that precedes the pixels, and WritePixels the rows and the end. libpng
 * passes its output to OnWrite, which collects it in m_bytes, and TakeBytes moves the result out
 * once writing has succeeded.
 */
#include "platform/ImageFormats.h"

#include <png.h>
#include <zlib.h>

#include <array>
#include <csetjmp>
#include <exception>
#include <utility>

namespace platform {
namespace {

/// libpng reports an error by longjmp. Only the functions that call setjmp enter it, and they hold nothing that has a
/// destructor.
class PngWriter {
public:
    PngWriter() = default;
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;
    ~PngWriter() { png_destroy_write_struct(&m_png, &m_info); }

    bool SetUp();
    bool WriteHeader(const ImageView& image);
    bool WritePixels(const ImageView& image);
    std::string TakeBytes() { return std::move(m_bytes); }

private:
    // libpng does not allow an error handler to return. The jump lands in the setjmp of
    // WriteHeader or WritePixels, whichever is running, and that function answers false.
    static void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
    static void OnWarning(png_structp, png_const_charp) {}
    static void OnFlush(png_structp) {}
    static void OnWrite(png_structp png, png_bytep data, std::size_t size);

    png_structp m_png = nullptr;
    png_infop m_info = nullptr;
    std::string m_bytes;
    bool m_bytesLost = false;
};

struct PngPalette {
    std::array<png_color, PNG_MAX_PALETTE_LENGTH> colors{};
    std::array<png_byte, PNG_MAX_PALETTE_LENGTH> alphas{};
    int colorCount = 0;
    int alphaCount = 0; ///< Up to the last entry that is not opaque.
};

PngPalette MakePalette(std::span<const ImageColor> colors)
{
    PngPalette palette;
    for (const ImageColor color : colors) {
        palette.colors[palette.colorCount] = {color.red, color.green, color.blue};
        palette.alphas[palette.colorCount++] = color.alpha;
        // Entries without a stored alpha count as opaque, so the tail can be dropped. Opaque,
        // clear, opaque gives colorCount 3 and alphaCount 2; a fully opaque palette gives 0, and
        // WriteHeader then writes no tRNS chunk.
        if (color.alpha != ImageColor::kOpaque)
            palette.alphaCount = palette.colorCount;
    }
    return palette;
}

void PngWriter::OnWrite(png_structp png, png_bytep data, std::size_t size)
{
    auto& writer = *static_cast<PngWriter*>(png_get_io_ptr(png));
    try {
        writer.m_bytes.append(reinterpret_cast<const char*>(data), size);
    } catch (const std::exception&) {
        // An exception must not travel through libpng's C frames. The loss is noted here instead,
        // and WritePixels reports it at the end.
        writer.m_bytesLost = true;
    }
}

bool PngWriter::SetUp()
{
    m_png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    // Given a null m_png, libpng answers null here too, so one check covers both calls.
    m_info = png_create_info_struct(m_png);
    return m_info != nullptr;
}

bool PngWriter::WriteHeader(const ImageView& image)
{
    const PngPalette palette = MakePalette(image.palette);
    if (setjmp(png_jmpbuf(m_png)))
        return false;

    png_set_write_fn(m_png, this, OnWrite, OnFlush);
    const int directType = image.bitsPerPixel == 32 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
    png_set_IHDR(m_png, m_info, image.width, image.height, image.IsIndexed() ? image.bitsPerPixel : 8,
                 image.IsIndexed() ? PNG_COLOR_TYPE_PALETTE : directType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (palette.colorCount > 0)
        png_set_PLTE(m_png, m_info, palette.colors.data(), palette.colorCount);
    if (palette.alphaCount > 0)
        png_set_tRNS(m_png, m_info, palette.alphas.data(), palette.alphaCount, nullptr);
    if (image.HasResolution())
        png_set_pHYs(m_png, m_info, ToPixelsPerMetre(image.dotsPerInchX), ToPixelsPerMetre(image.dotsPerInchY),
                     PNG_RESOLUTION_METER);
    png_write_info(m_png, m_info);
    return true;
}

bool PngWriter::WritePixels(const ImageView& image)
{
    // The jump target of WriteHeader ended with that call, so this function needs its own.
    if (setjmp(png_jmpbuf(m_png)))
        return false;

    // libpng's default, which tries every filter on every row and searches for long matches, is several times slower.
    png_set_filter(m_png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(m_png, Z_BEST_SPEED);
    // Rows hold blue first, while PNG stores red first. Indexed rows are not affected.
    png_set_bgr(m_png);
    for (int y = 0; y < image.height; ++y)
        png_write_row(m_png, image.GetRow(y));
    png_write_end(m_png, nullptr);
    return !m_bytesLost;
}

} // namespace

EncodedImage EncodePng(const ImageView& image)
{
    return RunWriter<PngWriter>(image);
}

} // namespace platform
