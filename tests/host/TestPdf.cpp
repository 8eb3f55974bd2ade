#include "host/TestPdf.h"

#include "platform/Text.h"

#include <fmt/format.h>

using namespace halvo;

namespace {

constexpr int kFirstObject = 3;

std::string Describe(const PageObject& object)
{
    const auto round = [](float value) { return std::round(value * 10) / 10 + 0; };
    std::string kind = object.As<Image>() ? "image" : object.As<Shading>() ? "shading" : "artwork";
    std::string details;
    if (const Shape* shape = object.As<Shape>()) {
        kind = shape->pattern                        ? "pattern"
               : !shape->pen                         ? "fill"
               : shape->path.GetPoints().size() == 2 ? "line"
                                                     : "stroke";
        details = shape->pen ? fmt::format(" w{}", round(shape->pen->width)) : "";
    }
    const fz_rect& box = object.box;
    return fmt::format("{} {} {} {} {}{}{}", kind, round(box.x0), round(box.y0), round(box.x1), round(box.y1), details,
                       object.clip.IsUnlimited() ? "" : " clipped");
}

} // namespace

std::string Stream(const std::string& entries, const std::string& data)
{
    return fmt::format("<< {} /Length {} >>\nstream\n{}\nendstream", entries, data.size(), data);
}

std::string Form(const std::string& content, const std::string& entries)
{
    return Stream("/Subtype /Form /BBox [0 0 200 200] " + entries, content);
}

std::string Bomb()
{
    // A byte n below 128 says "n + 1 bytes as they are", which carries the percent sign through the filters. The byte
    // 0x81 says "128 times the next byte", so a row of them grows 64-fold in each.
    std::string data = "%";
    std::string filters;
    for (int filter = 0; filter < 7; ++filter) {
        data.insert(data.begin(), static_cast<char>(data.size() - 1));
        filters += "/RunLengthDecode ";
    }
    return Stream("/Filter [" + filters + "]", data + "\x81\x81");
}

TestPdf WithEndlessForms(std::vector<std::string> pages)
{
    TestPdf pdf{.pages = std::move(pages), .resources = "/XObject << /X 3 0 R >>"};
    for (int form = kFirstObject; form < 42; ++form)
        pdf.objects.push_back(Form("/X Do /X Do /X Do /X Do /X Do /X Do /X Do /X Do /X Do /X Do",
                                   fmt::format("/Resources << /XObject << /X {} 0 R >> >>", form + 1)));
    pdf.objects.push_back(Form(""));
    return pdf;
}

std::string TestPdf::ToBytes() const
{
    std::vector<std::string> all{"<< /Type /Catalog /Pages 2 0 R >>", ""};
    all.insert(all.end(), objects.begin(), objects.end());
    std::string kids;
    for (const std::string& content : pages) {
        all.push_back(Stream("", content));
        all.push_back(fmt::format("<< /Type /Page /Parent 2 0 R /Contents {} 0 R {} >>", all.size(), pageEntries));
        kids += fmt::format("{} 0 R ", all.size());
    }
    all[1] = fmt::format("<< /Type /Pages /Kids [{}] /Count {} /MediaBox [0 0 200 200] /Resources << {} /Font << {} "
                         "/F << /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >> "
                         "/B << /Type /Font /Subtype /Type1 /BaseFont /Courier-Bold >> >> >> >>",
                         kids, pages.size(), resources, fonts);

    std::string bytes = "%PDF-1.7\n";
    std::string offsets = "0000000000 65535 f \n";
    for (std::size_t i = 0; i < all.size(); ++i) {
        offsets += fmt::format("{:010} 00000 n \n", bytes.size());
        bytes += fmt::format("{} 0 obj\n{}\nendobj\n", i + 1, all[i]);
    }
    return fmt::format("{0}xref\n0 {1}\n{2}trailer\n<< /Size {1} /Root 1 0 R >>\nstartxref\n{3}\n%%EOF\n", bytes,
                       all.size() + 1, offsets, bytes.size());
}

OpenedPdf::OpenedPdf(const TestPdf& pdf, const TimeLimits& limits)
    : m_document(
          m_sandbox.Write("test.pdf", pdf.ToBytes()),
          [this](int page, PageTrouble trouble) { troubles.emplace_back(page, trouble); }, limits)
{
}

std::vector<std::string> OpenedPdf::Texts(int page)
{
    std::vector<std::string> texts;
    for (const PageObject& object : Objects(page)) {
        if (const Text* text = object.As<Text>()) {
            std::u16string units;
            std::ranges::transform(text->items, std::back_inserter(units), &TextItem::unit);
            texts.push_back(platform::ToUtf8(units));
        }
    }
    return texts;
}

std::vector<std::string> OpenedPdf::Drawings()
{
    std::vector<std::string> drawings;
    for (const PageObject& object : Objects())
        if (!object.As<Text>())
            drawings.push_back(Describe(object));
    std::ranges::sort(drawings);
    return drawings;
}
