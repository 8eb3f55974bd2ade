/*
 * Encodes small pictures and decodes them again with separate code, to compare pixels rather than
 * bytes. Each decoder returns a DecodedPicture with rows from the top and colours as alpha, red,
 * green, blue from the highest byte down, so one list of expected colours serves all the lossless
 * formats. JPEG loses detail and is checked only within a tolerance. The last test covers
 * failures, which must name their step and return no bytes.
 */
#include "platform/ImageEncoder.h"

#include "support/DecodedPicture.h"
#include "support/Sandbox.h"

#include <gmock/gmock.h>
#include <jpeglib.h>
#include <tiffio.h>

#include <array>
#include <cstdlib>
#include <memory>

using namespace platform;

namespace {

constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::array<ImageColor, 2> kRedAndBlue{{{.red = 255}, {.blue = 255}}};

/// Three pixels by two, in padded rows.
struct Sample {
    int bitsPerPixel;
    std::vector<std::uint8_t> rows;
    std::vector<std::uint32_t> colors;

    ImageView View(std::span<const ImageColor> palette = kRedAndBlue) const
    {
        // The rows always hold two lines, so half their size is the stride, padding included.
        return {3, 2, bitsPerPixel, rows.size() / 2, rows.data(), palette, 96, 300};
    }
};

// Indexed pixels start at the highest bits: 0b010 gives red, blue, red. Indices 15 and 200 lie
// beyond the palette of two and must come out black. The deeper pixels are stored blue first, so
// 3, 2, 1 becomes 0xFF010203. The 9s are padding and must never show up in a picture.
const Sample kSamples[] = {
    {1, {0b0100'0000, 0, 0, 0, 0b1010'0000, 0, 0, 0}, {kRed, kBlue, kRed, kBlue, kRed, kBlue}},
    {4, {0x01, 0xF0, 0, 0, 0x10, 0x10, 0, 0}, {kRed, kBlue, kBlack, kBlue, kRed, kBlue}},
    {8, {0, 1, 200, 0, 1, 0, 1, 0}, {kRed, kBlue, kBlack, kBlue, kRed, kBlue}},
    {24,
     {0, 0, 255, 255, 0, 0, 3, 2, 1, 9, 9, 9, 255, 0, 0, 0, 0, 255, 0, 0, 0, 9, 9, 9},
     {kRed, kBlue, 0xFF010203, kBlue, kRed, kBlack}},
    {32,
     {0, 0, 255, 255, 255, 0, 0, 255, 30, 20, 10, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 0, 255},
     {kRed, kBlue, 0xFF0A141E, kBlue, kRed, kBlack}},
};

// Reads four bytes with the lowest first. The checked access throws when a file is too short,
// instead of reading past its end.
std::uint32_t WordAt(const std::string& bytes, std::size_t offset)
{
    std::uint32_t word = 0;
    for (int index = 3; index >= 0; --index)
        word = word << 8 | static_cast<std::uint8_t>(bytes.at(offset + index));
    return word;
}

DecodedPicture DecodeBmp(const std::string& bytes)
{
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(WordAt(bytes, 2), bytes.size());
    DecodedPicture picture{static_cast<int>(WordAt(bytes, 18)), static_cast<int>(WordAt(bytes, 22))};
    const int depth = static_cast<int>(WordAt(bytes, 26) >> 16);
    // Only a 32-bit file whose header names the top byte as its alpha mask keeps its own alpha.
    // Elsewhere that byte is unused or belongs to the next pixel, so it is overwritten with full
    // opacity.
    const std::uint32_t opaque = depth == 32 && WordAt(bytes, 66) == kBlack ? 0 : kBlack;
    // The file stores its bottom row first, so counting down yields the picture from the top.
    for (int y = picture.height - 1; y >= 0; --y) {
        const std::size_t row = WordAt(bytes, 10) + y * GetPaddedStride(picture.width, depth);
        const auto* indices = reinterpret_cast<const std::uint8_t*>(bytes.data()) + row;
        for (int x = 0; x < picture.width; ++x) {
            // Up to 8 bits the pixel is an index into the palette, which follows 54 bytes of
            // headers with 4 bytes an entry. Above that the colour stands in the row itself.
            const std::size_t color = depth <= 8 ? 54 + 4 * GetPixelIndex(indices, x, depth) : row + x * depth / 8;
            picture.pixels.push_back(WordAt(bytes, color) | opaque);
        }
    }
    return picture;
}

/// The library multiplies the colours by a straight alpha.
DecodedPicture DecodeTiff(const std::string& bytes)
{
    const Sandbox sandbox;
    // Declared after the sandbox, the file is closed before its folder is removed.
    const std::unique_ptr<TIFF, decltype(&TIFFClose)> tiff(TIFFOpen(sandbox.Write("a.tif", bytes).c_str(), "r"),
                                                           TIFFClose);
    DecodedPicture picture;
    TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &picture.width);
    TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &picture.height);
    picture.pixels.resize(picture.width * picture.height);
    EXPECT_TRUE(TIFFReadRGBAImageOriented(tiff.get(), picture.width, picture.height, picture.pixels.data(),
                                          ORIENTATION_TOPLEFT, 1));
    // The library packs red into the lowest byte, so red and blue have to change places.
    for (std::uint32_t& pixel : picture.pixels)
        pixel = TIFFGetA(pixel) << 24 | TIFFGetR(pixel) << 16 | TIFFGetG(pixel) << 8 | TIFFGetB(pixel);
    return picture;
}

