/*
 * Checks on which frames the trim rule asks for memory back, and what the allocator call reports.
 * Scenes builds a list with one scene pointer per frame, TrimFrames feeds it to a fresh
 * TrimAfterLoad in order, and the frame numbers it collects are compared with the expected ones.
 */
#include <gtest/gtest.h>

#include <vector>

#include "vorin/engine/MemoryTrim.h"

namespace vorin {
namespace {

// The frames (counted from 1) on which the rule asks for memory back, over a run in which the
// active scene is `scenes[i]` on frame i + 1.
std::vector<int> TrimFrames(const std::vector<const void*>& scenes) {
    TrimAfterLoad rule;
    std::vector<int> frames;
    for (size_t i = 0; i < scenes.size(); ++i)
        if (rule.OnFrame(scenes[i])) frames.push_back(static_cast<int>(i) + 1);
    return frames;
}

std::vector<const void*> Scenes(std::initializer_list<std::pair<const void*, int>> spans) {
    std::vector<const void*> scenes;
    for (const auto& [scene, frames] : spans) scenes.insert(scenes.end(), frames, scene);
    return scenes;
}

TEST(MemoryTrim, ReturnsMemoryOnceAWhileAfterEachSceneLoad) {
    const int n = TrimAfterLoad::kFramesAfterLoad;
    // Only the addresses are used, as two distinct scene pointers.
    int a = 0, b = 0;
    struct Case {
        const char* name;
        std::vector<const void*> scenes;
        std::vector<int> expected;
    };
    // In the second-load case b is first seen on frame n + 11, which is frame 1 of its count, so
    // its trim falls on n + 10 + n = 2n + 10.
    const Case cases[] = {
        {"one scene, a long run", Scenes({{&a, 5 * n}}), {n}},
        {"not yet", Scenes({{&a, n - 1}}), {}},
        {"a second load starts the count again", Scenes({{&a, n + 10}, {&b, 2 * n}}), {n, 2 * n + 10}},
        {"a load before the first trim puts it off", Scenes({{&a, n / 2}, {&b, n}}), {n / 2 + n}},
        {"back to the first scene is a load too", Scenes({{&a, n}, {&b, 3}, {&a, n}}), {n, 2 * n + 3}},
    };
    for (const Case& c : cases) EXPECT_EQ(TrimFrames(c.scenes), c.expected) << c.name;
}

TEST(MemoryTrim, ReturnsFreeMemoryWhereTheAllocatorCan) {
#if defined(__GLIBC__)
    EXPECT_TRUE(MemoryTrim::ReturnFreeMemory());
#else
    EXPECT_FALSE(MemoryTrim::ReturnFreeMemory());
#endif
}

}  // namespace
}  // namespace vorin
