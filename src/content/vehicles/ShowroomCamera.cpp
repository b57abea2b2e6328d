#include "content/vehicles/ShowroomCamera.h"

#include "vorin/core/GameObject.h"
#include "vorin/core/TypeRegistry.h"

namespace dravenna {
using namespace vorin;

void ShowroomCamera::LateUpdate() {
    Transform* self = transform();
    // A close view shows its car alone, so no neighbour stands in the shot.
    for (size_t i = 0; i < cars.size(); ++i)
        if (cars[i]) cars[i]->gameObject()->SetActive(focus < 0 || static_cast<int>(i) == focus);
    if (focus < 0 || focus >= static_cast<int>(cars.size()) || !cars[static_cast<size_t>(focus)]) {
        // The line-up from the front left, high enough to see every roof.
        Vector3 middle;
        int n = 0;
        for (const auto& c : cars)
            if (c) {
                middle += c->position();
                ++n;
            }
        if (n > 0) middle = middle / static_cast<float>(n);
        self->SetPosition(middle + Vector3{-3.0f, 8.5f, 21.0f});
        self->LookAt(middle + Vector3{0.0f, 0.4f, 0.0f});
        return;
    }
    Transform* car = cars[static_cast<size_t>(focus)];
    const Vector3 centre = car->position() + Vector3{0.0f, 0.5f, 0.0f};
    // Three-quarter view from a little above the roof line.
    const Vector3 offset = side ? Vector3{-0.62f, 0.30f, -0.73f} : Vector3{0.55f, 0.26f, 0.80f};
    self->SetPosition(centre + car->rotation() * offset * closeDistance);
    self->LookAt(centre);
}

void ShowroomCamera::Reflect(TypeInfo& t) {
    VORIN_FIELDS(t, ShowroomCamera, focus, side, closeDistance);
}

}  // namespace dravenna
