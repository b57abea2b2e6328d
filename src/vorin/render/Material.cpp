/*
 * Maps property names onto Material's fields, with two maps holding the other names. A name with
 * its own field has to be matched in setter, getter and HasProperty alike, or a value written
 * would not be the one read.
 */
#include "vorin/render/Material.h"

namespace vorin {

void Material::SetFloat(const std::string& property, float value) {
    if (property == "_Metallic")
        metallic = value;
    else if (property == "_Glossiness")
        glossiness = value;
    else
        floats_[property] = value;
}

float Material::GetFloat(const std::string& property) const {
    if (property == "_Metallic") return metallic;
    if (property == "_Glossiness") return glossiness;
    auto it = floats_.find(property);
    // Looks up with find because operator[] would insert the name, and HasProperty would then
    // report it.
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetColor(const std::string& property, Color value) {
    if (property == "_Color")
        color = value;
    else if (property == "_TintColor")
        tintColor = value;
    else if (property == "_EmissionColor")
        emissionColor = value;
    else
        colors_[property] = value;
}

Color Material::GetColor(const std::string& property) const {
    if (property == "_Color") return color;
    if (property == "_TintColor") return tintColor;
    if (property == "_EmissionColor") return emissionColor;
    auto it = colors_.find(property);
    return it == colors_.end() ? Color::clear() : it->second;
}

// Names with a field of their own count as present even when never set, and "_MainTex" even when
// the texture is null.
bool Material::HasProperty(const std::string& property) const {
    return property == "_Color" || property == "_TintColor" || property == "_EmissionColor" ||
           property == "_Metallic" || property == "_Glossiness" || property == "_MainTex" ||
           floats_.count(property) || colors_.count(property);
}

}  // namespace vorin
