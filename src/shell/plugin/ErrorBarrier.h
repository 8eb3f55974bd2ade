#pragma once

#include <functional>
#include <string_view>

/// Runs `work`, and answers whether it came to its end. Whatever it throws is logged under `where` and goes no further:
/// the host cannot handle the module's exceptions.
bool RunContained(std::string_view where, const std::function<void()>& work) noexcept;
