/*
 * Checks how a quality level turns into rendering limits, and how those limits reach particle
 * systems, lit shader variants and sky reflections, with a separate check of box distances at the
 * end. ForLevel is asked directly where the level itself is the subject, while Current and the
 * particle systems follow the global QualitySettings level. That level is shared state, so the
 * tests that change it save the old value first and put it back last. The shader tests work on
 * text and integer keys: they search the generated source and compare Key values.
 */
#include "vorin/render/RenderQuality.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "vorin/platform/Application.h"
#include "vorin/render/Bounds.h"
#include "vorin/render/LitShader.h"
#include "vorin/render/ParticleSystem.h"
#include "vorin/core/GameObject.h"

#include <string>

namespace vorin {
namespace {

TEST(RenderQuality, LevelsCostMoreAsTheyRiseAndStayWithinTheCpuBudget) {
    RenderQuality low = RenderQuality::ForLevel(0);
    EXPECT_EQ(low.shadowTaps, 1);
    EXPECT_FALSE(low.skyReflection);
    EXPECT_EQ(low.maxMultisample, 0);
    EXPECT_FALSE(low.edgeSmoothing);
    // The first-run level smooths edges rather than paying for samples.
    EXPECT_EQ(RenderQuality::ForLevel(2).maxMultisample, 0);
    EXPECT_TRUE(RenderQuality::ForLevel(2).edgeSmoothing);
    for (int level = 0; level < RenderQuality::kLevels; ++level) {
        RenderQuality q = RenderQuality::ForLevel(level);
        EXPECT_LE(q.shadowTaps, 4) << level;
        EXPECT_GE(q.shadowMapSize, 512) << level;
        EXPECT_LE(q.shadowMapSize, 4096) << level;
        // Level 0 has no level below to compare with, but the absolute limits above still hold for
        // it.
        if (level == 0) continue;
        RenderQuality below = RenderQuality::ForLevel(level - 1);
        EXPECT_GE(q.shadowMapSize, below.shadowMapSize) << level;
        EXPECT_GE(q.shadowDistance, below.shadowDistance) << level;
        // This limit runs the other way from its neighbours: it may stay or shrink as the level
        // rises, but not grow.
        EXPECT_LE(q.vertexLitMaxVertices, below.vertexLitMaxVertices) << level;
        EXPECT_GE(q.maxLights, below.maxLights) << level;
        EXPECT_GE(q.maxMultisample, below.maxMultisample) << level;
        EXPECT_GE(q.particleBudget, below.particleBudget) << level;
        EXPECT_GE(q.textureFilter, below.textureFilter) << level;
        // Small things are drawn farther out as the level rises (0: as far as the camera sees).
        if (q.smallObjectDistance > 0) EXPECT_GT(q.smallObjectDistance, below.smallObjectDistance) << level;
        else EXPECT_GT(below.smallObjectDistance, 0.0f) << level;
    }
}

TEST(RenderQuality, TheParticleBudgetThinsEverySystem) {
    const int saved = QualitySettings::GetQualityLevel();
    for (int level = 0; level < RenderQuality::kLevels; ++level) {
        // The level is set before the system is created and emits, so the count reflects this
        // level's budget.
        QualitySettings::SetQualityLevel(level);
        GameObject* go = GameObject::Create("Rain " + std::to_string(level));
        auto* rain = go->AddComponent<ParticleSystem>();
        rain->maxParticles = 200;
        rain->startLifetime = 100.0f;
        // Asking for 500 overshoots the cap of 200, so the count shows the thinned cap and not the
        // size of the request. A budget of 0.5 would leave 100; fractions are cut off, not
        // rounded.
        rain->Emit(500);
        EXPECT_EQ(rain->particleCount(), static_cast<int>(200 * RenderQuality::ForLevel(level).particleBudget)) << level;
    }
    QualitySettings::SetQualityLevel(0);
    GameObject* go = GameObject::Create("Spark");
    auto* spark = go->AddComponent<ParticleSystem>();
    // With a budget below 1, a cap of 1 would truncate to 0, so thinning needs a floor of one
    // particle.
    spark->maxParticles = 1;
    spark->Emit(5);
    EXPECT_EQ(spark->particleCount(), 1);  // a one-particle system still shows its one
    // The checks above are EXPECTs, which carry on after a failure, so this restore is still
    // reached and later tests see the level they expect.
    QualitySettings::SetQualityLevel(saved);
}

TEST(RenderQuality, OutOfRangeLevelsClampAndTheCurrentLevelIsTheQualitySetting) {
    // One field stands for the whole level here: -5 has to land on level 0, and 99 on level 3.
    EXPECT_EQ(RenderQuality::ForLevel(-5).shadowMapSize, RenderQuality::ForLevel(0).shadowMapSize);
    EXPECT_EQ(RenderQuality::ForLevel(99).shadowDistance, RenderQuality::ForLevel(3).shadowDistance);
    const int saved = QualitySettings::GetQualityLevel();
    QualitySettings::SetQualityLevel(0);
    // Reading Current after each change shows that it follows the setting: a value kept from level
    // 0 would fail the check at level 2.
    EXPECT_FALSE(RenderQuality::Current().skyReflection);
    QualitySettings::SetQualityLevel(2);
    EXPECT_TRUE(RenderQuality::Current().skyReflection);
    QualitySettings::SetQualityLevel(saved);
}

TEST(RenderQuality, LitVariantsAreDistinctProgramsWithOnlyWhatTheyDraw) {
    LitVariant pixel{4, true, 8, false}, vertex{1, false, 2, true};
    EXPECT_NE(pixel.Key(), vertex.Key());
    // Changing a single value, first the shadow taps and then the light count, must already change
    // the key; two variants with equal keys could not be told apart by it.
    EXPECT_NE(pixel.Key(), (LitVariant{1, true, 8, false}.Key()));
    EXPECT_NE(pixel.Key(), (LitVariant{4, true, 4, false}.Key()));
    EXPECT_NE(pixel.FragmentSource().find("#define SHADOW_TAPS 4"), std::string::npos);
    EXPECT_NE(vertex.FragmentSource().find("#define SKY_REFLECTION 0"), std::string::npos);
    // Lit per vertex, the pixel stage carries no lighting model; per pixel, the vertex stage none.
    EXPECT_EQ(vertex.FragmentSource().find("Lighting Light("), std::string::npos);
    EXPECT_NE(vertex.VertexSource().find("Lighting Light("), std::string::npos);
    EXPECT_EQ(pixel.VertexSource().find("Lighting Light("), std::string::npos);

    // Lit per face, the lighting model moves to the vertex stage as well.
    LitVariant face{1, false, 2, false, true};
    face.perFace = true;
    EXPECT_TRUE(face.FaceLit());
    EXPECT_EQ(face.FragmentSource().find("Lighting Light("), std::string::npos);
    EXPECT_NE(face.VertexSource().find("Lighting Light("), std::string::npos);

    // Every combination is its own program; the switches leave out what they say.
    std::set<int> keys;
    // Six bits cover the 64 on/off combinations of six switches; bits = 9, for example, sets
    // flatNormals and perVertex together.
    for (int bits = 0; bits < 64; ++bits) {
        LitVariant v{4, true, 8, false};
        v.flatNormals = bits & 1;
        v.weather = bits & 2;
        v.textured = bits & 4;
        v.perVertex = bits & 8;
        v.perFace = bits & 16;
        v.shadows = bits & 32;
        // The set drops repeated keys, so its final size counts distinct programs and not
        // combinations tried.
        keys.insert(v.Key());
        for (const std::string& stage : {v.FragmentSource(), v.VertexSource()}) {
            EXPECT_NE(stage.find(std::string("#define WEATHER ") + (v.weather ? "1" : "0")), std::string::npos) << bits;
            EXPECT_NE(stage.find(std::string("#define TEXTURED ") + (v.textured ? "1" : "0")), std::string::npos) << bits;
            // The define carries the effective value, not the raw switch: at bits = 9 flatNormals
            // is on, yet per-vertex lighting makes the expected text "#define FLAT_NORMALS 0".
            EXPECT_NE(stage.find(std::string("#define FLAT_NORMALS ") + (v.flatNormals && !v.perVertex ? "1" : "0")),
                      std::string::npos)
                << bits;
            EXPECT_NE(stage.find(std::string("#define PER_FACE ") + (v.FaceLit() ? "1" : "0")), std::string::npos)
                << bits;
            EXPECT_NE(stage.find(std::string("#define SHADOWS ") + (v.shadows ? "1" : "0")), std::string::npos)
                << bits;
        }
    }
    // Programs for a fog mode pick its curve when built; the default chooses at every pixel.
    for (int mode = 0; mode <= 3; ++mode) {
        LitVariant v{4, true, 8, false};
        v.fogMode = mode;
        // These keys join the same set, so the total below also proves that a fixed fog mode
        // differs from the default variant with otherwise equal values.
        keys.insert(v.Key());
        EXPECT_NE(v.FragmentSource().find("#define FOG_MODE " + std::to_string(mode)), std::string::npos);
    }
    EXPECT_EQ((LitVariant{4, true, 8, false}.FragmentSource().find("#define FOG_MODE")), std::string::npos);
    // Flat normals mean nothing when lit per vertex, and lighting per face needs flat normals:
    // 32 programs from the switches, and 4 more for the fog modes.
    EXPECT_EQ(keys.size(), 36u);
}

TEST(RenderQuality, GlossyAndWetSurfacesMirrorTheSkyAndMatteOnesDoNot) {
    struct Case {
        const char* what;
        int level;
        float gloss, wetness;
        bool mirrors;
    };
    // The table pins an inclusive threshold of 0.25 and the two ways past it. Wetness can lift a
    // surface of 0.08 gloss over it, but nothing does at level 0, where sky reflection is off. A
    // NaN gloss must come out as false, which a plain >= gives and a negated < would not.
    const Case cases[] = {
        {"car paint", 2, 0.75f, 0, true},
        {"window glass", 2, 0.8f, 0, true},
        {"the threshold itself", 2, 0.25f, 0, true},
        {"matte town finish", 2, 0.12f, 0, false},
        {"town ground", 2, 0.08f, 0, false},
        {"matte car trim", 2, 0.2f, 0, false},
        {"not a number", 2, std::nanf(""), 0, false},
        {"matte ground in the rain", 2, 0.08f, 0.4f, true},
        {"car paint at the lowest level", 0, 0.75f, 0, false},
        {"wet ground at the lowest level", 0, 0.08f, 1, false},
        {"matte finish at the top level", 3, 0.12f, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RenderQuality::ForLevel(c.level).MirrorsSky(c.gloss, c.wetness), c.mirrors) << c.what;
}

TEST(RenderQuality, LitProgramsCompileOnlyTheLampsPickedForTheView) {
    struct Case {
        int picked, compiled;
    };
    // Counts round up to the next of 0, 2, 4 or 8, so 3 lamps use the program for 4 and 5 use the
    // one for 8; a negative count is treated as none. Rounding keeps the number of different
    // programs small.
    for (const Case c : {Case{-1, 0}, Case{0, 0}, Case{1, 2}, Case{2, 2}, Case{3, 4}, Case{4, 4}, Case{5, 8},
                         Case{8, 8}})
        EXPECT_EQ(LitVariant::LightsFor(c.picked), c.compiled) << c.picked;
    // Having no lamps is a program of its own, both per pixel and per vertex, and must not share a
    // key with the two-lamp one.
    EXPECT_NE((LitVariant{4, true, 0, false}.Key()), (LitVariant{4, true, 2, false}.Key()));
    EXPECT_NE((LitVariant{1, false, 0, true}.Key()), (LitVariant{1, false, 2, true}.Key()));
}

TEST(Bounds, DistanceIsToTheNearestPointAndZeroInside) {
    Bounds b({0, 0, 0}, {2, 4, 6});  // half sizes 1, 2, 3
    EXPECT_FLOAT_EQ(b.Distance({0, 0, 0}), 0.0f);
    // Inside but off centre on every axis, so a distance measured to the centre would fail here.
    EXPECT_FLOAT_EQ(b.Distance({0.5f, -1.5f, 2.9f}), 0.0f);
    // Only the part beyond the half size counts: 4 - 1 = 3 along x, and 7 - 3 = 4 along z below.
    EXPECT_FLOAT_EQ(b.Distance({4, 0, 0}), 3.0f);
    EXPECT_FLOAT_EQ(b.Distance({0, 0, -7}), 4.0f);
    EXPECT_FLOAT_EQ(b.Distance({4, 6, 0}), 5.0f);  // off a corner edge: 3-4-5
}

}  // namespace
}  // namespace vorin
