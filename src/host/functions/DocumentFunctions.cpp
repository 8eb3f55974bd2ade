#include "host/functions/Handles.h"
#include "platform/Text.h"

namespace halvo {
namespace {

void RegisterDocuments(HVDFunctionTable& table)
{
    table.Register(HVDDocGetPDFDoc, [](HVDDoc document) { return To<HVDPDFDoc>(&From(document)); });
    table.Register(HVDDocGetFilePath, [](HVDDoc document, HVDWideString* out) {
        From(*out) = platform::PathToText(From(document).GetPath());
    });
    table.Register(HVDDocCheckPermission, [](HVDDoc document, int permission) -> int {
        return permission == HVD_PERMISSION_EXTRACT_COPY && From(document).AllowsCopying();
    });
    table.Register(HVDPDFDocCountPages, [](HVDPDFDoc document) { return From(document).CountPages(); });
    table.Register(HVDPDFDocGetPageDict,
                   [](HVDPDFDoc document, int index) { return To<HVDDict>(From(document).GetPageDictionary(index)); });
}

void RegisterDictionaries(HVDFunctionTable& table)
{
    table.Register(HVDDictGetElement, [](HVDDict dictionary, const char* key) {
        return OrNothing([&] {
            PdfObject element = From(dictionary)[key];
            return To<HVDDict>(element.IsNull() ? nullptr : &Host::Get().Lend(std::move(element)));
        });
    });
    table.Register(HVDDictKeyExists, [](HVDDict dictionary, const char* key) {
        return OrNothing([&] { return !From(dictionary)[key].IsNull(); });
    });
}

void RegisterAnnotations(HVDFunctionTable& table)
{
    table.Register(HVDDocGetDocView, [](HVDDoc) { return To<HVDDocView>(&Host::Get()); });
    table.Register(HVDDocViewGetPageView,
                   [](HVDDocView view, int index) { return To<HVDPageView>(From(view).ViewPage(index)); });
    table.Register(HVDPageViewCountAnnots,
                   [](HVDPageView view) { return view ? static_cast<int>(From(view).annotations.size()) : 0; });
    table.Register(HVDPageViewGetAnnot, [](HVDPageView view, int index) {
        return OrNothing([&] { return To<HVDAnnot>(&From(view).annotations.at(index)); });
    });
    table.Register(HVDAnnotGetPDFAnnot, [](HVDAnnot annotation) { return To<HVDPDFAnnot>(&From(annotation)); });
    table.Register(HVDAnnotGetSubtype, [](HVDAnnot annotation, HVDByteString out) {
        From(out) = OrNothing([&] { return From(annotation).dictionary["Subtype"].ToName(); });
    });
    table.Register(HVDPDFAnnotGetDict,
                   [](HVDPDFAnnot annotation) { return To<HVDDict>(&From(annotation).dictionary); });
    table.Register(HVDPDFAnnotGetRect,
                   [](HVDRect* out, HVDPDFAnnot annotation) { return Answer(out, From(annotation).box); });
}

void RegisterActions(HVDFunctionTable& table)
{
    table.Register(HVDActionFromDict, [](HVDDict dictionary) { return To<HVDAction>(&From(dictionary)); });
    table.Register(HVDActionGetType, [](HVDAction action) {
        return OrNothing([&] { return From(action)["S"].ToName() == "URI" ? HVD_ACTION_URI : 0; });
    });
    table.Register(HVDActionGetURI, [](HVDAction action, HVDPDFDoc, HVDByteString out) {
        From(out) = OrNothing([&] {
            // An address should be plain bytes, but some writers store it as a text.
            const PdfObject address = From(action)["URI"];
            const std::string bytes = address.ToBytes();
            return platform::ToUtf8(platform::ToUtf16(bytes)) == bytes ? bytes : address.ToText();
        });
    });
}

} // namespace

void RegisterDocumentFunctions(HVDFunctionTable& table)
{
    RegisterDocuments(table);
    RegisterDictionaries(table);
    RegisterAnnotations(table);
    RegisterActions(table);
}

} // namespace halvo