DecodedPicture DecodeJpeg(const std::string& bytes)
{
    jpeg_error_mgr errors{};
    jpeg_decompress_struct jpeg{};
    // The error handler must be in place before the decompressor is created, because creating it
    // can already report an error.
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&jpeg);
    jpeg_mem_src(&jpeg, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&jpeg, TRUE);
    jpeg_start_decompress(&jpeg);

    DecodedPicture picture{static_cast<int>(jpeg.output_width), static_cast<int>(jpeg.output_height)};
    std::vector<JSAMPLE> row(picture.width * 3);
    for (JSAMPROW start = row.data(); jpeg.output_scanline < jpeg.output_height;) {
        jpeg_read_scanlines(&jpeg, &start, 1);
        for (std::size_t x = 0; x < row.size(); x += 3)
            picture.pixels.push_back(kBlack | row[x] << 16 | row[x + 1] << 8 | row[x + 2]);
    }
    // Damaged or truncated data is only a warning to the library, which then fills in pixels, so
    // the count has to be checked.
    EXPECT_EQ(errors.num_warnings, 0);
    jpeg_destroy_decompress(&jpeg);
    return picture;
}

// Whatever is neither PNG nor TIFF goes to the BMP decoder, so JPEG must not be passed in.
DecodedPicture RoundTrip(ImageFormat format, const ImageView& image)
{
    const std::string bytes = EncodeImage(format, image).bytes;
    if (format == ImageFormat::Png)
        return DecodePng(bytes);
    return format == ImageFormat::Tiff ? DecodeTiff(bytes) : DecodeBmp(bytes);
}

constexpr ImageFormat kLossless[] = {ImageFormat::Png, ImageFormat::Tiff, ImageFormat::Bmp};

TEST(ImageEncoder, LosslessFormatsKeepEveryPixelAtEveryDepth)
{
    for (const ImageFormat format : kLossless) {
        for (const Sample& sample : kSamples) {
            SCOPED_TRACE(testing::Message() << "format " << static_cast<int>(format) << ", " << sample.bitsPerPixel);
            const DecodedPicture picture = RoundTrip(format, sample.View());
            EXPECT_EQ(picture.width, 3);
            EXPECT_EQ(picture.pixels, sample.colors);
        }
    }
}

TEST(ImageEncoder, LosslessFormatsKeepTransparency)
{
    const std::array<ImageColor, 2> palette{{{.alpha = 0}, {.blue = 255}}};
    const std::uint8_t halfRed[] = {0, 0, 255, 128};
    for (const ImageFormat format : kLossless) {
        SCOPED_TRACE(static_cast<int>(format));
        // DecodeBmp makes every palette colour opaque, so a BMP passes only if it is written with
        // 32 bits once the palette has transparency.
        EXPECT_THAT(RoundTrip(format, kSamples[0].View(palette)).pixels,
                    testing::ElementsAre(0, kBlue, 0, kBlue, 0, kBlue));
        // For TIFF the red of 255 comes back multiplied by 128/255, which is 0x80.
        EXPECT_EQ(RoundTrip(format, {1, 1, 32, 4, halfRed}).At(0, 0),
                  format == ImageFormat::Tiff ? 0x80800000 : 0x80FF0000);
    }
}

TEST(ImageEncoder, JpegKeepsTheColoursOfAPictureLargerThanItsBuffer)
{
    constexpr int kSize = 512;
    // The upper half stays plain red for the colour check at 10, 10. The lower half turns blue
    // where the index leaves 1 or 6 when divided by 7, a fine pattern that compresses badly and
    // keeps the file large.
    std::vector<std::uint8_t> indices(kSize * kSize);
    for (std::size_t index = indices.size() / 2; index < indices.size(); ++index)
        indices[index] = index * index % 7 % 2;

    const EncodedImage encoded = EncodeImage(ImageFormat::Jpeg, {kSize, kSize, 8, kSize, indices.data(), kRedAndBlue});
    ASSERT_GT(encoded.bytes.size(), 40'000U);
    const DecodedPicture picture = DecodeJpeg(encoded.bytes);
    EXPECT_EQ(picture.height, kSize);
    EXPECT_GT(picture.At(10, 10) >> 16 & 0xFF, 250U);
    EXPECT_LT(picture.At(10, 10) & 0xFF, 5U);
}

TEST(ImageEncoder, NamesTheStepThatFails)
{
    const std::vector<std::uint8_t> row(6'000'000);
    // A stride of 0 lets all rows read the same memory, so 6,000,000 bytes serve even the widest
    // row of 2,000,000 pixels. The widths of the PNG and the JPEG exceed what their libraries
    // accept. The BMP would need 6,000,000,000 bytes, more than its 32-bit size field can hold.
    const struct {
        ImageFormat format;
        ImageView image;
        EncodeStep step;
    } cases[] = {
        {ImageFormat::Png, {0, 1, 24, 0, row.data()}, EncodeStep::Size},
        {ImageFormat::Tiff, {1, 1, 16, 4, row.data()}, EncodeStep::PixelFormat},
        {ImageFormat::Png, {2'000'000, 1, 24, 0, row.data()}, EncodeStep::Header},
        {ImageFormat::Jpeg, {70'000, 1, 24, 0, row.data()}, EncodeStep::Header},
        {ImageFormat::Bmp, {1'000'000, 2'000, 24, 0, row.data()}, EncodeStep::Size},
    };
    for (const auto& [format, image, step] : cases) {
        const EncodedImage encoded = EncodeImage(format, image);
        EXPECT_EQ(encoded.failedStep, step) << image.width;
        EXPECT_EQ(encoded.bytes, "");
    }
}

} // namespace
