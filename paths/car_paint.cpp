/*
 * Looks up the car among the parents once at start and copies its path color to the listed mesh
 * parts; later color changes are not followed.
 */
#include "paths/car_paint.h"

#include <algorithm>

#include "engine/render/mesh_renderer.h"
#include "paths/car_navigator.h"

void CarPaint::Start() {
    const CarNavigator* car = GetComponentInParent<CarNavigator>();
    if (!car) return;
    for (engine::MeshRenderer* part :
         gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
        if (std::ranges::find(partNames, part->gameObject().name) != partNames.end())
            part->material().color = car->pathColor;
}
