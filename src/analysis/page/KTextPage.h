#pragma once

#include "analysis/flow/KTextSection.h"
#include "analysis/page/KListIndex.h"
#include "hwpx/CHwpxLineStyle.h"
#include "hwpx/PageSetup.h"
#include "layout/KTextBase.h"
#include "layout/KTextHyperLinkList.h"
#include "layout/KTextPathPoint.h"
#include "sdk/HostTypes.h"

#include <pugixml.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

class CBaseConverter;
class CHostProgress;
class CHwpxDocument;
class KTextImage;
class KTextPath;
class KTextRun;
class KTextShapeLine;
class KTextTable;

/// A box by its top left corner and its size, in points.
struct KTextFrame {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
};

/// Where an admitted object comes from.
struct KTextSource {
    HVDPageObject object = nullptr;
    int clipId = 0; ///< From KTextPage::AddShapeClipPath; 0 for an object that is not clipped.
};

/// Everything that is known about the page being converted. Lengths are points, y downward.
///
/// For each page: SetPageSize, the Add operations, PreProcessing, PostProcessing, PrepareLayout, Layout, Convert and
/// Clear. What was admitted is written exactly once, unless a pass merges it into another object.
class KTextPage {
public:
    enum class ImagePlacement { Analysed, Fixed };

    /// An empty A4 page.
    KTextPage();
    KTextPage(const KTextPage&) = delete;
    KTextPage& operator=(const KTextPage&) = delete;
    virtual ~KTextPage();

    /// Deletes every object and restores the margins. The size and the index stay.
    void Clear();

    // The page.
    void SetPageSize(float width, float height);
    float GetPageWidth() const { return m_pageWidth; }
    float GetPageHeight() const { return m_pageHeight; }
    void SetPageIndex(int index) { m_pageIndex = index; }
    int GetPageIndex() const { return m_pageIndex; }
    /// The text area inside the margins.
    const KTextRect& GetPageArea() const { return m_pageArea; }
    /// The size, with margins that a word processor accepts: none is negative, and they leave room for text.
    PageSetup GetPageSetup() const;
    /// Never true for a box that starts well before the page's left or top edge.
    bool IsOutsidePage(const KTextRect& box) const;
    bool IsOnPage(const KTextFrame& frame) const;

    // Admitting objects, before any pass but MoveStripeLines.
    /// False for a text that is not on the page.
    bool AddText(const KTextFrame& frame, float baseline, std::u16string text, HVDTextState textState, ColorRef color,
                 const KTextSource& source);
    /// False for a duplicate.
    bool AddLine(const KTextPathPoint& start, const KTextPathPoint& end, const CHwpxLineStyle& style,
                 const KTextSource& source);
    /// The style's colour is the fill of a path that is not stroked. A stroked path is split into its figures, and one
    /// that retraces a filled path becomes that path's outline. A duplicate is dropped, but counts as taken: false
    /// only for a split path that keeps none of its figures.
    bool AddPath(std::span<const KTextPathPoint> points, bool stroked, const CHwpxLineStyle& style,
                 const KTextSource& source);
    /// False for a picture that is not on the page.
    bool AddImage(const KTextFrame& frame, const std::filesystem::path& file, const KTextSource& source,
                  ImagePlacement placement = ImagePlacement::Analysed);
    void AddHyperLink(const KTextRect& box, std::u16string url);
    /// Sets the lines of stripe fills aside. True when there are so many that the page is better kept as a picture.
    bool MoveStripeLines();

    // Clip paths.
    /// The points of all its paths on the page; none for a rectangle around the whole page. `matrix` may be null.
    std::vector<KTextPathPoint> ReadClipPath(HVDClipPath clipPath, const HVDMatrix* matrix) const;
    /// Answers the clip id, from 1. Equal paths share one.
    int AddShapeClipPath(std::span<const KTextPathPoint> points);
    std::optional<KTextRect> GetClipPathBound(int clipId) const;

    /// Rebuilds drawing primitives as the objects that a word processor would use.
    void PreProcessing(CHostProgress& progress, CBaseConverter& converter, HVDPage hostPage);
    // Its passes, in their order.
    void GatherStripeFill();
    void CombineClippedPath();
    void MoveClippedObjectsToShapes();
    void ConvertComplexPolygonToImage(CBaseConverter& converter, HVDPage hostPage);
    void BuildDotDashLines();
    void MarkUnderlines();
    void CombineTables();
    void MergeShapeOutline();
    void ConvertLinesToPaths();
    void MergeRectangleShapes();
    void CombineShadeTexts();
    void MoveObjectsIntoContainers();
    void SplitTableCells();
    void AttachLinesToContainers();

    /// Hands every object to the body or to the fixed list, and finds the margins and the columns.
    void PostProcessing();
    void PrepareLayout();
    void Layout();
    /// Writes the page into a section's root element, whose last paragraph anchors the fixed objects.
    void Convert(CHwpxDocument& document, pugi::xml_node section);

    // What the page holds between the passes.
    const KOwnedList<KTextRun>& GetTexts() const { return m_texts; }
    const KOwnedList<KTextShapeLine>& GetLines() const { return m_lines; }
    const KOwnedList<KTextShapeLine>& GetStripes() const { return m_stripes; }
    const KTextObjectList& GetShapes() const { return m_shapes; }
    const KOwnedList<KTextTable>& GetTables() const { return m_tables; }
    const KTextObjectList& GetFixedObjects() const { return m_fixedObjects; }
    const KTextSection& GetBody() const { return m_body; }

private:
    using LineIndex = KListIndex<KTextShapeLine>;
    using ObjectIndex = KListIndex<KTextBase>;
    struct ContainerSearch;
    struct OverlapSearch;
    struct Renderer;
    struct RenderedObject;
    struct ShadeQueue;

