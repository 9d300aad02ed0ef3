/*
 * Builds the prop templates from a table of looks. Looks pairs each body mesh with a collider
 * height, tints and optional parts; PropTemplate runs the mesh factories once, makes one material
 * per tint and captures the results in the template's build function. For each instance that
 * function creates the model, the parts and a blocking collider, and hands the model's renderer,
 * the materials and the parts to a TemplateRandomizer.
 */
#include "scenes/prop_templates.h"

#include <functional>
#include <memory>
#include <string>

#include "board/template_randomizer.h"
#include "engine/assets/mesh_builder.h"
#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/mesh_renderer.h"
#include "models/palette.h"
#include "models/prop_models.h"

namespace {

using engine::Rgba;
using engine::Vec3;
using MeshFactory = std::function<std::shared_ptr<engine::Mesh>()>;

// Wide enough to cover the cell centre however far (a quarter cell) the prop stands off it.
constexpr float kBlockerWidth = 7;

struct PropPart {
    std::string name;
    MeshFactory mesh;
};

// The meshes are held as factories, so filling the table builds no geometry; PropTemplate calls
// them.
struct PropLook {
    std::string name;
    MeshFactory body;
    float height;                  // of the blocking collider
    std::vector<Rgba> tints;       // multiplied into the vertex colors
    std::vector<PropPart> extras;  // optional parts, each shown or not
};

std::shared_ptr<engine::Mesh> Flowers() {
    engine::MeshBuilder b("Flowers");
    const Rgba colors[] = {{0.95f, 0.85f, 0.2f}, {0.9f, 0.35f, 0.45f}, {0.95f, 0.95f, 0.95f}};
    const Vec3 spots[] = {{2.2f, 0, 0.8f}, {-1.8f, 0, 1.6f}, {0.6f, 0, -2.3f}, {-2.4f, 0, -1.0f}};
    // Four flowers share three colors, so i % 3 gives the last one (i = 3) the first color again.
    // The spots are relative to the prop's root, as the part's object is given no offset of its
    // own.
    for (int i = 0; i < 4; ++i) {
        b.Cylinder(spots[i], 0.05f, 0.45f, models::palette::kGrassDark, 4);
        b.Ellipsoid(spots[i] + Vec3(0, 0.5f, 0), {0.22f, 0.12f, 0.22f}, colors[i % 3], 2, 5);
    }
    return b.Build();
}

std::shared_ptr<engine::Mesh> Mushrooms() {
    engine::MeshBuilder b("Mushrooms");
    for (Vec3 spot : {Vec3(1.4f, 0, -1.2f), Vec3(1.8f, 0, -0.7f)}) {
        b.Cylinder(spot, 0.08f, 0.3f, models::palette::kKerb, 5);
        b.Frustum(spot + Vec3(0, 0.3f, 0), 0.28f, 0.02f, 0.2f, {0.8f, 0.18f, 0.15f}, 6);
    }
    return b.Build();
}

std::shared_ptr<engine::Mesh> Pebbles() {
    engine::MeshBuilder b("Pebbles");
    b.Ellipsoid({2.0f, 0.1f, -1.4f}, {0.35f, 0.2f, 0.3f}, models::palette::kStone, 3, 5, 0.2f, 5);
    b.Ellipsoid({-1.9f, 0.1f, -1.6f}, {0.25f, 0.15f, 0.3f}, models::palette::kStone, 3, 5, 0.2f, 6);
    return b.Build();
}

std::shared_ptr<engine::Mesh> Fence() {
    engine::MeshBuilder b("Fence");
    // Places seven posts, at -4.5, -3, and so on to 4.5. The bound lies just past the last post so
    // that it is included.
    for (float x = -4.5f; x <= 4.6f; x += 1.5f)
        b.Box({x, 0.5f, 4.2f}, {0.15f, 1.0f, 0.15f}, models::palette::kWood);
    b.Box({0, 0.75f, 4.2f}, {9.2f, 0.12f, 0.08f}, models::palette::kWood);
    return b.Build();
}

std::shared_ptr<engine::Mesh> Mailbox() {
    engine::MeshBuilder b("Mailbox");
    b.Cylinder({-2.2f, 0, -4.0f}, 0.08f, 1.0f, models::palette::kWood, 5);
    b.Box({-2.2f, 1.1f, -4.0f}, {0.4f, 0.3f, 0.6f}, {0.75f, 0.2f, 0.18f});
    return b.Build();
}

std::shared_ptr<engine::Material> Tinted(const std::string& name, Rgba tint) {
    return std::make_shared<engine::Material>(name, engine::MaterialKind::Lit, tint);
}

engine::Template PropTemplate(const PropLook& look) {
    // Meshes and materials are made once and shared by every instance.
    auto body = look.body();
    // Kept in the order of look.extras, because the build function takes the mesh from one list
    // and the name from the other by the same index.
    std::vector<std::shared_ptr<engine::Mesh>> extras;
    for (const PropPart& extra : look.extras) extras.push_back(extra.mesh());
    // The index keeps material names apart within a look: the second tint of "Rock 0" is named
    // "Rock 0 1".
    std::vector<std::shared_ptr<engine::Material>> materials;
    for (std::size_t i = 0; i < look.tints.size(); ++i)
        materials.push_back(Tinted(look.name + " " + std::to_string(i), look.tints[i]));
    // White leaves the vertex colors as they are. The optional parts use this material, and the
    // body starts with it; the tinted ones go only to the randomizer.
    auto plain = Tinted(look.name, Rgba::White());

    // The capture must be by value: it copies the look itself, although the parameter is a
    // reference, and the table it came from is gone once PropTemplates returns. The copied shared
    // pointers still lead to the same meshes and materials.
    return engine::Template(look.name, [=](engine::GameObject& root) {
        auto& randomizer = root.AddComponent<TemplateRandomizer>();
        engine::GameObject& model = root.CreateChild("Model");
        randomizer.mesh = &model.AddComponent<engine::MeshRenderer>(body, plain);
        randomizer.materials = materials;
        for (std::size_t i = 0; i < extras.size(); ++i) {
            engine::GameObject& part = root.CreateChild(look.extras[i].name);
            part.AddComponent<engine::MeshRenderer>(extras[i], plain);
            // Only the optional parts are listed here; the body is not, so it is never among the
            // parts that may be hidden.
            randomizer.props.push_back(&part);
        }

        // The collider has its own child so that the prop layer is set on it alone and not on the
        // visible objects.
        engine::GameObject& blocker = root.CreateChild("Blocker");
        blocker.layer = engine::Layers::NameToLayer(kPropLayerName);
        auto& collider = blocker.AddComponent<engine::BoxCollider>();
        collider.size = {kBlockerWidth, look.height, kBlockerWidth};
        // Half the height as centre stands the box on the root's ground level: a height of 5.5
        // spans 0 to 5.5.
        collider.center = {0, look.height / 2, 0};
    });
}

std::vector<PropLook> Looks() {
    using models::TreeKind;
    // Each tint list starts with white, which keeps a look's own colors as one of the choices. The
    // last leaf tint leaves red whole and cuts blue to 0.55, for warmer foliage.
    const std::vector<Rgba> leaves{Rgba::White(), {0.85f, 0.95f, 0.8f}, {1.0f, 0.82f, 0.55f}};
    const std::vector<Rgba> stone{Rgba::White(), {0.85f, 0.95f, 0.85f}, {0.92f, 0.9f, 0.95f}};
    const std::vector<Rgba> walls{Rgba::White(), {1.0f, 0.93f, 0.85f}};
    // Each of these helpers returns a factory that runs later, so the kind or number is captured
    // by value; a reference to the parameter would dangle by then.
    auto tree = [](TreeKind kind) { return [kind] { return models::TreeMesh(kind); }; };
    auto rock = [](int v) { return [v] { return models::RockMesh(v); }; };
    auto house = [](int v) { return [v] { return models::HouseMesh(v); }; };
    // Looks share these factories but not the meshes: each look that lists Flowers builds its own
    // copy.
    const PropPart flowers{"Flowers", Flowers}, mushrooms{"Mushrooms", Mushrooms},
        pebbles{"Pebbles", Pebbles}, fence{"Fence", Fence}, mailbox{"Mailbox", Mailbox};
    return {
        {"Pine", tree(TreeKind::Pine), 5.5f, leaves, {mushrooms}},
        {"Oak", tree(TreeKind::Oak), 5.5f, leaves, {flowers, mushrooms}},
        {"Birch", tree(TreeKind::Birch), 5.5f, leaves, {flowers}},
        {"Poplar", tree(TreeKind::Poplar), 6.5f, leaves, {flowers}},
        {"Bush", tree(TreeKind::Bush), 1.5f, leaves, {flowers}},
        {"Rock 0", rock(0), 1.5f, stone, {pebbles}},
        {"Rock 1", rock(1), 1.5f, stone, {pebbles}},
        {"Rock 2", rock(2), 1.5f, stone, {flowers}},
        {"House 0", house(0), 5.0f, walls, {fence, mailbox}},
        {"House 1", house(1), 5.5f, walls, {fence}},
        {"House 2", house(2), 5.0f, walls, {mailbox, flowers}},
    };
}

}  // namespace

// The templates come in table order. Each call builds all meshes and materials anew, so sharing
// holds only among instances of the templates from one call.
std::vector<engine::Template> PropTemplates() {
    std::vector<engine::Template> templates;
    for (const PropLook& look : Looks()) templates.push_back(PropTemplate(look));
    return templates;
}
