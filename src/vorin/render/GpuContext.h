#pragma once
// Tracks whether a GL context is alive and which one. GPU objects remember the generation they
// were made in: after a window is closed and another opened, their old names mean nothing, so they
// re-upload instead of deleting names that belong to a dead context.
namespace vorin {

class GpuContext {
public:
    static bool alive() { return alive_; }
    static int generation() { return generation_; }
    // The window calls these around its context's life.
    static void Begin() { alive_ = true; ++generation_; }
    static void End() { alive_ = false; }
    // True when names made in `gen` may still be deleted.
    static bool Owns(int gen) { return alive_ && gen == generation_; }

private:
    static inline bool alive_ = false;
    static inline int generation_ = 0;
};

}  // namespace vorin
