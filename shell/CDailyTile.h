// CDailyTile: the daily-puzzle tile as the title screen sees it. The tile itself
// (a node of the screens layer, which the shell cannot include) implements this
// interface and registers its factory from its own .cpp:
//   static const bool kRegistered = CDailyTile::Register(&Factory);
// Without a registered factory the title screen has no tile. Main thread only.
#pragma once

#include <functional>

namespace ve {
class Node;
class Touch;
}  // namespace ve

class CDailyTile {
public:
    // The title screen's handler, called with the tile when its picture is tapped.
    using TapCallback = std::function<void(CDailyTile* tile)>;
    // Builds an autoreleased tile (null when it cannot) that calls onTap.
    using Factory = CDailyTile* (*)(const TapCallback& onTap);

    virtual ~CDailyTile() = default;

    // The tile's node, which the title screen adds and places.
    virtual ve::Node* GetTileNode() = 0;
    // Today's picture number, 1 to 7 (set once the picture is shown).
    virtual int GetIndex() const = 0;
    // Offered every touch that ends on the title screen; true when the tile
    // used it (a tap on its picture calls the tap callback).
    virtual bool CheckClick(ve::Touch* touch) = 0;

    // Registers the factory; false (nothing stored) for null or when one is
    // registered already.
    static bool Register(Factory factory);
    // For tests: puts `factory` (null clears) in place and returns the old one.
    static Factory Replace(Factory factory);
    // A tile from the registered factory; null without one.
    static CDailyTile* Create(const TapCallback& onTap);
};
