/*
 * Draws a picture inside a frame sprite and answers whether a point hits that frame, using the
 * scaled size worked out once in the constructor.
 */
#include "screens/CPreviewNode.h"

#include "framework/image/ImagePackageInterface.h"
#include "framework/platform/CEnviroment.h"

CPreviewNode* CPreviewNode::CreateInstance()
{
    auto* tile = new CPreviewNode();
    tile->autorelease();
    return tile;
}

CPreviewNode::CPreviewNode()
{
    setSpriteFrame("packageframe3.png");
    CEnviroment* env = CEnviroment::Instance();
    setScale(env->GetScaleX(), env->GetScaleY());
    const ve::Size& size = getContentSize();
    m_rect = ve::Rect(0, 0, size.width * getScaleX(), size.height * getScaleY());
}

void CPreviewNode::SetInfo(ImagePackageInterface* atlas, const std::string& key, int id)
{
    m_id = id;
    // Clears everything laid on the tile, including children a screen added, so such extras must
    // be added after this call.
    removeAllChildren();
    ve::Sprite* picture = atlas != nullptr ? atlas->CreateSprite(key) : nullptr;
    if (picture == nullptr) return;
    // The unscaled size is right here, because the tile's own scale also applies to its children.
    const ve::Size& size = getContentSize();
    picture->setPosition(size.width / 2, size.height / 2);
    addChild(picture);
}

bool CPreviewNode::IsIn(const ve::Vec2& point) const
{
    const ve::Vec2& p = getPosition();
    const ve::Size& size = m_rect.size;
    return ve::Rect(p.x - size.width / 2, p.y - size.height / 2, size.width, size.height).containsPoint(point);
}
