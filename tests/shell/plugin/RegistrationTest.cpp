/*
 * Calls the module's registration entry points in this process, against a scripted host that
 * records what it is told. The handshake leaves an init procedure in the host's record, and
 * calling that one registers the remaining procedures. Other tests replace single host functions
 * and check that the entry points answer with 1 or 0, leave the button out or log the failure. The
 * last test covers the bounds of the block reader.
 */
#include "shell/plugin/Registration.h"

#include "shell/plugin/ButtonImage.h"
#include "support/Sandbox.h"
#include "support/ScriptedHost.h"

#include <gmock/gmock.h>

#include <limits>

using testing::ElementsAre;

namespace {

// The records are made from the host, so the host has to stand before them: members are
// initialised in the order of declaration.
struct Registration : testing::Test {
    Sandbox sandbox;
    ScriptedHost host;
    HVDHandshakeRecord handshake = host.MakeHandshakeRecord();
    HVDInitRecord init = host.MakeInitRecord();
};

} // namespace

TEST_F(Registration, TellsTheHostItsNameAndProceduresInOrder)
{
    EXPECT_EQ(PlugInHandshake(0x10000, &handshake), 1);
    // The handshake has to come first, because it is what sets the init procedure called here.
    EXPECT_EQ(host.registration.init(0x10000, &init), 1);
    EXPECT_THAT(host.registration.calls,
                ElementsAre("GetFunctionTableManager", "GetPluginID", "SetInitProc", "SetVersion", "SetName",
                            "RegisterProcA", "RegisterProcB", "RegisterInitProc", "RegisterUIProcs", "RegisterProcC"));
    EXPECT_EQ(host.registration.declaredVersion, 0x0A010000);
    EXPECT_EQ(host.registration.name, "HalvoVellumix");
    EXPECT_EQ(host.registration.wideName, u"HalvoVellumix");

    EXPECT_EQ(host.registration.procedures.at(2)(), 1);
    ASSERT_TRUE(host.registration.events);
    EXPECT_EQ(host.registration.events->onAppEvent(), 0);
}

TEST_F(Registration, RefusesAnotherInterfaceVersion)
{
    EXPECT_EQ(PlugInHandshake(0x10001, &handshake), 0);
    EXPECT_EQ(PIRegisterProcs(0x10001, &init), 0);
    // An empty list shows that the version is checked before any recorded host function is called.
    EXPECT_THAT(host.registration.calls, testing::IsEmpty());
}

TEST_F(Registration, MakesNoButtonWithoutAPlaceForIt)
{
    const HVDFunctionTable complete = host.functions;
    // The handle and argument types are deduced from the row, so the replacement has the signature
    // of the function it stands in for and returns a null handle. Restoring the complete table
    // first means that one function at a time fails. The result stays 1: having no place for the
    // button is not an error.
    const auto expectNoButtonWithout =
        [&]<typename Handle, typename... Arguments>(HVDFunction<Handle(Arguments...)> row) {
            host.functions = complete;
            host.functions.Register(row, [](Arguments...) -> Handle { return nullptr; });
            EXPECT_EQ(PILoadRibbonUI(), 1);
            EXPECT_TRUE(host.buttons.empty());
        };
    expectNoButtonWithout(HVDAppGetRibbonBar);
    expectNoButtonWithout(HVDRibbonBarGetCategory);
    expectNoButtonWithout(HVDRibbonCategoryGetPanel);
}

TEST_F(Registration, MakesTheButtonWithoutAnImageThatCannotBeLoaded)
{
    host.functions.Register(HVDFileAccessCreate, [](HVDFileAccessCallbacks) { return HVDFileAccess(); });
    EXPECT_EQ(PILoadRibbonUI(), 1);
    ASSERT_EQ(host.buttons.size(), 1U);
    EXPECT_EQ(host.buttons[0].imageFile, "");
    EXPECT_TRUE(host.buttons[0].execute);
}

TEST_F(Registration, AHostThatLacksAFunctionGetsARefusalAndNoException)
{
    host.functions.Register(HVDRibbonPanelAddElement, nullptr);
    host.functions.Register(HVDAppRegisterEventCallbacks, nullptr);
    EXPECT_EQ(PILoadRibbonUI(), 0);
    EXPECT_EQ(PIRegisterAppEvents(), 0);
    // The exception for a missing function ends inside the entry point, which logs it and returns
    // 0.
    EXPECT_THAT(sandbox.Log(), testing::HasSubstr("PILoadRibbonUI[?ER],The host has no function (153, 0)"));
}

TEST(ResourceBlock, IsReadOnlyWithinItsSize)
{
    constexpr std::size_t kHuge = std::numeric_limits<std::size_t>::max();
    ResourceBlock block{"abcd"};
    std::string buffer = "....";
    // The block holds 4 bytes. Offset 1 with 3 bytes ends exactly at 4 and is allowed, 2 with 3
    // ends at 5, and offset 5 is refused even for 0 bytes. Adding 2 to kHuge would wrap round to
    // 1, so a plain sum would let that read pass.
    EXPECT_EQ(ResourceBlockRead(&block, buffer.data(), 1, 3), 1);
    EXPECT_EQ(ResourceBlockRead(&block, buffer.data(), 2, 3), 0);
    EXPECT_EQ(ResourceBlockRead(&block, buffer.data(), 5, 0), 0);
    EXPECT_EQ(ResourceBlockRead(&block, buffer.data(), 2, kHuge), 0);
    EXPECT_EQ(buffer, "bcd.");
}
