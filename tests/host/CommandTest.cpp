#include "host/Halvopdf.h"
#include "host/TestPdf.h"
#include "support/PackageReader.h"

#include <gmock/gmock.h>

#include <csignal>
#include <list>
#include <thread>

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

namespace fs = std::filesystem;

const std::string kWord = "BT /F 10 Tf 20 100 Td (word) Tj ET ";

class Command : public testing::Test {
protected:
    Command() { m_sandbox.Write("in.pdf", TestPdf{{kWord}}.ToBytes()); }
    void TearDown() override { EXPECT_THAT(m_sandbox.Leftovers(), IsEmpty()); }

    Halvopdf::Result Run(const std::vector<std::string>& arguments, const Halvopdf::Setting& setting = {})
    {
        return Halvopdf(m_sandbox, arguments, setting).Wait();
    }

    PackageReader Open(const std::string& name)
    {
        PackageReader package(m_sandbox.Path(name));
        EXPECT_THAT(package.Faults(), IsEmpty());
        return package;
    }

    void ExpectRefusal(const Halvopdf::Result& result, const std::string& reason)
    {
        EXPECT_EQ(result.code, 1) << reason;
        EXPECT_THAT(result.output, HasSubstr(reason));
        EXPECT_EQ(std::ranges::count(result.output, '\n'), 1) << result.output;
    }

    void WriteEncrypted(const std::string& name, const std::string& userPassword, int permissions)
    {
        pdf_write_options options = pdf_default_write_options;
        options.do_encrypt = PDF_ENCRYPT_AES_128;
        options.permissions = permissions;
        std::ranges::copy(std::string("owner"), options.opwd_utf8);
        std::ranges::copy(userPassword, options.upwd_utf8);
        const halvo::DocumentRef source(halvo::Call(pdf_open_document, m_sandbox.Path("in.pdf").c_str()));
        halvo::Call(pdf_save_document, source.Get(), m_sandbox.Path(name).c_str(), &options);
    }

    Sandbox m_sandbox;
};

TEST_F(Command, ConvertsTheSampleWithoutAWord)
{
    const Halvopdf::Result result = Run({SAMPLE_PATH, "-o", "out.hwpx"});
    ASSERT_EQ(result.code, 0);
    EXPECT_EQ(result.output, "");

    const PackageReader package = Open("out.hwpx");
    ASSERT_EQ(package.Sections().size(), 1);
    const pugi::xml_node section = package.Section(0);
    EXPECT_EQ(SelectText(section, "//hp:pagePr/@width"), "59500");
    EXPECT_THAT(package.Paragraphs(), Contains(HasSubstr("편집할 수 있는 문서로 바꾸는 보기")));
    EXPECT_THAT(package.Paragraphs(), Contains(HasSubstr("finds the lines, paragraphs and columns")));
    EXPECT_EQ(SelectText(section, "count(//hp:colPr[@colCount=2])"), "1");
    EXPECT_THAT(ParagraphTexts(SelectAll(section, "//hp:tbl").at(0)),
                ElementsAre("In the PDF", "In the document", "In Korean", "Placed glyphs", "Paragraphs", "문단",
                            "Ruling lines", "A table", "표"));
    EXPECT_EQ(SelectText(section, "count(//hp:pic)"), "1");
    EXPECT_EQ(SelectText(section, "count(//hp:polygon)"), "0");
    EXPECT_THAT(SelectText(section, "//hp:fieldBegin"), HasSubstr("example.org"));
}

TEST_F(Command, GivesEachPageASectionAndWarnsOfTheDamagedOne)
{
    const std::string clipped = "20 0 99 99 re W n 10 60 m 60 60 l 10 110 l f";
    m_sandbox.Write("in.pdf", TestPdf{{kWord, "/Missing Do", clipped}}.ToBytes());
    const Halvopdf::Result result = Run({"in.pdf"});

    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.output, "halvopdf: warning: page 2: it cannot be read, and is left empty\n");
    const PackageReader package = Open("in.hwpx");
    ASSERT_EQ(package.Sections().size(), 3);
    EXPECT_EQ(SelectText(package.Section(2), "count(//hp:pic)"), "1");
}

TEST_F(Command, KeepsTheTextBesideAGradientOfThinBands)
{
    std::string bands;
    for (int i = 0; i < 450; ++i)
        bands += std::to_string(i / 450.0) + " g 10 " + std::to_string(i / 5.0) + " 150 0.2 re f ";
    m_sandbox.Write("in.pdf", TestPdf{{kWord + bands}}.ToBytes());
    ASSERT_EQ(Run({"in.pdf"}).code, 0);

    const PackageReader package = Open("in.hwpx");
    EXPECT_THAT(package.Paragraphs(), Contains("word"));
    EXPECT_EQ(SelectText(package.Section(0), "count(//hp:pic)"), "1");
}

