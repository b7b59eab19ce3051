/*
 * Expects the name reported inside this test binary to be app_tests.
 */
#include "app/program_info.h"

#include <gtest/gtest.h>

namespace kestrune::test {
namespace {

TEST(ProgramInfo, TheApplicationIsNamedAfterItsFile) {
    EXPECT_EQ(ApplicationName(), "app_tests");
}

}  // namespace
}  // namespace kestrune::test
