#include "converter/ConverterFixture.h"
#include "platform/Text.h"

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <random>
#include <set>

// Every character of a document is a different one, so no text is the shadow of another, and a character that is lost
// or doubled can be named. RANDOM_PAGE_SEEDS=first,count runs other seeds than the usual ones.

namespace {

constexpr float kPageWidth = 595;
constexpr float kPageHeight = 842;
constexpr int kUsualSeedCount = 60;

class PageMaker {
public:
    explicit PageMaker(unsigned seed) : m_random(seed) {}

    void Fill(ScriptedPage& page)
    {
        m_page = &page;
        m_wild = OneIn(4);
        // Pages of few kinds of things reach the rules that need tidy surroundings.
        std::vector<Step> steps{&PageMaker::AddParagraph};
        for (const Step step : kSteps)
            if (OneIn(2))
                steps.push_back(step);
        for (int count = Integer(1, 16); count > 0; --count)
            (this->*Pick(steps))();
    }

    /// The texts that are placed so wildly that the page may refuse them.
    std::set<const ScriptedObject*> strays;

private:
    using Step = void (PageMaker::*)();

    // The standard distributions differ between libraries, and a seed has to mean the same pages everywhere.
    int Integer(int lowest, int highest) { return lowest + static_cast<int>(m_random() % (highest - lowest + 1)); }
    float Length(int lowest, int highest) { return static_cast<float>(Integer(lowest * 4, highest * 4)) / 4; }
    bool OneIn(int count) { return Integer(1, count) == 1; }
    template <typename Value>
    Value Pick(const std::vector<Value>& values)
    {
        return values[Integer(0, static_cast<int>(values.size()) - 1)];
    }

    /// Often on a coarse grid, so that things meet.
    float Position(int highest) { return OneIn(2) ? Length(5, highest) : 40.F * Integer(1, highest / 40); }
    ColorRef Color() { return Pick<ColorRef>({0, 0, 0, 0x0000FF, 0xCCCCCC, 0xFFFFFF}); }
    PathOptions Pen() { return {.color = Color(), .width = Pick<float>({0, 0.5F, 0.5F, 1, 3})}; }
    PathOptions PenOrFill() { return OneIn(2) ? Pen() : PathOptions{.color = Color(), .filled = true}; }

    KTextRect Box()
    {
        const float left = Position(500);
        const float top = Position(760);
        const float width = Position(OneIn(2) ? 80 : 400);
        return KTextRect::FromSize(left, top, width, Position(OneIn(2) ? 40 : 240));
    }

    float WildNumber()
    {
        using Limits = std::numeric_limits<float>;
        return Pick<float>({Limits::quiet_NaN(), Limits::infinity(), -Limits::infinity(), Limits::max(), -1e30F, 1e9F,
                            -5000, 5000, -1, 0, 1e-20F});
    }

    std::u16string NewCharacter()
    {
        if (OneIn(20))
            return {static_cast<char16_t>(0xD840 + m_nextPair / 0x400),
                    static_cast<char16_t>(0xDC00 + m_nextPair++ % 0x400)};
        return {OneIn(2) ? m_nextHangul++ : m_nextIdeograph++};
    }

    TextOptions Style()
    {
        return {.size = Pick<float>({6, 9, 10, 10, 10, 15, 30}), .font = {.bold = OneIn(6)}, .color = Color()};
    }

    /// Answers the right edge. A text that would start off the page is left out.
    float Write(float left, float baseline, int length, TextOptions style)
    {
        if (left < 0 || left > kPageWidth - 5 || baseline < 5 || baseline > kPageHeight)
            return left;
        std::u16string text;
        for (int index = 0; index < length; ++index) {
            if (index > 0 && OneIn(5))
                text += u' ';
            text += NewCharacter();
        }
        style.width = style.size * static_cast<float>(length) * 0.6F;
        ScriptedObject& object = m_page->Text(left, baseline, text, style);
        if (object.chars.size() > 1 && OneIn(12))
            object.chars.front().text += NewCharacter();
        const float right = object.box.right;
        Disturb(object);
        return right;
    }

