// SPDX-License-Identifier: GPL-3.0-or-later
#include "scoped_runtime_directory.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The window tests get a virtual port directory of their own, so that the ports their peers link
// there do not meet those of another test process.
class PrivateRuntimeEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        runtime_ = std::make_unique<ScopedRuntimeDirectory>();
        ASSERT_TRUE(runtime_->IsValid());
    }
    void TearDown() override { runtime_.reset(); }

private:
    std::unique_ptr<ScopedRuntimeDirectory> runtime_;
};

[[maybe_unused]] const ::testing::Environment* const kPrivateRuntime =
    ::testing::AddGlobalTestEnvironment(new PrivateRuntimeEnvironment);

}  // namespace
