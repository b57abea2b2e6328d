/*
 * Builds a box figure as one skinned mesh over a hierarchy of bone objects, and can hang two pairs
 * of glasses on its head. Build creates the bones, collects the body pieces in the bind pose with
 * each vertex tied to a single bone, then hands mesh, weights, bones and bind matrices to the
 * renderer. All of these share the skeleton's bone order, so an index means the same bone
 * throughout. AddSunglasses needs the head transform that Build returns.
 */
#include "content/characters/HumanoidModel.h"

#include <vector>

#include "content/characters/HumanoidSkeleton.h"
#include "vorin/core/Matrix4x4.h"
#include "vorin/render/Material.h"
#include "vorin/render/MeshFilter.h"
#include "vorin/render/MeshRenderer.h"
#include "vorin/render/Primitives.h"

namespace dravenna::humanoid {
using namespace vorin;

namespace {

// Bone positions relative to the model's origin in the bind pose.
std::vector<Vector3> BindPositions(const vorin::Skeleton& s) {
    // Bind poses are stored relative to the parent, so they are first chained into model space.
    // Only positions are kept: the limbs and bind matrices below treat every bone as unrotated in
    // the bind pose.
    Pose model;
    s.ToModelSpace(s.BindPose(), model);
    std::vector<Vector3> out;
    for (const BoneTransform& b : model) out.push_back(b.position);
    return out;
}

// Gathers pieces into one mesh while `colors` and `weights` grow beside it, one entry per vertex.
// Add pieces only through Add or Limb, or the three fall out of step.
struct MeshBuilder {
    MeshBuilder(const vorin::Skeleton& s, std::vector<Vector3> b) : skeleton(s), bones(std::move(b)) {}
    // Held by reference, so the skeleton must outlive the builder; in Build the local shared
    // pointer sees to that.
    const vorin::Skeleton& skeleton;
    std::vector<Vector3> bones;
    Mesh mesh{"Humanoid"};
    std::vector<Color> colors;
    std::vector<BoneWeight> weights;

