#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

/// Which control to embed, and the child window of the main window that holds it.
struct EmbeddedControlRequest {
    std::u16string classId;
    std::u16string windowName;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int controlId = 0;
};

/// A word processor that runs inside a window of this program. Destroying it closes the window.
class EmbeddedControl {
public:
    virtual ~EmbeddedControl() = default;

    virtual void RegisterCallback(std::u16string_view name, std::function<bool()> callback) = 0;
    virtual bool Open(const std::filesystem::path& file, std::u16string_view format) = 0;
    virtual bool SaveAs(const std::filesystem::path& file) = 0;
};

} // namespace platform
