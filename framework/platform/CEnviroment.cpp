/*
 * Init turns the platform's raw texts into the stored fields, and the getters here join or pick
 * from those without checking them again. Folders are normalised once on entry, so paths are later
 * built by plain concatenation. Until Init has run the fields are empty, and a joined path is then
 * only the part that was added.
 */
#include "framework/platform/CEnviroment.h"

#include "BuildSettings.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace {

const char kResourcePath[] = "Resources/";
const char kIdSeparator[] = "\x01\x02";

std::string FolderText(const char* text)
{
    std::string folder = text != nullptr ? text : "";
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Narrows the range [begin, end) from both sides; a text of blanks alone ends with begin equal to
// end and gives "".
std::string Trimmed(const std::string& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && IsBlank(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

}  // namespace

CEnviroment* CEnviroment::Instance()
{
    static CEnviroment instance;
    return &instance;
}

// Cuts at each two-byte separator, then names the blank pieces: "a", separator, " ", separator,
// "b" gives "a", "empty", "b". Keeping a placeholder leaves the later identifiers at their
// positions.
std::vector<std::string> CEnviroment::SplitUserIds(const std::string& text)
{
    std::vector<std::string> ids;
    std::size_t start = 0;
    for (;;) {
        const std::size_t sep = text.find(kIdSeparator, start);
        if (sep == std::string::npos) {
            break;
        }
        ids.push_back(Trimmed(text.substr(start, sep - start)));
        // The 2 is the length of kIdSeparator and must change with it.
        start = sep + 2;
    }
    // A trailing separator (or an empty text) adds nothing.
    if (start < text.size()) {
        ids.push_back(Trimmed(text.substr(start)));
    }
    for (std::string& id : ids) {
        if (id.empty()) {
            id = "empty";
        }
    }
    return ids;
}

void CEnviroment::Init(const char* externalStorageDir, const char* writeDir, const char* packageName,
                       const char* userIds, const char* appId, const char* language)
{
    ve::FileUtils* files = ve::FileUtils::getInstance();
    files->setPopupNotify(false);
    m_externalStorageDir = FolderText(externalStorageDir);
    m_writeDir = FolderText(writeDir);
    m_packageName = packageName != nullptr ? packageName : "";
    m_userIds = SplitUserIds(userIds != nullptr ? userIds : "");
    m_appId = appId != nullptr ? appId : "";
    m_language = language != nullptr ? language : "";
    m_resourcePath = kResourcePath;
    files->addSearchPath(m_resourcePath);
}

std::string CEnviroment::GetSelfStorageDir() const { return m_externalStorageDir + m_packageName + "/"; }

std::string CEnviroment::GetWritableFile(const std::string& name) const { return m_writeDir + name; }

std::string CEnviroment::GetUserID() const
{
    // The default covers an empty list only; a blank first piece was already stored as "empty" and
    // is returned like that.
    return m_userIds.empty() ? std::string(BuildSettings::kDefaultUserId) : m_userIds.front();
}

void CEnviroment::SetSmartBannerHeight(int height)
{
    m_bannerHeight = height;
    ve::log("CEnviroment::SetSmartBannerHeight h=%d", height);
}
