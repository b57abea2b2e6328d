// The world pose a transform keeps must always equal the pose worked out afresh from the local
// values up the parent chain, whatever changed since it was last read: the transform itself, a
// parent, the parent link, or a part of the tree that was destroyed.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "vorin/core/GameObject.h"
#include "vorin/core/Random.h"
#include "vorin/core/Transform.h"
#include "vorin/core/World.h"

using namespace vorin;

namespace {

// The world pose from the local values alone, composed the long way.
struct Reference {
    Matrix4x4 matrix;
    Quaternion rotation;
    Vector3 scale;
};

Reference Recompute(const Transform* t) {
    Matrix4x4 local = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
    if (!t->parent()) return {local, t->localRotation(), t->localScale()};
    Reference p = Recompute(t->parent());
    return {p.matrix * local, p.rotation * t->localRotation(), Vector3::Scale(p.scale, t->localScale())};
}

// World to local the long way: undo each level from the root down; an axis of zero scale maps
// to 0. Points undo the translations too, vectors do not.
Vector3 InverseReference(const Transform* t, Vector3 v, bool point) {
    Vector3 inParent = t->parent() ? InverseReference(t->parent(), v, point) : v;
    Vector3 d = Quaternion::Inverse(t->localRotation()) * (point ? inParent - t->localPosition() : inParent);
    Vector3 s = t->localScale();
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(d.x, s.x), safeDiv(d.y, s.y), safeDiv(d.z, s.z)};
}

// Relative to the size of the value for large ones: long chains of scales make large numbers.
float Tolerance(float expected) { return 1e-3f * std::fmax(1.0f, std::fabs(expected)); }

void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(a.x, b.x, Tolerance(b.x));
    EXPECT_NEAR(a.y, b.y, Tolerance(b.y));
    EXPECT_NEAR(a.z, b.z, Tolerance(b.z));
}

// Compares every world-pose read of t with the recomputed reference.
void ExpectMatchesReference(const Transform* t) {
    SCOPED_TRACE(t->gameObject()->name);
    Reference ref = Recompute(t);
    const Vector3 probe{0.7f, -1.3f, 2.1f};
    ExpectNear(t->position(), ref.matrix.MultiplyPoint3x4(Vector3::zero()), "position");
    // q and -q are the same rotation.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(t->rotation(), ref.rotation)), 1.0f, 1e-4f) << "rotation";
    ExpectNear(t->lossyScale(), ref.scale, "lossyScale");
    ExpectNear(t->TransformPoint(probe), ref.matrix.MultiplyPoint3x4(probe), "TransformPoint");
    ExpectNear(t->TransformVector(probe), ref.matrix.MultiplyVector(probe), "TransformVector");
    ExpectNear(t->TransformDirection(probe), ref.rotation * probe, "TransformDirection");
    ExpectNear(t->forward(), ref.rotation * Vector3::forward(), "forward");
    Matrix4x4 m = t->localToWorldMatrix();
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(m.m[i], ref.matrix.m[i], Tolerance(ref.matrix.m[i])) << "localToWorldMatrix " << i;
    Vector3 world = ref.matrix.MultiplyPoint3x4(probe);
    ExpectNear(t->InverseTransformPoint(world), InverseReference(t, world, true), "InverseTransformPoint");
    ExpectNear(t->InverseTransformVector(probe), InverseReference(t, probe, false), "InverseTransformVector");
    ExpectNear(t->InverseTransformDirection(probe), Quaternion::Inverse(ref.rotation) * probe,
               "InverseTransformDirection");
    Matrix4x4 w2l = t->worldToLocalMatrix();
    ExpectNear(w2l.MultiplyPoint3x4(world), InverseReference(t, world, true), "worldToLocalMatrix point");
    ExpectNear(w2l.MultiplyVector(probe), InverseReference(t, probe, false), "worldToLocalMatrix vector");
}

