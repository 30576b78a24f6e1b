// CPackageEntryNode: what an entry of the shop and of the trash grids shares:
// the frame "packageframe2.png" whose size places the children and serves as
// the hit rectangle, the package it shows, its picture (200 units wide) with
// the title above, and the HD mark.
//
// Main thread only.
#pragma once

#include <string>

#include "data/GData.h"
#include "data/PackageInfo.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Sprite.h"

class CPackageEntryNode : public ve::Sprite, public CGDataCallBack {
public:
    static constexpr const char* kFrameName = "packageframe2.png";

    // A sprite of the frame added at the position; null when the frame is missing.
    ve::Sprite* AddSprite(const std::string& frameName, const ve::Vec2& position);

    const PackageInfo& GetPackage() const { return m_package; }
    const ve::Rect& GetFrameRect() const { return m_frameRect; }

protected:
    CPackageEntryNode() = default;

    // Shows the frame and keeps its rectangle (nothing when it is missing).
    void InitFrame();
    // The picture scaled to 200 wide centred at (W / 2, 170) and the title at
    // (W / 2, 290).
    void AddPictureAndTitle(ve::Sprite* picture);
    // "HD.png" at (32, 80) for an HD package.
    void AddHdMark();
    float FrameWidth() const { return m_frameRect.size.width; }

    PackageInfo m_package;

private:
    ve::Rect m_frameRect;
};
