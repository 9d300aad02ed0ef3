#pragma once
// The presenter's scripts: text files grouped by category and language, played in cycles
// (each variant once, in random order, before any repeats), with the player's name and score
// filled in and the letters the host's voice cannot say folded away.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/localization_type.h"
#include "engine/random.h"

namespace Orvanta::Ludexa {

// Category -> variants.
using ScriptTable = std::map<std::string, std::vector<std::string>, std::less<>>;

// "_en" for English, "_de" for every other language.
std::string_view LanguageSuffix(LocalizationType language);

// The category of a script file: the text between the last path separator ("/" or "\") before
// the first `suffix` of the path and that suffix; none when the path has no suffix or no
// separator before it.
std::optional<std::string> ScriptCategory(std::string_view path, std::string_view suffix);

// Reads every "*.xml" file below `folder` (sorted by path, for the same table on every
// machine) into `unplayed` by its category; files of the other language are skipped. The
// category rule sees each path below the folder, starting with a separator, so that where the
// game is installed cannot change a category. Returns the number of files found; throws
// std::filesystem::filesystem_error when the folder cannot be read.
int ReadScriptFiles(const std::filesystem::path& folder, LocalizationType language,
                    ScriptTable& unplayed);

// Picks a variant of `category` not played in this cycle and moves it to `played`; starts a new
// cycle when every variant was played. None when the category has no variants.
std::optional<std::string> TakeVariant(ScriptTable& unplayed, ScriptTable& played,
                                       std::string_view category, engine::Random& random);

// "_VAR1_" and "_VAR2_" filled in. With `hardcoded`, the result categories get the score as
// "_VAR1_", "welcome" gets the name, the others stay as they are; otherwise "_VAR1_" is the
// name and "_VAR2_" the score everywhere. A missing name removes its placeholder.
std::string FillPlaceholders(std::string_view category, std::string text, bool hardcoded,
                             const std::optional<std::string>& name, std::int32_t points);

// ":" -> ",", "..." removed, German umlauts and sharp s spelled out.
std::string FoldText(std::string text);

}  // namespace Orvanta::Ludexa
