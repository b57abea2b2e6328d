/*
 * Translates between key names and key codes by linear search over two constant tables. A name is
 * lower-cased, then looked up among the engine's names and after that among the alternative
 * spellings; a code is looked up among the engine's names alone. An alias therefore does not
 * survive a round trip: "Enter" gives Return, and Return gives "return". Nothing here changes
 * after start-up, so calls can come in any order.
 */
#include "vorin/input/KeyCode.h"

#include <array>
#include <cctype>
#include <string>

namespace vorin {

namespace {

// Names must be stored in lower case, since a lookup folds the caller's text but not the table's.
// A key without a row can't be found by its engine name and has no name to return.
struct KeyEntry {
    KeyCode key;
    std::string_view name;
};

// One row per key: the engine's name for it.
constexpr KeyEntry kKeys[] = {
    {KeyCode::A, "a"}, {KeyCode::B, "b"}, {KeyCode::C, "c"}, {KeyCode::D, "d"},
    {KeyCode::E, "e"}, {KeyCode::F, "f"}, {KeyCode::G, "g"}, {KeyCode::H, "h"},
    {KeyCode::I, "i"}, {KeyCode::J, "j"}, {KeyCode::K, "k"}, {KeyCode::L, "l"},
    {KeyCode::M, "m"}, {KeyCode::N, "n"}, {KeyCode::O, "o"}, {KeyCode::P, "p"},
    {KeyCode::Q, "q"}, {KeyCode::R, "r"}, {KeyCode::S, "s"}, {KeyCode::T, "t"},
    {KeyCode::U, "u"}, {KeyCode::V, "v"}, {KeyCode::W, "w"}, {KeyCode::X, "x"},
    {KeyCode::Y, "y"}, {KeyCode::Z, "z"},
    {KeyCode::Alpha0, "0"}, {KeyCode::Alpha1, "1"}, {KeyCode::Alpha2, "2"},
    {KeyCode::Alpha3, "3"}, {KeyCode::Alpha4, "4"}, {KeyCode::Alpha5, "5"},
    {KeyCode::Alpha6, "6"}, {KeyCode::Alpha7, "7"}, {KeyCode::Alpha8, "8"},
    {KeyCode::Alpha9, "9"},
    {KeyCode::Space, "space"}, {KeyCode::Return, "return"},
    {KeyCode::Escape, "escape"}, {KeyCode::Tab, "tab"},
    {KeyCode::Backspace, "backspace"}, {KeyCode::Delete, "delete"},
    {KeyCode::Insert, "insert"}, {KeyCode::Home, "home"}, {KeyCode::End, "end"},
    {KeyCode::PageUp, "page up"}, {KeyCode::PageDown, "page down"},
    {KeyCode::LeftShift, "left shift"}, {KeyCode::RightShift, "right shift"},
    {KeyCode::LeftControl, "left ctrl"}, {KeyCode::RightControl, "right ctrl"},
    {KeyCode::LeftAlt, "left alt"}, {KeyCode::RightAlt, "right alt"},
    {KeyCode::UpArrow, "up"}, {KeyCode::DownArrow, "down"},
    {KeyCode::LeftArrow, "left"}, {KeyCode::RightArrow, "right"},
    {KeyCode::F1, "f1"}, {KeyCode::F2, "f2"}, {KeyCode::F3, "f3"},
    {KeyCode::F4, "f4"}, {KeyCode::F5, "f5"}, {KeyCode::F6, "f6"},
    {KeyCode::F7, "f7"}, {KeyCode::F8, "f8"}, {KeyCode::F9, "f9"},
    {KeyCode::F10, "f10"}, {KeyCode::F11, "f11"}, {KeyCode::F12, "f12"},
    {KeyCode::Minus, "-"}, {KeyCode::Equals, "="}, {KeyCode::Comma, ","},
    {KeyCode::Period, "."}, {KeyCode::Slash, "/"},
    {KeyCode::Semicolon, ";"}, {KeyCode::Quote, "'"},
    {KeyCode::LeftBracket, "["}, {KeyCode::RightBracket, "]"},
    {KeyCode::Backslash, "\\"}, {KeyCode::BackQuote, "`"},
    {KeyCode::Mouse0, "mouse 0"}, {KeyCode::Mouse1, "mouse 1"},
    {KeyCode::Mouse2, "mouse 2"},
    {KeyCode::JoystickButton0, "joystick button 0"},
    {KeyCode::JoystickButton1, "joystick button 1"},
    {KeyCode::JoystickButton2, "joystick button 2"},
    {KeyCode::JoystickButton3, "joystick button 3"},
    {KeyCode::JoystickButton4, "joystick button 4"},
    {KeyCode::JoystickButton5, "joystick button 5"},
    {KeyCode::JoystickButton6, "joystick button 6"},
    {KeyCode::JoystickButton7, "joystick button 7"},
    {KeyCode::JoystickButton8, "joystick button 8"},
    {KeyCode::JoystickButton9, "joystick button 9"},
    {KeyCode::JoystickButton10, "joystick button 10"},
    {KeyCode::JoystickButton11, "joystick button 11"},
    {KeyCode::JoystickButton12, "joystick button 12"},
    {KeyCode::JoystickButton13, "joystick button 13"},
    {KeyCode::JoystickButton14, "joystick button 14"},
    {KeyCode::JoystickButton15, "joystick button 15"},
};

// Other spellings people and scripts use for the same keys.
struct Alias {
    std::string_view name;
    KeyCode key;
};
// A spelling without a side stands for the left key alone: "shift" gives LeftShift, so asking for
// it does not cover RightShift.
constexpr Alias kAliases[] = {
    {"enter", KeyCode::Return},       {"esc", KeyCode::Escape},          {"left control", KeyCode::LeftControl},
    {"right control", KeyCode::RightControl}, {"up arrow", KeyCode::UpArrow}, {"down arrow", KeyCode::DownArrow},
    {"left arrow", KeyCode::LeftArrow}, {"right arrow", KeyCode::RightArrow}, {"shift", KeyCode::LeftShift},
    {"ctrl", KeyCode::LeftControl},   {"alt", KeyCode::LeftAlt},
};

// Works on a copy because a view can't be written through. Spaces are kept, so "left  shift" with
// two spaces matches nothing.
std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which
    // bytes above 127 become where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

KeyCode KeyCodeFromName(std::string_view name) {
    const std::string lower = Lower(name);
    // Compares whole names, so "f1" can't match the row of "f12".
    for (const KeyEntry& e : kKeys)
        if (e.name == lower) return e.key;
    for (const Alias& a : kAliases)
        if (a.name == lower) return a.key;
    // Also the result for an empty name, as no row in either table has one.
    return KeyCode::None;
}

std::string_view KeyCodeName(KeyCode key) {
    for (const KeyEntry& e : kKeys)
        if (e.key == key) return e.name;
    // Reached for None and Count, which have no row. The views returned above point at string
    // literals and so stay valid for the whole run.
    return {};
}

}  // namespace vorin
