// The four layouts of the loose jigsaw groups (scatter, four strips, border
// sort, rings), as pure functions of the board geometry and the group list, so
// the scene only moves its groups to the places they return.
#pragma once

#include <optional>
#include <vector>

#include "play/jigsaw/rules/PlainGeometry.h"
#include "play/jigsaw/rules/RandomSource.h"

namespace Jigsaw {

// What a layout needs to know of one group, in group-list order (front first).
struct ArrangeGroup {
    bool snapped = false;  // lies in its place on the board: never moves
    int pieceCount = 1;
    int column = 0;  // of the group father (row 0 at the bottom)
    int row = 0;
};

// The geometry, in design units; positions come back in frame-node coordinates
// (origin at the frame's lower-left corner).
struct ArrangeGeometry {
    int side = 3;
    float frameWidth = 600;
    float frameHeight = 600;
    PlainPoint centre{480, 320};  // the design centre
    PlainSize board{600, 600};    // the board rectangle's size
    bool landscape = true;        // the landscape option
    float scaleX = 1;             // layout scales
    float scaleY = 1;
};

// One target per group: nullopt for a group that stays where it is. With fewer
// than two groups nothing moves. Each layout draws its numbers in a fixed order.
using Targets = std::vector<std::optional<PlainPoint>>;

// Scatter over a screen-sized box centred on the frame (the tool bar's side
// taken off the longer axis).
Targets Rearrange1(const ArrangeGeometry& g, const std::vector<ArrangeGroup>& groups, const RandomSource& rnd);
// Deals the groups in turn to four strips around the frame, starting at a random
// one; snapped groups still use up their turn.
Targets Rearrange2(const ArrangeGeometry& g, const std::vector<ArrangeGroup>& groups, const RandomSource& rnd);
// Single border pieces beside their side of the frame, everything else inside it.
Targets Rearrange3(const ArrangeGeometry& g, const std::vector<ArrangeGroup>& groups, const RandomSource& rnd);
// Single unsnapped pieces on shuffled rings of slots around (300, 300); groups stay.
Targets Rearrange5(const ArrangeGeometry& g, const std::vector<ArrangeGroup>& groups, const RandomSource& rnd);

// The ring slots of Rearrange5 for count pieces, centred on (0, 0), before the shuffle.
std::vector<PlainPoint> RingSlots(int side, int count, bool landscape);

}  // namespace Jigsaw
