#pragma once
// A headless world with one canvas, and small builders for the UI tests.

#include <gtest/gtest.h>

#include <ostream>

#include "engine/camera.h"
#include "engine/headless_world.h"
#include "engine/ui/ui.h"

namespace engine {

inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "(" << r.x << ", " << r.y << ") " << r.width << "x" << r.height;
}

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build([&](Scene& s) { canvas = &s.CreateObject("Canvas").AddComponent<Canvas>(); });
    }
    void SetScreen(int width, int height) {
        Screen::Of(world.engine).width = width;
        Screen::Of(world.engine).height = height;
    }

    // A child with a rect of `size` whose bottom-left corner is at `corner` of the parent.
    GameObject& Place(GameObject& parent, const char* name, Vec2 corner, Vec2 size) {
        GameObject& object = parent.CreateChild(name);
        RectTransform& rt = RectTransform::Of(object);
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = corner;
        rt.sizeDelta = size;
        return object;
    }
    template <class T>
    T& Add(GameObject& parent, const char* name, Vec2 corner = {0, 0}, Vec2 size = {100, 40}) {
        return Place(parent, name, corner, size).AddComponent<T>();
    }
    GameObject& root() { return canvas->gameObject(); }

    HeadlessWorld world;
    Canvas* canvas = nullptr;
};

}  // namespace engine
