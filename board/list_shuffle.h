#pragma once
// Fisher-Yates in place, drawing from the caller's source so a seeded source repeats the order.

#include <utility>
#include <vector>

#include "engine/random.h"

template <class T>
void ShuffleList(std::vector<T>& list, engine::Random& rng) {
    for (int n = static_cast<int>(list.size()); n >= 2; --n) {
        int k = rng.Next(n);
        std::swap(list[k], list[n - 1]);
    }
}
