#pragma once
// A level name typed by a player, read from a QR code or a browser entry becomes a file path
// inside the level folder. Only plain relative names may do so: folder segments separated by
// '/', each made of letters (any script), digits, spaces and - _ . , ( ) ' ! +, never "." or
// "..", never empty. No absolute paths, backslashes, colons (a "://" would turn the path into a
// web address), control or format characters (invisible ones, direction changes) or broken
// UTF-8. The empty name is allowed: the editor saves
// an unnamed level as ".sav".

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

inline constexpr std::size_t kMaxLevelNameBytes = 200;

// Why the name may not address a level file, or nothing when it may.
std::optional<std::string> CheckLevelName(std::string_view name);
