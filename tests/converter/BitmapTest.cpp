/*
 * Checks bitmaps that are loaded from raw DIB rows or created blank. Most tests store the bitmap
 * as a PNG in the sandbox, decode it again and compare pixels written as 0xAARRGGBB, so loading,
 * colour lookup and encoding are covered in one pass. Refused input shows up as a false result, an
 * empty bitmap or a store result, and the tests also look for the matching text in the sandbox's
 * log.
 */
#include "converter/KBitmap.h"

#include "support/DecodedPicture.h"
#include "support/FileSizeLimit.h"
#include "support/Sandbox.h"

#include <gmock/gmock.h>

using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

using Palette = std::vector<HVDPaletteEntry>;

// Rows must be padded to four bytes, as DIB rows are. A failed load is reported here, but the test
// goes on with whatever bitmap came out.
KBitmap Load(int width, int height, std::uint16_t depth, const std::vector<std::uint8_t>& rows,
             const Palette& palette = {})
{
    KBitmap bitmap;
    EXPECT_TRUE(
        bitmap.LoadImageFromDIB({.width = width, .height = height, .bitsPerPixel = depth}, rows.data(), palette));
    return bitmap;
}

class Bitmap : public testing::Test {
protected:
    std::vector<std::uint32_t> Pixels(KBitmap& bitmap)
    {
        EXPECT_EQ(bitmap.StoreToImageFile(sandbox.Path("a.png")), ImageStoreResult::Stored);
        return DecodePng(ReadFile(sandbox.Path("a.png"))).pixels;
    }

    Sandbox sandbox;
};

TEST_F(Bitmap, TurnsBottomUpRowsOver)
{
    // Each row is one pixel in blue, green, red order plus a padding byte, so 1, 0, 0, 0 decodes
    // to 0xFF000001. A positive height means that the first row in memory is the lowest of the
    // picture, a negative one that it is the topmost.
    const std::vector<std::uint8_t> rows{1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0};
    KBitmap bottomUp = Load(1, 3, 24, rows);
    KBitmap topDown = Load(1, -3, 24, rows);
    EXPECT_THAT(Pixels(bottomUp), ElementsAre(0xFF000003, 0xFF000002, 0xFF000001));
    EXPECT_THAT(Pixels(topDown), ElementsAre(0xFF000001, 0xFF000002, 0xFF000003));
}

TEST_F(Bitmap, TakesItsAlphaFromAMaskOfEachDepthAndKeepsItsColours)
{
    // An 8-bit mask gives its bytes as alpha, even over a palette of blank entries. The 1-bit byte
    // 0x40 selects entries 0 and 1, whose red parts 255 and 7 become the alpha. In 0x45 the
    // indices 4 and 5 lie past a palette of one entry and yield 0 and 255. A mask of another size
    // or of 24 bits leaves the picture opaque, and the call still returns true.
    const struct {
        KBitmap mask;
        std::uint32_t first, second;
    } cases[] = {
        {Load(2, 1, 8, {0x40, 0xC0, 0, 0}, {{}, {}}), 0x40, 0xC0},
        {Load(2, 1, 1, {0x40, 0, 0, 0}, {{.red = 255}, {.red = 7}}), 255, 7},
        {Load(2, 1, 4, {0x45, 0, 0, 0}, {{}}), 0, 255},
        {Load(1, 1, 8, {0, 0, 0, 0}), 255, 255},
        {Load(2, 1, 24, {0, 0, 0, 0, 0, 0, 0, 0}), 255, 255},
    };
    for (const auto& [mask, first, second] : cases) {
        // The byte 0x09 holds the indices 0 and 9. Index 0 has the colour 0xF02030, while 9 has no
        // entry in this palette and is stored as black, so the second pixel shows nothing but its
        // alpha.
        KBitmap picture = Load(2, 1, 4, {0x09, 0, 0, 0}, {{.blue = 0x30, .green = 0x20, .red = 0xF0}});
        EXPECT_TRUE(picture.SetAlphaChannel(mask));
        EXPECT_THAT(Pixels(picture), ElementsAre(first << 24 | 0xF02030, second << 24));
    }
    EXPECT_THAT(sandbox.Log(), HasSubstr("width/height mismatch"));
    EXPECT_THAT(sandbox.Log(), HasSubstr("MaskBitmap should 1~8 bpp image"));
}

