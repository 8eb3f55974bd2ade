/*
 * Replaces the first section of a package with faulty markup, one case at a time, and checks that
 * the reader reports that fault and no other. The work folder is packed directly, because saving
 * the document would write over the broken part.
 */
#include "hwpx/HwpxFixture.h"

#include <fstream>

namespace {

using namespace testing;

using PackageChecks = HwpxFixture;

// Many tests rest on an empty list of faults, so the reader must be seen to find them.
TEST_F(PackageChecks, FindEachKindOfFault)
{
    const std::string cell =
        "<hp:tc><hp:cellAddr rowAddr='0' colAddr='0'/><hp:cellSpan rowSpan='1' colSpan='1'/></hp:tc>";
    // Character property 5 is the first that the template lacks. The first table leaves one of its
    // two columns empty, and the second puts two cells in the same place.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"<hp:p>", "well-formed"},
        {"<hp:t>&#1;</hp:t>", "well-formed"},
        {"<hp:t>\xED\xA0\x80</hp:t>", "well-formed"},
        {"<hp:p id='1' id='2'/>", "well-formed"},
        {"<other:p/>", "well-formed"},
        {"<hp:t>a\nb</hp:t>", "line feed"},
        {"<hp:run charPrIDRef='5'/>", "charPrIDRef 5"},
        {"<hp:img binaryItemIDRef='picture'/>", "binaryItemIDRef"},
        {"<hp:fieldBegin id='1'/>", "pairs"},
        {"<hp:tbl rowCnt='1' colCnt='2'><hp:tr>" + cell + "</hp:tr></hp:tbl>", "grid"},
        {"<hp:tbl rowCnt='1' colCnt='1'><hp:tr>" + cell + cell + "</hp:tr></hp:tbl>", "grid"},
    };
    for (const auto& [content, fault] : cases) {
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before the folder is packed.
        std::ofstream(container.GetWorkFolder() / "Contents/section0.xml")
            << "<hs:sec xmlns:hs='s' xmlns:hp='p'>" << content << "</hs:sec>";
        PackFolder(sandbox.Path("faulty.hwpx"), container.GetWorkFolder());
        EXPECT_THAT(PackageReader(sandbox.Path("faulty.hwpx")).Faults(), ElementsAre(HasSubstr(fault))) << content;
    }
}

} // namespace
