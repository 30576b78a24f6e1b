// CPackageNode: one tile of the package screen: the frame with the package's
// thumbnail, its title below, an "HD" badge, an erase button on an installed
// package's tile, and a corner tag ("New"). Tiles of fixed entries are named
// "@..." and the own pictures "OwnPicture". Main thread only.
#pragma once

#include <functional>
#include <string>

#include "data/PackageInfo.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Sprite.h"

class ImagePackageInterface;

class CPackageNode : public ve::Sprite {
public:
    // Called once the player confirmed the removal of the tile's package and it went.
    using RemovedCallback = std::function<void(CPackageNode* tile)>;

    // A new autoreleased tile: the frame "packageframe.png", scaled by the layout scales.
    static CPackageNode* Create();
    CPackageNode();

    // Fills the tile for the package: false (and nothing added) when no
    // thumbnail sprite can be made. An installed package's thumbnail comes from
    // the atlases under its thumbnail path; a fixed tile's and the own
    // pictures' from the frame of that name.
    bool SetInfo(ImagePackageInterface* atlases, const PackageInfo& package, const RemovedCallback& onRemoved);
    // Whether the point (in the parent's space) lies on the tile as drawn.
    bool IsIn(const ve::Vec2& point) const;
    // Puts the tag of that frame (".png" appended) in the upper-right corner, or
    // replaces the frame of the tag there is.
    void AddTag(const char* frame);

    // The erase button's click: asks "Do you want to remove ..." on the screen.
    void OnErase();
    // The answer: button 1 removes the package (CPackageRemover) and calls back.
    void OnRemoveAnswer(int button);

    const PackageInfo& GetPackage() const { return m_package; }
    ve::Sprite* GetTag() const { return m_tag; }
    const ve::Rect& GetFrameRect() const { return m_frameRect; }

private:
    ve::Rect m_frameRect;
    PackageInfo m_package;
    ve::Sprite* m_tag = nullptr;  // a child
    RemovedCallback m_onRemoved;
};