class TransformPoseTest : public ::testing::Test {
public:
    // car > body > seat > driver, body > wheel; a second root trailer > hitch.
    void Build() {
        car = Make("Car", nullptr, {3, 0.5f, -2}, Quaternion::Euler(0, 40, 0), {1, 1, 1});
        body = Make("Body", car, {0, 0.6f, 0.1f}, Quaternion::Euler(5, 0, 10), {1.5f, 1, 2});
        seat = Make("Seat", body, {-0.4f, 0.2f, 0.3f}, Quaternion::Euler(0, -15, 0), {1, 0.5f, 1});
        driver = Make("Driver", seat, {0, 0.5f, 0}, Quaternion::Euler(20, 0, 0), {1, 1, 1});
        wheel = Make("Wheel", body, {0.8f, -0.3f, 1.2f}, Quaternion::Euler(0, 0, 90), {0.7f, 0.7f, 0.7f});
        trailer = Make("Trailer", nullptr, {-6, 0, 4}, Quaternion::Euler(0, 200, 0), {2, 2, 2});
        hitch = Make("Hitch", trailer, {0, 0.3f, 1}, Quaternion::Euler(0, 30, 0), {1, 1, 1});
    }
    Transform* Make(const char* name, Transform* parent, Vector3 p, Quaternion r, Vector3 s) {
        Transform* t = GameObject::Create(name, parent)->transform();
        t->SetLocalPosition(p);
        t->SetLocalRotation(r);
        t->SetLocalScale(s);
        return t;
    }
    std::vector<Transform*> All() const { return {car, body, seat, driver, wheel, trailer, hitch}; }
    // Reads every kept pose, so the change afterwards meets clean caches.
    void ReadAll() const {
        for (Transform* t : All()) {
            (void)t->position();
            (void)t->InverseTransformPoint(Vector3::zero());
        }
    }
    Transform *car = nullptr, *body = nullptr, *seat = nullptr, *driver = nullptr, *wheel = nullptr;
    Transform *trailer = nullptr, *hitch = nullptr;
};

}  // namespace

