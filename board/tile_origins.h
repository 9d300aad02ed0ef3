#pragma once
// Where the tiles of a shuffled board came from: the original cell (the tile's cell in the
// level's `r`) of the tile that stands on a cell now. The shuffle layer answers it; the layers
// below it ask through this interface.

#include <cstdint>

class ITileOrigins {
public:
    virtual ~ITileOrigins() = default;
    // The cell itself when no tile has moved onto it.
    virtual std::int32_t GetOrigId(std::int32_t shuffleId) const = 0;

protected:
    ITileOrigins() = default;
    ITileOrigins(const ITileOrigins&) = default;
    ITileOrigins& operator=(const ITileOrigins&) = default;
};
