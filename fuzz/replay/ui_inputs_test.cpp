/*
 * Runs the shared replay test over the check of the dialogs' number field.
 */
#include "fuzz/number_field_check.h"
#include "fuzz/replay/fuzz_inputs_test.h"

namespace {

const FuzzTarget kUiTargets[] = {
    {"number_field", fuzz::CheckNumberField},
};

INSTANTIATE_TEST_SUITE_P(Ui, FuzzInputs, testing::ValuesIn(kUiTargets), FuzzTargetName);

}  // namespace
