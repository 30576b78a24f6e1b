// Korvo::CInstalledAppList: the package names of the apps installed on the
// device, as the platform side reports them. Asking is the command "applist";
// the answer is framework event 6 (parameter not 0, text: the names joined by
// the bytes 0x01 0x02). After every answer the list raises event 2048
// asynchronously (parameter: the number of names, empty text), on which the
// promoted-app list drops the installed apps.
//
// Main thread only.
#pragma once

#include <set>
#include <string>

#include "framework/events/CEventListener.h"
#include "framework/fund/Singleton.h"

namespace Korvo {

class CInstalledAppList : public fund::Singleton<CInstalledAppList> {
public:
    // The platform's answer with the installed names.
    static constexpr unsigned int kEventAppList = 6;
    // Raised after every answer.
    static constexpr unsigned int kEventAppListRefreshed = 2048;

    // True when the set holds the name.
    bool IsIn(const std::string& name) const { return m_apps.count(name) != 0; }
    // Adds every name of an answer text: cut at each 0x01 0x02, pieces trimmed of
    // tab, line feed, carriage return and blank, empty pieces skipped.
    void AddApps(const std::string& text);
    // Adds one name (an empty one is skipped).
    void AddApp(const std::string& name);
    // Sends "applist" again.
    void Refresh();

    int Size() const { return static_cast<int>(m_apps.size()); }
    const std::set<std::string>& GetApps() const { return m_apps; }

private:
    friend class fund::Singleton<CInstalledAppList>;
    // Joins event 6, then sends "applist".
    CInstalledAppList();
    ~CInstalledAppList() = default;

    bool OnAppList(unsigned int param, void* data);

    std::set<std::string> m_apps;
    CEventListener m_listener{kEventAppList};
};

}  // namespace Korvo
