/*
 * Loads the built module with dlopen and drives it as a host would: the entry point, the
 * registered button, a click, then the saved package. Each case gets its own sandbox, log folder,
 * desktop and host, and loads the module anew. What the module did is then read back from the
 * scripted host and desktop, from the log and from the written file.
 */
#include "platform/Process.h"
#include "shell/services/CTemporaryPath.h"
#include "shell/services/Resources.h"
#include "support/Sandbox.h"
#include "support/ScriptedDesktop.h"
#include "support/ScriptedHost.h"

#include <dlfcn.h>
#include <gmock/gmock.h>

#include <memory>

namespace {

struct Unload {
    // A unique_ptr skips its deleter for a null pointer, so a failed dlopen does not reach
    // dlclose.
    void operator()(void* module) const { dlclose(module); }
};

} // namespace

// A single test, because the real module logs beside this program, where tests that run at once would meet.
TEST(Module, LoadsShowsItsButtonInTheHostsLanguageAndConverts)
{
    const struct {
        int language;
        std::u16string title;
        std::u16string tooltip;
        std::string completion;
    } cases[] = {{HVD_LANGUAGE_KOREAN, u"HWPX로", u"HWPX로 변환\nPDF 문서를 HWPX 문서로 변환합니다.",
                  "문서 변환이 완료되었습니다.\n변환된 문서를 여시겠습니까?"},
                 {1042, u"To HWPX", u"Convert to HWPX\nConvert PDF document to HWPX document.",
                  "Complete to convert to HWP document.\nAre you want to open it?"}};
    // The second case shows that host language 1042 selects the English texts.
    for (const auto& [language, title, tooltip, completion] : cases) {
        const Sandbox sandbox;
        const CTemporaryPath logFolder(platform::GetExecutablePath().parent_path() / "VellumixLog");
        ScriptedDesktop desktop;
        ScriptedHost host;
        host.language = language;

        // Declared after the host and the desktop, so the module is unloaded before either of them
        // is destroyed. RTLD_NOW makes an unresolved function fail here and not at its first call.
        const std::unique_ptr<void, Unload> module(dlopen(MODULE_PATH, RTLD_NOW));
        ASSERT_TRUE(module) << dlerror();
        ASSERT_TRUE(host.Start(reinterpret_cast<HVDPlugInMainProc>(dlsym(module.get(), "PlugInMain"))));
        EXPECT_EQ(host.registration.interfaceVersion, 0x10000);
        EXPECT_THAT(ReadLog(logFolder.Get()), testing::EndsWith("PILoadRibbonUI,Vellumix Host Module Version=, "
                                                                "Plugin Module Version=" MODULE_VERSION "\n"));

        ASSERT_EQ(host.buttons.size(), 1U);
        const ScriptedButton& button = host.buttons[0];
        EXPECT_EQ(button.name, "PDFToOtherButton");
        EXPECT_EQ(button.title, title);
        EXPECT_EQ(button.tooltip, tooltip);
        EXPECT_EQ(button.kind, 0);
        EXPECT_EQ(button.position, 3);
        // Without this check the comparison below would also pass if both sides were empty.
        EXPECT_THAT(button.imageFile, testing::StartsWith("\x89PNG"));
        EXPECT_EQ(button.imageFile, FindResource("PNG", 12014));

        host.AddPage().Text(72, 100, u"Hello");
        desktop.savePath = sandbox.Path("out.hwpx");
        ASSERT_TRUE(button.enable());
        button.execute();
        EXPECT_THAT(desktop.MessageTexts(), testing::ElementsAre(completion));
        EXPECT_THAT(ReadFile(*desktop.savePath), testing::StartsWith("PK"));
        EXPECT_THAT(sandbox.Leftovers(), testing::IsEmpty());
    }
}
