#include "vorin/engine/MemoryTrim.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "vorin/core/World.h"

namespace vorin {

namespace {
int hook = 0;
TrimAfterLoad rule;
}  // namespace

bool TrimAfterLoad::OnFrame(const void* activeScene) {
    if (activeScene != scene_) {
        scene_ = activeScene;
        framesSince_ = 0;
        done_ = false;
    }
    if (done_) return false;
    if (++framesSince_ < kFramesAfterLoad) return false;
    done_ = true;
    return true;
}

void MemoryTrim::Install() {
    rule = TrimAfterLoad{};
    hook = World::Get().AddHook(World::Phase::EndFrame, [] {
        if (rule.OnFrame(World::Get().activeScene())) ReturnFreeMemory();
    });
}

void MemoryTrim::Uninstall() {
    if (hook) World::Get().RemoveHook(hook);
    hook = 0;
}

bool MemoryTrim::ReturnFreeMemory() {
#if defined(__GLIBC__)
    // Every arena, not only the main one: the sound worker and the GL's threads have their own.
    malloc_trim(0);
    return true;
#else
    return false;
#endif
}

}  // namespace vorin
