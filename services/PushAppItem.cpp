/*
 * Turns one package record into a promoted-app entry keyed by its store id. The id decides whether
 * the record is taken, names the icon in the atlas set and is what OpenStore sends, so Load has to
 * run before CreateIcon or OpenStore can give a result.
 */
#include "services/PushAppItem.h"

#include "framework/files/Help.h"
#include "framework/files/Record.h"
#include "framework/image/ImagePackages.h"
#include "framework/platform/CEnviroment.h"
#include "services/CInstalledAppList.h"

namespace Korvo {

bool PushAppItem::Load(CFilePackage* package, const CRecord* record)
{
    if (package == nullptr || record == nullptr) {
        return false;
    }
    m_appid = record->ToString("appid");
    if (!IsValid(m_appid)) {
        return false;
    }
    m_name = record->ToString("name");
    m_type = record->ToString("type");
    m_info = record->ToString("info");
    m_icon = record->ToString("icon");
    m_image = record->ToString("image");
    if (!m_icon.empty() && m_atlas != nullptr) {
        m_atlas->Add(package, m_icon, m_appid);
    }
    return true;
}

bool PushAppItem::IsValid(const std::string& appid)
{
    // Made on the first test, so the platform is asked once the list is needed.
    CInstalledAppList* installed = CInstalledAppList::Instance();
    // The form test comes first, so an empty or malformed id is turned down before the comparison
    // with this app's id and the installed list.
    return IsStoreId(appid) && appid != CEnviroment::Instance()->GetAppID() && !installed->IsIn(appid);
}

bool PushAppItem::IsStoreId(const std::string& appid)
{
    if (appid.empty()) {
        return false;
    }
    // Bytes of 128 and up match none of the ranges, so accented letters fail. "com.a_b1" passes,
    // while "com.a-b" stops at the "-".
    for (unsigned char c : appid) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
        if (!ok) {
            return false;
        }
    }
    return true;
}

ve::Sprite* PushAppItem::CreateIcon() const { return m_atlas != nullptr ? m_atlas->CreateSprite(m_appid) : nullptr; }

bool PushAppItem::OpenStore() const
{
    // Tests the form only, not IsValid, so an app installed after Load can still be opened in the
    // store. An item never loaded has an empty id and gives false.
    if (!IsStoreId(m_appid)) {
        return false;
    }
    Help::OpenStore(m_appid);
    return true;
}

}  // namespace Korvo
