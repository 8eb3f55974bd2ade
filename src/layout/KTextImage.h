#pragma once

#include "layout/KTextBase.h"

#include <filesystem>
#include <string>

/// A picture file placed at a rectangle.
class KTextImage : public KTextBase {
public:
    static constexpr KTextObjectType kType = KTextObjectType::Image;

    KTextImage() = default;
    KTextImage(float left, float top, float width, float height, std::filesystem::path file);

    virtual KTextImage& CopyFrom(const KTextImage& other);
    /// A new image of the same file, without a bound.
    std::unique_ptr<KTextImage> Clone() const;

    KTextObjectType GetType() const override { return kType; }
    bool HasContent() const override { return true; }
    std::u16string GetText() const override { return u" " + KTextBase::GetText(); }
    std::u16string GetDescription() const override;
    void Dump() const override;

    void Convert(CHwpxDocument& document, pugi::xml_node node, KTextLayoutContext& context, WriterFlags flags) override;
    void ConvertObject(CHwpxDocument& document, pugi::xml_node node, KTextLayoutContext& context, WriterFlags flags,
                       const KTextBase* next) override;

    std::filesystem::path path;
    std::u16string name; ///< The id under which the package lists the picture.

protected:
    KTextObjectPtr CloneLeaf() const override { return Clone(); }
};
