#pragma once

#include "platform/EmbeddedControl.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>

/// The child window of the main window that holds the word processor's control. It closes when it is destroyed.
class CDHwpCtrl {
public:
    /// False when the system has no such control. Nothing else may be called then.
    bool Create();

    void RegisterCallback(std::u16string_view name, std::function<bool()> callback)
    {
        m_control->RegisterCallback(name, std::move(callback));
    }
    bool Open(const std::filesystem::path& file, std::u16string_view format) { return m_control->Open(file, format); }
    bool SaveAs(const std::filesystem::path& file) { return m_control->SaveAs(file); }

private:
    std::unique_ptr<platform::EmbeddedControl> m_control;
};
