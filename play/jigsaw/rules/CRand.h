// Jigsaw::CRand: the small seeded generator that draws the side kinds of a cut,
// so that one seed byte always regrows the same piece shapes.
#pragma once

#include <cstdint>

namespace Jigsaw {

// The game keeps one, reached through fund::Singleton<CRand>::Instance(); the
// state starts at 1 and the scene sets it to the save's seed byte just before
// every cut. Plain numbers, no other state. Main thread.
class CRand {
public:
    CRand() = default;

    void SetState(int32_t state) { m_state = state; }
    int32_t GetState() const { return m_state; }

    // Steps the state (32-bit wrapping linear congruence) and returns a side kind,
    // 1 or 2: bit 16 of the new state divided toward zero, plus 1.
    uint8_t NextKind();

private:
    int32_t m_state = 1;
};

}  // namespace Jigsaw
