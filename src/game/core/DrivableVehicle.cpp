/*
 * Searches the ownership keys backwards from the stored car and returns the first owned one.
 */
#include "game/core/DrivableVehicle.h"

#include "game/core/DatabaseKeys.h"
#include "vorin/platform/PlayerPrefs.h"

namespace dravenna {
using namespace vorin;

int DrivableVehicle(int stored, int catalogueSize) {
    if (catalogueSize <= 0) return 0;
    const int start = stored >= 0 && stored < catalogueSize ? stored : 0;
    for (int step = 0; step < catalogueSize; ++step) {
        // Adding the size keeps the dividend positive: size 5, start 1, step 3 gives car 3.
        const int n = (start - step + catalogueSize) % catalogueSize;
        if (PlayerPrefs::GetInt(keys::LockVehicle(n)) == 1) return n;
    }
    return 0;
}

}  // namespace dravenna
