#include "ui/CMenuBoard.h"

#include <algorithm>

#include "engine/io/SpriteFrame.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "framework/files/Help.h"
#include "ui/CMenuItemFrame.h"
#include "ui/UiLink.h"

namespace {
constexpr int kMenuZ = 10000;
}

CMenuBoard* CMenuBoard::Create()
{
    auto* board = new CMenuBoard(false);
    board->autorelease();
    return board;
}

CMenuBoard* CMenuBoard::Create(const std::string& background)
{
    auto* board = new CMenuBoard(background, false);
    board->autorelease();
    return board;
}

CMenuBoard::CMenuBoard(bool fixRatio)
{
    if (fixRatio) Help::FixRatio(this);
}

CMenuBoard::CMenuBoard(const std::string& background, bool fixRatio)
{
    if (ve::Sprite* picture = MakePicture(background)) {
        picture->setPosition(0.0f, 0.0f);
        ve::Node::addChild(picture, 0, ve::Node::kInvalidTag);
        m_background = picture;
    }
    if (fixRatio) Help::FixRatio(this);
}

CMenuBoard::~CMenuBoard() = default;

ve::Sprite* CMenuBoard::MakePicture(const std::string& name)
{
    if (Help::IsImageFile(name)) return ve::Sprite::create(name);
    ve::SpriteFrame* frame = ui_link::GetFrame(name);
    return frame != nullptr ? ve::Sprite::createWithSpriteFrame(frame) : nullptr;
}

void CMenuBoard::addChild(ve::Node* child, int z, int tag)
{
    if (m_background != nullptr && tag == ve::Node::kInvalidTag) {
        m_background->addChild(child, z);
    } else {
        ve::Node::addChild(child, z, tag);
    }
}

void CMenuBoard::addChild(ve::Node* child, int z, const std::string& name)
{
    ve::Node::addChild(child, z, ve::Node::kInvalidTag);
    if (child != nullptr && child->getParent() == this) child->setName(name);
}

ve::Sprite* CMenuBoard::AddSprite(const std::string& name, const ve::Vec2& position)
{
    ve::Sprite* sprite = MakePicture(name);
    if (sprite == nullptr) return nullptr;
    sprite->setPosition(position);
    addChild(sprite);
    return sprite;
}

ve::MenuItem* CMenuBoard::AddMenuItem(ve::MenuItem* item, const ve::Vec2& position)
{
    if (m_menu == nullptr) {
        m_menu = ve::Menu::create();
        m_menu->setPosition(0.0f, 0.0f);
        addChild(m_menu, kMenuZ);
    }
    if (item != nullptr) {
        m_menu->addChild(item);
        item->setPosition(position);
        m_items.push_back(item);
    }
    return item;
}

ve::MenuItem* CMenuBoard::AddMenuItem(const std::string& name, const ve::MenuItem::Callback& callback,
                                      const ve::Vec2& position)
{
    return AddMenuItem(CMenuItemFrame::Create(name, callback), position);
}

CSwitchMenuItem* CMenuBoard::AddSwitchMenuItem(const std::string& name, const ve::MenuItem::Callback& callback,
                                               const ve::Vec2& position)
{
    CSwitchMenuItem* item = CSwitchMenuItem::Create(name, callback);
    AddMenuItem(item, position);
    return item;
}

ve::MenuItem* CMenuBoard::At(int index)
{
    if (index < 0 || index >= GetSize()) return nullptr;
    return m_items[static_cast<size_t>(index)];
}

const ve::MenuItem* CMenuBoard::At(int index) const
{
    if (index < 0 || index >= GetSize()) return nullptr;
    return m_items[static_cast<size_t>(index)];
}

bool CMenuBoard::RemoveMenuItem(int index)
{
    if (index < 0 || index >= GetSize()) return false;
    ve::MenuItem* item = m_items[static_cast<size_t>(index)];
    m_items.erase(m_items.begin() + index);
    m_menu->removeChild(item, true);
    return true;
}

bool CMenuBoard::RemoveMenuItem(ve::MenuItem* item)
{
    const auto it = std::find(m_items.begin(), m_items.end(), item);
    if (it == m_items.end()) return false;
    m_items.erase(it);
    m_menu->removeChild(item, true);
    return true;
}
