// Names the cases of a parameterised suite after the pszName field of their records.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

// The name generator of INSTANTIATE_TEST_SUITE_P for case records that carry a pszName.
struct CaseName {
    template <class Case> std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return info.param.pszName;
    }
};

} // namespace testsupport
