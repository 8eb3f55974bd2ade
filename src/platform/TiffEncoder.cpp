/*
 * Encodes an image as an LZW-compressed TIFF in memory through libtiff. EncodeTiff opens a TIFF
 * handle over a MemoryFile, whose callbacks stand in for a real file, then sets the tags and
 * writes the rows. Each stage that fails ends the work and is named in the result. The MemoryFile
 * is declared before the handle and so outlives it, which matters because closing the handle may
 * still write.
 */
#include "platform/ImageFormats.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace platform {
namespace {

/// Widens 0 to 255 into a colour map's 0 to 65535.
constexpr int kColorMapScale = 257;

using Tiff = std::unique_ptr<TIFF, decltype(&TIFFClose)>;

/// The file that libtiff writes and seeks in.
struct MemoryFile {
    std::string bytes;
    toff_t position = 0;

    static MemoryFile& From(thandle_t handle) { return *static_cast<MemoryFile*>(handle); }
    static tmsize_t Read(thandle_t, void*, tmsize_t) { return 0; }
    static int Close(thandle_t) { return 0; }
    static toff_t GetSize(thandle_t handle) { return From(handle).bytes.size(); }

    // Writes at the current position, which may lie inside the file, as when libtiff goes back to
    // fill in an offset. With 100 bytes and position 4, writing 8 bytes keeps the size at 100 and
    // moves the position to 12. When memory runs out, -1 reports the failure, since an exception
    // must not pass through libtiff's C frames.
    static tmsize_t Write(thandle_t handle, void* data, tmsize_t size)
    {
        MemoryFile& file = From(handle);
        try {
            file.bytes.resize(std::max<std::size_t>(file.bytes.size(), file.position + size));
        } catch (const std::exception&) {
            return -1;
        }
        std::copy_n(static_cast<const char*>(data), size, file.bytes.data() + file.position);
        file.position += size;
        return size;
    }

    static toff_t Seek(thandle_t handle, toff_t offset, int origin)
    {
        MemoryFile& file = From(handle);
        if (origin != SEEK_CUR)
            file.position = origin == SEEK_END ? file.bytes.size() : 0;
        // The offset is unsigned, so a negative one arrives as a huge number, and the wrapping
        // addition still gives the right position.
        return file.position += offset;
    }
};

Tiff Open(MemoryFile& file)
{
    const std::unique_ptr<TIFFOpenOptions, decltype(&TIFFOpenOptionsFree)> options(TIFFOpenOptionsAlloc(),
                                                                                   TIFFOpenOptionsFree);
    if (!options)
        return {nullptr, TIFFClose};
    // Without these the library prints its complaints on the host's standard error.
    const auto keepQuiet = [](TIFF*, void*, const char*, const char*, va_list) { return 1; };
    // The handler's nonzero answer also keeps libtiff from calling its global handler.
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), keepQuiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), keepQuiet, nullptr);
    return {TIFFClientOpenExt("picture", "w", &file, MemoryFile::Read, MemoryFile::Write, MemoryFile::Seek,
                              MemoryFile::Close, MemoryFile::GetSize, nullptr, nullptr, options.get()),
            TIFFClose};
}

bool SetIndexedFormat(TIFF* tiff, const ImageView& image)
{
    std::vector<std::uint16_t> red, green, blue;
    for (const ImageColor color : image.palette) {
        red.push_back(color.red * kColorMapScale);
        green.push_back(color.green * kColorMapScale);
        blue.push_back(color.blue * kColorMapScale);
    }
    // libtiff reads 1 << bitsPerPixel entries from each colour array, so the depth must be set
    // before the map and the palette must be full: 16 entries for 4 bits. The palette's alpha is
    // not written.
    return TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE) &&
           TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, image.bitsPerPixel) &&
           TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1) &&
           TIFFSetField(tiff, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
}

bool SetDirectFormat(TIFF* tiff, const ImageView& image)
{
    const std::uint16_t straightAlpha = EXTRASAMPLE_UNASSALPHA;
    // 24 bits give three samples and 32 give four. The fourth must be declared as an extra sample,
    // after the sample count that libtiff checks it against.
    return TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB) && TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8) &&
           TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, image.bitsPerPixel / 8) &&
           (image.bitsPerPixel != 32 || TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &straightAlpha));
}

bool SetResolution(TIFF* tiff, const ImageView& image)
{
    return TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH) &&
           TIFFSetField(tiff, TIFFTAG_XRESOLUTION, static_cast<double>(image.dotsPerInchX)) &&
           TIFFSetField(tiff, TIFFTAG_YRESOLUTION, static_cast<double>(image.dotsPerInchY));
}

bool WriteHeader(TIFF* tiff, const ImageView& image)
{
    // The strip size comes last because libtiff derives it from the row size, which depends on the
    // width, depth and sample count.
    return TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, image.width) &&
           TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, image.height) &&
           TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
           TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW) &&
           (image.IsIndexed() ? SetIndexedFormat(tiff, image) : SetDirectFormat(tiff, image)) &&
           (!image.HasResolution() || SetResolution(tiff, image)) &&
           TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
}

// Turns blue-first pixels into the red-first order of TIFF; green and alpha stay in place. The row
// must hold whole pixels only.
void ExchangeRedAndBlue(std::span<std::uint8_t> row, int bytesPerPixel)
{
    for (std::size_t pixel = 0; pixel < row.size(); pixel += bytesPerPixel)
        std::swap(row[pixel], row[pixel + 2]);
}

bool WritePixels(TIFF* tiff, const ImageView& image)
{
    std::vector<std::uint8_t> row(image.GetRowSize());
    for (int y = 0; y < image.height; ++y) {
        // The exchange works in place, so it needs a copy to leave the caller's image unchanged.
        std::copy_n(image.GetRow(y), row.size(), row.begin());
        if (!image.IsIndexed())
            ExchangeRedAndBlue(row, image.bitsPerPixel / 8);
        if (TIFFWriteScanline(tiff, row.data(), y, 0) != 1)
            return false;
    }
    // TIFFClose returns nothing, so flushing here is what lets a late write error be seen.
    return TIFFFlush(tiff) == 1;
}

} // namespace

EncodedImage EncodeTiff(const ImageView& image)
{
    MemoryFile file;
    Tiff tiff = Open(file);
    if (!tiff)
        return {.failedStep = EncodeStep::Setup};
    if (!WriteHeader(tiff.get(), image))
        return {.failedStep = EncodeStep::Header};
    if (!WritePixels(tiff.get(), image))
        return {.failedStep = EncodeStep::Pixels};
    // Closing comes before the move, so that anything libtiff still writes lands in the bytes
    // handed out.
    tiff.reset();
    return {.bytes = std::move(file.bytes)};
}

} // namespace platform
