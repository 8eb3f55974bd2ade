#pragma once

#include "converter/CBaseConverter.h"

/// Has the word processor's own control read an HTML file and save it as HWPX. No command uses it.
class CHwpOcxConverter : public CBaseConverter {
public:
    using CBaseConverter::CBaseConverter;

    /// The intermediate path is the HTML file. Answers Success, ControlNotCreated, HtmlNotOpened or SaveFailed.
    ConvertResult ConvertTo(const ConvertPaths& paths, CHostProgress& progress) override;
};
