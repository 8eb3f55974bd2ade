/*
 * Translates font names found in a PDF into the face names that a word processor lists. The lookup
 * compares whole names with a fixed table, ignoring case, and falls back to the name it was given.
 * It does not strip a subset prefix itself, so a name such as "ABCDEF+HCRBatang" has to go through
 * RemoveSubsetPrefix first, or it finds no row.
 */
#include "hwpx/FontMap.h"

#include "platform/Text.h"
#include "shell/services/Log.h"

#include <algorithm>
#include <array>

namespace {

// One row of the table. Both views point at string literals, so they stay valid for the whole run
// of the program.
struct FontMapping {
    std::u16string_view pdfName;
    std::u16string_view face;
};

// The search goes from top to bottom and stops at the first match, so the rows need no sorting,
// but a second row with the same name in other case would never be reached. Spaces and punctuation
// count, which is why one face can need several rows, such as "MalgunGothic" and "Malgun Gothic".
// Some rows drop the weight or slant: "TimesNewRomanPS-BoldMT" becomes plain "Times New Roman", so
// a caller that needs bold must take it from elsewhere.
constexpr auto FontMapTable = std::to_array<FontMapping>({
    {u"Berlin Sans FB Demi Bold", u"Berlin Sans FB Demi"},
    {u"Brush Script MT Italic", u"BrushScript BT"},
    {u"FranklinGothic-Heavy", u"Franklin Gothic Heavy"},
    {u"Harlow Solid Italic Italic", u"Harlow Solid Italic"},
    {u"H2hdrM", u"HY헤드라인M"},
    {u"OrimBaekjeB", u"오림 백제 B"},
    {u"OrimBaekjeM", u"오림 백제 M"},
    {u"OrimCjaB", u"오림 쿨재즈 B"},
    {u"OrimCjaL", u"오림 쿨재즈 L"},
    {u"OrimCjaM", u"오림 쿨재즈 M"},
    {u"OrimMalangMalang-Bold", u"오림 말랑말랑 Bold"},
    {u"OrimMalangMalang-Regular", u"오림 말랑말랑 Regular"},
    {u"OrimSaleB", u"오림 바겐세일 B"},
    {u"OrimSaleM", u"오림 바겐세일 M"},
    {u"Orim Batang", u"오림바탕"},
    {u"OrimSollipB", u"오림 솔잎 B"},
    {u"OrimSollipM", u"오림 솔잎 M"},
    {u"OrimSomangB", u"오림 소망 B"},
    {u"OrimSomangM", u"오림 소망 M"},
    {u"OrimYGodic23", u"오림 윤고딕 230"},
    {u"OrimYGodic24", u"오림 윤고딕 240"},
    {u"OrimYGodic25", u"오림 윤고딕 250"},
    {u"OrimYHeadB", u"오림 윤체 B"},
    {u"OrimYHeadL", u"오림 윤체 L"},
    {u"OrimYHeadM", u"오림 윤체 M"},
    {u"OrimYoonGothic720", u"오림 윤고딕 720"},
    {u"OrimYoonGothic740", u"오림 윤고딕 740"},
    {u"OrimYoonGothic760", u"오림 윤고딕 760"},
    {u"Orim YoonGothic 720", u"오림 윤고딕 720"},
    {u"Orim YoonGothic 740", u"오림 윤고딕 740"},
    {u"Orim YoonGothic 760", u"오림 윤고딕 760"},
    {u"Orim Gothic", u"오림 고딕"},
    {u"OrimSantteutDotumRegular", u"오림산뜻돋움"},
    {u"Orim Santteut Dotum", u"오림산뜻돋움"},
    {u"HCRBatang", u"함초롬바탕"},
    {u"HCRDotum", u"함초롬돋움"},
    {u"HMKBP", u"휴먼굵은팸체"},
    {u"HMKBS", u"휴먼굵은샘체"},
    {u"HYbdaL", u"HY바다L"},
    {u"HYbdaM", u"HY바다M"},
    {u"HYbsrB", u"HY백송B"},
    {u"HYcysM", u"HY크리스탈M"},
    {u"HYdnkB", u"HY동녘B"},
    {u"HYdnkM", u"HY동녘M"},
    {u"HYgprM", u"HY그래픽"},
    {u"HYgsrB", u"HY궁서"},
    {u"HYgtrE", u"HY견고딕"},
    {u"HYhaeseo", u"한양해서"},
    {u"HYkanB", u"HY강B"},
    {u"HYkanM", u"HY강M"},
    {u"HYmjrE", u"HY견명조"},
    {u"HYmprL", u"HY목판L"},
    {u"HYnamB", u"HY나무M"},
    {u"HYnamL", u"HY나무L"},
    {u"HYnamM", u"HY나무M"},
    {u"HYporM", u"HY엽서M"},
    {u"HYsanB", u"HY산B"},
    {u"HYsnrL", u"HY센스L"},
    {u"HYsupB", u"HY수평선B"},
    {u"HYsupM", u"HY수평선M"},
    {u"HYtbrB", u"HY태백B"},
    {u"HYwulB", u"HY울릉도B"},
    {u"HYwulM", u"HY울릉도M"},
    {u"Lucida Calligraphy Italic", u"Lucida Calligraphy"},
    {u"Lucida Handwriting Italic", u"Lucida Handwriting"},
    {u"Magneto Bold", u"Magneto"},
    {u"MalgunGothic", u"맑은 고딕"},
    {u"MalgunGothicBold", u"맑은 고딕"},
    {u"MalgunGothicRegular", u"맑은 고딕"},
    {u"MalgunGothicSemilight", u"맑은 고딕 Semilight"},
    {u"MalgunGothic-Semilight", u"맑은 고딕 Semilight"},
    {u"Malgun Gothic", u"맑은 고딕"},
    {u"Malgun Gothic Bold", u"맑은 고딕"},
    {u"맑은고딕", u"맑은 고딕"},
    {u"맑은고딕,Bold", u"맑은 고딕"},
    {u"MDAlong", u"MD아롱체"},
    {u"MDArt", u"MD아트체"},
    {u"MDEasop", u"MD이솝체"},
    {u"MDGaesung", u"MD개성체"},
    {u"MDSol", u"MD솔체"},
    {u"Open Sans Bold", u"Open Sans Semibold"},
    {u"TimesNewRomanPSMT", u"Times New Roman"},
    {u"TimesNewRomanPS-BoldMT", u"Times New Roman"},
    {u"TimesNewRomanPS-ItalicMT", u"Times New Roman"},
    {u"TSTNamr", u"태 나무"},
    {u"TSTPenC", u"펜흘림"},
    {u"Yj BACDOO Bold", u"양재백두체B"},
    {u"YJ BELLA Medium", u"양재벨라체M"},
    {u"YJ BLOCK Medium", u"양재블럭체"},
    {u"YJ BONMOKGAK Medium", u"양재본목각체M"},
    {u"Yj BUTGOT Light", u"양재붓꽃체L"},
    {u"Yj CHMSOOT Bold", u"양재참숯체B"},
    {u"Yj DOOLGI Medium", u"양재둘기체M"},
    {u"Yj DWMMOOGJO Medium", u"양재다운명조M"},
    {u"Yj GABI Bold", u"양재깨비체B"},
    {u"Yj GOTGAE Medium", u"양재꽃게체M"},
    {u"Yj INITIALPOSITIVE Medium", u"양재이니셜체"},
    {u"YJ INJANG Medium", u"양재인장체M"},
    {u"Yj MAEHWA SemiBold", u"양재매화체S"},
    {u"Yj NANCHO Medium", u"양재난초체M"},
    {u"Yj SHANALL Medium", u"양재샤넬체M"},
    {u"Yj SOSEL SemiBold", u"양재소슬체S"},
    {u"Yj TEUNTEUN  Bold", u"양재튼튼체B"},
    {u"Yj WADAG Medium", u"양재와당체M"},
    {u"Vivaldi Italic", u"Vivaldi"},
    {u"WingdingsRegular", u"Wingdings"},
    {u"Wingdings-Regular", u"Wingdings"},
    {u"YoonGothicStd780", u"윤고딕780"},
    {u"YDVYGOStd35", u"윤고딕350"},
    {u"YDVYGO350", u"윤고딕350"},
    {u"YDIYGO120", u"윤고딕120"},
    {u"YDIYGO140", u"윤고딕140"},
    {u"YDIYGO160", u"윤고딕160"},
    {u"YDIYGO310", u"윤고딕310"},
    {u"YDIYGO320", u"윤고딕320"},
    {u"YDIYGO330", u"윤고딕330"},
    {u"YDIYGO340", u"윤고딕340"},
    {u"YDIYGO350", u"윤고딕350"},
    {u"YDIYGO360", u"윤고딕360"},
    {u"KoPubDotumBold", u"KoPub돋움체 Bold"},
    {u"KoPubDotumMedium", u"KoPub돋움체 Medium"},
    {u"KoPubDotumLight", u"KoPub돋움체 Light"},
    {u"KoPubWorldDotumBold", u"KoPubWorld돋움체 Bold"},
    {u"KoPubWorldDotumMedium", u"KoPubWorld돋움체 Medium"},
    {u"KoPubWorldDotumLight", u"KoPubWorld돋움체 Light"},
    {u"Unknown", u"Unknown"},
});

} // namespace

