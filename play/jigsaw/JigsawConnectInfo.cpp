/*
 * Turns one group of cells into a flat byte record and back; loading checks the length and count
 * before it overwrites anything.
 */
#include "play/jigsaw/JigsawConnectInfo.h"

#include "play/jigsaw/rules/PayloadBytes.h"

namespace Jigsaw {

void JigsawConnectInfo::Reset()
{
    m_father = Globaldef::Point{};
    m_children.clear();
}

int JigsawConnectInfo::SaveToBuf(std::vector<uint8_t>& out) const
{
    out.clear();
    if (m_children.empty()) {
        return 0;
    }
    PutInt32(out, static_cast<int32_t>(m_children.size() + 1));
    PutInt32(out, m_father.x);
    PutInt32(out, m_father.y);
    for (const Globaldef::Point& c : m_children) {
        PutInt32(out, c.x);
        PutInt32(out, c.y);
    }
    return static_cast<int>(out.size());
}

int JigsawConnectInfo::LoadFromBuf(const uint8_t* bytes, int32_t len)
{
    if (!bytes || len <= 4) {
        return -1;
    }
    int32_t n = GetInt32(bytes);
    // With len 20, (20 - 4) / 8 allows n up to 2, the father and one child. n = 1 also passes and
    // gives a father alone, which SaveToBuf never writes.
    if (n < 1 || n > (len - 4) / 8) {
        return -1;
    }
    Reset();
    m_father = Globaldef::Point{GetInt32(bytes + 4), GetInt32(bytes + 8)};
    for (int32_t i = 1; i < n; ++i) {
        m_children.push_back(Globaldef::Point{GetInt32(bytes + 4 + 8 * i), GetInt32(bytes + 8 + 8 * i)});
    }
    return 4 + 8 * n;
}

}  // namespace Jigsaw
