#pragma once

#include "sdk/HostFunctionTable.h"
#include "shell/services/HostCalls.h"
#include "support/ScriptedPage.h"

#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

struct ScriptedButton {
    std::string name;
    std::u16string title;
    int kind = 0;
    int position = 0;
    std::u16string tooltip{};
    std::string imageFile{}; ///< The bytes from which its image was loaded.
    HVDProc enable = nullptr;
    HVDExecuteProc execute = nullptr;
};

struct ScriptedProgress {
    std::u16string text{};
    int lowest = -1;
    int highest = -1;
    std::vector<int> positions{};
    bool visible = false;
};

/// What a plug-in told the host while it started.
struct ScriptedRegistration {
    int interfaceVersion = 0;
    int declaredVersion = 0;
    std::string name{};
    std::u16string wideName{};
    std::vector<std::string> calls{}; ///< The members of the two start-up records, in the order called.
    HVDHandshakeProc handshake = nullptr;
    HVDInitProc init = nullptr;
    std::vector<HVDProc> procedures{};
    HVDUIProcs userInterface{};
    const HVDAppEventCallbacks* events = nullptr;
};

struct ScriptedControl {
    HVDWindow dialog = nullptr;
    int id = 0;
    int kind = 0;
    int style = 0;
    std::uint32_t color = 0;
    std::uint32_t secondColor = 0;
    std::vector<std::pair<std::u16string, bool>> items{}; ///< Each text, and whether it has an image.
};

/// One rendering, which paints the box of each object in its colour.
struct ScriptedRendering {
    int width = 0;
    int height = 0;
    HVDMatrix toPixels{};
    std::vector<const ScriptedObject*> objects{}; ///< The page's own, also where clones were drawn.
};

/// The host of the code under test while it lives, with one open document. A handle that is never released, released
/// twice or used after its release fails the test. Declare it before whatever holds host handles.
class ScriptedHost {
public:
    ScriptedHost();
    ~ScriptedHost();
    ScriptedHost(const ScriptedHost&) = delete;
    ScriptedHost& operator=(const ScriptedHost&) = delete;

    static ScriptedHost& Current();

    ScriptedPage& AddPage(float width = 595, float height = 842) { return pages.emplace_back(width, height); }
    HVDDoc Document() { return reinterpret_cast<HVDDoc>(this); }
    /// A page as the converter has it: loaded and parsed.
    HostPage LoadPage(int index = 0);

    /// Takes a plug-in through its whole start, up to its button. False when it refuses a step.
    bool Start(HVDPlugInMainProc plugInMain);
    /// The records of the handshake, for a test that takes single steps.
    HVDHandshakeRecord MakeHandshakeRecord() const;
    HVDInitRecord MakeInitRecord() const;

    /// Register another function under a row, or null, to make the host misbehave.
    HVDFunctionTable functions;

    std::deque<ScriptedPage> pages;
    bool hasDocument = true;
    std::u16string documentPath = u"/documents/report.pdf";
    bool copyingAllowed = true;
    int language = 1033;

    ScriptedRegistration registration;
    std::deque<ScriptedButton> buttons; ///< Of the third panel of the third tab, the only one there is.
    ScriptedProgress progress;
    std::vector<ScriptedRendering> renderings;
    std::deque<ScriptedControl> controls;
    std::vector<HVDWindow> attachedDialogs;
    std::vector<std::pair<std::u16string, int>> messageBoxes; ///< Each text with its style.

    // The rest serves the host's own functions.

    /// Hands out a handle that must come back through Release.
    template <typename Handle, typename Value>
    Handle Create(Value value)
    {
        const auto owned = std::make_shared<Value>(std::move(value));
        m_handles[owned.get()] = {owned, &typeid(Handle)};
        return reinterpret_cast<Handle>(owned.get());
    }

    template <typename Value, typename Handle>
    Value& Use(Handle handle)
    {
        RequireLive(handle, typeid(Handle));
        return *reinterpret_cast<Value*>(handle);
    }

    /// Answers what the handle stood for, to a function that takes it over.
    template <typename Handle>
    std::shared_ptr<void> Release(Handle handle)
    {
        return Release(handle, typeid(Handle));
    }

    std::set<ScriptedFont> fonts;
    /// The texts of the character codes beyond UTF-16's units.
    std::vector<std::u16string> longCharacters;

private:
    struct Owned {
        std::shared_ptr<void> value;
        const std::type_info* type = nullptr;
    };

    bool IsLive(const void* handle, const std::type_info& type) const;
    void RequireLive(const void* handle, const std::type_info& type) const;
    std::shared_ptr<void> Release(const void* handle, const std::type_info& type);

    std::unordered_map<const void*, Owned> m_handles;
};
