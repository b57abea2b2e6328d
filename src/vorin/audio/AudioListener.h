#pragma once
// The ears of the scene, usually on the main camera. Sources are heard relative to the most
// recently enabled listener's world pose. The master volume and the master pause are global, as
// the settings menu and scene changes use them without a listener at hand.
#include "vorin/core/Component.h"
#include "vorin/core/Quaternion.h"
#include "vorin/core/Vector.h"

namespace vorin {

class AudioListener final : public Component {
    VORIN_COMPONENT(AudioListener)
public:
    // Master volume 0..1 over every source.
    static inline float volume = 1.0f;
    // While true every source holds where it is (except sources that ignore the listener pause).
    static inline bool pause = false;

    // The listener sources are heard from; null when none is enabled.
    static AudioListener* current();
    // World pose used for hearing: the current listener's, or the origin facing +Z without one.
    static Vector3 HearingPosition();
    static Quaternion HearingRotation();

    void OnEnable() override;
    void OnDisable() override;
    ~AudioListener() override;
};

}  // namespace vorin
