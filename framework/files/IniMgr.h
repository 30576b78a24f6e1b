// Korvo::CIniMgr: the process-wide cache of opened resource packages, handing
// out settings files read from their entries. One instance through
// fund::Singleton, created on first use and never destroyed. Main thread (no lock).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "framework/files/FilePackage.h"
#include "framework/files/Ini.h"

namespace Korvo {

class CIniMgr {
public:
    CIniMgr() = default;

    // The process-wide manager, whose packages stay open for the run (made on
    // first use, never destroyed). Tests may make their own.
    static CIniMgr& Instance();

    // A new settings file read from the entry iniName of the package (opened and
    // cached on first use). When the package cannot be opened it is not cached
    // and the result is CIni(iniName), the ".cpt" twin through the search paths.
    // Never null; the result shares nothing with the cache.
    std::shared_ptr<CIni> Get(const std::string& iniName, const std::string& packageName);

    // Forgets the cached package of that name (nothing when none is cached).
    void DelPackage(const std::string& packageName);

private:
    std::map<std::string, std::shared_ptr<CFilePackage>> packages_;
};

}  // namespace Korvo