TEST_F(Bitmap, IsCreatedBlankAtTheNextSupportedDepth)
{
    // Depth 3 is raised to 4, which gives sixteen colours. The indices 16 and 17 are the first two
    // beyond them and answer black and white.
    KBitmap sixteenColors(2, -2, 3);
    EXPECT_EQ(sixteenColors.GetPaletteColor(9), 0x0000FFU);
    EXPECT_EQ(sixteenColors.GetPaletteColor(16), kBlack);
    EXPECT_EQ(sixteenColors.GetPaletteColor(17), kWhite);
    EXPECT_THAT(Pixels(sixteenColors), testing::AllOf(testing::SizeIs(4), Each(0xFF000000)));
    EXPECT_FALSE(KBitmap(1, 1, 16).HasAlpha());
    EXPECT_TRUE(KBitmap(1, 1, 64).HasAlpha());
}

TEST_F(Bitmap, RefusesSizesAndDepthsThatItCannotHold)
{
    // Four bytes are all that may be read here, so a header has to be refused before its size is
    // used. INT32_MIN has no positive counterpart in 32 bits, which makes the last header a test
    // of the size arithmetic too.
    const std::uint8_t rows[4] = {};
    for (const HVDDIBHeader header : {HVDDIBHeader{.width = 1, .height = 1, .bitsPerPixel = 16},
                                      {.width = -1, .height = 1, .bitsPerPixel = 8},
                                      {.width = 1, .height = 0, .bitsPerPixel = 8},
                                      {.width = INT32_MAX, .height = INT32_MIN, .bitsPerPixel = 32}})
        EXPECT_FALSE(KBitmap().LoadImageFromDIB(header, rows, {})) << header.width;
    // At four bytes a pixel this would need 2^42 bytes. The constructor leaves an empty bitmap
    // instead of throwing.
    EXPECT_TRUE(KBitmap(1 << 20, 1 << 20, 32).IsEmpty());
    EXPECT_THAT(sandbox.Log(), HasSubstr("KBitmap::LoadImageFromDIB"));
    EXPECT_THAT(sandbox.Log(), HasSubstr("KBitmap::CreateBitmap"));
}

TEST_F(Bitmap, ChoosesTheFormatByTheExtension)
{
    // The case of the extension does not matter. An unknown extension, or a name such as "png"
    // without a dot, falls back to BMP.
    const std::pair<const char*, const char*> cases[] = {{"a.PNG", "\x89PNG"},   {"a.jpg", "\xFF\xD8"},
                                                         {"a.jpeg", "\xFF\xD8"}, {"a.tiff", "II*"},
                                                         {"a.heif", "BM"},       {"png", "BM"}};
    for (const auto& [name, signature] : cases) {
        EXPECT_EQ(KBitmap(2, 2, 32).StoreToImageFile(sandbox.Path(name)), ImageStoreResult::Stored);
        EXPECT_THAT(ReadFile(sandbox.Path(name)), testing::StartsWith(signature)) << name;
    }
}

TEST_F(Bitmap, TellsABadPictureFromABadDisk)
{
    // JPEG allows at most 65,535 pixels a side, so the encoder fails although the disk is fine.
    EXPECT_EQ(KBitmap(70'000, 1, 24).StoreToImageFile(sandbox.Path("wide.jpg")), ImageStoreResult::NotEncoded);
    EXPECT_EQ(KBitmap(1, 1, 24).StoreToImageFile(sandbox.Path("missing/a.png")), ImageStoreResult::NotWritten);
    {
        // The pixels alone take 100 * 100 * 3 = 30,000 bytes, well over the limit. The inner block
        // ends the limit before the log is examined.
        const FileSizeLimit fullDisk(4096);
        EXPECT_EQ(KBitmap(100, 100, 24).StoreToImageFile(sandbox.Path("a.bmp")), ImageStoreResult::NotWritten);
    }
    for (const char* step : {"FrameEncode Initialize Fail", "Create Encoder) Fail", "Encoder Commit) Fail"})
        EXPECT_THAT(sandbox.Log(), HasSubstr(step));
}

} // namespace
