/*
 * Checks that a material's string-keyed properties and its public fields agree for the engine's
 * names, while other names are stored per material and copied with it.
 */
#include <gtest/gtest.h>

#include "vorin/render/Material.h"

namespace vorin {
namespace {

TEST(Material, EngineNamedPropertiesDriveTheLook) {
    Material m;
    m.SetFloat("_Metallic", 0.7f);
    m.SetFloat("_Glossiness", 0.9f);
    m.SetColor("_Color", Color(1, 0, 0, 1));
    m.SetColor("_TintColor", Color(0.5f, 0.5f, 0.5f, 0.5f));
    m.SetColor("_EmissionColor", Color(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(m.metallic, 0.7f);
    EXPECT_FLOAT_EQ(m.glossiness, 0.9f);
    EXPECT_EQ(m.color, Color(1, 0, 0, 1));
    EXPECT_EQ(m.tintColor, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(m.emissionColor, Color(0, 1, 0, 1));
    // Reading goes through the same names, also after direct field writes.
    m.glossiness = 0.2f;
    // 0.9 was set by name earlier, so reading 0.2 shows that the getter follows the field rather
    // than a separately stored value.
    EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.2f);
    EXPECT_EQ(m.GetColor("_Color"), Color(1, 0, 0, 1));
}

TEST(Material, OtherNamesAreKeptAndUnknownOnesReadZero) {
    Material m;
    EXPECT_FALSE(m.HasProperty("_Wetness"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Wetness"), 0.0f);
    EXPECT_EQ(m.GetColor("_Rim"), Color::clear());
    m.SetFloat("_Wetness", 0.4f);
    m.SetColor("_Rim", Color::blue());
    EXPECT_TRUE(m.HasProperty("_Wetness"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Wetness"), 0.4f);
    EXPECT_EQ(m.GetColor("_Rim"), Color::blue());
    // Never set on this material, yet present: this engine name counts as a property from the
    // start, unlike _Wetness, which appears only once set.
    EXPECT_TRUE(m.HasProperty("_Metallic"));
    // A copy is independent (per-car paint made from a template's material).
    Material copy = m;
    copy.SetFloat("_Wetness", 1.0f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Wetness"), 0.4f);
}

}  // namespace
}  // namespace vorin