    void Disturb(ScriptedObject& object)
    {
        if (OneIn(60)) {
            const KTextRect clip = OneIn(2) ? Box() : KTextRect{40, 40, 300, 400};
            object.Clip(clip.left, clip.top, clip.right, clip.bottom);
        }
        if (!m_wild || !OneIn(8))
            return;
        std::vector<float*> numbers{&object.box.left, &object.box.top, &object.box.right, &object.box.bottom};
        if (!object.chars.empty())
            numbers.insert(numbers.end(), {&object.originY, &object.fontSize, &object.charHeight, &object.slant,
                                           &object.chars.front().start, &object.chars.back().end});
        if (!object.points.empty())
            numbers.insert(numbers.end(), {&object.points.front().x, &object.points.back().y, &object.lineWidth,
                                           &object.matrix.a, &object.matrix.f});
        if (!object.clips.empty())
            numbers.push_back(&object.clips[0][1].x);
        float* const number = Pick(numbers);
        *number = WildNumber();
        strays.insert(&object);
    }

    void WriteLines(const KTextRect& box, int mostLines)
    {
        const TextOptions style = Style();
        const float step = style.size * Pick<float>({0.7F, 1.2F, 1.2F, 1.6F});
        float baseline = box.top + style.size;
        for (int line = 0; line < mostLines && baseline < box.bottom + step; ++line, baseline += step) {
            float left = box.left + (OneIn(4) ? Length(0, 20) : 0);
            do {
                const int length = Integer(1, std::clamp(static_cast<int>((box.right - left) / style.size), 1, 12));
                left = Write(left, baseline, length, OneIn(8) ? Style() : style);
                left += Pick<float>({-2, 0, 0, 3, 3, 3, 25});
            } while (left < std::min(box.right, kPageWidth - 10) - style.size && !OneIn(12));
        }
    }

    void AddParagraph() { WriteLines(Box(), 6); }

    void AddColumns()
    {
        const int count = Integer(2, 3);
        const float top = Position(600);
        const float pitch = 420.F / static_cast<float>(count);
        for (int column = 0; column < count; ++column)
            WriteLines(KTextRect::FromSize(90 + pitch * static_cast<float>(column), top, pitch - 30, 200), 8);
    }

    /// Scripts, and texts printed over one another.
    void AddCrowdedText()
    {
        const KTextRect box = Box();
        const float right = Write(box.left, box.top, Integer(1, 9), {.size = 9});
        Write(right + 1, box.top + Pick<float>({-3, 2}), 2, {.size = 6});
        for (int count = Integer(0, 3); count > 0; --count) {
            const float left = box.left + Length(-10, 20);
            const float baseline = box.top + Pick<float>({0, 0, 1, 4});
            const int length = Integer(1, 9);
            Write(left, baseline, length, OneIn(2) ? TextOptions{.size = 9} : Style());
        }
        if (OneIn(2))
            m_page->Line(box.left, box.top + Pick<float>({-3.3F, 1.5F}), right, box.top + 1.5F);
    }

    std::vector<float> Rulings(float start, int lowestStep, int highestStep)
    {
        std::vector<float> positions{start};
        for (int count = Integer(1, 5); count > 0; --count)
            positions.push_back(positions.back() + (OneIn(10) ? Length(1, 3) : Length(lowestStep, highestStep)));
        return positions;
    }

    /// Edge by edge, some of them missing, so that cells join in shapes that no table can have.
    void DrawGappyGrid(const std::vector<float>& xs, const std::vector<float>& ys)
    {
        const PathOptions pen = Pen();
        for (std::size_t row = 0; row < ys.size(); ++row) {
            for (std::size_t column = 0; column < xs.size(); ++column) {
                if (column + 1 < xs.size() && !OneIn(6))
                    Disturb(m_page->Line(xs[column], ys[row], xs[column + 1], ys[row], pen));
                if (row + 1 < ys.size() && !OneIn(6))
                    Disturb(m_page->Line(xs[column], ys[row], xs[column], ys[row + 1], pen));
            }
        }
    }