    // A piece centred at `at` (model space, bind pose), following `bone`.
    void Add(const char* bone, const std::shared_ptr<Mesh>& piece, Vector3 at, Color color,
             Quaternion rotation = Quaternion::identity()) {
        const int index = skeleton.IndexOf(bone);
        // The vertex count of a piece depends on its shape, so it is measured around the append
        // and that many colours and weights are added.
        const size_t before = mesh.vertices().size();
        mesh.Append(*piece, Matrix4x4::TRS(at, rotation, Vector3::one()));
        const size_t added = mesh.vertices().size() - before;
        colors.insert(colors.end(), added, color);
        // Each vertex follows one bone fully, so pieces stay rigid and joints bend by overlapping
        // boxes. The index is stored in 8 bits, which limits the skeleton to 256 bones, and an
        // unknown name falls back to bone 0.
        BoneWeight w;
        w.index = {static_cast<std::uint8_t>(index < 0 ? 0 : index), 0, 0, 0};
        weights.insert(weights.end(), added, w);
    }
    // A limb box hanging from bone `bone`'s joint down by `length`, a little longer at both ends
    // so bent joints show no gap.
    void Limb(const char* bone, float length, Vector3 size, Color color, float overlap = 0.03f) {
        // The box is centred half a length below the joint and reaches past both ends by
        // `overlap`: a length of 0.30 with 0.03 gives a box 0.36 long, from 0.03 above the joint
        // to 0.03 below the end. `size.y` is not read, so callers pass 0. The bone name must
        // exist, as the index is used directly.
        const Vector3 top = bones[static_cast<size_t>(skeleton.IndexOf(bone))];
        Add(bone, Primitives::BevelledBox({size.x, length + 2 * overlap, size.z}, std::min(size.x, size.z) * 0.22f),
            top + Vector3{0, -length * 0.5f, 0}, color);
    }
    Vector3 At(const char* bone) const { return bones[static_cast<size_t>(skeleton.IndexOf(bone))]; }
};

}  // namespace

Model Build(const std::string& name, Transform* parent, const Look& look) {
    const auto skeleton = humanoid::Skeleton();
    Model out;
    out.root = GameObject::Create(name, parent);
    // The bone objects, each at its bind position under its parent.
    std::vector<Transform*> made;
    // A parent must come before its children in the skeleton's list, because `made` is read at the
    // parent's index while it is still being filled.
    for (const Bone& b : skeleton->bones()) {
        Transform* p = b.parent < 0 ? out.root->transform() : made[static_cast<size_t>(b.parent)];
        GameObject* go = GameObject::Create(b.name, p);
        go->transform()->SetLocalPosition(b.bind.position);
        go->transform()->SetLocalRotation(b.bind.rotation);
        made.push_back(go->transform());
    }
    out.head = made[static_cast<size_t>(skeleton->IndexOf("Head"))];

    MeshBuilder m{*skeleton, BindPositions(*skeleton)};
    const Vector3 hips = m.At("Hips"), spine = m.At("Spine"), chest = m.At("Chest"), head = m.At("Head");
    // Torso: pelvis in trouser colour, belly and chest in the shirt, a slightly wider chest.
    m.Add("Hips", Primitives::BevelledBox({0.33f, 0.20f, 0.21f}, 0.04f), hips + Vector3{0, -0.02f, 0}, look.trousers);
    m.Add("Spine", Primitives::BevelledBox({0.31f, 0.24f, 0.19f}, 0.04f), spine + Vector3{0, 0.10f, 0}, look.shirt);
    m.Add("Chest", Primitives::BevelledBox({0.40f, 0.26f, 0.22f}, 0.05f), chest + Vector3{0, 0.09f, 0}, look.shirt);
    m.Add("Chest", Primitives::BevelledBox({0.22f, 0.05f, 0.16f}, 0.02f), chest + Vector3{0, 0.22f, 0}, look.shirt);
    m.Add("Neck", Primitives::BevelledBox({0.09f, 0.12f, 0.09f}, 0.02f), m.At("Neck") + Vector3{0, 0.04f, 0}, look.skin);
    // Head: face box, hair cap over the top and back, a nose and two eyes.
    m.Add("Head", Primitives::BevelledBox({0.20f, 0.24f, 0.22f}, 0.045f), head + Vector3{0, 0.11f, 0.01f}, look.skin);
    // The hair is slightly wider than the 0.20 head and its top is at 0.26 against the head's
    // 0.23, so its faces do not coincide with the skin's.
    m.Add("Head", Primitives::BevelledBox({0.215f, 0.09f, 0.235f}, 0.04f), head + Vector3{0, 0.215f, -0.005f}, look.hair);
    m.Add("Head", Primitives::BevelledBox({0.215f, 0.14f, 0.06f}, 0.02f), head + Vector3{0, 0.15f, -0.10f}, look.hair);
    m.Add("Head", Primitives::BevelledBox({0.035f, 0.05f, 0.04f}, 0.008f), head + Vector3{0, 0.10f, 0.125f}, look.skin);
    // The face ends at z 0.01 + 0.11 = 0.12 and the eyes at 0.121 + 0.005 = 0.126, so they stand
    // out by 0.006 instead of vanishing inside the head.
    for (float side : {-1.0f, 1.0f})
        m.Add("Head", Primitives::Box({0.03f, 0.025f, 0.01f}), head + Vector3{side * 0.048f, 0.135f, 0.121f},
              Color::FromHex("#2A2A30"));
    // Arms: sleeves to the elbow, skin below, mitten hands.
    for (const char* tag : {".L", ".R"}) {
        const std::string s(tag);
        m.Limb(("UpperArm" + s).c_str(), kUpperArm, {0.10f, 0, 0.10f}, look.shirt);
        m.Limb(("LowerArm" + s).c_str(), kLowerArm, {0.08f, 0, 0.08f}, look.skin, 0.02f);
        m.Add(("Hand" + s).c_str(), Primitives::BevelledBox({0.06f, 0.10f, 0.09f}, 0.02f),
              m.At(("Hand" + s).c_str()) + Vector3{0, -0.05f, 0.005f}, look.skin);
        m.Limb(("UpperLeg" + s).c_str(), kUpperLeg, {0.15f, 0, 0.16f}, look.trousers);
        m.Limb(("LowerLeg" + s).c_str(), kLowerLeg - kAnkleHeight, {0.12f, 0, 0.12f}, look.trousers, 0.03f);
        // Shoe: from under the heel to past the toes.
        m.Add(("Foot" + s).c_str(), Primitives::BevelledBox({0.11f, 0.09f, 0.27f}, 0.025f),
              m.At(("Foot" + s).c_str()) + Vector3{0, -0.005f, 0.06f}, look.shoes);
    }
    // Set once after the last piece, when there is one colour for each vertex of the finished
    // mesh.
    m.mesh.SetColors(m.colors);

    GameObject* bodyObject = GameObject::Create("Body", out.root->transform());
    auto* body = bodyObject->AddComponent<SkinnedMeshRenderer>();
    body->sharedMesh = std::make_shared<Mesh>(m.mesh);
    body->boneWeights = std::move(m.weights);
    // Each bind matrix takes a vertex from model space into its bone's space by subtracting the
    // joint position, so a vertex right at the joint becomes zero. The bone's current transform
    // then carries it along. Bones and matrices are pushed in the order that the weights' indices
    // refer to.
    for (size_t i = 0; i < made.size(); ++i) {
        body->bones.emplace_back(made[i]);
        body->bindposes.push_back(Matrix4x4::Translate(-m.bones[i]));
    }
    // White adds no tint of its own, leaving the look to the vertex colours.
    auto material = std::make_shared<Material>(Color::white());
    material->glossiness = 0.15f;
    body->SetMaterial(material);
    out.body = body;
    return out;
}

// Makes both pairs as children of the head, so they follow its animation, and returns both without
// hiding either; which one is visible is up to the caller.
Glasses AddSunglasses(const Model& model) {
    Glasses g;
    auto lens = [](Color c, float gloss) {
        auto m = std::make_shared<Material>(c);
        m->glossiness = gloss;
        m->metallic = 0.3f;
        return m;
    };
    // `scale` widens the lenses, their spacing and the frame, but not their depth: at 1.05 the
    // lens centres move from 0.048 to 0.0504 off the middle. Every part gets a material of its
    // own.
    auto make = [&](const char* name, float scale, Color c, Vector3 at, float tilt) {
        GameObject* go = GameObject::Create(name, model.head);
        go->transform()->SetLocalPosition(at);
        go->transform()->SetLocalRotation(Quaternion::Euler(tilt, 0, 0));
        for (float side : {-1.0f, 1.0f}) {
            GameObject* l = GameObject::Create("Lens", go->transform());
            l->transform()->SetLocalPosition({side * 0.048f * scale, 0, 0});
            l->AddComponent<MeshFilter>()->sharedMesh = Primitives::BevelledBox({0.065f * scale, 0.04f * scale, 0.012f}, 0.008f);
            l->AddComponent<MeshRenderer>()->SetMaterial(lens(c, 0.9f));
        }
        GameObject* bridge = GameObject::Create("Frame", go->transform());
        bridge->AddComponent<MeshFilter>()->sharedMesh = Primitives::Box({0.21f * scale, 0.012f, 0.012f});
        bridge->transform()->SetLocalPosition({0, 0.014f, -0.002f});
        bridge->AddComponent<MeshRenderer>()->SetMaterial(lens(Color::FromHex("#30343A"), 0.5f));
        return go;
    };
    // Height 0.135 and the 0.048 spacing match the eyes in Build. The lenses reach z 0.128 + 0.006
    // = 0.134, in front of the eyes at 0.126, so moving the eyes means moving these too.
    g.outside = make("Glasses Outside", 1.0f, Color::FromHex("#1E2530"), {0, 0.135f, 0.128f}, 0.0f);
    // Pushed up onto the hair: from the driver's own eyes nothing sits in front of the lens.
    g.interior = make("Glasses Interior", 1.05f, Color::FromHex("#1E2530"), {0, 0.255f, 0.075f}, -30.0f);
    return g;
}

}  // namespace dravenna::humanoid
