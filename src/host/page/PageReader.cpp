/*
 * Turns a page of a PDF into the objects that the plug-in receives. The constructor settles the
 * size of the page and the matrices that lead to it; Read then records the contents, and after
 * them the appearances of annotations, with one recorder. Present simplifies what was recorded,
 * drawings before texts, because the search for texts needs the finished rules. An engine error
 * marks the page as damaged but does not stop the reading, whereas too many texts end it with
 * BudgetSpent.
 */
#include "host/page/PageReader.h"

#include "host/engine/Budget.h"
#include "host/page/Device.h"
#include "host/page/DrawingSimplifier.h"
#include "host/page/FillMender.h"
#include "host/page/GlyphMender.h"
#include "host/page/LineFitter.h"
#include "host/page/RuleJoiner.h"
#include "host/page/Stripes.h"
#include "host/page/TextBuilder.h"

#include <ranges>

namespace halvo {
namespace {

/// A larger page is scaled down to this many points.
constexpr float kLongestSide = 200'000;
// A smaller side is widened to this in the page's box, without scaling the contents.
constexpr float kShortestSide = 1;
// What the plug-in gets through in a few seconds. It encodes each picture, and loads the page again to render one.
constexpr std::size_t kMostDrawings = 25'000;
constexpr std::size_t kMostPathPoints = 400'000;
constexpr std::size_t kMostTexts = 60'000;
constexpr std::size_t kMostPictures = 1000;
// The summed area of the pictures, in multiples of the page's area.
constexpr float kMostPagesOfPictures = 8;

using PageRef = Ref<fz_page, fz_keep_page, fz_drop_page>;

/// The entries that give a page its size and turn, without those that would leave nothing of it.
PdfObject GetSoundBoxes(pdf_document* document, const PageEntry& page)
{
    const PageAttributes& given = page.attributes;
    const PdfObject boxes = PdfObject::NewDictionary(document);
    boxes.Put("MediaBox", given.mediaBox);
    boxes.Put("Rotate", given.rotation);
    const fz_rect media = given.mediaBox.ToRect();
    // A crop box from 700 to 900 beside a media box from 0 to 600 shares nothing with it and is
    // left out. Where the media box has no area, the crop box need only have one itself.
    if (Area(Intersect(given.cropBox.ToRect(), Area(media) > 0 ? media : kEverywhere)) > 0)
        boxes.Put("CropBox", given.cropBox);
    if (const PdfObject unit = page.dictionary["UserUnit"]; unit.ToNumber() > 0)
        boxes.Put("UserUnit", unit);
    return boxes;
}

bool IsWebLink(const Annotation& annotation)
{
    return annotation.dictionary["Subtype"].ToName() == "Link" && annotation.dictionary["A"]["S"].ToName() == "URI";
}

// A page whose annotations are all links is thus spared RunAppearances, which has to load the
// engine's own page.
bool MayPaint(const Annotation& annotation)
{
    return annotation.dictionary["Subtype"].ToName() != "Link";
}

// Only an unclipped shape with a single figure can stay a drawing.
bool BecomesPicture(const PageObject& object)
{
    const Shape* shape = object.As<Shape>();
    return !shape || !object.clip.IsUnlimited() || shape->path.HasSeveralFigures();
}

bool HasTooManyPictures(const PageObjects& drawings, const fz_rect& page)
{
    std::size_t count = 0;
    float area = 0;
    for (const PageObject& object : drawings | std::views::filter(BecomesPicture)) {
        ++count;
        area += Area(Intersect(object.box, object.clip.GetBox()));
    }
    // A single picture may be of any size, as there is nothing to gather it with.
    return count > kMostPictures || (count > 1 && area > kMostPagesOfPictures * Area(page));
}

std::size_t CountPathPoints(const PageObjects& drawings)
{
    std::size_t count = 0;
    for (const PageObject& object : drawings)
        if (const Shape* shape = object.As<Shape>())
            count += shape->path.GetPoints().size();
    return count;
}

void Append(PageObjects& objects, PageObjects more)
{
    std::ranges::move(more, std::back_inserter(objects));
}

/// More drawings than anyone could edit become one picture.
void GatherCrowd(PageObjects& drawings, const fz_rect& page)
{
    const bool takesAll = drawings.size() > kMostDrawings || CountPathPoints(drawings) > kMostPathPoints;
    if (!takesAll && !HasTooManyPictures(drawings, page))
        return;
    // MakeArtwork takes the order of its first part, so the lowest must come first. What stays a
    // drawing keeps its own order, and a shape that lay between two gathered pictures is now
    // painted above both.
    std::ranges::stable_sort(drawings, {}, &PageObject::order);
    // The objects that stay come first, and the crowd is the rest. It cannot be empty here, since
    // each of the limits is exceeded only if there is something to gather.
    const auto crowd = std::ranges::stable_partition(
        drawings, [&](const PageObject& object) { return !takesAll && !BecomesPicture(object); });
    PageObject picture = MakeArtwork({std::make_move_iterator(crowd.begin()), std::make_move_iterator(crowd.end())});
    picture.box = Intersect(picture.box, page);
    // The parts have been moved from, and only their empty shells are left to erase.
    drawings.erase(crowd.begin(), crowd.end());
    drawings.push_back(std::move(picture));
}

PageObjects Present(Painting painting, const BoxIndex& links, const fz_rect& page)
{
    Drawings drawings = SimplifyDrawings(std::move(painting.drawings), page);
    RestoreRims(drawings, page);
    JoinRules(drawings.rules, page);
    GatherStripes(drawings, page);
    // Built only when the steps that join and gather rules are done, since fills and texts are
    // both matched against it.
    const RuleIndex rules(drawings.rules, page);
    PageObjects objects = std::move(drawings.others);
    MendFills(objects, rules, page);
    Append(objects, DrawRules(drawings.rules));
    GatherCrowd(objects, page);

    MendGlyphs(painting.glyphs);
    const std::vector<Stretch> stretches = FindStretches(painting.glyphs, rules, links, page);
    // Checked before the texts are built, which would be wasted work.
    if (stretches.size() > kMostTexts)
        throw BudgetSpent();
    PageObjects texts = BuildTexts(stretches, rules, page);
    // The texts are still in the order in which they were built, on which WidenGutters relies. At
    // this point the objects hold drawings alone, so GrowToLineHeight does not meet the texts
    // twice.
    LowerSuperscripts(texts, page);
    WidenGutters(texts, page);
    GrowToLineHeight(texts, objects, page);
    Append(objects, std::move(texts));

    // Stable, so that of a drawing and a text with equal order the drawing stays below.
    std::ranges::stable_sort(objects, {}, &PageObject::order);
    return objects;
}

} // namespace

PageReader::PageReader(pdf_document* document, int index, PageEntry page)
    : m_document(document), m_index(index), m_page(std::move(page))
{
    fz_rect cropBox;
    fz_matrix toEngine;
    Call(pdf_page_obj_transform, GetSoundBoxes(document, m_page).Get(), &cropBox, &toEngine);
    const fz_rect upright = fz_transform_rect(cropBox, toEngine);
    if (!std::isfinite(Width(upright)) || !std::isfinite(Height(upright)))
        throw EngineError("the page has no size");

    // Never above 1: a side of 400,000 gives 0.5, and one of 800 is left as it is.
    const float scale = kLongestSide / std::max({Width(upright), Height(upright), kLongestSide});
    m_box = {0, 0, std::max(Width(upright) * scale, kShortestSide), std::max(Height(upright) * scale, kShortestSide)};
    // The engine's y runs downward from the top edge. On a page 792 high, 0 becomes 792 and 792
    // becomes 0.
    m_fromEngine = {scale, 0, 0, -scale, 0, m_box.y1};
    m_toPage = fz_concat(toEngine, m_fromEngine);
}

PageContent PageReader::Read(FontCache& fonts, Scope scope) const
{
    PageContent content{.box = m_box, .annotations = ReadAnnotations()};
    PageRecorder recorder(m_box, fonts, scope);
    const auto record = [&](auto run) {
        try {
            const Device device(recorder);
            (this->*run)(device);
            // Inside the try block, because closing can fail as well and then counts as damage.
            Call(fz_close_device, device.Get());
        } catch (const EngineError&) {
            content.isDamaged = true;
        }
        // Outside the try block, so that whatever it throws leaves Read instead of being taken for
        // damage.
        Budget::Check();
        // Reached after a failed run too, before the next run uses the same recorder.
        recorder.Unwind();
    };
    const unsigned complaintsBefore = CountEngineComplaints();
    record(&PageReader::RunContents);
    // Compared before the appearances run, so that only complaints about the contents count.
    const bool hasComplained = CountEngineComplaints() != complaintsBefore;
    if (scope == Scope::Everything && std::ranges::any_of(content.annotations, MayPaint))
        record(&PageReader::RunAppearances);

    BoxIndex links(m_box);
    for (const Annotation& annotation : content.annotations)
        if (IsWebLink(annotation))
            links.Add(annotation.box);
    content.objects = Present(recorder.Finish(), links, m_box);
    // The engine complains about much that does no harm.
    content.isDamaged |= Budget::Cookie()->errors > 0 || (hasComplained && content.objects.empty());
    return content;
}

std::vector<Annotation> PageReader::ReadAnnotations() const
{
    std::vector<Annotation> annotations;
    const PdfObject list = m_page.dictionary["Annots"];
    // Entries that are no dictionary are skipped, so the result may be shorter than the list.
    for (int i = 0; i < list.GetLength(); ++i)
        if (const PdfObject entry = list.At(i); entry.IsDictionary())
            annotations.push_back({entry, Tame(fz_transform_rect(entry["Rect"].ToRect(), m_toPage))});
    return annotations;
}

// Loading the engine's own page would resolve the target of every link, which takes longer than the contents do.
void PageReader::RunContents(const Device& device) const
{
    device.Run(m_document, m_page.attributes.resources, m_page.dictionary["Contents"], m_toPage);
}

void PageReader::RunAppearances(const Device& device) const
{
    pdf_page* page = Call(pdf_load_page, m_document, m_index);
    // Holds the page until the function ends, on the early return as well.
    const PageRef owner(&page->super);
    // In a broken page tree the engine may count differently.
    if (Call(pdf_to_num, page->obj) != m_page.dictionary.GetObjectNumber())
        return;
    // The engine applies the page's own transform here, so these calls take the matrix from engine
    // space. RunContents bypasses the engine's page and needs the whole way in m_toPage.
    Call(pdf_run_page_annots, page, device.Get(), m_fromEngine, Budget::Cookie());
    Call(pdf_run_page_widgets, page, device.Get(), m_fromEngine, Budget::Cookie());
}

} // namespace halvo