TEST_F(TransformPoseTest, KeptPosesFollowEveryKindOfChange) {
    struct Case {
        const char* name;
        std::function<void(TransformPoseTest&)> change;
    } cases[] = {
        {"root moves", [](auto& t) { t.car->SetPosition({10, 1, 7}); }},
        {"root turns", [](auto& t) { t.car->SetLocalRotation(Quaternion::Euler(0, -70, 3)); }},
        {"root scales unevenly", [](auto& t) { t.car->SetLocalScale({2, 0.5f, 3}); }},
        {"middle scales to zero on one axis", [](auto& t) { t.body->SetLocalScale({1, 0, 1}); }},
        {"middle moves locally", [](auto& t) { t.body->SetLocalPosition({1, 2, 3}); }},
        {"middle given its whole local pose at once, as the three setters would leave it",
         [](auto& t) {
             const Quaternion q{0.1f, 0.7f, -0.2f, 0.9f};  // not of unit length
             t.body->SetLocalPose({1, 2, 3}, q, {2, 1, 0.5f});
             t.hitch->SetLocalPosition({1, 2, 3});
             t.hitch->SetLocalRotation(q);
             t.hitch->SetLocalScale({2, 1, 0.5f});
             EXPECT_EQ(t.body->localPosition(), t.hitch->localPosition());
             EXPECT_EQ(t.body->localRotation(), t.hitch->localRotation());
             EXPECT_EQ(t.body->localScale(), t.hitch->localScale());
         }},
        {"child set in world position", [](auto& t) { t.seat->SetPosition({4, 4, 4}); }},
        {"child set in world rotation", [](auto& t) { t.seat->SetRotation(Quaternion::Euler(10, 20, 30)); }},
        {"leaf set in world pose",
         [](auto& t) { t.driver->SetPositionAndRotation({1, 2, 3}, Quaternion::Euler(0, 90, 0)); }},
        {"middle translated, turned and turned about a point",
         [](auto& t) {
             t.body->Translate({0, 0, 1});
             t.body->Rotate({0, 15, 0}, Space::World);
             t.body->RotateAround({0, 0, 0}, Vector3::up(), 30);
         }},
        {"child looks at the other root", [](auto& t) { t.seat->LookAt(t.trailer); }},
        {"subtree re-parented keeping its world pose", [](auto& t) { t.body->SetParent(t.hitch, true); }},
        {"subtree re-parented keeping its local pose", [](auto& t) { t.body->SetParent(t.hitch, false); }},
        {"subtree made a root", [](auto& t) { t.seat->SetParent(nullptr, true); }},
        {"root hung below another root", [](auto& t) { t.trailer->SetParent(t.wheel, false); }},
        {"children detached", [](auto& t) { t.body->DetachChildren(); }},
        {"moved, then the new parent moves",
         [](auto& t) {
             t.seat->SetParent(t.hitch);
             (void)t.driver->position();
             t.trailer->SetPosition({0, 9, 0});
         }},
        {"a subtree destroyed, then its old parent moves",
         [](auto& t) {
             World::Get().DestroyImmediate(t.seat->gameObject());
             t.seat = t.driver = nullptr;
             t.body->SetLocalRotation(Quaternion::Euler(0, 45, 0));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        ReadAll();
        c.change(*this);
        for (Transform* t : All())
            if (t) ExpectMatchesReference(t);
    }
}

TEST_F(TransformPoseTest, ReparentingKeepsTheWorldPoseOrTheLocalValuesAsAsked) {
    for (bool keepWorldPose : {true, false}) {
        SCOPED_TRACE(keepWorldPose ? "keep world pose" : "keep local values");
        Build();
        ReadAll();
        Vector3 worldBefore = driver->position();
        Quaternion rotationBefore = driver->rotation();
        Vector3 localBefore = seat->localPosition();
        seat->SetParent(hitch, keepWorldPose);
        if (keepWorldPose) {
            ExpectNear(driver->position(), worldBefore, "world position kept");
            EXPECT_NEAR(std::fabs(Quaternion::Dot(driver->rotation(), rotationBefore)), 1.0f, 1e-4f);
        } else {
            ExpectNear(seat->localPosition(), localBefore, "local position kept");
            ExpectNear(seat->position(), hitch->TransformPoint(localBefore), "placed from the new parent");
        }
        ExpectMatchesReference(seat);
        ExpectMatchesReference(driver);
    }
}

TEST_F(TransformPoseTest, DeepChainsStayRightWhateverLevelChanges) {
    // A 40-level chain; each level moves, turns and scales a little, so every level counts.
    std::vector<Transform*> chain;
    for (int i = 0; i < 40; ++i) {
        chain.push_back(Make(("Level" + std::to_string(i)).c_str(), chain.empty() ? nullptr : chain.back(),
                             {0.1f, 0.2f, 0.05f * i}, Quaternion::Euler(3, 7, -2), {1.01f, 0.99f, 1.0f}));
    }
    Transform* leaf = chain.back();
    const int changedLevels[] = {0, 1, 20, 38, 39};
    for (int level : changedLevels) {
        SCOPED_TRACE("level " + std::to_string(level));
        (void)leaf->position();  // every level's pose is kept now
        chain[level]->SetLocalRotation(chain[level]->localRotation() * Quaternion::Euler(0, 11, 0));
        ExpectMatchesReference(leaf);
        ExpectMatchesReference(chain[level]);
        // The one above the change is untouched and still right.
        if (level > 0) ExpectMatchesReference(chain[level - 1]);
    }
}

TEST_F(TransformPoseTest, RandomChangesAndReadsInAnyOrderMatchTheReference) {
    // Changes and reads interleaved in a fixed pseudo-random order over a small forest, so
    // partly read subtrees (some poses kept, some not) meet every kind of change.
    Build();
    Random::InitState(1234);
    std::vector<Transform*> all = All();
    for (int step = 0; step < 600; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        Transform* t = all[static_cast<size_t>(Random::Range(0, static_cast<int>(all.size())))];
        Transform* other = all[static_cast<size_t>(Random::Range(0, static_cast<int>(all.size())))];
        switch (Random::Range(0, 8)) {
        case 0: t->SetLocalPosition({Random::Range(-5.0f, 5.0f), Random::Range(-5.0f, 5.0f), Random::Range(-5.0f, 5.0f)}); break;
        case 1: t->SetLocalRotation(Quaternion::Euler(Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f), 0)); break;
        case 2: t->SetLocalScale({Random::Range(0.5f, 2.0f), Random::Range(0.5f, 2.0f), Random::Range(0.5f, 2.0f)}); break;
        case 3: t->SetPosition({Random::Range(-5.0f, 5.0f), 0, Random::Range(-5.0f, 5.0f)}); break;
        case 4: t->SetParent(other == t ? nullptr : other, Random::Range(0, 2) == 0); break;
        case 5:
            // A part (and what hangs below it) destroyed, a new one put in its place.
            if (Transform* p = t->parent()) {
                std::erase_if(all, [t](Transform* a) { return a == t || a->IsChildOf(t); });
                World::Get().DestroyImmediate(t->gameObject());
                all.push_back(Make("New", p, {Random::Range(-2.0f, 2.0f), 1, 0}, Quaternion::Euler(0, 30, 0), {1, 1, 1}));
            }
            break;
        default: ExpectMatchesReference(t); break;
        }
    }
    for (Transform* t : all) ExpectMatchesReference(t);
}
