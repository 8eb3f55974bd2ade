#include "host/TestPdf.h"

#include <gmock/gmock.h>

namespace {

struct Case {
    const char* name;
    std::string content;
    std::vector<std::string> drawings;
};

void Check(std::initializer_list<Case> cases, TestPdf pdf = {})
{
    for (const Case& c : cases) {
        pdf.pages = {c.content};
        EXPECT_THAT(OpenedPdf(pdf).Drawings(), testing::UnorderedElementsAreArray(c.drawings)) << c.name;
    }
}

TEST(HostDrawings, GivesRulesAsTwoPointLines)
{
    Check({
        {"thin fills", "10 10 50 1 re 100 10 2 50 re f", {"line 10 10.5 60 10.5 w1", "line 101 10 101 60 w2"}},
        {"a mitred border", "10 10 m 60 10 l 59 11 l 11 11 l f", {"line 10 10.5 60 10.5 w1"}},
        {"a stretched pixel", "50 0 0 1 10 10 cm BI /IM true /W 1 /H 1 /F /AHx ID 00> EI", {"line 10 10.5 60 10.5 w1"}},
        {"pieces around a corner square",
         "9 9 2 2 re 11 9 40 2 re 51 9 40 2 re 9 11 2 40 re f",
         {"line 10 10 91 10 w2", "line 10 10 10 51 w2"}},
        {"figures of one stroke", "10 10 m 50 10 l 10 20 m 50 40 l S", {"line 10 10 50 10 w1", "line 10 20 50 40 w1"}},
        {"a scaled pen", "2 0 0 3 0 0 cm 5 10 m 25 10 l S", {"line 10 30 50 30 w3"}},
        {"dashes",
         "[6 4] 0 d 10 10 m 38 10 l S",
         {"line 10 10 16 10 w1", "line 20 10 26 10 w1", "line 30 10 38 10 w1"}},
        {"a broad stroke", "20 w 10 50 m 90 50 l S", {"fill 10 40 90 60"}},
    });
}

TEST(HostDrawings, TakesFramesApartOnlyInAGrid)
{
    Check({
        {"alone", "10 10 40 20 re S", {"stroke 10 10 50 30 w1"}},
        {"cell by cell",
         "10 10 40 20 re S 50 10 40 20 re S",
         {"line 10 10 90 10 w1", "line 10 30 90 30 w1", "line 10 10 10 30 w1", "line 50 10 50 30 w1",
          "line 90 10 90 30 w1"}},
        {"a rectangle with a hole",
         "9 9 42 22 re 11 11 38 18 re f*",
         {"line 10 10 50 10 w2", "line 10 30 50 30 w2", "line 10 10 10 30 w2", "line 50 10 50 30 w2"}},
    });
}

TEST(HostDrawings, GivesFillsAsTheEyeSeesThem)
{
    Check({
        {"white on paper", "1 g 10 10 50 50 re f", {}},
        {"white on grey", "0.5 g 10 10 50 50 re f 1 g 20 20 10 10 re f", {"fill 10 10 60 60", "fill 20 20 30 30"}},
        {"grey on grey", "0.5 g 10 10 50 50 re f 20 20 10 10 re f", {"fill 10 10 60 60"}},
        {"in pieces", "10 10 20 20 re f 10 30 20 20 re f 30 10 20 40 re f", {"fill 10 10 50 50"}},
        {"margins and middle",
         "q 10 10 40 40 re 15 11 30 38 re W* n 10 10 40 40 re f Q 15 11 30 38 re f",
         {"fill 10 10 50 50"}},
        {"with a rim at a rule",
         "10 10 40 38 re f 10 48 40 2 re f 1 0 0 rg 10 50 40 1 re f",
         {"fill 10 10 50 50", "line 10 50.5 50 50.5 w1"}},
        {"with a hole", "10 10 50 50 re 20 20 m 50 20 l 20 50 l f*", {"fill 10 10 60 60"}},
        {"filled and stroked", "0.5 g 10 10 40 20 re B", {"fill 10 10 50 30", "stroke 10 10 50 30 w1"}},
    });

    OpenedPdf row({{"0.5 g 10 10 80 20 re f 10 10 40 20 re 50 10 40 20 re S"}});
    EXPECT_THAT(row.Drawings(), testing::IsSupersetOf({"fill 10.6 10.6 50 29.5", "fill 50 10.6 89.5 29.5"}));

    OpenedPdf open({{"0.5 g 10 10 80 20 re f 10 10 m 90 10 l 10 30 m 90 30 l 50 10 m 50 30 l S"}});
    EXPECT_THAT(open.Drawings(), testing::IsSupersetOf({"fill 10.6 10.6 50 29.5", "fill 50 10.6 89.5 29.5"}));

    OpenedPdf piecemeal(
        {{"0.5 g q 10 10 m 50 10 l 50 30 l 45 30 l 45 12 l 15 12 l 15 30 l 10 30 l W n 10 10 40 20 re f Q "
          "15 12 30 18 re f 10 10 40 20 re 50 10 40 20 re S"}});
    EXPECT_THAT(piecemeal.Drawings(), testing::Contains(testing::StartsWith("fill")).Times(1));
    EXPECT_THAT(piecemeal.Drawings(), testing::Contains("fill 10.6 10.6 50 29.5"));
}

TEST(HostDrawings, ReportsAClipOnlyWhereItCuts)
{
    const std::string triangle = "0 0 m 200 0 l 0 200 l W n ";
    Check({
        {"nested rectangles", "20 0 99 99 re W n 0 20 99 99 re W n 10 10 50 50 re f", {"fill 20 20 60 60"}},
        {"a line", "20 0 20 99 re W n 0 10 m 99 10 l S", {"line 20 10 40 10 w1"}},
        {"a cut triangle", "20 0 99 99 re W n 10 10 m 60 10 l 10 60 l f", {"fill 10 10 60 60 clipped"}},
        {"inside an outline", triangle + "10 10 20 20 re f", {"fill 10 10 30 30"}},
        {"across an outline", triangle + "90 90 20 20 re f", {"fill 90 90 110 110 clipped"}},
        {"outside an outline", triangle + "150 150 20 20 re f", {}},
        {"after the clip", "q 0 0 5 5 re W n Q 10 10 20 20 re f", {"fill 10 10 30 30"}},
        {"off the page", "300 300 20 20 re f", {}},
    });
}

TEST(HostDrawings, KeepsWhatIsNoPlainColourApart)
{
    Check({{"a pattern", "/Pattern cs /P scn 10 10 50 50 re f", {"pattern 10 10 60 60"}},
           {"a shading", "10 10 50 50 re W n /S sh", {"shading 10 10 60 60 clipped"}},
           {"a soft mask", "/Masked gs 10 10 50 50 re f", {"artwork 10 10 60 60"}},
           {"a veil", "10 10 50 50 re f /Half gs 1 g 20 20 10 10 re f", {"fill 10 10 60 60", "artwork 20 20 30 30"}},
           {"nothing", "/None gs 10 10 50 50 re f", {}}},
          {.resources = "/Pattern << /P 3 0 R >> /Shading << /S << /ShadingType 2 /ColorSpace /DeviceGray "
                        "/Coords [0 0 200 0] /Function << /FunctionType 2 /Domain [0 1] /N 1 >> >> >> /ExtGState << "
                        "/Masked << /SMask << /S /Alpha /G 4 0 R >> >> /Half << /ca 0.5 >> /None << /ca 0 >> >>",
           .objects = {Stream("/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 8 8] /XStep 8 /YStep 8 "
                              "/Resources << >>",
                              "0 0 4 4 re f"),
                       Form("0 0 30 200 re f", "/Group << /S /Transparency >>")}});
}

TEST(HostDrawings, GivesEverythingInTheSpaceOfTheUprightPage)
{
    Check({{"cropped", "60 70 10 20 re f", {"fill 10 20 20 40"}}}, {.pageEntries = "/CropBox [50 50 150 150]"});
    Check({{"rotated", "0 0 10 20 re f", {"fill 0 190 20 200"}}}, {.pageEntries = "/Rotate 90"});
    Check({{"in larger units", "5 5 10 20 re f", {"fill 10 10 30 50"}}}, {.pageEntries = "/UserUnit 2"});
    Check({{"in a form", "1 0 0 1 5 0 cm /X Do", {"fill 5 7 15 17"}}},
          {.resources = "/XObject << /X 3 0 R >>", .objects = {Form("0 0 10 10 re f", "/Matrix [1 0 0 1 0 7]")}});
}

TEST(HostDrawings, GathersACrowdIntoOnePicture)
{
    std::string content;
    for (int i = 0; i < 30'000; ++i)
        content += "10 10 m 90 50 l S ";
    Check({{"more than anyone could edit", content, {"artwork 9.5 9.5 90.5 50.5"}}});
}

} // namespace
