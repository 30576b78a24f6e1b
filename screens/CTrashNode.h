// CTrashNode: one entry of the trash grid: the removed package's picture, its
// title and a put-back item.
//
// Main thread only.
#pragma once

#include <functional>
#include <string>

#include "screens/CPackageEntryNode.h"

class CMenuItemFrame;

class CTrashNode : public CPackageEntryNode {
public:
    using PutBackCallback = std::function<void(CTrashNode*)>;

    // A new autoreleased node showing the frame "packageframe2.png".
    static CTrashNode* CreateInstance();

    // Fills the node: picture scaled to 200 wide, title, put-back item, the HD
    // mark. False, with nothing added, for a null picture.
    bool SetInfo(ve::Sprite* picture, const PackageInfo& package, const PutBackCallback& onPutBack);
    // The put-back item's click: takes the package out of the removed-packages
    // catalogue and tells the scene.
    virtual void OnPutBack();

    CMenuItemFrame* GetPutBackItem() const { return m_putBackItem; }

private:
    CTrashNode() = default;

    PutBackCallback m_onPutBack;
    CMenuItemFrame* m_putBackItem = nullptr;  // a child of the node's menu
};
