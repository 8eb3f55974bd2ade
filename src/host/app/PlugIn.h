#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>

namespace halvo {

class PlugInError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A module that has been taken through its start-up, so that its buttons are on the living Host's ribbon.
class PlugIn {
public:
    /// Throws PlugInError.
    explicit PlugIn(const std::filesystem::path& file);
    ~PlugIn();
    PlugIn(const PlugIn&) = delete;
    PlugIn& operator=(const PlugIn&) = delete;

private:
    std::unique_ptr<void, int (*)(void*)> m_module;
    int (*m_unload)() = nullptr;
};

} // namespace halvo
