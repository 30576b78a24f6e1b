/*
 * Lists one folder, keeps the audio files, sorts their names and joins them into one text of
 * records and fields. The separators contain control bytes, so a folder name, file name or path
 * with such bytes is dropped before it can reach that text.
 */
#include "host/MusicFolder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace vhost {

namespace {

const char kRecordSeparator[] = "@\x01\x01@";
const char kFieldSeparator[] = "@\x01\x02@";

bool isAudioName(const std::string& name)
{
    // A leading dot starts no extension, so a file named just ".mp3" is no track and no title
    // comes out empty.
    size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || dot == 0) return false;
    std::string ext = name.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == "mp3" || ext == "wav";
}

bool hasControlBytes(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

}  // namespace

MusicListAnswer musicListOfFolder(const std::string& folder)
{
    MusicListAnswer answer;
    std::error_code ec;
    fs::path dir = fs::absolute(folder, ec);
    if (ec) return answer;
    dir = dir.lexically_normal();
    if (!dir.has_filename()) dir = dir.parent_path();  // "music/" names the folder "music"
    const std::string detail = dir.filename().string();
    if (hasControlBytes(detail)) return answer;

    std::vector<std::string> names;
    // A failure to open the folder or to advance sets ec and ends the loop without throwing; names
    // found before it are kept.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kindError;
        if (!it->is_regular_file(kindError)) continue;
        std::string name = it->path().filename().string();
        if (isAudioName(name) && !hasControlBytes(name)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());

    for (const std::string& name : names) {
        // The folder's own name and the file name have passed the check, but a parent folder can
        // still bring control bytes into the absolute path.
        std::string path = (dir / name).string();
        if (hasControlBytes(path)) continue;
        if (answer.count > 0) answer.text += kRecordSeparator;
        answer.text += name.substr(0, name.find_last_of('.')) + kFieldSeparator + detail + kFieldSeparator + path;
        ++answer.count;
    }
    return answer;
}

}  // namespace vhost
