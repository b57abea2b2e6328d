/*
 * Holds the one shared options object, created at first use.
 */
#include "vorin/render/RenderOptions.h"

namespace vorin {

RenderOptions& RenderOptions::Get() {
    static RenderOptions options;
    return options;
}

}  // namespace vorin
