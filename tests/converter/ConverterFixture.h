#pragma once

#include "converter/CPDFToHWPXConverter.h"
#include "shell/services/CHostProgress.h"
#include "support/DecodedPicture.h"
#include "support/PackageReader.h"
#include "support/Sandbox.h"
#include "support/ScriptedDesktop.h"
#include "support/ScriptedHost.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

/// Runs whole conversions of the scripted host's document.
class ConverterFixture : public testing::Test {
protected:
    ConvertResult TryConvert();
    /// Expects success, a sound package and no file left behind.
    const PackageReader& Convert();

    /// The values that an XPath expression finds in the first section of the last conversion.
    std::vector<std::string> Values(const std::string& xpath) const;
    /// The files of the package's pictures.
    std::vector<DecodedPicture> Pictures() const;
    /// The messages that were logged under an origin.
    std::vector<std::string> Logged(const std::string& origin) const;

    Sandbox sandbox;
    ScriptedDesktop desktop;
    ScriptedHost host;
    std::filesystem::path target = sandbox.Path("result.hwpx");
    std::optional<PackageReader> package;
};
