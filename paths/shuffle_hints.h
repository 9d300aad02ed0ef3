#pragma once
// What the HUD's rule panel asks the shuffle layer (in the catalogue, above this layer).

class IShuffleHints {
public:
    virtual ~IShuffleHints() = default;
    virtual bool hasDeletedTiles() const = 0;
    virtual bool hasDifferentMoveTypes() const = 0;

protected:
    IShuffleHints() = default;
    IShuffleHints(const IShuffleHints&) = default;
    IShuffleHints& operator=(const IShuffleHints&) = default;
};
