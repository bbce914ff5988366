// Makes every test leave the process as it found it: what a test changed and did not restore
// (environment variables, the current directory, a quit request) fails that test, and
// is put back so that the tests after it start as they would in a process of their own.
#pragma once

#include <gtest/gtest.h>

namespace testsupport {

// Installs the guard; its failures are shown with the test that caused them.
void InstallProcessGuard();

} // namespace testsupport
