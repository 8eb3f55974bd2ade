/*
 * Runs one conversion of the scripted host's document into the target file and reads back the
 * package and the log. Convert has to come before Values and Pictures, which use the package
 * without checking that there is one; Logged needs the sandbox alone.
 */
#include "converter/ConverterFixture.h"

ConvertResult ConverterFixture::TryConvert()
{
    CHostProgress progress;
    progress.Begin(u"");
    return CPDFToHWPXConverter(host.Document()).ConvertTo({.target = target}, progress);
}

// A further call replaces the package, so nodes and references taken from the previous result must
// not be used afterwards.
const PackageReader& ConverterFixture::Convert()
{
    EXPECT_EQ(TryConvert(), ConvertResult::Success);
    package.emplace(target);
    EXPECT_THAT(package->Faults(), testing::IsEmpty());
    EXPECT_THAT(sandbox.Leftovers(), testing::IsEmpty());
    return *package;
}

std::vector<std::string> ConverterFixture::Values(const std::string& xpath) const
{
    std::vector<std::string> values;
    // An attribute yields its value, an element the text directly inside it.
    for (const pugi::xpath_node found : package->Section(0).select_nodes(xpath.c_str()))
        values.emplace_back(found.attribute() ? found.attribute().value() : found.node().child_value());
    return values;
}

std::vector<DecodedPicture> ConverterFixture::Pictures() const
{
    std::vector<DecodedPicture> pictures;
    for (const pugi::xml_node item : SelectAll(package->Root("Contents/content.hpf"), "//opf:item[@isEmbeded]"))
        pictures.push_back(DecodePng(package->Entry(item.attribute("href").value())));
    return pictures;
}

std::vector<std::string> ConverterFixture::Logged(const std::string& origin) const
{
    std::vector<std::string> messages;
    // The character after the origin must be a comma or a question mark, which keeps out longer
    // names that begin alike. The message starts after the first comma, so later commas stay in
    // it.
    for (const std::string& line : sandbox.LogLines())
        if (line.starts_with(origin + ',') || line.starts_with(origin + '?'))
            messages.push_back(line.substr(line.find(',') + 1));
    return messages;
}
