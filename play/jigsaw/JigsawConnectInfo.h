// Jigsaw::JigsawConnectInfo: one group as cells, the group record of a save.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/platform/Globaldef.h"

namespace Jigsaw {

// Byte form (little-endian): int32 n = members + 1, then n x {int32 column,
// int32 row}, the father first. A group without members has no byte form.
class JigsawConnectInfo {
public:
    void SetFather(const Globaldef::Point& father) { m_father = father; }
    void AddChild(const Globaldef::Point& child) { m_children.push_back(child); }
    // Father (0, 0), no children.
    void Reset();
    int ChildCount() const { return static_cast<int>(m_children.size()); }
    const Globaldef::Point& GetFather() const { return m_father; }
    const std::vector<Globaldef::Point>& GetChildren() const { return m_children; }

    // Replaces out with the byte form; returns its length (0, out empty, without members).
    int SaveToBuf(std::vector<uint8_t>& out) const;
    // Reads one record from the first len bytes: the bytes read, or -1 (nothing
    // changed) when len <= 4, the count is below 1, or the count's points do not
    // fit in len (compared without overflow).
    int LoadFromBuf(const uint8_t* bytes, int32_t len);

private:
    Globaldef::Point m_father;
    std::vector<Globaldef::Point> m_children;
};

}  // namespace Jigsaw
