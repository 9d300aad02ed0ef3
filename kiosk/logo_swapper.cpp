/*
 * Puts one texture of a list on a renderer's material, picked by index at Awake and later by name.
 */
#include "kiosk/logo_swapper.h"

#include <algorithm>

#include "engine/log.h"

namespace Orvanta::Ludexa {

void TextureMaterialSwapper::Awake() {
    if (id >= 0 && id < static_cast<int>(textures.size())) Show(textures[id]);
}

void TextureMaterialSwapper::Show(const std::shared_ptr<engine::Texture>& texture) {
    if (rend) rend->material().texture = texture;
}

void LogoSwapper::SetLogo(std::string_view centerId) {
    engine::Log::Info("center id:" + std::string(centerId));
    // Empty slots are skipped; matching is case-sensitive, and an empty id takes the first texture
    // present.
    auto found = std::ranges::find_if(textures, [centerId](const auto& texture) {
        return texture && texture->name.find(centerId) != std::string::npos;
    });
    if (found != textures.end()) Show(*found);
}

}  // namespace Orvanta::Ludexa