TEST_F(Command, RefusesWhatItCannotOrMayNotRead)
{
    m_sandbox.Write("empty.pdf", "");
    m_sandbox.Write("text.pdf", "This is no PDF.\n");
    WriteEncrypted("locked.pdf", "secret", ~0);
    WriteEncrypted("protected.pdf", "", ~PDF_PERM_COPY);
    m_sandbox.Write("old.hwpx", "old");

    for (const auto& [input, reason] : {std::pair("missing.pdf", "no such file"),
                                        {".", "cannot be read"},
                                        {"empty.pdf", "is empty"},
                                        {"text.pdf", "not a PDF"},
                                        {"locked.pdf", "needs a password"},
                                        {"protected.pdf", "does not allow"}})
        ExpectRefusal(Run({input, "-o", "old.hwpx", "--force"}), reason);
    ExpectRefusal(Run({"locked.pdf"}, {.locale = "ko_KR.UTF-8"}), "암호가 필요한");
    EXPECT_EQ(ReadFile(m_sandbox.Path("old.hwpx")), "old");
}

TEST_F(Command, RefusesATargetThatItMustNotOrCannotWrite)
{
    fs::create_symlink("in.pdf", m_sandbox.Path("soft.hwpx"));
    fs::create_hard_link(m_sandbox.Path("in.pdf"), m_sandbox.Path("hard.hwpx"));

    for (const auto& [target, reason] : {std::pair("in.pdf", "the input itself"),
                                         {"soft.hwpx", "the input itself"},
                                         {"hard.hwpx", "the input itself"},
                                         {".", "not a regular file"},
                                         {"/dev/null", "not a regular file"},
                                         {"missing/out.hwpx", "cannot be written"},
                                         {"in.pdf/out.hwpx", "cannot be written"},
                                         {"/proc/out.hwpx", "cannot be written"}})
        ExpectRefusal(Run({"in.pdf", "-o", target, "--force"}), reason);
    EXPECT_THAT(ReadFile(m_sandbox.Path("in.pdf")), testing::StartsWith("%PDF"));
}

TEST_F(Command, OverwritesOnlyWithLeave)
{
    const fs::path target = m_sandbox.Write("in.hwpx", "old");
    ExpectRefusal(Run({"in.pdf"}), "--force");
    EXPECT_EQ(Run({"in.pdf"}, {.typed = "\n"}).code, 1);
    EXPECT_EQ(ReadFile(target), "old");

    const Halvopdf::Result asked = Run({"in.pdf"}, {.locale = "ko_KR.UTF-8", .typed = "y\nn\n"});
    EXPECT_EQ(asked.code, 0);
    EXPECT_THAT(asked.output, testing::ContainsRegex("덮어쓰시겠습니까.*문서 변환 중 .#+. 100%.*여시겠습니까"));
    EXPECT_THAT(Open("in.hwpx").Paragraphs(), ElementsAre("word"));

    m_sandbox.Write("in.hwpx", "old");
    EXPECT_EQ(Run({"in.pdf", "--force"}).code, 0);
    EXPECT_THAT(Open("in.hwpx").Paragraphs(), ElementsAre("word"));
}

TEST_F(Command, KeepsTheOldTargetWhenTheDiskFailsIt)
{
    const fs::path target = m_sandbox.Write("in.hwpx", "old");
    ExpectRefusal(Run({"in.pdf", "--force"}, {.limits = "-f 1"}), "Fail to");
    {
        const ScopedVariable noFolder("TMPDIR", m_sandbox.Path("in.pdf"));
        ExpectRefusal(Run({"in.pdf", "--force"}), "temporary file");
    }
    EXPECT_EQ(ReadFile(target), "old");
}

TEST_F(Command, CleansUpWhenItIsTerminated)
{
    m_sandbox.Write("in.pdf", WithEndlessForms({"/X Do", "/X Do"}).ToBytes());
    const fs::path target = m_sandbox.Write("in.hwpx", "old");
    Halvopdf program(m_sandbox, {"in.pdf", "--force"}, {});
    for (int i = 0; i < 3000 && m_sandbox.Log().find("StartConvert") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    program.Signal(SIGTERM);
    const auto signalled = std::chrono::steady_clock::now();

    EXPECT_EQ(program.Wait().code, 128 + SIGTERM);
    EXPECT_LT(std::chrono::steady_clock::now() - signalled, std::chrono::seconds(5));
    EXPECT_EQ(ReadFile(target), "old");
}

TEST_F(Command, RunsSeveralTimesAtOnceOnKoreanPaths)
{
    const auto name = [](int number) { return "새 폴더/보고서 " + std::to_string(number); };
    std::list<Halvopdf> programs;
    for (int i = 0; i < 4; ++i) {
        m_sandbox.Write(name(i) + ".pdf", TestPdf{std::vector(i + 1, kWord)}.ToBytes());
        programs.emplace_back(m_sandbox, std::vector{name(i) + ".pdf"}, Halvopdf::Setting());
    }
    for (Halvopdf& program : programs)
        EXPECT_EQ(program.Wait().code, 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Open(name(i) + ".hwpx").Paragraphs(), std::vector<std::string>(i + 1, "word"));
}

TEST_F(Command, TellsWrongUsageFromARequestForHelp)
{
    for (const std::vector<std::string>& arguments : {std::vector<std::string>(),
                                                      {"in.pdf", "more.pdf"},
                                                      {"in.pdf", "--odd"},
                                                      {"in.pdf", "-o"},
                                                      {"in.pdf", "-o", ""}})
        EXPECT_EQ(Run(arguments).code, 2);
    for (const char* option : {"--help", "--version"}) {
        const Halvopdf::Result result = Run({option});
        EXPECT_EQ(result.code, 0);
        EXPECT_THAT(result.output, HasSubstr("halvopdf"));
    }
}

} // namespace
