// Scene objects and components come from their own heap: what is built in one go lies packed in
// few memory pages, freed space is used again, and odd sizes and alignments are served right.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "vorin/core/GameObject.h"
#include "vorin/core/ObjectHeap.h"
#include "vorin/core/World.h"

using namespace vorin;

namespace {

// Sizes no other test's objects have, so earlier tests' freed objects are not what they reuse.
struct Small : Component {
    VORIN_COMPONENT(Small)
    int value = 0;
    char bytes[1337] = {};
};
struct Wide : Component {
    VORIN_COMPONENT(Wide)
    char bytes[3001] = {};
};
struct alignas(64) Aligned : Component {
    VORIN_COMPONENT(Aligned)
    char bytes[1501] = {};
};
struct Huge : Component {
    VORIN_COMPONENT(Huge)
    char bytes[20000] = {};
};

struct Span {
    std::uintptr_t begin, end;
};
Span SpanOf(const Object* o, std::size_t size) {
    auto b = reinterpret_cast<std::uintptr_t>(o);
    return {b, b + size};
}

}  // namespace

TEST(ObjectHeapTest, WhatIsBuiltInOneGoLiesPackedWithoutOverlapAndAligned) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "objects take the ordinary heap under AddressSanitizer";
#endif
    // Something else on the ordinary heap between the objects, as a builder's meshes and names.
    std::vector<std::vector<char>> elsewhere;
    std::vector<Span> spans, own;  // own: of this test's component types
    auto note = [&](const Object* o, std::size_t size) { spans.push_back(SpanOf(o, size)); };
    auto noteOwn = [&](const Object* o, std::size_t size) {
        note(o, size);
        own.push_back(SpanOf(o, size));
    };
    GameObject* root = GameObject::Create("root");
    elsewhere.reserve(80);
    note(root, sizeof(GameObject));
    for (int i = 0; i < 40; ++i) {
        GameObject* go = GameObject::Create("part", root->transform());
        elsewhere.emplace_back(20000, 'x');
        note(go, sizeof(GameObject));
        note(go->transform(), sizeof(Transform));
        noteOwn(go->AddComponent<Small>(), sizeof(Small));
        if (i % 4 == 0) noteOwn(go->AddComponent<Wide>(), sizeof(Wide));
        auto* aligned = go->AddComponent<Aligned>();
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(aligned) % 64, 0u);
        noteOwn(aligned, sizeof(Aligned));
        elsewhere.emplace_back(300, 'y');
    }
    Huge* huge = root->AddComponent<Huge>();
    std::memset(huge->bytes, 0x5a, sizeof(huge->bytes));
    note(huge, sizeof(Huge));

    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.begin < b.begin; });
    for (size_t i = 0; i + 1 < spans.size(); ++i) EXPECT_LE(spans[i].end, spans[i + 1].begin) << "objects overlap";
    for (const Span& s : spans) EXPECT_EQ(s.begin % 16, 0u);
    // This test's components lie in about as many 4 KiB pages as the objects made among them
    // need: on the ordinary heap they would be spread over the 800 KB of buffers made between.
    std::set<std::uintptr_t> pages;
    std::size_t objectBytes = 0;
    for (const Span& s : spans)
        if (s.end - s.begin != sizeof(Huge)) objectBytes += s.end - s.begin;
    for (const Span& s : own)
        for (std::uintptr_t p = s.begin / 4096; p <= (s.end - 1) / 4096; ++p) pages.insert(p);
    EXPECT_LE(pages.size(), objectBytes / 4096 + 3) << objectBytes << " bytes of objects; " << pages.size() << " pages";
    for (char c : huge->bytes) ASSERT_EQ(c, 0x5a);  // nothing else was placed over it
}

TEST(ObjectHeapTest, SpaceFreedByADestroyIsUsedByTheNextObjectsOfThoseSizes) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "objects take the ordinary heap under AddressSanitizer";
#endif
    GameObject* first = GameObject::Create("first");
    Small* small = first->AddComponent<Small>();
    const std::set<const void*> before = {first, first->transform(), small};
    World::Get().DestroyImmediate(first);
    const std::size_t reserved = objectheap::ReservedBytes();
    GameObject* second = GameObject::Create("second");
    Small* again = second->AddComponent<Small>();
    const std::set<const void*> after = {second, second->transform(), again};
    EXPECT_EQ(before, after);
    EXPECT_EQ(objectheap::ReservedBytes(), reserved);
    again->value = 7;  // the reused memory is a whole, working component
    EXPECT_EQ(second->GetComponent<Small>()->value, 7);
}
