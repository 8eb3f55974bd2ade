#pragma once

#include "host/page/Document.h"
#include "support/Sandbox.h"

#include <string>
#include <vector>

/// A PDF with pages of 200 x 200 points. The font /F is Courier, whose glyphs are 0.6 em wide, and /B its bold.
struct TestPdf {
    std::vector<std::string> pages{};   ///< The content of each.
    std::string resources{};            ///< Further entries of the resources, except fonts.
    std::string fonts{};                ///< Further entries of the font resources.
    std::string pageEntries{};          ///< Further entries of each page.
    std::vector<std::string> objects{}; ///< Further objects, numbered from 3.

    std::string ToBytes() const;
};

std::string Stream(const std::string& entries, const std::string& data);
std::string Form(const std::string& content, const std::string& entries = "");
/// A stream that unpacks to one comment of several terabytes.
std::string Bomb();
/// The objects 3 to 42 are forms that each paint the next one ten times.
TestPdf WithEndlessForms(std::vector<std::string> pages);

/// A TestPdf, opened by the host.
class OpenedPdf {
public:
    explicit OpenedPdf(const TestPdf& pdf, const halvo::TimeLimits& limits = {});

    halvo::Document& Get() { return m_document; }
    const halvo::PageObjects& Objects(int page = 0) { return m_document.LoadPage(page)->objects; }
    /// The text of each text object.
    std::vector<std::string> Texts(int page = 0);
    /// Everything else, sorted, such as "line 10 20 50 20 w1", "fill 0 0 5 5 clipped" or "image 0 0 10 10".
    std::vector<std::string> Drawings();

    std::vector<std::pair<int, halvo::PageTrouble>> troubles;

private:
    Sandbox m_sandbox;
    halvo::Document m_document;
};
