#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "fuzz/property_check.h"

// One fuzzer's saved inputs and the check they are fed to.
struct FuzzTarget {
  const char* name;  // of fuzz/corpus/<name> and fuzz/regressions/<name>
  fuzz::PropertyCheck check;
};

// Rows print as their names, in test listings and failures.
inline void PrintTo(const FuzzTarget& target, std::ostream* out) {
  *out << target.name;
}

// Instantiated with a table of targets by each test executable.
class FuzzInputs : public testing::TestWithParam<FuzzTarget> {};

inline std::string FuzzTargetName(const testing::TestParamInfo<FuzzTarget>& info) {
  return info.param.name;
}
