// When the classic jigsaw writes its save: what the save itself requires and
// when a join triggers the autosave.
#pragma once

#include <cstdint>

namespace Jigsaw {

struct SaveRule {
    // Minimum seconds between two autosaves.
    static constexpr int64_t kAutosaveSeconds = 60;
    // Moves below which a game without a join leaves no save.
    static constexpr int kMinMoves = 10;

    // Whether a save is written: not once solved (one group left), and not
    // while no join has happened and fewer than kMinMoves moves were made.
    static bool Writes(int groups, int pieces, int moves)
    {
        if (groups < 2) {
            return false;
        }
        return groups != pieces || moves >= kMinMoves;
    }

    // Whether a join at `now` (seconds) autosaves after the last autosave at
    // `last` (0 when none since the scene opened): more than a minute later, or
    // the clock went back.
    static bool AutosaveDue(int64_t now, int64_t last)
    {
        const int64_t since = now - last;
        return since < 0 || since > kAutosaveSeconds;
    }
};

}  // namespace Jigsaw
