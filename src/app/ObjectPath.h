#pragma once
// Finds an object for the automation runner: "Root/Child/Leaf" from a root of the active scene (or
// of the objects that survive scene changes), "#Tag" for the first object with that tag, "@Type"
// for the first object with that component. "#Tag/a/b" and "@Type/a/b" continue below the match.
// Inactive objects are found too, so scripts can check that a panel is hidden.
#include <string_view>

namespace vorin {
class GameObject;
}

namespace dravenna {

vorin::GameObject* FindByPath(std::string_view path);

}  // namespace dravenna
