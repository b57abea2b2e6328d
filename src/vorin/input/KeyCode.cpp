#include "vorin/input/KeyCode.h"

#include <SDL.h>

#include <array>
#include <cctype>
#include <string>

namespace vorin {

namespace {

struct KeyEntry {
    KeyCode key;
    std::string_view name;
    SDL_Keycode sdl;
};

// One row per key: the engine's name and the SDL symbol that produces it.
constexpr KeyEntry kKeys[] = {
    {KeyCode::A, "a", SDLK_a}, {KeyCode::B, "b", SDLK_b}, {KeyCode::C, "c", SDLK_c}, {KeyCode::D, "d", SDLK_d},
    {KeyCode::E, "e", SDLK_e}, {KeyCode::F, "f", SDLK_f}, {KeyCode::G, "g", SDLK_g}, {KeyCode::H, "h", SDLK_h},
    {KeyCode::I, "i", SDLK_i}, {KeyCode::J, "j", SDLK_j}, {KeyCode::K, "k", SDLK_k}, {KeyCode::L, "l", SDLK_l},
    {KeyCode::M, "m", SDLK_m}, {KeyCode::N, "n", SDLK_n}, {KeyCode::O, "o", SDLK_o}, {KeyCode::P, "p", SDLK_p},
    {KeyCode::Q, "q", SDLK_q}, {KeyCode::R, "r", SDLK_r}, {KeyCode::S, "s", SDLK_s}, {KeyCode::T, "t", SDLK_t},
    {KeyCode::U, "u", SDLK_u}, {KeyCode::V, "v", SDLK_v}, {KeyCode::W, "w", SDLK_w}, {KeyCode::X, "x", SDLK_x},
    {KeyCode::Y, "y", SDLK_y}, {KeyCode::Z, "z", SDLK_z},
    {KeyCode::Alpha0, "0", SDLK_0}, {KeyCode::Alpha1, "1", SDLK_1}, {KeyCode::Alpha2, "2", SDLK_2},
    {KeyCode::Alpha3, "3", SDLK_3}, {KeyCode::Alpha4, "4", SDLK_4}, {KeyCode::Alpha5, "5", SDLK_5},
    {KeyCode::Alpha6, "6", SDLK_6}, {KeyCode::Alpha7, "7", SDLK_7}, {KeyCode::Alpha8, "8", SDLK_8},
    {KeyCode::Alpha9, "9", SDLK_9},
    {KeyCode::Space, "space", SDLK_SPACE}, {KeyCode::Return, "return", SDLK_RETURN},
    {KeyCode::Escape, "escape", SDLK_ESCAPE}, {KeyCode::Tab, "tab", SDLK_TAB},
    {KeyCode::Backspace, "backspace", SDLK_BACKSPACE}, {KeyCode::Delete, "delete", SDLK_DELETE},
    {KeyCode::Insert, "insert", SDLK_INSERT}, {KeyCode::Home, "home", SDLK_HOME}, {KeyCode::End, "end", SDLK_END},
    {KeyCode::PageUp, "page up", SDLK_PAGEUP}, {KeyCode::PageDown, "page down", SDLK_PAGEDOWN},
    {KeyCode::LeftShift, "left shift", SDLK_LSHIFT}, {KeyCode::RightShift, "right shift", SDLK_RSHIFT},
    {KeyCode::LeftControl, "left ctrl", SDLK_LCTRL}, {KeyCode::RightControl, "right ctrl", SDLK_RCTRL},
    {KeyCode::LeftAlt, "left alt", SDLK_LALT}, {KeyCode::RightAlt, "right alt", SDLK_RALT},
    {KeyCode::UpArrow, "up", SDLK_UP}, {KeyCode::DownArrow, "down", SDLK_DOWN},
    {KeyCode::LeftArrow, "left", SDLK_LEFT}, {KeyCode::RightArrow, "right", SDLK_RIGHT},
    {KeyCode::F1, "f1", SDLK_F1}, {KeyCode::F2, "f2", SDLK_F2}, {KeyCode::F3, "f3", SDLK_F3},
    {KeyCode::F4, "f4", SDLK_F4}, {KeyCode::F5, "f5", SDLK_F5}, {KeyCode::F6, "f6", SDLK_F6},
    {KeyCode::F7, "f7", SDLK_F7}, {KeyCode::F8, "f8", SDLK_F8}, {KeyCode::F9, "f9", SDLK_F9},
    {KeyCode::F10, "f10", SDLK_F10}, {KeyCode::F11, "f11", SDLK_F11}, {KeyCode::F12, "f12", SDLK_F12},
    {KeyCode::Minus, "-", SDLK_MINUS}, {KeyCode::Equals, "=", SDLK_EQUALS}, {KeyCode::Comma, ",", SDLK_COMMA},
    {KeyCode::Period, ".", SDLK_PERIOD}, {KeyCode::Slash, "/", SDLK_SLASH},
    {KeyCode::Semicolon, ";", SDLK_SEMICOLON}, {KeyCode::Quote, "'", SDLK_QUOTE},
    {KeyCode::LeftBracket, "[", SDLK_LEFTBRACKET}, {KeyCode::RightBracket, "]", SDLK_RIGHTBRACKET},
    {KeyCode::Backslash, "\\", SDLK_BACKSLASH}, {KeyCode::BackQuote, "`", SDLK_BACKQUOTE},
    {KeyCode::Mouse0, "mouse 0", SDLK_UNKNOWN}, {KeyCode::Mouse1, "mouse 1", SDLK_UNKNOWN},
    {KeyCode::Mouse2, "mouse 2", SDLK_UNKNOWN},
    {KeyCode::JoystickButton0, "joystick button 0", SDLK_UNKNOWN},
    {KeyCode::JoystickButton1, "joystick button 1", SDLK_UNKNOWN},
    {KeyCode::JoystickButton2, "joystick button 2", SDLK_UNKNOWN},
    {KeyCode::JoystickButton3, "joystick button 3", SDLK_UNKNOWN},
    {KeyCode::JoystickButton4, "joystick button 4", SDLK_UNKNOWN},
    {KeyCode::JoystickButton5, "joystick button 5", SDLK_UNKNOWN},
    {KeyCode::JoystickButton6, "joystick button 6", SDLK_UNKNOWN},
    {KeyCode::JoystickButton7, "joystick button 7", SDLK_UNKNOWN},
    {KeyCode::JoystickButton8, "joystick button 8", SDLK_UNKNOWN},
    {KeyCode::JoystickButton9, "joystick button 9", SDLK_UNKNOWN},
    {KeyCode::JoystickButton10, "joystick button 10", SDLK_UNKNOWN},
    {KeyCode::JoystickButton11, "joystick button 11", SDLK_UNKNOWN},
    {KeyCode::JoystickButton12, "joystick button 12", SDLK_UNKNOWN},
    {KeyCode::JoystickButton13, "joystick button 13", SDLK_UNKNOWN},
    {KeyCode::JoystickButton14, "joystick button 14", SDLK_UNKNOWN},
    {KeyCode::JoystickButton15, "joystick button 15", SDLK_UNKNOWN},
};

// Other spellings people and scripts use for the same keys.
struct Alias {
    std::string_view name;
    KeyCode key;
};
constexpr Alias kAliases[] = {
    {"enter", KeyCode::Return},       {"esc", KeyCode::Escape},          {"left control", KeyCode::LeftControl},
    {"right control", KeyCode::RightControl}, {"up arrow", KeyCode::UpArrow}, {"down arrow", KeyCode::DownArrow},
    {"left arrow", KeyCode::LeftArrow}, {"right arrow", KeyCode::RightArrow}, {"shift", KeyCode::LeftShift},
    {"ctrl", KeyCode::LeftControl},   {"alt", KeyCode::LeftAlt},
};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

KeyCode KeyCodeFromName(std::string_view name) {
    const std::string lower = Lower(name);
    for (const KeyEntry& e : kKeys)
        if (e.name == lower) return e.key;
    for (const Alias& a : kAliases)
        if (a.name == lower) return a.key;
    return KeyCode::None;
}

std::string_view KeyCodeName(KeyCode key) {
    for (const KeyEntry& e : kKeys)
        if (e.key == key) return e.name;
    return {};
}

KeyCode KeyCodeFromSdl(int sdlKeycode) {
    if (sdlKeycode == SDLK_UNKNOWN) return KeyCode::None;
    for (const KeyEntry& e : kKeys)
        if (e.sdl == sdlKeycode) return e.key;
    return KeyCode::None;
}

}  // namespace vorin
