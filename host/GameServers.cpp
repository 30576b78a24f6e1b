#include "host/GameServers.h"

#include "data/CRemotePackageData.h"
#include "data/PackageInfo.h"
#include "screens/CDailyPuzzle.h"
#include "services/CPushAppList.h"

namespace vhost {

// The game's own address hooks, the ones its tests use for their loopback
// server: the package list, the package archives, the daily pictures and the
// promoted apps.
void pointGameServersAt(const std::string& base)
{
    CRemotePackageData::SetServerBaseForTesting(base);
    PackageInfo::SetServerBaseForTesting(base);
    CDailyPuzzle::SetServerBaseForTesting(base);
    Korvo::CPushAppList::SetServerBaseForTesting(base);
}

}  // namespace vhost
