// Engine hooks: the ones there are when a phase starts run in order, even one removed by an
// earlier hook of the same phase; one added while the phase runs waits for the next.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vorin/core/World.h"

using namespace vorin;

TEST(HookOrderTest, APhaseRunsTheHooksItStartedWith) {
    World& world = World::Get();
    std::vector<std::string> ran;
    int second = 0, added = 0;
    const int first = world.AddHook(World::Phase::Animate, [&] {
        ran.push_back("first");
        if (second) world.RemoveHook(second);
        if (!added) added = world.AddHook(World::Phase::Animate, [&] { ran.push_back("added"); });
    });
    second = world.AddHook(World::Phase::Animate, [&] { ran.push_back("second"); });
    const int self = world.AddHook(World::Phase::Animate, [&] {
        ran.push_back("self");
        world.RemoveHook(self);
    });
    world.Frame(0.02f);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "self"}));
    ran.clear();
    world.Frame(0.02f);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "added"}));
    world.RemoveHook(first);
    world.RemoveHook(added);
    ran.clear();
    world.Frame(0.02f);
    EXPECT_TRUE(ran.empty());
}
