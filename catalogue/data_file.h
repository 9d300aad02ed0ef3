#pragma once
// The text form of a record kept in one file, and what happens to a file that cannot be used.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "catalogue/base64.h"

// Compact JSON, members in declaration order; Base64 of its UTF-8 bytes when `encoded`.
template <class T>
std::string RecordToText(const T& record, bool encoded) {
    std::string json = nlohmann::ordered_json(record).dump(
        -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return encoded ? EncodeBase64(json) : json;
}

// Throws std::exception (Base64Error, nlohmann::json errors, std::invalid_argument) with a
// one-line reason when the text is not such a record.
template <class T>
T RecordFromText(std::string_view text, bool encoded) {
    std::string json = encoded ? DecodeBase64(text) : std::string(text);
    return nlohmann::json::parse(json).template get<T>();
}

// True when `location` names a file on this machine that exists (readable or not).
bool LocalFileExists(const std::string& location);

// Moves a file that cannot be used to "<name>.<date>-<time>.bak" beside it, so the player's data
// survives for a later look while the game starts afresh, and logs why. False (also logged) when
// it could not be moved: the file is then left where it is and must not be written over.
bool SetAsideUnusableFile(const std::string& location, std::string_view reason);
