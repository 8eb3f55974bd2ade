#pragma once

#include <string>

/// The entries of the string tables in resources/strings.
enum class StringId : int {
    TemporaryFileNotCreated = 1200,
    TemporaryFileNotSaved = 1201,
    HtmlNotConverted = 1202,
    ControlNotStarted = 1203,
    HtmlNotRead = 1204,
    HwpxNotSaved = 1205,
    CannotOverwrite = 1206,
    InternalError = 1207,
    ConversionFailed = 1300,
    ConversionComplete = 1301,
    ConversionCancelled = 1302,
    Converting = 1303,
    RetrySaving = 1304, ///< A format: "%s" stands for the target's path.
    ButtonTitle = 1400,
    ButtonTooltip = 1401,
    CommandName = 1402,
    ApplicationTitle = 57344,
};

/// The string in the host's language. Empty when that language has none: no other language stands in.
std::u16string LoadUiString(StringId id);

/// The same in the system's language.
std::u16string LoadSystemString(StringId id);
