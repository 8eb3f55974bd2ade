#pragma once

#include "analysis/page/KTextPage.h"
#include "converter/CBaseConverter.h"
#include "hwpx/CHWPXContainer.h"
#include "layout/KTextPath.h"
#include "layout/KTextRun.h"
#include "support/PackageReader.h"
#include "support/Sandbox.h"
#include "support/ScriptedDesktop.h"
#include "support/ScriptedHost.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

/// Takes every picture without encoding it, unless it is told to fail.
class PictureSink : public CBaseConverter {
public:
    PictureSink() : CBaseConverter(nullptr) {}

    bool AddBinaryItem(const std::filesystem::path&) override { return true; }
    std::optional<StoredPicture> StoreDIBitmapToFile(const std::filesystem::path& file, HVDBitmap, HostBitmap,
                                                     std::optional<ColorRef>) override
    {
        return fails ? std::nullopt : std::optional(StoredPicture{file, true});
    }

    bool fails = false;
};

/// A page of 600 by 800 points. What a test adds is painted on the host's page and admitted to the page under test.
class PageFixture : public testing::Test {
protected:
    static constexpr ColorRef kRed = 0x0000FF;
    static constexpr ColorRef kBlue = 0xFF0000;

    PageFixture();

    /// At the default size a character is 5 wide, and reaches from 8 above the baseline to 2 below.
    KTextRun& Text(float left, float baseline, const std::u16string& text, const TextOptions& options = {},
                   int clipId = 0);
    bool Line(float x1, float y1, float x2, float y2, const CHwpxLineStyle& style = {.width = 1}, int clipId = 0);
    void Grid(const std::vector<float>& xs, const std::vector<float>& ys);
    bool Fill(const KPointList& points, ColorRef color = kRed, int clipId = 0);
    bool Stroke(const KPointList& points, const CHwpxLineStyle& style = {.width = 1}, int clipId = 0);
    void Image(const KTextRect& box, int clipId = 0);
    static KPointList Box(float left, float top, float right, float bottom);

    void PreProcess();
    /// Takes the page through all that follows the pre-processing, and answers its section.
    pugi::xml_node Write();

    const KTextPath& PathAt(std::size_t place) const;
    std::vector<KTextRect> ShapeBoxes() const;
    /// Those of the text list, and of the fixed objects.
    std::vector<std::u16string> Texts() const;
    std::vector<std::u16string> FixedTexts() const;

    Sandbox sandbox;
    ScriptedDesktop desktop;
    ScriptedHost host;
    ScriptedPage& hostPage = host.AddPage(600, 800);
    PictureSink converter;
    std::optional<CHWPXContainer> package;
    KTextPage page;

private:
    KTextSource PaintPath(const KPointList& points, bool filled, int clipId);
};

/// Equal to a hundredth of a point.
MATCHER_P4(IsBox, left, top, right, bottom, "")
{
    *result_listener << "is " << arg.left << ", " << arg.top << ", " << arg.right << ", " << arg.bottom;
    return IsSamePoint(0.01, arg.left, arg.top, left, top) && IsSamePoint(0.01, arg.right, arg.bottom, right, bottom);
}
