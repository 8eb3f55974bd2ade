#pragma once

#include "hwpx/CHWPXContainer.h"
#include "support/PackageReader.h"
#include "support/Sandbox.h"
#include "support/ScriptedDesktop.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <stdexcept>
#include <string>

/// A fresh package, with a run in its first section to write into.
class HwpxFixture : public testing::Test {
protected:
    /// Saves and packs the package, and opens the result.
    PackageReader Reopen();
    std::string InHeader(const std::string& xpath) const { return SelectText(document.GetHeader(), xpath); }
    /// The Markup of the first element of the header that the expression finds.
    std::string HeaderMarkup(const std::string& xpath) const;

    Sandbox sandbox;
    ScriptedDesktop desktop;
    CHWPXContainer container;
    CHwpxDocument& document = container.GetDocument();
    pugi::xml_node run = CHwpxDocument::InsertRun(document.GetSection(0).child("hs:sec").child("hp:p"));
};

/// Packs the files below `folder` into a new ZIP file.
void PackFolder(const std::filesystem::path& archive, const std::filesystem::path& folder);

/// The element as XML, with single quotes.
std::string Markup(pugi::xml_node element);
/// The same with "#" for every random id.
std::string MarkupWithoutIds(pugi::xml_node element);
/// The names of the child elements, separated by blanks.
std::string ChildNames(pugi::xml_node element);

template <typename Message>
auto FailsWith(Message message)
{
    return testing::ThrowsMessage<std::runtime_error>(message);
}
