// After the roads of a run: one contact sheet of every screenshot the roads left.
#include <gtest/gtest.h>

#include "tests/e2e/GameRun.h"

namespace {

class ContactSheetAtTheEnd : public ::testing::Environment {
public:
    void TearDown() override { e2e_test::WriteContactSheet(); }
};

const ::testing::Environment* const kSheet = ::testing::AddGlobalTestEnvironment(new ContactSheetAtTheEnd);

}  // namespace
