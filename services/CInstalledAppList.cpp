/*
 * Asks the platform for the installed apps and turns the answer, which arrives as an event, into a
 * set of names, then announces the size of that set with a second event.
 */
#include "services/CInstalledAppList.h"

#include "framework/events/CEventDispatcher.h"
#include "framework/files/Help.h"
#include "framework/files/Record.h"

namespace Korvo {

CInstalledAppList::CInstalledAppList()
{
    // Joined before the request goes out, so that even an immediate answer finds its receiver.
    m_listener.Join([this](unsigned int param, void* data) { return OnAppList(param, data); });
    Refresh();
}

bool CInstalledAppList::OnAppList(unsigned int param, void* data)
{
    // A zero parameter means the platform could not list the apps: keep the set.
    if (param != 0 && data != nullptr) {
        // AddApps only inserts, so without this an uninstalled app would stay in the set.
        m_apps.clear();
        AddApps(static_cast<const char*>(data));
    }
    // Sent after a failed answer too, with the size of the old set.
    CEventDispatcher::Instance()->AsyncDispatch(kEventAppListRefreshed, static_cast<unsigned int>(m_apps.size()),
                                                std::string());
    return true;
}

void CInstalledAppList::AddApps(const std::string& text)
{
    for (const std::string& name : Split(text, "\x01\x02")) {
        AddApp(name);
    }
}

void CInstalledAppList::AddApp(const std::string& name)
{
    if (!name.empty()) {
        m_apps.insert(name);
    }
}

void CInstalledAppList::Refresh() { Help::GetAppList(); }

}  // namespace Korvo
