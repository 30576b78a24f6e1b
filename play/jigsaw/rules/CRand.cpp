#include "play/jigsaw/rules/CRand.h"

namespace Jigsaw {

uint8_t CRand::NextKind()
{
    // Wrap in unsigned arithmetic: signed overflow would be undefined.
    uint32_t next = static_cast<uint32_t>(m_state) * 1103515245u + 12345u;
    m_state = static_cast<int32_t>(next);
    // Division (not a shift) on the signed value: a negative state rounds toward zero.
    int32_t bit = (m_state / 65536) & 1;
    return static_cast<uint8_t>(bit + 1);
}

}  // namespace Jigsaw
