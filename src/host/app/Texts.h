/*
 * Collects the host's wording as pairs of English and Korean text, either as constants or through
 * Describe. A pair holds no choice of language; Get asks the desktop on each call, so the
 * constants can be built at compile time, before there is a desktop.
 */
#pragma once

#include "host/page/Document.h"

#include <string_view>

namespace halvo {

/// One of the host's own texts, in both of its languages.
struct Phrase {
    // The views own nothing, so a Phrase should be built from string literals or other text that
    // outlives it. The order of the fields is the order in the braces below.
    std::string_view english;
    std::string_view korean;

    /// In the language of the desktop.
    std::string_view Get() const;
};

Phrase Describe(OpenFailure failure);
Phrase Describe(PageTrouble trouble);

inline constexpr Phrase kCopyingForbidden{"the PDF does not allow its content to be copied",
                                          "내용 복사가 허용되지 않은 PDF입니다"};
inline constexpr Phrase kPlugInUnusable{"the plug-in cannot be loaded", "플러그인을 불러올 수 없습니다"};
inline constexpr Phrase kTargetIsInput{"the target is the input itself", "대상 파일이 입력 파일과 같습니다"};
inline constexpr Phrase kTargetIsNoFile{"the target is not a regular file", "대상이 일반 파일이 아닙니다"};
inline constexpr Phrase kTargetUnwritable{"the target cannot be written", "대상 파일을 쓸 수 없습니다"};
inline constexpr Phrase kTargetExists{"the target exists; --force overwrites it",
                                      "대상 파일이 이미 있습니다. 덮어쓰려면 --force를 사용하십시오"};
inline constexpr Phrase kAskOverwrite{"The file exists. Overwrite it?", "파일이 이미 있습니다. 덮어쓰시겠습니까?"};
inline constexpr Phrase kNotWritten{"the target was not written", "대상 파일을 쓰지 못했습니다"};
inline constexpr Phrase kViewerFailed{"the document cannot be opened", "문서를 열 수 없습니다"};
inline constexpr Phrase kPageWarning{"warning: page", "경고: 페이지"};

} // namespace halvo
