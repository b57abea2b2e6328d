#pragma once
// What the automation runner and the inspector can see of a component type: named fields read and
// written as text, and named operations called with one text, integer or boolean argument.
//
//   static void Reflect(vorin::TypeInfo& t) {
//       using C = VehicleController;
//       VORIN_FIELDS(t, C, maxSpeed, carSpeed);  // the fields "maxSpeed" and "carSpeed"
//       VORIN_METHOD(t, C, ShouldTheEngineStart); // the operation "ShouldTheEngineStart"
//       t.Field("speed", &C::carSpeed);          // a field shown under another name
//   }
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "vorin/core/Color.h"
#include "vorin/core/Component.h"
#include "vorin/core/Quaternion.h"
#include "vorin/core/Ref.h"
#include "vorin/core/Vector.h"

namespace vorin {

// Text conversions used by fields and arguments. Parse returns false on malformed text.
std::string ToText(bool v);
std::string ToText(int v);
std::string ToText(float v);
std::string ToText(double v);
std::string ToText(const std::string& v);
std::string ToText(Vector2 v);
std::string ToText(Vector3 v);
std::string ToText(Quaternion v);
std::string ToText(Color v);
bool Parse(std::string_view text, bool& out);
bool Parse(std::string_view text, int& out);
bool Parse(std::string_view text, float& out);
bool Parse(std::string_view text, double& out);
bool Parse(std::string_view text, std::string& out);
bool Parse(std::string_view text, Vector2& out);
bool Parse(std::string_view text, Vector3& out);
bool Parse(std::string_view text, Color& out);

class TypeInfo {
public:
    struct FieldInfo {
        std::function<std::string(const Component*)> get;
        std::function<bool(Component*, std::string_view)> set;  // null for read-only
    };
    struct MethodInfo {
        std::function<bool(Component*, std::string_view)> call;  // false: bad argument
        bool takesArgument = false;
    };

    std::string name;
    std::map<std::string, FieldInfo, std::less<>> fields;
    std::map<std::string, MethodInfo, std::less<>> methods;

    // `C` is the component type; it defaults to the class declaring the member and must be given
    // when the member comes from a plain base of the component (VORIN_FIELD always gives it).
    template <class C = void, class V, class B>
    void Field(const std::string& fieldName, V B::*member) {
        using Owner = std::conditional_t<std::is_void_v<C>, B, C>;
        static_assert(std::is_base_of_v<Component, Owner>, "fields are registered on a component type");
        FieldInfo f;
        f.get = [member](const Component* c) { return FieldToText(static_cast<const Owner*>(c)->*member); };
        f.set = [member](Component* c, std::string_view text) {
            return FieldFromText(text, static_cast<Owner*>(c)->*member);
        };
        fields[fieldName] = std::move(f);
    }

    // A read-only value computed by a getter.
    template <class C, class V>
    void Property(const std::string& fieldName, V (C::*getter)() const) {
        FieldInfo f;
        f.get = [getter](const Component* c) { return FieldToText((static_cast<const C*>(c)->*getter)()); };
        fields[fieldName] = std::move(f);
    }

    template <class C>
    void Method(const std::string& methodName, void (C::*fn)()) {
        methods[methodName] = {[fn](Component* c, std::string_view) {
                                   (static_cast<C*>(c)->*fn)();
                                   return true;
                               },
                               false};
    }
    template <class C, class A>
    void Method(const std::string& methodName, void (C::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        methods[methodName] = {[fn](Component* c, std::string_view text) {
                                   Arg value{};
                                   if (!FieldFromText(text, value)) return false;
                                   (static_cast<C*>(c)->*fn)(value);
                                   return true;
                               },
                               true};
    }

private:
    template <class V>
    static std::string FieldToText(const V& v) {
        if constexpr (std::is_enum_v<V>) return ToText(static_cast<int>(v));
        else if constexpr (requires { v.get(); }) return v.get() ? "<object>" : "null";
        else if constexpr (requires { ToText(v); }) return ToText(v);
        else return "<value>";
    }
    template <class V>
    static bool FieldFromText(std::string_view text, V& v) {
        if constexpr (std::is_enum_v<V>) {
            int i = 0;
            if (!Parse(text, i)) return false;
            v = static_cast<V>(i);
            return true;
        } else if constexpr (requires { Parse(text, v); }) {
            return Parse(text, v);
        } else {
            return false;
        }
    }
};

// Registers a member under its own name, so each field is named once.
#define VORIN_FIELD(info, Type, member) (info).Field<Type>(#member, &Type::member)
#define VORIN_METHOD(info, Type, member) (info).Method(#member, &Type::member)
// The same for a list of members: VORIN_FIELDS(t, Car, speed, gear, rpm).
#define VORIN_FIELDS(info, Type, ...) VORIN_FOR_EACH_MEMBER(VORIN_FIELD, info, Type, __VA_ARGS__)
#define VORIN_METHODS(info, Type, ...) VORIN_FOR_EACH_MEMBER(VORIN_METHOD, info, Type, __VA_ARGS__)

// Applies macro(info, Type, m) to each member m (up to 256): a rescan-deferred recursion.
#define VORIN_FOR_EACH_MEMBER(macro, info, Type, ...) \
    __VA_OPT__(VORIN_EXPAND_(VORIN_EACH_(macro, info, Type, __VA_ARGS__)))
#define VORIN_EACH_(macro, info, Type, member, ...) \
    macro(info, Type, member);                      \
    __VA_OPT__(VORIN_EACH_AGAIN_ VORIN_PARENS_(macro, info, Type, __VA_ARGS__))
#define VORIN_EACH_AGAIN_() VORIN_EACH_
#define VORIN_PARENS_ ()
#define VORIN_EXPAND_(...) VORIN_EXPAND3_(VORIN_EXPAND3_(VORIN_EXPAND3_(VORIN_EXPAND3_(__VA_ARGS__))))
#define VORIN_EXPAND3_(...) VORIN_EXPAND2_(VORIN_EXPAND2_(VORIN_EXPAND2_(VORIN_EXPAND2_(__VA_ARGS__))))
#define VORIN_EXPAND2_(...) VORIN_EXPAND1_(VORIN_EXPAND1_(VORIN_EXPAND1_(VORIN_EXPAND1_(__VA_ARGS__))))
#define VORIN_EXPAND1_(...) __VA_ARGS__

class TypeRegistry {
public:
    static const TypeInfo* Find(std::string_view typeName);
    static void Register(const char* typeName, void (*reflect)(TypeInfo&));
    static std::vector<std::string> Names();
};

}  // namespace vorin
