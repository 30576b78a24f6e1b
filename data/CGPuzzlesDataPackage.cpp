// The record-set operations that take a package descriptor.
#include "data/CGPuzzlesData.h"
#include "data/PackageInfo.h"

CGPuzzlesData::CGPuzzlesData(const PackageInfo& package) : CGPuzzlesData(package.GetRecordFile()) {}

CGPuzzlesData* CGPuzzlesDataMgr::GetPuzzleData(const PackageInfo& package)
{
    return GetPuzzleDataOfFile(package.GetRecordFile());
}
