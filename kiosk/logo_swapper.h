#pragma once
// Switches a renderer's texture among a list: the kiosk's logos, one per center.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"

namespace Orvanta::Ludexa {

class TextureMaterialSwapper : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::Texture>> textures;
    int id = 0;
    engine::Ref<engine::MeshRenderer> rend;

protected:
    void Awake() override;
    void Show(const std::shared_ptr<engine::Texture>& texture);
};

class LogoSwapper : public TextureMaterialSwapper {
public:
    // Shows the first logo whose name contains `centerId`; with none, the logo stays.
    void SetLogo(std::string_view centerId);
};

}  // namespace Orvanta::Ludexa
