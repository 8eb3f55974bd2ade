#pragma once

#include "hwpx/WriterFlags.h"
#include "layout/Geometry.h"
#include "layout/KTextRect.h"
#include "sdk/HostTypes.h"

#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CHwpxDocument;
class KTextBase;
class KTextSection;
class KTextShapeLine;
struct HwpBox;
struct KTextFieldState;
struct KTextLayoutContext;
struct ShapePlacement;

template <typename Object>
using KOwnedList = std::vector<std::unique_ptr<Object>>;
using KTextObjectPtr = std::unique_ptr<KTextBase>;
using KTextObjectList = KOwnedList<KTextBase>;

enum class KTextObjectType { None, Line, Path, Image, Text, Table, Container };

enum class KTextLayoutMode {
    Flowing,         ///< A character of its line.
    Floating,        ///< Placed relative to its paragraph.
    FixedBehind,     ///< Placed on the page, behind the text.
    FloatingInFront, ///< Placed relative to its paragraph, in front of the text.
    FixedInFront,    ///< Placed on the page, in front of the text.
};

enum OrderFlag : unsigned {
    ORDER_SAME_LINE = 0x1,      ///< The objects are known to share a line.
    ORDER_READING = 0x2,        ///< Top to bottom, then left to right, as without any flag.
    ORDER_MARK_SCRIPTS = 0x100, ///< A small run right after a larger one becomes its superscript or subscript.
};

enum BoundFlag : unsigned {
    BOUND_RUNS_ONLY = 0x1,  ///< Lines and paragraphs count their runs only.
    BOUND_SKIP_FIRST = 0x2, ///< A list of children is measured without its first.
};

enum class MergeMode { Adjacent, Interleave };
enum class MergeResult { Refused, Absorbed, Interleaved };
enum class MemberOrder { Append, ById };
enum class HorizontalSide { None, Left, Right };
enum class FieldAction { Keep, Open, Close, Reopen };

/// The root of every layout object. Lengths are points, y downward.
///
/// An object has exactly one owner at a time. Operations that may take an object get its owning pointer by reference:
/// they leave it null when they answer true, and untouched when they answer false.
class KTextBase {
public:
    static constexpr std::uint8_t kOpaque = 255;

    KTextBase();
    KTextBase(float left, float top, float width, float height);
    /// Between two corners, given in any order.
    explicit KTextBase(const KTextRect& corners);
    KTextBase(const KTextBase&) = delete;
    KTextBase& operator=(const KTextBase&) = delete;
    virtual ~KTextBase();

    /// Ids grow in the order of creation, and so in the order of painting.
    static int NextID();
    static void ResetID();

    // What the object is.
    virtual KTextObjectType GetType() const { return KTextObjectType::None; }
    const char16_t* GetTypeName() const;
    virtual int GetObjectCount() const { return 1; }
    virtual int GetOriginID() const;
    virtual bool IsHorizontalLine() const { return false; }
    virtual bool IsClosingPunctuation() const { return false; }
    virtual bool IsOpeningPunctuation() const { return false; }
    virtual bool IsNumeric() const { return false; }
    /// It cannot be rebuilt as a drawing object, and has to become a picture.
    virtual bool IsComplex() const { return clipId > 0 || IsComplexShape(); }
    virtual bool IsComplexShape() const { return false; }
    virtual bool IsFixed() const { return layoutMode != KTextLayoutMode::Flowing; }
    virtual bool IsFilled() const { return true; }
    virtual bool CanContain() const { return false; }
    virtual bool HasContent() const;
    virtual std::u16string GetText() const;
    virtual std::u16string GetDescription() const { return u"KTextBase"; }
    /// CHAR_UNDERLINE or CHAR_STRIKEOUT when the line is that to this object, else 0.
    virtual unsigned GetDecoration(const KTextShapeLine& line) const;
    /// The ids of the chain of owners, from the outermost down to this object, as in "3-17-20".
    std::string GetTreePath() const;
    virtual void Dump() const {}

    // Where it is.
    /// The rectangle as it is stored.
    KTextRect GetBox() const { return KTextRect::FromSize(left, top, width, height); }
    /// The rectangle that the object covers. Lines, paragraphs and sections bring their own box up to date on the way.
    virtual KTextRect GetBound(unsigned flags = 0);
    virtual float GetLeft() const { return left; }
    virtual float GetRight() const { return left + width; }
    virtual float GetBottom() const { return top + height; }
    virtual float GetWidth() const { return width; }
    virtual float GetHeight() const { return height; }
    virtual float GetTextWidth() const { return width; }
    virtual float GetLineWidth() const { return 0; }
    virtual KTextBase& CopyBound(const KTextBase& other);
    void SetBound(const KTextRect& bound);
    void SetPosition(float newLeft, float newTop);
    void SetSize(float newWidth, float newHeight);

    // How it relates to another. A comparison is positive when this object comes first, or is the smaller.
    /// 0 for a duplicate.
    virtual int Compare(KTextBase& other);
    virtual int CompareOrder(KTextBase& other, unsigned flags);
    int CompareArea(const KTextBase& other) const;
    bool ContainsNear(const KTextBase& other) const;
    bool ContainsWithin(const KTextBase& other, float tolerance) const;
    bool ContainsStrictly(const KTextBase& other) const;
    /// `other` lies in this object's band and reaches into it from the side.
    bool ContainsVertically(const KTextBase& other) const;
    bool OverlapsBy(const KTextBase& other, float tolerance) const;
    /// The side on which `other` lies, when it lies beside this object.
    HorizontalSide GetHorizontalSide(const KTextBase& other) const;
    bool IsOnSameLineAs(const KTextBase& other, float bandTop, float bandHeight) const;
    void AddOverlappingObject(KTextBase& object);
    /// Of this object and those that overlap it, the first with the most overlaps.
    KTextBase& GetMostOverlapped();

