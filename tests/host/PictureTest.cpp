#include "host/TestPdf.h"
#include "host/bitmap/ImageDecoder.h"
#include "host/bitmap/Renderer.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

using namespace halvo;

namespace {

/// The bytes of each row in hexadecimal, with a slash between rows.
std::string Dump(const Bitmap& bitmap)
{
    std::string dump;
    const int rowBytes = (bitmap.GetWidth() * bitmap.GetBitsPerPixel() + 7) / 8;
    for (int y = 0; y < bitmap.GetHeight(); ++y)
        dump += fmt::format("{}{:02X}", y ? "/" : "", fmt::join(bitmap.GetRow(y), bitmap.GetRow(y) + rowBytes, ""));
    return dump;
}

std::string ImageObject(const std::string& entries, const std::string& pixels)
{
    return Stream("/Subtype /Image /Filter /ASCIIHexDecode " + entries, pixels + ">");
}

TestPdf WithImage(const std::string& placing, const std::string& entries, const std::string& pixels)
{
    return {.pages = {placing + " cm /I Do"},
            .resources = "/XObject << /I 3 0 R >>",
            .objects = {ImageObject(entries, pixels)}};
}

const std::string kGrey = "/Width 3 /Height 2 /ColorSpace /DeviceGray /BitsPerComponent 8 ";

TEST(HostPictures, AreTurnedAndCutAsOnThePage)
{
    for (const auto& [placing, pixels] : {std::pair("30 0 0 20 50 50", "010203/040506"),
                                          {"-30 0 0 20 50 50", "030201/060504"},
                                          {"30 0 0 -20 50 50", "040506/010203"},
                                          {"0 30 -20 0 50 50", "0306/0205/0104"},
                                          {"0 -30 20 0 50 50", "0401/0502/0603"},
                                          {"60 60 99 99 re W n 30 0 0 20 50 50", "0203"}})
        EXPECT_EQ(Dump(DecodePicture(OpenedPdf(WithImage(placing, kGrey, "010203040506")).Objects().at(0))), pixels)
            << placing;
}

TEST(HostPictures, ComeInTheFormsThatThePlugInTakes)
{
    const struct {
        const char *entries, *source, *pixels;
    } cases[] = {
        {"/ImageMask true", "A8", "50"},
        {"/ColorSpace /DeviceGray /BitsPerComponent 1", "A8", "A8"},
        {"/ColorSpace [/Indexed /DeviceRGB 1 <010203 040506>] /BitsPerComponent 1", "80",
         "060504030201030201030201030201"},
        {"/ColorSpace /DeviceGray /BitsPerComponent 8 /Mask [0 0]", "00FF000000",
         "00000000FFFFFFFF000000000000000000000000"},
    };
    for (const auto& c : cases) {
        OpenedPdf pdf(WithImage("50 0 0 10 0 0", std::string("/Width 5 /Height 1 ") + c.entries, c.source));
        EXPECT_EQ(Dump(DecodePicture(pdf.Objects().at(0))), c.pixels) << c.entries;
    }

    OpenedPdf cyan(
        WithImage("50 0 0 10 0 0", "/Width 5 /Height 1 /ColorSpace /DeviceCMYK /BitsPerComponent 1", "800000"));
    const Bitmap bitmap = DecodePicture(cyan.Objects().at(0));
    EXPECT_THAT(std::span(bitmap.GetRow(0), 4),
                testing::ElementsAre(testing::Gt(200), testing::Gt(150), testing::Lt(50), testing::Gt(250)));
}

TEST(HostPictures, HaveTheirMaskTurnedWithThem)
{
    TestPdf source = WithImage("-30 0 0 20 50 50", kGrey + "/SMask 4 0 R", "010203040506");
    source.objects.push_back(ImageObject(kGrey, "0080FF0080FF"));
    OpenedPdf pdf(source);

    EXPECT_THAT(pdf.Drawings(), testing::ElementsAre("image 20 50 50 70"));
    EXPECT_EQ(Dump(DecodeMask(pdf.Objects().at(0)).value()), "FF8000/FF8000");
}

TEST(HostPictures, ShowASlantedImageOnATransparentGround)
{
    OpenedPdf pdf(WithImage("20 20 -20 20 50 50", kGrey, "808080808080"));
    const Bitmap bitmap = DecodePicture(pdf.Objects().at(0));

    EXPECT_THAT(pdf.Drawings(), testing::ElementsAre("artwork 30 50 70 90"));
    EXPECT_EQ(Dump(bitmap.Cropped({0, 0, 1, 1})), "00000000");
    EXPECT_EQ(Dump(bitmap.Cropped({80, 80, 81, 81})), "808080FF");
}

TEST(HostRendering, DrawsOnlyTheChosenObjectsWithTheirClipsAndStraightAlpha)
{
    OpenedPdf pdf({.pages = {"0 0 1 rg 150 0 50 200 re f 0 0 50 200 re W n /Half gs 1 0 0 rg "
                             "0 -900 m 0 900 l 140 0 l f"},
                   .resources = "/ExtGState << /Half << /ca 0.6 >> >>"});
    Bitmap bitmap(4, 1, 32);
    Render({&pdf.Objects().at(1)}, MapToPixels({0, 0, 200, 200}, 4, 1), bitmap);

    EXPECT_THAT(Dump(bitmap), testing::MatchesRegex("0000F[EF]9[89]0{24}"));
}

TEST(HostBitmap, RefusesAnAbsurdSize)
{
    for (const auto& [width, height] : {std::pair(0, 1), {-1, -1}, {60'000, 60'000}, {2'000'000'000, 1}})
        EXPECT_THROW(Bitmap(width, height, 32), std::length_error) << width;
}

} // namespace