    void FillCell(const KTextRect& cell)
    {
        const auto [left, top, right, bottom] = cell;
        if (OneIn(8))
            m_page->Rectangle(left, top, right, bottom, {.color = Color(), .filled = true});
        if (OneIn(20))
            m_page->Line(left, top, right, bottom);
        if (OneIn(20))
            m_page->Image(left + 2, top + 2, right - 2, bottom - 2);
        if (OneIn(15))
            m_page->Grid({left + 5, (left + right) / 2, right - 5}, {top + 5, (top + bottom) / 2, bottom - 5});
        if (OneIn(10))
            Write(left + 3, top + 11, 25, {});
        else if (!OneIn(4))
            WriteLines(cell.Grown(-3), 2);
    }

    void AddTable()
    {
        const std::vector<float> xs = Rulings(Position(300), 25, 100);
        const std::vector<float> ys = Rulings(Position(640), 14, 50);
        if (OneIn(2))
            m_page->Grid(xs, ys, Pen());
        else
            DrawGappyGrid(xs, ys);
        for (std::size_t row = 1; row < ys.size(); ++row)
            for (std::size_t column = 1; column < xs.size(); ++column)
                FillCell({xs[column - 1], ys[row - 1], xs[column], ys[row]});
    }

    void AddLine()
    {
        const auto [left, top, right, bottom] = Box();
        const int direction = Integer(0, 2);
        Disturb(m_page->Line(left, top, direction == 0 ? left : right, direction == 1 ? top : bottom, Pen()));
    }

    void AddDashesOrStripes()
    {
        const KTextRect box = Box();
        const bool dashes = OneIn(2);
        for (int index = Integer(2, 30); index > 0; --index) {
            const auto offset = static_cast<float>(index);
            if (dashes)
                m_page->Line(box.left + 6 * offset, box.top, box.left + 6 * offset + 4, box.top);
            else
                m_page->Line(box.left, box.top + offset, box.right, box.top + offset);
        }
    }

    void AddRectangles()
    {
        KTextRect box = Box();
        const PathOptions style = PenOrFill();
        for (int count = Integer(1, 3); count > 0; --count) {
            Disturb(m_page->Rectangle(box.left, box.top, box.right, box.bottom, OneIn(3) ? PenOrFill() : style));
            if (OneIn(5))
                m_page->Grid({box.left, box.right}, {box.top, box.bottom});
            if (OneIn(2))
                WriteLines(box.Grown(-4), 3);
            box = OneIn(2) ? box.Grown(-8) : KTextRect::FromSize(box.left, box.bottom, box.Width(), box.Height());
        }
    }

    void AddPolygon()
    {
        const KTextRect box = Box();
        std::vector<ScriptedPoint> points;
        for (int count = Integer(1, 9); count > 0; --count) {
            const int flag = Pick<int>({0, 0, 0, HVD_POINT_CURVE, HVD_POINT_CURVE, HVD_POINT_MOVE, 3});
            points.push_back({box.left + Length(0, 120), box.top + Length(0, 80), points.empty() ? 0 : flag});
        }
        Disturb(m_page->Path(points, PenOrFill()));
    }

    void AddImageOrShading()
    {
        const auto [left, top, right, bottom] = Box();
        Disturb(OneIn(4) ? m_page->Shading(left, top, right, bottom)
                         : m_page->Image(left, top, right, bottom, ScriptedBitmap::Solid(2, 2, Color())));
    }

    void AddLink()
    {
        const auto [left, top, right, bottom] = Box();
        m_page->Link(left, top, right, bottom, "https://example.org/?a=<&" + std::to_string(Integer(0, 2)));
    }

    static constexpr Step kSteps[] = {&PageMaker::AddColumns, &PageMaker::AddCrowdedText,     &PageMaker::AddTable,
                                      &PageMaker::AddLine,    &PageMaker::AddDashesOrStripes, &PageMaker::AddRectangles,
                                      &PageMaker::AddPolygon, &PageMaker::AddImageOrShading,  &PageMaker::AddLink};

