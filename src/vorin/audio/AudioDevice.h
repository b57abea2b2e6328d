#pragma once
// The one OpenAL output device and context of the run. When no device can be opened, or the run is
// headless, the game runs silent: every audio object keeps its state (playing, volume, pitch) so
// game logic reads the same values, but nothing reaches a sound card.
#include <string>

namespace vorin {

class AudioDevice {
public:
    // Opens the default device unless `silent`. Returns true when sound is really output. Calling it
    // again while open does nothing and returns the current answer.
    static bool Open(bool silent);
    // Releases every voice and buffer, then the context and device.
    static void Close();

    static bool isOpen() { return opened_; }
    // True when a device and context exist (sound is heard).
    static bool available() { return device_ != nullptr; }
    static const std::string& deviceName() { return deviceName_; }
    // The device mixes 32-bit float buffers directly (AL_EXT_FLOAT32); otherwise clips go up as 16-bit.
    static bool floatBuffers() { return floatBuffers_; }

private:
    static inline void* device_ = nullptr;   // ALCdevice*
    static inline void* context_ = nullptr;  // ALCcontext*
    static inline bool opened_ = false;
    static inline bool floatBuffers_ = false;
    static inline std::string deviceName_;
    static inline bool toldSilent_ = false;
};

}  // namespace vorin
