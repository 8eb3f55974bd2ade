/*
 * Chooses the wording for the user: Describe maps a failure or a page's trouble to a Phrase, and
 * Get picks one of its two languages when the text is needed.
 */
#include "host/app/Texts.h"

#include "platform/Desktop.h"

namespace halvo {

std::string_view Phrase::Get() const
{
    // Any system language other than Korean gets English.
    return platform::GetDesktop().GetSystemLanguage() == platform::Language::Korean ? korean : english;
}

Phrase Describe(OpenFailure failure)
{
    switch (failure) {
    case OpenFailure::Missing:
        return {"no such file", "파일이 없습니다"};
    case OpenFailure::Unreadable:
        return {"the file cannot be read", "파일을 읽을 수 없습니다"};
    case OpenFailure::Empty:
        return {"the file is empty", "빈 파일입니다"};
    case OpenFailure::NeedsPassword:
        return {"the PDF needs a password", "암호가 필요한 PDF입니다"};
    case OpenFailure::NoPdf:
        // This case leaves the switch to share the general text below, which also covers a value
        // outside the enumeration. Without a default label, compilers can warn about an enumerator
        // that is not handled.
        break;
    }
    return {"not a PDF, or damaged beyond repair", "PDF가 아니거나 복구할 수 없을 만큼 손상되었습니다"};
}

Phrase Describe(PageTrouble trouble)
{
    switch (trouble) {
    case PageTrouble::PartlyRead:
        return {"it is damaged, and parts of it may be missing", "손상되어 일부 내용이 빠질 수 있습니다"};
    case PageTrouble::TooLarge:
        return {"it takes too much time or memory, and is left empty", "시간이나 메모리가 너무 많이 들어 비워 둡니다"};
    case PageTrouble::TextAlone:
        return {"it takes too much time or memory, and only its text is kept",
                "시간이나 메모리가 너무 많이 들어 텍스트만 남깁니다"};
    case PageTrouble::PictureLost:
        return {"a picture on it cannot be read or drawn", "그림을 읽거나 그릴 수 없습니다"};
    case PageTrouble::Unreadable:
        break;
    }
    return {"it cannot be read, and is left empty", "읽을 수 없어 비워 둡니다"};
}

} // namespace halvo
