/*
 * Forwards each call to the environment or engine singleton, so that the file code needs neither
 * of their headers. Nothing is cached here: a value is asked for again on every call.
 */
#include "framework/files/PlatformLink.h"

#include "engine/io/FileUtils.h"
#include "framework/platform/CEnviroment.h"

namespace files_link {

std::string UserId() { return CEnviroment::Instance()->GetUserID(); }
std::string ExternalStorageDir() { return CEnviroment::Instance()->GetExternalStorageDir(); }
std::string WriteDir() { return CEnviroment::Instance()->GetWriteDir(); }
std::string PackageName() { return CEnviroment::Instance()->GetPackageName(); }

float ScaleX() { return CEnviroment::Instance()->GetScaleX(); }
float ScaleY() { return CEnviroment::Instance()->GetScaleY(); }

std::string FullPath(const std::string& name) { return ve::FileUtils::getInstance()->fullPathForFilename(name); }

bool ReadWhole(const std::string& name, std::vector<unsigned char>& out)
{
    // The result is passed on as it is, so callers must check it before they use the bytes.
    return ve::FileUtils::getInstance()->getContents(name, out);
}

bool Exists(const std::string& name) { return ve::FileUtils::getInstance()->isFileExist(name); }

std::string EngineWritablePath() { return ve::FileUtils::getInstance()->getWritablePath(); }

void SetReadHook(std::function<bool(const std::string&, std::vector<unsigned char>&)> hook)
{
    // The hook is taken by value and moved on, which spares a second copy of whatever it captured.
    ve::FileUtils::getInstance()->setReadHook(std::move(hook));
}

}  // namespace files_link
