#include "support/Sandbox.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

/// Nearly all code logs, so a test without a sandbox of its own runs in this one.
class TestEnvironment : public testing::Environment {
public:
    void SetUp() override { m_sandbox.emplace(); }
    void TearDown() override { m_sandbox.reset(); }

private:
    std::optional<Sandbox> m_sandbox;
};

[[maybe_unused]] const auto* const kEnvironment =
    testing::AddGlobalTestEnvironment(std::make_unique<TestEnvironment>().release());

} // namespace
