/*
 * Builds the interchangeable hoods, roofs and spoilers of a car, sized from its design so that one
 * set of shapes fits different bodies. Each variant is a painted part directly under its group,
 * with its details as children in the variant's own frame. A variant's number is its place among
 * the group's children, so the order of creation matters and the stock part comes first. Once the
 * groups are filled, KeepOnly shows the stock part and hides the rest.
 */
#include "content/vehicles/CarModParts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/vehicles/CarParts.h"
#include "content/vehicles/CarProfiles.h"
#include "vorin/core/Mathf.h"
#include "vorin/render/Primitives.h"

namespace dravenna {
using namespace vorin;
using namespace carparts;

namespace {

// Height of the lower body's top outline at `z` (the highest profile edge spanning it).
float BodyTopAt(const CarDesign& design, float z) {
    // Profile points hold z in x and height in y.
    const std::vector<Vector2>& p = design.body.profile;
    // The floor height is the answer when no edge spans z, for instance beyond either end of the
    // car.
    float best = design.body.floorY;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        const Vector2 a = p[i], b = p[i + 1];
        const float lo = std::min(a.x, b.x), hi = std::max(a.x, b.x);
        // Near-vertical edges are skipped because the interpolation below would divide by almost
        // zero.
        if (z < lo || z > hi || hi - lo < 1e-4f) continue;
        // Linear interpolation along the edge: from (1.0, 0.8) to (2.0, 0.6), z = 1.5 gives 0.7.
        // Taking the maximum picks the top outline over the underside at the same z.
        best = std::max(best, a.y + (b.y - a.y) * (z - a.x) / (b.x - a.x));
    }
    return best;
}

// The bonnet as a plane: its middle, its pitch (deg, nose down positive) and its length.
struct HoodFrame {
    Vector3 middle;
    float pitch;
    float length;
    float width;
    // Turns bonnet coordinates into the vehicle's frame: along is a fraction of the length, while
    // side and up are in metres and tilt with the bonnet. With a length of 1.2 m, along = 0.5 lies
    // 0.6 m ahead of the middle.
    Vector3 At(float along, float side, float up) const {
        // along: -0.5 rear .. 0.5 front of the bonnet.
        const Quaternion r = Quaternion::Euler(pitch, 0, 0);
        return middle + r * Vector3{side, up, along * length};
    }
    Quaternion Rotation() const { return Quaternion::Euler(pitch, 0, 0); }
};

// Lays a straight line from the cabin's foot to the bonnet's front edge and derives the frame from
// it. The rear end starts 2 cm behind the cabin's first point, which closes the gap there; a
// design without a cabin uses z = 0.9.
HoodFrame Hood(const CarDesign& design) {
    const float rearZ = design.body.cabin.empty() ? 0.9f : design.body.cabin.front().x - 0.02f;
    const float frontZ = design.body.hoodFrontZ;
    const float rearY = std::max(design.body.hoodY, BodyTopAt(design, rearZ));
    const float frontY = BodyTopAt(design, frontZ);
    HoodFrame h;
    h.middle = {0.0f, (rearY + frontY) * 0.5f, (rearZ + frontZ) * 0.5f};
    // Measured along the slope, not level, so the tilted panel still reaches both ends. A drop of
    // 0.1 m over 1.2 m gives a length of about 1.204 m and a pitch of about 4.8 degrees.
    h.length = std::sqrt((frontZ - rearZ) * (frontZ - rearZ) + (frontY - rearY) * (frontY - rearY));
    h.pitch = std::atan2(rearY - frontY, frontZ - rearZ) * Mathf::Rad2Deg;
    // Leaves out both bevelled edges and a further 4 cm on each side: 1.8 m wide with a 0.06 m
    // bevel gives 1.6 m.
    h.width = design.body.width - 2.0f * design.body.bevel - 0.08f;
    return h;
}

// Puts the car's paint on the variant object itself; parts in other materials have to be children.
GameObject* Variant(Transform* parent, const std::string& name, std::shared_ptr<Mesh> mesh, const CarLook& look,
                    Vector3 at, Quaternion rot = Quaternion::identity()) {
    return AddPart(parent, name, std::move(mesh), look.paint, at, rot);
}

// A wedge along X from a side profile (z, y) given relative to `at`.
std::shared_ptr<Mesh> Wedge(std::vector<Vector2> profile, float width, float bevel = 0.01f) {
    return Primitives::Extrude(profile, width, bevel);
}

// Every hood starts as the same tilted panel. The details are placed in the panel's frame, so they
// follow the bonnet's pitch, and their positions along it are fractions of L, so they keep their
// proportions on long and short bonnets.
void BuildHoods(const CarDesign& design, Transform* parent, const CarLook& look) {
    const HoodFrame h = Hood(design);
    const Quaternion r = h.Rotation();
    const float w = h.width;
    const float L = h.length;
    // Using 96% of the length leaves a seam of 2% at either end.
    auto panel = [&](const char* name) {
        return Variant(parent, name, Primitives::BevelledBox({w, 0.03f, L * 0.96f}, 0.012f), look, h.At(0, 0, 0.0f), r);
    };
    panel("Stock Hood");
    {
        GameObject* v = panel("Power Bulge");
        AddPart(v->transform(), "Bulge", Primitives::BevelledBox({w * 0.42f, 0.09f, L * 0.8f}, 0.04f), look.paint,
                {0, 0.04f, -L * 0.06f});
    }
    {
        GameObject* v = panel("Scoop");
        AddPart(v->transform(), "Scoop", Wedge({{L * 0.25f, 0.0f}, {-L * 0.2f, 0.14f}, {-L * 0.35f, 0.14f}, {-L * 0.35f, 0.0f}},
                                               w * 0.34f, 0.02f),
                look.paint, {0, 0.01f, 0});
        AddBox(v->transform(), "Intake", {w * 0.28f, 0.10f, 0.03f}, look.black, {0, 0.08f, -L * 0.19f});
    }
    {
        GameObject* v = panel("Twin Vents");
        // The three vents on each side sit at 0.05, -0.04 and -0.13 of L, a step of 0.09 towards
        // the windscreen.
        for (float side : {-1.0f, 1.0f})
            for (int i = 0; i < 3; ++i)
                AddBox(v->transform(), "Vent", {w * 0.18f, 0.025f, 0.05f}, look.black,
                       {side * w * 0.26f, 0.02f, L * (0.05f - 0.09f * static_cast<float>(i))});
    }
    {
        GameObject* v = panel("Cowl");
        // Rises gently from the front to 0.12 m near the windscreen, then falls away within 2% of
        // the length, so the cowl's steep face looks backwards.
        AddPart(v->transform(), "Cowl", Wedge({{L * 0.45f, 0.0f}, {-L * 0.46f, 0.12f}, {-L * 0.48f, 0.0f}}, w * 0.5f, 0.02f),
                look.paint, {0, 0.01f, 0});
    }
    {
        GameObject* v = panel("Blower");
        // The block spans 0.01 to 0.15 m above the panel's middle, sunk 5 mm into its surface at
        // 0.015. The intake box spans 0.15 to 0.27 before its tilt, so it rests on the block;
        // change one height and the other must follow.
        AddBox(v->transform(), "Supercharger", {w * 0.30f, 0.14f, L * 0.34f}, look.chrome, {0, 0.08f, -L * 0.05f});
        AddBox(v->transform(), "Blower Intake", {w * 0.26f, 0.12f, L * 0.2f}, look.black, {0, 0.21f, -L * 0.02f},
               Quaternion::Euler(-8, 0, 0));
    }
    {
        GameObject* v = panel("Louvres");
        // Six slats from 0.28 down to -0.22 of L, their front edges raised by 20 degrees.
        for (int i = 0; i < 6; ++i)
            AddBox(v->transform(), "Louvre", {w * 0.62f, 0.03f, 0.045f}, look.black,
                   {0, 0.025f, L * (0.28f - 0.1f * static_cast<float>(i))}, Quaternion::Euler(-20, 0, 0));
    }
    {
        GameObject* v = panel("Stripes And Pins");
        for (float side : {-1.0f, 1.0f}) {
            // Each stripe covers 0.03 to 0.15 of the width from the centre line, which leaves a
            // painted gap of 0.06 between the two.
            AddBox(v->transform(), "Stripe", {w * 0.12f, 0.01f, L * 0.95f}, look.black, {side * w * 0.09f, 0.018f, 0});
            AddPart(v->transform(), "Pin", Primitives::Cylinder(0.03f, 0.03f, 8, true), look.chrome,
                    {side * w * 0.38f, 0.02f, L * 0.4f});
        }
    }
}

void BuildRoofs(const CarDesign& design, Transform* parent, const CarLook& look) {
    const carprofiles::RoofSpan roof = carprofiles::Roof(design);
    // The lower limit keeps parts usable on a cabin with hardly any flat roof: a span of 0.25 m
    // counts as 0.4, and the base panel becomes 0.36 m long.
    const float L = std::max(0.4f, roof.frontZ - roof.rearZ);
    const float midZ = (roof.frontZ + roof.rearZ) * 0.5f;
    const float w = design.body.cabinWidth - 0.16f;
    const Vector3 top{0.0f, roof.y + 0.005f, midZ};
    // The panel is 2 cm thick and centred 5 mm above the roof, so it sinks 5 mm in and shows 15
    // mm; the overlap avoids a visible gap or coinciding faces.
    auto base = [&](const char* name) {
        return Variant(parent, name, Primitives::BevelledBox({w * 0.96f, 0.02f, L * 0.9f}, 0.008f), look, top);
    };
    {
        GameObject* v = base("Stock Roof");
        // Raised by half its own length so that its foot stays near the panel, and leaning
        // backwards by 25 degrees.
        AddPart(v->transform(), "Antenna", Primitives::Cylinder(0.008f, 0.22f, 6, true), look.black,
                {w * 0.3f, 0.11f, -L * 0.4f}, Quaternion::Euler(-25, 0, 0));
    }
    {
        GameObject* v = base("Roof Rails");
        for (float side : {-1.0f, 1.0f}) {
            AddBox(v->transform(), "Rail", {0.035f, 0.035f, L * 0.92f}, look.chrome, {side * w * 0.44f, 0.07f, 0});
            // The posts reach from 0.005 to 0.065 m and the rail begins at 0.0525, so their tops
            // end inside the rail.
            for (float z : {-0.42f, 0.42f})
                AddBox(v->transform(), "Post", {0.04f, 0.06f, 0.05f}, look.black, {side * w * 0.44f, 0.035f, z * L});
        }
    }
    {
        GameObject* v = base("Cross Rack");
        for (float side : {-1.0f, 1.0f})
            AddBox(v->transform(), "Rail", {0.04f, 0.04f, L * 0.92f}, look.black, {side * w * 0.44f, 0.07f, 0});
        // Bars at -0.36, -0.12, 0.12 and 0.36 of L. Their undersides at 0.085 m dip 5 mm into the
        // rails, which end at 0.09.
        for (int i = 0; i < 4; ++i)
            AddBox(v->transform(), "Bar", {w * 0.92f, 0.03f, 0.04f}, look.black,
                   {0, 0.1f, L * (-0.36f + 0.24f * static_cast<float>(i))});
    }
    {
        GameObject* v = base("Cargo Box");
        AddPart(v->transform(), "Box", Primitives::BevelledBox({w * 0.7f, 0.26f, L * 0.95f}, 0.08f, false), look.black,
                {0, 0.17f, -L * 0.02f});
    }
    {
        GameObject* v = base("Light Bar");
        AddBox(v->transform(), "Bar", {w * 0.9f, 0.08f, 0.08f}, look.black, {0, 0.07f, L * 0.42f});
        const auto lamp = Lamp(Color::FromHex("#FFF6E0"), 0.8f);
        // Four lamps at -0.33, -0.11, 0.11 and 0.33 of the width. The 0.045 m offset makes them
        // stand 15 mm proud of the bar's front face.
        for (int i = 0; i < 4; ++i)
            AddBox(v->transform(), "Spot", {w * 0.16f, 0.06f, 0.02f}, lamp,
                   {w * (-0.33f + 0.22f * static_cast<float>(i)), 0.07f, L * 0.42f + 0.045f});
    }
    {
        GameObject* v = base("Roof Scoop");
        AddPart(v->transform(), "Scoop", Wedge({{L * 0.3f, 0.0f}, {-L * 0.1f, 0.16f}, {-L * 0.4f, 0.16f}, {-L * 0.45f, 0.0f}},
                                               w * 0.3f, 0.02f),
                look.paint, {0, 0.01f, 0});
        AddBox(v->transform(), "Mouth", {w * 0.24f, 0.12f, 0.03f}, look.black, {0, 0.09f, -L * 0.1f + 0.02f});
    }
    {
        GameObject* v = base("Visor");
        // The 0.18 m overhang past the front of the roof span is in metres, so it does not grow
        // with a longer roof.
        AddPart(v->transform(), "Visor", Wedge({{L * 0.5f + 0.18f, -0.04f}, {L * 0.5f + 0.18f, 0.0f}, {L * 0.3f, 0.05f}, {L * 0.3f, 0.0f}},
                                               w * 0.95f, 0.01f),
                look.paint, {0, 0.0f, 0});
    }
    {
        GameObject* v = base("Shark Fin");
        AddPart(v->transform(), "Fin", Wedge({{-L * 0.1f, 0.0f}, {-L * 0.38f, 0.13f}, {-L * 0.45f, 0.0f}}, 0.06f, 0.01f),
                look.black, {0, 0.01f, 0});
        for (float side : {-1.0f, 1.0f})
            AddBox(v->transform(), "Stripe", {w * 0.1f, 0.01f, L * 0.88f}, look.black, {side * w * 0.12f, 0.012f, 0});
    }
}

// Most spoilers are placed from the deck point, while the roof spoiler takes its place from the
// roof span. Unlike the hoods, their depths are in metres, so only the widths scale with the car.
void BuildSpoilers(const CarDesign& design, Transform* parent, const CarLook& look) {
    const float w = design.body.width - 2.0f * design.body.bevel - 0.06f;
    const Vector3 deck{0.0f, design.body.deckY, design.body.deckZ};
    // A thin aerofoil, nose forward; the variant object is the painted wing itself so a repaint
    // reaches it, with its stands and plates as children held upright against the wing's tilt.
    auto wingVariant = [&](const char* name, float width, float chord, float height, float z, float tilt) {
        auto mesh = Wedge({{chord * 0.5f, 0.0f}, {chord * 0.3f, 0.035f}, {-chord * 0.5f, 0.02f}, {-chord * 0.5f, -0.005f}},
                          width, 0.005f);
        return Variant(parent, name, mesh, look, deck + Vector3{0, height, z}, Quaternion::Euler(-tilt, 0, 0));
    };
    // Cancels the wing's own rotation, so a child stands straight in the group's frame. Only the
    // rotation is undone: child positions are still measured along the tilted wing's axes.
    auto upright = [](GameObject* v) { return Quaternion::Inverse(v->transform()->localRotation()); };
    // A stand is centred half its height below the wing, so it runs from the wing down to the
    // deck. The height must equal the one given to wingVariant: with 0.36 for both, the foot lands
    // at about deck level.
    auto stands = [&](GameObject* v, float height, float spread) {
        for (float side : {-1.0f, 1.0f})
            AddBox(v->transform(), "Stand", {0.04f, height, 0.1f}, look.black, {side * spread, -height * 0.5f, 0},
                   upright(v));
    };
    // halfWidth should stay close to half the wing's width, or the plates float off the tips or
    // cut into the wing.
    auto plates = [&](GameObject* v, float height, float chord, float halfWidth) {
        for (float side : {-1.0f, 1.0f})
            AddBox(v->transform(), "End Plate", {0.02f, height, chord}, look.black, {side * halfWidth, 0.0f, 0},
                   upright(v));
    };
    // The stock lip: a slim painted edge on the tail.
    Variant(parent, "Stock Lip", Wedge({{0.06f, 0.0f}, {-0.08f, 0.04f}, {-0.1f, 0.0f}}, w * 0.9f), look, deck);
    Variant(parent, "Ducktail", Wedge({{0.18f, 0.0f}, {-0.12f, 0.10f}, {-0.16f, 0.08f}, {-0.14f, 0.0f}}, w * 0.95f),
            look, deck);
    stands(wingVariant("Low Wing", w * 0.9f, 0.26f, 0.15f, -0.02f, 6), 0.15f, w * 0.3f);
    {
        GameObject* v = wingVariant("High Wing", w, 0.3f, 0.36f, -0.04f, 10);
        stands(v, 0.36f, w * 0.32f);
        plates(v, 0.14f, 0.32f, w * 0.5f);
    }
    {
        // Swan necks hang the wing from above.
        GameObject* v = wingVariant("GT Wing", w * 1.05f, 0.36f, 0.4f, -0.1f, 12);
        // Before leaning, a neck runs from 0.38 m below the wing's origin to 0.02 m above it, so
        // it passes the wing's upper surface. The upright factor comes first, so the 18 degrees
        // count from vertical, not from the wing's tilt.
        for (float side : {-1.0f, 1.0f})
            AddBox(v->transform(), "Neck", {0.035f, 0.4f, 0.06f}, look.black, {side * w * 0.22f, -0.18f, 0.08f},
                   upright(v) * Quaternion::Euler(-18, 0, 0));
        plates(v, 0.2f, 0.4f, w * 0.52f);
    }
    {
        GameObject* v = wingVariant("Double Decker", w * 0.95f, 0.26f, 0.31f, -0.03f, 12);
        stands(v, 0.31f, w * 0.38f);
        // Sits 0.15 m under the main wing, about 0.16 m above the deck, with its own 4 degrees of
        // tilt once the parent's 12 are cancelled.
        AddPart(v->transform(), "Lower Wing",
                Wedge({{0.12f, 0.0f}, {0.07f, 0.03f}, {-0.12f, 0.02f}, {-0.12f, -0.005f}}, w * 0.95f, 0.005f), look.paint,
                {0, -0.15f, 0.02f}, upright(v) * Quaternion::Euler(-4, 0, 0));
        plates(v, 0.26f, 0.3f, w * 0.48f);
    }
    {
        // Over the rear window at the back of the roof.
        const carprofiles::RoofSpan roof = carprofiles::Roof(design);
        Variant(parent, "Roof Spoiler",
                Wedge({{0.12f, 0.03f}, {0.06f, 0.06f}, {-0.22f, 0.0f}, {-0.2f, -0.02f}}, design.body.cabinWidth - 0.08f),
                look, {0.0f, roof.y - 0.02f, roof.rearZ - 0.05f});
    }
    {
        GameObject* v = Variant(parent, "Whale Tail",
                                Wedge({{0.2f, 0.0f}, {-0.1f, 0.16f}, {-0.28f, 0.18f}, {-0.26f, 0.02f}}, w), look, deck);
        AddBox(v->transform(), "Grille", {w * 0.7f, 0.05f, 0.16f}, look.black, {0, 0.15f, -0.12f},
               Quaternion::Euler(-10, 0, 0));
    }
}

GameObject* Group(Transform* parent, const char* name) { return GameObject::Create(name, parent); }

// Shows the child at `index` and hides its siblings. An index outside the range hides them all,
// and an empty group is left as it is.
void KeepOnly(GameObject* group, int index) {
    const auto& children = group->transform()->children();
    for (size_t i = 0; i < children.size(); ++i) children[i]->gameObject()->SetActive(static_cast<int>(i) == index);
}

}  // namespace

CarModParts BuildCarModParts(const CarDesign& design, Transform* vehicle, const CarLook& look) {
    CarModParts m;
    GameObject* mods = GameObject::Create("Modifications", vehicle);
    m.hoods = Group(mods->transform(), "Hoods");
    m.roofs = Group(mods->transform(), "Roofs");
    m.spoilers = Group(mods->transform(), "Spoilers");
    BuildHoods(design, m.hoods->transform(), look);
    BuildRoofs(design, m.roofs->transform(), look);
    BuildSpoilers(design, m.spoilers->transform(), look);
    // Must follow the builders: it reaches just the children that exist by then, and a variant
    // added later would stay visible on top of the stock part.
    KeepOnly(m.hoods, 0);
    KeepOnly(m.roofs, 0);
    KeepOnly(m.spoilers, 0);
    return m;
}

}  // namespace dravenna