    // KTextPage.cpp: the store.
    void UpdatePageArea();
    bool AddFigures(std::span<const KTextPathPoint> points, const CHwpxLineStyle& style, const KTextSource& source);
    KTextPath* FindSamePath(std::span<const KTextPathPoint> points, int clipId, float tolerance);

    // KTextPagePasses.cpp: stripes, clips, dashes, underlines and tables.
    static bool IsStripeLine(LineIndex& lines, LineIndex& stripes, const KTextShapeLine& line);
    template <typename Object>
    static std::size_t TakeClippedObjects(KOwnedList<Object>& source, KTextObjectList& target);
    void InsertTableOrdered(std::unique_ptr<KTextTable> table);
    void AddFlowTable(const KTextTable& table);

    // KTextPageShapes.cpp: outlines, polylines, rectangles and shadow texts.
    bool MergeOutlineOfShape(KTextPath& path, LineIndex& lineStarts, ObjectIndex& shapeCorners);
    static bool TakeOutlineFromTwin(KTextPath& path, ObjectIndex& shapeCorners);
    static void AddOrMergeRectangle(KTextObjectList& list, ObjectIndex& leftEdges, KTextObjectPtr rectangle);
    static bool FindNextShadeGroup(ShadeQueue& queue, KOwnedList<KTextRun>& list, KOwnedList<KTextRun>& group);
    static void CollectShadeCopies(ShadeQueue& queue, const KTextRun& text, KOwnedList<KTextRun>& group);
    static void KeepShadeOrigin(KOwnedList<KTextRun>& list, KOwnedList<KTextRun> group);

    // KTextPagePlacing.cpp: moving objects into shapes and tables.
    template <typename Object>
    void MoveListOnTheShapeOrTable(KOwnedList<Object>& list);
    bool MoveTextOnTheShapeOrTable(KTextObjectPtr& object, ContainerSearch& search);
    void SplitTextAmong(std::span<KTextBase* const> containers, const KTextBase& text,
                        KOwnedList<KTextRun>& refusedPieces) const;
    bool MayTakeContent(const KTextBase& container) const;
    KTextBase* FindInnermostContainer(std::span<KTextBase* const> candidates, KTextBase* best,
                                      const KTextBase& object) const;
    static void CollectCrossedContainers(std::span<KTextBase* const> candidates, const KTextBase& text,
                                         std::vector<KTextBase*>& crossed);

    // KTextPagePictures.cpp: objects that become pictures.
    bool ConvertShapeObjectToImage(Renderer& renderer, const KTextBase& object, KTextObjectList& pictures) const;
    std::optional<RenderedObject> ConvertObjectToImage(Renderer& renderer, const KTextBase& object) const;
    KTextRect GetVisibleArea(const KTextBase& object) const;
    static void ClearHostPage(HVDPage page);
    static KTextImage& AppendImage(KTextObjectList& list, const std::filesystem::path& file, const KTextRect& bound,
                                   int originId);

    // KTextPageLayout.cpp: flowing and fixed objects, margins, layout and writing.
    KTextObjectList TakeObjectsInReadingOrder();
    static void MakeOverlappingObjectsAsFixed(const KTextObjectList& list);
    static std::size_t CompareOverlappingObject(OverlapSearch& search, std::size_t place);
    static void AddUniqueObject(OverlapSearch& search, std::size_t place);
    static bool FindMostOverlapped(KTextBase& object);
    void DistributeObjects(KTextObjectList objects);
    bool IsFlowObject(const KTextBase& object) const;
    bool HasFixedTextOnBaseline(const KTextBase& object) const;
    void AddFixedObject(KTextObjectPtr object);
    void FindPageMargin();
    void PlaceFloatingObjects();
    void LayoutFixedObjects();
    KTextLayoutContext MakeAreaContext() const;
    KTextLayoutContext MakeBodyContext() const;
    void ConvertFixedObjects(CHwpxDocument& document, pugi::xml_node section, KTextLayoutContext& context);
    void ConvertStripes(CHwpxDocument& document, pugi::xml_node paragraph, KTextLayoutContext& context);

    static constexpr KTextMargins kDefaultMargins{.left = 85.04F, .top = 41.7F, .right = 85.04F, .bottom = 29.7F};

    float m_pageWidth = 595.28F;
    float m_pageHeight = 841.86F;
    int m_pageIndex = 0;
    KTextMargins m_margins = kDefaultMargins;
    float m_headerHeight = 0;
    float m_footerHeight = 0;
    KTextRect m_pageArea;

    KOwnedList<KTextPath> m_clipPaths;
    KOwnedList<KTextRun> m_texts;
    KOwnedList<KTextShapeLine> m_lines;
    KOwnedList<KTextShapeLine> m_stripes;
    KTextObjectList m_shapes; ///< Paths, pictures and groups, and the clipped texts and lines.
    KOwnedList<KTextTable> m_tables;
    KTextHyperLinkList m_hyperLinks;

    KTextSection m_body;
    KTextObjectList m_fixedObjects;
    std::unordered_set<float> m_fixedBaselines; ///< Of the runs among the fixed objects.
    std::vector<const KTextBase*> m_flowTables;

    // To find what is there already while objects are admitted.
    KListIndex<KTextPath> m_admittedClipPaths;
    LineIndex m_admittedLines;
    ObjectIndex m_admittedShapes;
};
