/*
 * Holds one process-wide table from type name to TypeInfo, and turns values into text and back for
 * the fields and methods listed there. Registering a name builds its TypeInfo, lets the reflect
 * callback fill it and stores it; lookups then hand out pointers into the table. Setters and
 * argument readers depend on Parse reporting bad text by returning false. The table has no lock,
 * so registering must not overlap with other use of it.
 */
#include "vorin/core/TypeRegistry.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "vorin/core/GameObject.h"

namespace vorin {
namespace {
// Built on first call, so a registration that runs during static initialization still finds a live
// table. Each TypeInfo sits behind its own pointer and keeps its address as the map grows.
std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>>& Types() {
    static std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types;
    return types;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// "(1, 2, 3)" or "1 2 3" or "1,2,3" into up to n floats.
bool ParseFloats(std::string_view text, float* out, int n) {
    // strtof needs a terminated string, which a string_view does not promise.
    std::string s(text);
    for (char& ch : s)
        if (ch == '(' || ch == ')' || ch == ',') ch = ' ';
    const char* p = s.c_str();
    for (int i = 0; i < n; ++i) {
        char* end = nullptr;
        out[i] = std::strtof(p, &end);
        // No progress means a number is missing. The values read before it have already been
        // written to out.
        if (end == p) return false;
        p = end;
    }
    while (*p == ' ') ++p;
    // Leftover text fails, so "1 2 3 4" is not accepted as three floats.
    return *p == '\0';
}
}  // namespace

void EnsureTypeRegistered(const char* typeName, void (*reflect)(TypeInfo&)) { TypeRegistry::Register(typeName, reflect); }

void TypeRegistry::Register(const char* typeName, void (*reflect)(TypeInfo&)) {
    auto& types = Types();
    // The first registration of a name wins; a repeat does not run reflect again, and pointers
    // from Find stay valid.
    if (types.find(typeName) != types.end()) return;
    auto info = std::make_unique<TypeInfo>();
    info->name = typeName;
    if (reflect) reflect(*info);
    types.emplace(typeName, std::move(info));
}

const TypeInfo* TypeRegistry::Find(std::string_view typeName) {
    auto& types = Types();
    auto it = types.find(typeName);
    return it == types.end() ? nullptr : it->second.get();
}

std::vector<std::string> TypeRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [k, v] : Types()) out.push_back(k);
    return out;
}

std::string ToText(bool v) { return v ? "true" : "false"; }
std::string ToText(int v) { return std::to_string(v); }
std::string ToText(float v) {
    char buf[48];
    // Nine significant digits bring the same float back when parsed: 0.1f is written as
    // 0.100000001.
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}
std::string ToText(double v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}
std::string ToText(const std::string& v) { return v; }
std::string ToText(Vector2 v) { return "(" + ToText(v.x) + ", " + ToText(v.y) + ")"; }
std::string ToText(Vector3 v) { return "(" + ToText(v.x) + ", " + ToText(v.y) + ", " + ToText(v.z) + ")"; }
std::string ToText(Quaternion v) {
    return "(" + ToText(v.x) + ", " + ToText(v.y) + ", " + ToText(v.z) + ", " + ToText(v.w) + ")";
}
std::string ToText(Color v) {
    return "(" + ToText(v.r) + ", " + ToText(v.g) + ", " + ToText(v.b) + ", " + ToText(v.a) + ")";
}

bool Parse(std::string_view text, bool& out) {
    text = Trim(text);
    if (text == "true" || text == "True" || text == "1") return out = true, true;
    if (text == "false" || text == "False" || text == "0") return out = false, true;
    return false;
}
bool Parse(std::string_view text, int& out) {
    text = Trim(text);
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    // The end check turns down "12abc", where from_chars stops after 12.
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}
bool Parse(std::string_view text, float& out) {
    double d = 0;
    if (!Parse(text, d)) return false;
    out = static_cast<float>(d);
    return true;
}
bool Parse(std::string_view text, double& out) {
    std::string s(Trim(text));
    // Without this, strtod would stop at the terminator at once and empty text would pass as 0.
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0';
}
bool Parse(std::string_view text, std::string& out) {
    out = std::string(text);
    return true;
}
bool Parse(std::string_view text, Vector2& out) {
    float f[2];
    if (!ParseFloats(text, f, 2)) return false;
    out = {f[0], f[1]};
    return true;
}
bool Parse(std::string_view text, Vector3& out) {
    float f[3];
    if (!ParseFloats(text, f, 3)) return false;
    out = {f[0], f[1], f[2]};
    return true;
}
bool Parse(std::string_view text, Color& out) {
    float f[4] = {0, 0, 0, 1};
    // An exact count is required, so "(1, 0, 0)" fails here and is read below with alpha 1.
    if (ParseFloats(text, f, 4)) {
        out = {f[0], f[1], f[2], f[3]};
        return true;
    }
    if (ParseFloats(text, f, 3)) {
        out = {f[0], f[1], f[2], 1.0f};
        return true;
    }
    return false;
}

}  // namespace vorin
