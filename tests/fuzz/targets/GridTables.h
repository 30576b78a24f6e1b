#pragma once
// The grid puzzles' save tables (one little-endian 32-bit value a cell) read by a
// piece manager: a table is either refused whole, the grid staying as it was, or
// taken, and then the grid saves back exactly that table.
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/Image.h"
#include "play/base/CNodeWithRect.h"
#include "play/grid/GridPieceMgr.h"
#include "tests/fuzz/FuzzTarget.h"

namespace grid_fuzz_test {

using Table = std::vector<Grid::SaveItemData>;

// A plain 600 x 600 picture in the scratch folder, written once.
inline const std::string& Picture()
{
    static const std::string path = [] {
        const std::string file = fuzz_test::ScratchDir() + "grid-picture.png";
        ve::Image image;
        std::vector<unsigned char> px(600 * 600 * 4, 200);
        image.initWithPixels(std::move(px), 600, 600, ve::PixelFormat::RGBA8888);
        image.saveToFile(file);
        return file;
    }();
    return path;
}

// One manager a side, made on first use and kept (its sprites in no scene).
template <class Mgr>
Mgr& Manager(int side)
{
    static CNodeWithRect frame(nullptr, ve::Rect(0, 0, 600, 600));
    static std::map<int, std::unique_ptr<Mgr>> made;
    std::unique_ptr<Mgr>& mgr = made[side];
    if (!mgr) mgr.reset(new Mgr(&frame, 0, Picture(), 600, 600, side, side));
    return *mgr;
}

template <class Mgr>
Table SaveOf(const Mgr& mgr)
{
    Table table(static_cast<size_t>(mgr.GetCount()));
    mgr.Save(table.data(), mgr.GetCount());
    return table;
}

inline std::string BytesOf(const Table& table)
{
    return std::string(reinterpret_cast<const char*>(table.data()), table.size() * sizeof(Grid::SaveItemData));
}

// Seeds: the tables that fresh grids of a few sides save, and one cut short.
template <class Mgr>
std::vector<std::string> Seeds()
{
    std::vector<std::string> seeds;
    for (int side : {3, 4, 7}) seeds.push_back(BytesOf(SaveOf(Manager<Mgr>(side))));
    seeds.push_back(seeds.front().substr(0, seeds.front().size() - 4));
    return seeds;
}

// Reads the input as a table into the grid of its side (a table whose length is not a
// square of 3 to 10 goes to the side-3 grid, which must refuse it), then checks the
// outcome; accepted(mgr, table) adds the mode's own checks of a taken table.
template <class Mgr, class Accepted>
int Run(const uint8_t* data, size_t size, Accepted accepted)
{
    const int n = static_cast<int>(size / sizeof(Grid::SaveItemData));
    Table table(static_cast<size_t>(n));
    if (n > 0) std::memcpy(table.data(), data, static_cast<size_t>(n) * sizeof(Grid::SaveItemData));
    int side = 3;
    for (int s = 3; s <= 10; ++s)
        if (s * s == n) side = s;
    Mgr& mgr = Manager<Mgr>(side);
    const Table before = SaveOf(mgr);
    if (!mgr.Load(table.data(), n)) {
        if (SaveOf(mgr) != before) __builtin_trap();  // a refused table changed the grid
        return 0;
    }
    if (n != side * side || SaveOf(mgr) != table) __builtin_trap();
    accepted(mgr, table);
    return 0;
}

}  // namespace grid_fuzz_test
