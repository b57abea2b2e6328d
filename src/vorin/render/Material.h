#pragma once
// Surface look: colour, main texture with tiling/offset, metallic/glossiness, tint, emission and a
// blend mode. Game code also reads and writes it by the engine's property names: "_Color",
// "_TintColor", "_EmissionColor" (colours) and "_Metallic", "_Glossiness" (floats 0..1); any other
// name is stored and read back but does not change the look.
#include <map>
#include <memory>
#include <string>

#include "vorin/core/Color.h"
#include "vorin/core/Vector.h"
#include "vorin/render/Texture2D.h"

namespace vorin {

enum class BlendMode {
    Opaque,       // depth-written, drawn first
    Transparent,  // alpha blended, sorted back to front, no depth write (glass, smoke)
    Additive      // added light (glows, flames, neon decals)
};

class Material {
public:
    Material() = default;
    explicit Material(Color c) : color(c) {}
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    std::string name;
    Color color = Color::white();               // authored in sRGB like the palette's hex values
    std::shared_ptr<Texture2D> mainTexture;     // null: plain colour
    Vector2 mainTextureScale = Vector2::one();  // tiling
    Vector2 mainTextureOffset;
    float metallic = 0.0f;    // 0..1, paint is around 0.5
    float glossiness = 0.3f;  // 0..1, smoothness of the highlight
    Color tintColor = Color::white();
    Color emissionColor = Color::black();  // added after lighting (lamps, light clusters)
    BlendMode blend = BlendMode::Opaque;
    bool lit = true;          // false: colour * texture as is (sky cards, UI in the world)
    bool doubleSided = false;
    bool receiveFog = true;

    void SetFloat(const std::string& property, float value);
    float GetFloat(const std::string& property) const;  // 0 for a name never set
    void SetColor(const std::string& property, Color value);
    Color GetColor(const std::string& property) const;  // clear for a name never set
    bool HasProperty(const std::string& property) const;

    bool transparent() const { return blend != BlendMode::Opaque; }

private:
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
};

}  // namespace vorin
