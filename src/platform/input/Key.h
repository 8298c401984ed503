#pragma once
// The keys the game reads. Physical positions (SDL scancodes), not layout letters: the movement
// keys stay under the left hand on every keyboard layout.
#include <optional>
#include <string_view>

namespace hideout {

// clang-format off
enum class Key {
    Space, Escape, Enter, Backspace, Tab,
    Up, Down, Left, Right,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
// clang-format on

inline constexpr int KeyCount = static_cast<int>(Key::Count);

// Lower-case script name: "space", "escape", "enter", "backspace", "tab", "up", "down", "left",
// "right", "a".."z", "0".."9", "f1".."f12".
std::string_view KeyName(Key key);
// The key with that name (case does not matter), or none.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace hideout
