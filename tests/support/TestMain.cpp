/*
 * Keeps the single engine that tests run in and swaps in a new one around each test, through a
 * listener main registers before the run starts.
 */
#include <gtest/gtest.h>

#include <memory>

#include "support/FreshWorld.h"
#include "vorin/engine/Engine.h"

namespace dravenna::testing {
namespace {

std::unique_ptr<vorin::Engine>& Running() {
    static std::unique_ptr<vorin::Engine> engine;
    return engine;
}

// A fresh engine around every test, whatever fixture (or none) it uses.
class FreshWorldPerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { FreshWorld(); }
    void OnTestEnd(const ::testing::TestInfo&) override { EndWorld(); }
};

}  // namespace

void FreshWorld() {
    // Destroys the old engine first; assignment alone would construct the new one while the old
    // still lived.
    EndWorld();
    Running() = std::make_unique<vorin::Engine>();
}

// Harmless when already empty, as when a fixture's TearDown ended the world before OnTestEnd.
void EndWorld() { Running().reset(); }

}  // namespace dravenna::testing

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new dravenna::testing::FreshWorldPerTest);
    return RUN_ALL_TESTS();
}
