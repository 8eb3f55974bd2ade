#pragma once

#include "layout/KTextBase.h"

/// Objects that stay together as one drawing object. Its members are its attached children.
class KTextContainer : public KTextBase {
public:
    static constexpr KTextObjectType kType = KTextObjectType::Container;

    KTextObjectType GetType() const override { return kType; }
    int GetObjectCount() const override;
    int GetOriginID() const override;
    bool IsComplexShape() const override;
    bool HasContent() const override;
    std::u16string GetDescription() const override;
    void Dump() const override;

    void AddObject(KTextObjectPtr object, MemberOrder order) override;
    /// Adds each object by its id.
    void AddObjects(KTextObjectList objects);
    void ClearMembers() { attachedChildren.clear(); }
    /// The union of the members' bounds; all zero without members.
    virtual KTextRect UpdateBound();

    void CollectFloatingObjects(KTextObjectList& list) override;
    void Layout(KTextLayoutContext& context) override;

    void Convert(CHwpxDocument& document, pugi::xml_node node, KTextLayoutContext& context, WriterFlags flags) override;
    /// A group has no element besides the container that ConvertBase writes.
    void ConvertObject(CHwpxDocument&, pugi::xml_node, KTextLayoutContext&, WriterFlags, const KTextBase*) override {}

private:
    void GrowAround(const KTextBase& newMember);
};