// The result is a copy of its own and does not depend on the lifetime of `name`. For example,
// "hcrdotum" finds the row "HCRDotum" and gives "함초롬돋움", while "Arial" has no row and comes back
// as it is.
std::u16string getRealFontName(std::u16string_view name)
{
    // A linear scan over the table on each call; no result is remembered between calls.
    const auto row = std::ranges::find_if(
        FontMapTable, [&](const FontMapping& mapping) { return platform::CompareNoCase(mapping.pdfName, name) == 0; });
    // Up to the return this is only a view, either of the argument or of the table, so no string
    // is copied for the comparison.
    const std::u16string_view face = row == FontMapTable.end() ? name : row->face;
    // This compares the names exactly, case included, and does not ask whether a row was found.
    // Only a changed name is written to the log; one that stays the same goes to the debug output.
    if (face != name)
        WriteLogW(u"getRealFontName", FormatLogW<256>("%s => %s", name, face));
    else
        DebugPrint("getRealFontName: [%s] NotFound in FontMapTable\n", name);
    return std::u16string(face);
}

// Returns a view into the caller's text, which must outlive the result. Nothing is copied.
std::u16string_view RemoveSubsetPrefix(std::u16string_view name)
{
    const std::size_t plus = name.find(u'+');
    // Cuts after the first plus sign, without checking the length or the letters of the prefix:
    // "A+B+C" gives "B+C", and "ABCDEF+" gives an empty view. A name without a plus sign, or one
    // that starts with it, is returned whole.
    return plus == 0 || plus == std::u16string_view::npos ? name : name.substr(plus + 1);
}
