/*
 * Supplies the building steps that a derived entry node puts together. InitFrame has to run before
 * AddPictureAndTitle, which centres its children by the width of m_frameRect, and m_package has to
 * be set before the title and the HD mark are made from it.
 */
#include "screens/CPackageEntryNode.h"

#include "engine/io/SpriteFrame.h"
#include "engine/io/SpriteFrameCache.h"
#include "ui/CTTFLabel.h"

namespace {

constexpr float kPictureWidth = 200.0f;

}  // namespace

void CPackageEntryNode::InitFrame()
{
    if (ve::SpriteFrame* frame = ve::SpriteFrameCache::getInstance()->getSpriteFrameByName(kFrameName)) {
        initWithSpriteFrame(frame);
        m_frameRect = frame->getRect();
    }
}

ve::Sprite* CPackageEntryNode::AddSprite(const std::string& frameName, const ve::Vec2& position)
{
    ve::SpriteFrame* frame = ve::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) return nullptr;
    ve::Sprite* sprite = ve::Sprite::createWithSpriteFrame(frame);
    sprite->setPosition(position);
    addChild(sprite);
    return sprite;
}

// The picture is used without a test, so the caller must drop the null that
// CPackageGridScene::EntryPicture can return.
void CPackageEntryNode::AddPictureAndTitle(ve::Sprite* picture)
{
    const float w = FrameWidth();
    const float pictureWidth = picture->getContentSize().width;
    // A picture 400 wide gets scale 0.5; the test avoids dividing by zero.
    if (pictureWidth > 0.0f) picture->setScale(kPictureWidth / pictureWidth);
    picture->setPosition(ve::Vec2(w / 2.0f, 170.0f));
    addChild(picture);
    if (CTTFLabel* title = CTTFLabel::Create(m_package.GetTitle(), 20, ve::TextHAlignment::LEFT, "font.ttf", 0)) {
        title->setPosition(ve::Vec2(w / 2.0f, 290.0f));
        addChild(title);
    }
}

void CPackageEntryNode::AddHdMark()
{
    if (m_package.hd != 0) AddSprite("HD.png", ve::Vec2(32.0f, 80.0f));
}
