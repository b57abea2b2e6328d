#pragma once
// Hands the memory freed while a scene was built back to the system. Building a scene and its
// first frames (meshes packed and uploaded, shader programs compiled, sounds made on a worker)
// free far more than the running scene keeps, and the C allocator holds those freed pages for
// reuse; the running frame never needs them again. A while after each scene load, once its
// first frames are drawn, the free pages are returned in one go.
namespace vorin {

// When to return the memory: `kFramesAfterLoad` frames after a scene became the active one,
// once per load. Plain state, so the rule can be checked without an allocator.
class TrimAfterLoad {
public:
    static constexpr int kFramesAfterLoad = 120;
    // Called once a frame with the active scene (any pointer that changes when a scene loads);
    // true on the frame the memory should be returned.
    bool OnFrame(const void* activeScene);

private:
    const void* scene_ = nullptr;
    int framesSince_ = 0;
    bool done_ = true;
};

class MemoryTrim {
public:
    // Watches scene loads at the end of every frame (the engine installs it).
    static void Install();
    static void Uninstall();
    // Returns the allocator's free pages to the system now; false where the allocator cannot.
    static bool ReturnFreeMemory();
};

}  // namespace vorin
