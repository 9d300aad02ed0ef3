// Arbitrary bytes as the app's scenes list: it must refuse with ScenesListError or give a list
// that, written out as the same JSON members, reads back unchanged.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "catalogue/scenes_list.h"
#include "engine/text_file.h"

namespace {

std::string ListJson(const ScenesList& list) {
    return nlohmann::json{{"scenesNames", list.scenesNames},
                          {"campaignNames", list.campaignNames},
                          {"extraNames", list.extraNames},
                          {"dirSeparator", std::string(1, list.dirSeparator)}}
        .dump();
}

bool SameList(const ScenesList& a, const ScenesList& b) {
    return a.scenesNames == b.scenesNames && a.campaignNames == b.campaignNames &&
           a.extraNames == b.extraNames && a.dirSeparator == b.dirSeparator;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The game reads the file as text, so byte order marks are handled before parsing.
    std::string text =
        engine::DecodeText(std::string_view(reinterpret_cast<const char*>(data), size));
    ScenesList list;
    try {
        list = ParseScenesList(text);
    } catch (const ScenesListError&) {
        return 0;
    }
    if (!SameList(ParseScenesList(ListJson(list)), list)) std::abort();
    for (const std::string& name : list.campaignNames)
        if (list.PlatformPath(name).size() != name.size()) std::abort();
    return 0;
}
