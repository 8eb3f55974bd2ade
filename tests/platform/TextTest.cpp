/*
 * Checks conversions between encodings, file names and cutting, mostly with broken or multi-byte
 * input.
 */
#include "platform/Text.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Text, ConvertsBetweenEncodingsAndSurvivesBrokenOnes)
{
    EXPECT_EQ(ToUtf8(u"a한\U0001F600"), "a한\U0001F600");
    EXPECT_EQ(ToUtf16("a한\U0001F600"), u"a한\U0001F600");
    // Lone surrogates are dropped on the way to UTF-8, while bad bytes become U+FFFD on the way
    // back.
    EXPECT_EQ(ToUtf8(std::u16string{u'a', 0xDC00, u'b', 0xD800}), "ab");
    EXPECT_EQ(ToUtf16("a\xFFz\xED"), u"a\uFFFDz\uFFFD");
}

TEST(Text, KeepsAFileNameThatIsNotUtf8)
{
    const std::filesystem::path path = "/문서/\xB9\xAE\xBC\xAD.pdf";
    EXPECT_EQ(TextToPath(PathToText(path)), path);
}

TEST(Text, IsNeverCutInsideACharacter)
{
    // The letters take 1, 3 and 3 bytes, so 6 falls inside the last.
    EXPECT_EQ(CutText("a한글", 6), "a한");
    EXPECT_EQ(CutText("a한글", 7), "a한글");
    EXPECT_TRUE(CutText(u"a\U0001F600", 2) == u"a");
}
