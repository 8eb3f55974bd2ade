#pragma once

#include <span>
#include <string_view>

/// A file that is compiled into the module; resources/CMakeLists.txt lists them.
struct Resource {
    std::string_view type;
    int id = 0;
    std::string_view bytes;
};

/// Defined by the source that the build generates.
std::span<const Resource> GetResources();

/// The bytes, which live as long as the module; empty when there is no such resource.
std::string_view FindResource(std::string_view type, int id);