    // What it holds.
    /// Takes an object into the inner section, which is made when it is missing.
    virtual bool AddRun(KTextObjectPtr& object);
    /// Attaches an object as a child; a group is dissolved into its members.
    virtual void AddObject(KTextObjectPtr object, MemberOrder order);
    /// Takes over the content of `other`, which the caller then deletes unless it was refused.
    virtual MergeResult Merge(const KTextBase& other, MergeMode mode);
    KTextSection* GetInnerSection() const;
    /// An existing inner section stays as it is.
    KTextSection& CreateInnerSection(const KTextMargins& margins = {});
    KTextSection& SetInnerSectionRect(float sectionLeft, float sectionTop, float sectionWidth, float sectionHeight);
    int GetMinChildID() const;

    // Where it came from.
    void SetPageObject(HVDPageObject object);
    void AddHostObject(HVDPageObject object);
    void TakeHostObjects(const KTextBase& other);
    /// A copy with the same id, but without inner section, children, further host objects or link. Only runs, lines,
    /// paths and images can be cloned; the others answer null.
    KTextObjectPtr Clone() const;

    // The passes of the text flow, in their order.
    /// Places floating objects into paragraphs; those that none takes end up in `list`.
    virtual void CollectFloatingObjects(KTextObjectList& list);
    /// Places every object that still floats in or below this one into a paragraph.
    virtual void MergeFloatingObjects();
    virtual void DetectColumns();
    virtual void MergeRuns();
    virtual void RegroupParagraphs();
    virtual void Layout(KTextLayoutContext& context);

    // Writing.
    /// Writes the object with a run element, or a paragraph, of its own.
    virtual void Convert(CHwpxDocument& document, pugi::xml_node node, KTextLayoutContext& context, WriterFlags flags);
    /// Writes the object's own element, and the tab that stands for the gap before `next`.
    virtual void ConvertObject(CHwpxDocument& document, pugi::xml_node node, KTextLayoutContext& context,
                               WriterFlags flags, const KTextBase* next);
    /// Writes the object as the next one of a paragraph, with its children and its hyperlink field.
    void ConvertBase(CHwpxDocument& document, pugi::xml_node paragraph, KTextLayoutContext& context, WriterFlags flags,
                     KTextFieldState& state, const KTextBase* next);
    /// Answers the number of elements written.
    int ConvertChildren(CHwpxDocument& document, pugi::xml_node element, KTextLayoutContext& context,
                        WriterFlags flags);
    WriterFlags GetWriterFlags() const;
    /// The position, from the origin that the flags choose, and the size.
    HwpBox GetHwpPosition(WriterFlags flags, const KTextLayoutContext& context) const;
    FieldAction GetFieldAction(const KTextFieldState& state) const;
    /// The paragraph's last run element; a new one when there is none or `forceNew` is set.
    static pugi::xml_node GetRunNode(pugi::xml_node paragraph, bool forceNew);
    static void InsertTab(const KTextBase* next, pugi::xml_node element);

    KTextBase* owner = nullptr;
    std::uint8_t alpha = kOpaque;
    std::vector<KTextBase*> overlappingObjects; ///< Valid only while the page's overlaps are marked.
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
    int id = NextID();
    KTextLayoutMode layoutMode = KTextLayoutMode::Flowing;
    float leadingGap = 0; ///< The gap before the object on its line, which becomes a tab.
    int clipId = 0;       ///< The place of its clip path in the page's list, from 1; 0 for none.
    KTextObjectList attachedChildren;
    int originId = -1; ///< Of the object that this one replaces, or was cut from.
    std::u16string url;
    HVDPageObject pageObject = nullptr;
    std::vector<HVDPageObject> hostObjects; ///< Further page objects that were merged into this one.

protected:
    /// Between two corners, given in any order, under that id: a working copy stands in for its source this way, and
    /// takes no id of its own.
    KTextBase(const KTextRect& corners, int sourceId);

    /// A new object with the fields that the leaf class adds.
    virtual KTextObjectPtr CloneLeaf() const { return nullptr; }

    /// Members of a group have no z-order of their own.
    ShapePlacement GetPlacement(WriterFlags flags, int groupLevel) const;
    /// The two forms of Convert: into the node's first run element, which is made when it is missing, or into a new
    /// one.
    void ConvertInFirstRun(CHwpxDocument& document, pugi::xml_node node, KTextLayoutContext& context,
                           WriterFlags flags);
    void ConvertInNewRun(CHwpxDocument& document, pugi::xml_node node, KTextLayoutContext& context, WriterFlags flags);

    KTextObjectPtr m_innerSection; ///< A KTextSection, or null.

private:
    pugi::xml_node OpenRun(pugi::xml_node paragraph, bool needsNewRun, KTextFieldState& state) const;
    void ConvertGroup(CHwpxDocument& document, pugi::xml_node run, const KTextLayoutContext& context, WriterFlags flags,
                      const KTextBase* next);
    void LayoutInnerSection();
    void RunPassInside(void (KTextBase::*pass)());
};

/// The object as the leaf class `Leaf`; null when it is null or of another type.
template <typename Leaf>
Leaf* ObjectCast(KTextBase* object)
{
    return object && object->GetType() == Leaf::kType ? static_cast<Leaf*>(object) : nullptr;
}

template <typename Leaf>
const Leaf* ObjectCast(const KTextBase* object)
{
    return object && object->GetType() == Leaf::kType ? static_cast<const Leaf*>(object) : nullptr;
}

/// `other` lies inside the band, or shares more than half of the smaller height with `object`.
bool IsOnSameLine(const KTextBase& object, const KTextBase& other, float bandTop, float bandHeight);
