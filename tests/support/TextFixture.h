#pragma once

#include "hwpx/CHWPXContainer.h"
#include "layout/KTextLayoutContext.h"
#include "layout/KTextRun.h"
#include "support/PackageReader.h"
#include "support/Sandbox.h"
#include "support/ScriptedDesktop.h"
#include "support/ScriptedHost.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <string_view>

/// Makes layout objects without a page, and has a document to write them into.
class TextFixture : public testing::Test {
protected:
    /// By default 10 points high, from 8 above the baseline to 2 below, and 5 points wide for each character.
    std::unique_ptr<KTextRun> MakeRun(float left, float baseline, std::u16string_view text,
                                      const TextOptions& options = {});
    static std::unique_ptr<KTextRun> MakeRun(ScriptedObject& object);
    static KTextObjectPtr MakeImage(float left, float top, float width, float height);
    /// A filled rectangle.
    static KTextObjectPtr MakeShape(float left, float top, float width, float height);
    static bool Offer(KTextBase& receiver, KTextObjectPtr object) { return receiver.AddRun(object); }

    /// The root of the document's only section.
    pugi::xml_node Root() const { return document.GetSection(0).child("hs:sec"); }
    std::string InSection(const std::string& xpath) const { return SelectText(Root(), xpath); }
    std::string InHeader(const std::string& xpath) const { return SelectText(document.GetHeader(), xpath); }

    Sandbox sandbox;
    ScriptedDesktop desktop;
    ScriptedHost host;
    ScriptedPage& page = host.AddPage();
    CHWPXContainer container;
    CHwpxDocument& document = container.GetDocument();
    KTextLayoutContext context{50, 50, 500, 700};
};
