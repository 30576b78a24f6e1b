#include "screens/CFileScene.h"

#include "data/CGOptions.h"
#include "data/GData.h"
#include "framework/events/EventTypes.h"
#include "framework/files/Help.h"
#include "framework/platform/Globaldef.h"
#include "screens/CFileViewRowItem.h"
#include "services/CAudio.h"
#include "shell/CSceneMgr.h"
#include "shell/CSceneRegistry.h"
#include "ui/CLabel.h"
#include "ui/Shapes.h"

namespace {

const char kImageFilter[] = "image/*";
const ve::Color4B kBarColour(0, 111, 127, 239);
constexpr int kBarHeight = 60;

ve::Scene* Build(CSceneCallBack* callback, int) { return CFileScene::Create(callback); }
const bool kRegistered = CSceneRegistry::Register(CSceneMgr::kFile, &Build);

}  // namespace

CFileScene* CFileScene::Create(CSceneCallBack* callback)
{
    CFileScene* scene = new CFileScene(callback);
    scene->autorelease();
    return scene;
}

CFileScene::CFileScene(CSceneCallBack* callback)
    : CRowListScene(callback, static_cast<int>(2 * Globaldef::PosCenter().y - 20 - CViewRowItem::kHeight)),
      m_chooser(Korvo::kEventImageChosen)
{
    const ve::Vec2 centre = Globaldef::PosCenter();
    const bool landscape = CGOptions::Instance()->GetLandscapeMode();
    m_chooser.Join([this](unsigned int param, void* data) { return OnChosen(param, data); });

    AddMenuItem(
        "Album", [this](ve::Ref* sender) { OnAlbum(sender); },
        landscape ? ve::Vec2(760, 2 * centre.y - 32) : ve::Vec2(500, 928));
    // The platform's chooser opens over the game now, before the list is built.
    Help::ChooseImage(kImageFilter);

    // Rows lie at z 0, so rows scrolled under the bar are hidden by it.
    CRect* bar = CRect::CreateInstance(static_cast<int>(2 * centre.x), kBarHeight, kBarColour, true);
    addChild(bar, 1);
    bar->setPosition(centre.x, 2 * centre.y - kBarHeight / 2);
    m_pathLabel = CLabel::Create("", "char.png", 20, 40, 32);
    m_pathLabel->SetSize(landscape ? 28 : 14);
    m_pathLabel->setAnchorPoint(ve::Vec2(0, 0.5f));
    m_pathLabel->setPosition(10 - centre.x, 0);
    bar->addChild(m_pathLabel);

    // The browser reopens in the last folder visited during the run.
    Enter(CGData::Instance().GetDir());
}

int CFileScene::Enter(const std::string& name)
{
    m_list.Clear();
    m_folder.Enter(name, false);
    const std::string& path = m_folder.GetPath();
    m_pathLabel->SetString(path, false);
    CGData::Instance().SetDir(path);
    for (const fund::CDirIterator& entry : m_folder.GetEntries()) {
        if (!CFileViewRowItem::IsListed(entry, path)) continue;
        const auto type = entry.kind == fund::CDirIterator::kFolder ? CViewRowItem::kType0 : CViewRowItem::kType1;
        m_list.Append(CFileViewRowItem::Create(type, entry.name), this);
    }
    m_list.Layout();
    return m_list.Size();
}

void CFileScene::OnAlbum(ve::Ref*)
{
    CAudio::Instance()->PlaySoundFx(CAudio::kClick);
    Help::ChooseImage(kImageFilter);
}

// The scene base has played the click of the close item or the back key.
void CFileScene::OnClose() { ShowScene(CSceneMgr::kLevels, 0); }

void CFileScene::Choose(const std::string& path, int orientation)
{
    CGData& choice = CGData::Instance();
    choice.SetFileName(path);
    choice.SetOrientation(orientation);
    ShowScene(CSceneMgr::kChooseImage, 0);
}

bool CFileScene::OnChosen(unsigned int orientation, void* data)
{
    const char* path = static_cast<const char*>(data);
    if (path == nullptr || !Help::FileExist(path)) {
        ShowScene(CSceneMgr::kLevels, 0);
    } else {
        Choose(path, static_cast<int>(orientation));
    }
    return true;
}

void CFileScene::OnRowTapped(int, CViewRowItem* row)
{
    if (row->GetType() == CViewRowItem::kType1) {
        Choose(m_folder.GetPath() + row->GetData(), 0);
    } else {
        Enter(row->GetData());
    }
}
