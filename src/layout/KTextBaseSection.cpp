// The operations of KTextBase that need to know its inner section as a section, which the analysis defines.
#include "layout/KTextBase.h"

#include "analysis/flow/KTextSection.h"
#include "layout/KTextLayoutContext.h"

namespace {

constexpr float kShapeTextMargin = 2.83F;

} // namespace

// Answers null until CreateInnerSection has run. The static cast rests on that method storing a
// KTextSection; a section of another type put in this pointer would break it.
KTextSection* KTextBase::GetInnerSection() const
{
    return static_cast<KTextSection*>(m_innerSection.get());
}

// The margins count only for the call that makes the section. Once one exists it comes back
// unchanged, and the margins passed in are ignored.
KTextSection& KTextBase::CreateInnerSection(const KTextMargins& margins)
{
    if (!m_innerSection) {
        auto section = std::make_unique<KTextSection>();
        section->marginLeft = margins.left;
        section->marginTop = margins.top;
        section->marginRight = margins.right;
        section->marginBottom = margins.bottom;
        section->owner = this;
        m_innerSection = std::move(section);
    }
    return *GetInnerSection();
}

KTextSection& KTextBase::SetInnerSectionRect(float sectionLeft, float sectionTop, float sectionWidth,
                                             float sectionHeight)
{
    KTextSection& section = CreateInnerSection();
    section.SetPosition(sectionLeft, sectionTop);
    section.SetSize(sectionWidth, sectionHeight);
    return section;
}

bool KTextBase::AddRun(KTextObjectPtr& object)
{
    // The first run creates the section and gives it this object's bounds. Later runs skip this
    // step, so bounds and margins set in the meantime survive.
    if (!m_innerSection)
        CreateInnerSection({kShapeTextMargin, kShapeTextMargin, kShapeTextMargin, kShapeTextMargin}).CopyBound(*this);
    return m_innerSection->AddRun(object);
}

void KTextBase::DetectColumns()
{
    if (KTextSection* section = GetInnerSection())
        section->DetectMultiColumn(left, GetRight());
}

void KTextBase::LayoutInnerSection()
{
    // The section is placed on the object's present box again before layout, since the object may
    // have moved or grown after the section was made.
    KTextLayoutContext context(left, top, width, height);
    context.isInnerSection = true;
    SetInnerSectionRect(left, top, width, height).LayoutSection(context);
}
