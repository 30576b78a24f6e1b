#include "framework/files/IniMgr.h"

namespace Korvo {

CIniMgr& CIniMgr::Instance()
{
    static CIniMgr* manager = new CIniMgr();
    return *manager;
}

std::shared_ptr<CIni> CIniMgr::Get(const std::string& iniName, const std::string& packageName)
{
    auto it = packages_.find(packageName);
    if (it == packages_.end()) {
        auto package = std::make_shared<CFilePackage>();
        if (!package->Load(packageName)) return std::make_shared<CIni>(iniName);
        it = packages_.emplace(packageName, std::move(package)).first;
    }
    return std::make_shared<CIni>(it->second.get(), iniName);
}

void CIniMgr::DelPackage(const std::string& packageName) { packages_.erase(packageName); }

}  // namespace Korvo