    std::mt19937 m_random;
    ScriptedPage* m_page = nullptr;
    bool m_wild = false;
    char16_t m_nextHangul = 0xAC00;
    char16_t m_nextIdeograph = 0x4E00;
    int m_nextPair = 0;
};

/// The characters of a text, without its blanks.
std::vector<std::u16string> SplitCharacters(std::u16string_view text)
{
    std::vector<std::u16string> characters;
    for (std::size_t index = 0; index < text.size();) {
        const std::size_t length = platform::IsSurrogatePair(text, index) ? 2 : 1;
        if (!platform::IsWhiteSpace(text[index]))
            characters.emplace_back(text.substr(index, length));
        index += length;
    }
    return characters;
}

class RandomPages : public ConverterFixture {
protected:
    /// How often each character arrives on a page, as text or inside a picture.
    std::map<std::u16string, int> CountArrivals(std::size_t pageIndex) const
    {
        std::u16string arrived;
        for (const std::string& paragraph : ParagraphTexts(package->Section(pageIndex)))
            arrived += platform::ToUtf16(paragraph);
        for (const ScriptedRendering& rendering : host.renderings)
            for (const ScriptedObject& object : host.pages[pageIndex].objects)
                if (std::ranges::count(rendering.objects, &object) > 0)
                    arrived += GetText(object);

        std::map<std::u16string, int> counts;
        for (const std::u16string& character : SplitCharacters(arrived))
            ++counts[character];
        return counts;
    }

    void ExpectEachCharacterOnce(std::size_t pageIndex, const PageMaker& maker) const
    {
        std::map<std::u16string, int> arrivals = CountArrivals(pageIndex);
        for (const ScriptedObject& object : host.pages[pageIndex].objects) {
            std::set<int> counts;
            for (const std::u16string& character : SplitCharacters(GetText(object))) {
                counts.insert(arrivals[character]);
                arrivals.erase(character);
            }
            const bool refused = maker.strays.contains(&object) && counts == std::set{0};
            EXPECT_TRUE(counts.empty() || counts == std::set{1} || refused)
                << platform::ToUtf8(GetText(object)) << " on page " << pageIndex << " arrives "
                << testing::PrintToString(counts) << " times";
        }
        EXPECT_THAT(arrivals, testing::IsEmpty());
    }

    static std::u16string GetText(const ScriptedObject& object)
    {
        std::u16string text;
        for (const ScriptedChar& item : object.chars)
            text += item.text;
        return text;
    }
};

TEST_F(RandomPages, GiveASoundPackageWithEachCharacterExactlyOnce)
{
    unsigned first = 0;
    unsigned count = kUsualSeedCount;
    if (const char* seeds = std::getenv("RANDOM_PAGE_SEEDS")) {
        ASSERT_EQ(std::sscanf(seeds, "%u,%u", &first, &count), 2);
    }

    for (unsigned seed = first; seed < first + count; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        host.pages.clear();
        host.renderings.clear();
        PageMaker maker(seed);
        maker.Fill(host.AddPage(kPageWidth, kPageHeight));
        maker.Fill(host.AddPage(kPageWidth, kPageHeight));

        ASSERT_EQ(Convert().Sections().size(), host.pages.size());
        for (std::size_t pageIndex = 0; pageIndex < host.pages.size(); ++pageIndex)
            ExpectEachCharacterOnce(pageIndex, maker);
    }
}

TEST_F(RandomPages, KeepTheTextOnAShapeThatEndsWithAMove)
{
    ScriptedPage& page = host.AddPage();
    page.Path({{100, 100}, {300, 100}, {300, 200}, {100, 200}, {100, 100, HVD_POINT_MOVE}}, {.filled = true});
    page.Text(150, 150, u"inside");
    EXPECT_THAT(Convert().Paragraphs(), testing::ElementsAre("inside"));
}

} // namespace
