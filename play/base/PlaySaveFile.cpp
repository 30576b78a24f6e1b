#include "play/base/PlaySaveFile.h"

#include <fstream>
#include <iterator>

#include "data/GData.h"
#include "data/InprogressMgr.h"
#include "data/PackageInfo.h"
#include "engine/base/Log.h"
#include "framework/files/Help.h"
#include "framework/files/SaveWriter.h"

namespace {

std::vector<unsigned char> Sealed(const SaveHeader& header, const std::vector<uint8_t>& payload)
{
    std::vector<uint8_t> plain(SaveHeader::kSize + payload.size());
    const auto head = header.ToBytes();
    std::copy(head.begin(), head.end(), plain.begin());
    std::copy(payload.begin(), payload.end(), plain.begin() + SaveHeader::kSize);
    std::vector<unsigned char> sealed;
    Help::Encrypt(plain.data(), static_cast<int>(plain.size()), sealed);
    return sealed;
}

}  // namespace

bool PlaySaveFile::Write(const std::string& path, const SaveHeader& header, const std::vector<uint8_t>& payload)
{
    if (path.empty()) return false;
    const std::vector<unsigned char> sealed = Sealed(header, payload);
    Help::CreateDir(Help::GetDirFromFileName(path));  // the package's first save makes its folder
    return Help::WriteFileAtomically(path, sealed.data(), sealed.size());
}

bool PlaySaveFile::Submit(const std::string& path, const SaveHeader& header, const std::vector<uint8_t>& payload,
                          const std::function<void()>& registerSave)
{
    if (path.empty()) return false;
    SaveWriter::Batch batch;
    SaveWriter::File save;
    save.path = path;
    save.bytes = Sealed(header, payload);
    save.makeFolder = true;  // the package's first save makes its folder
    // The resume record was built as if this save landed: when it did not, the
    // next save writes the record again whatever changed.
    save.onFailure = [] { CGData::Instance().forceSave = true; };
    batch.Lead(std::move(save));
    if (registerSave) registerSave();
    return true;
}

bool PlaySaveFile::Read(const std::string& path, const SaveDataHead& expected, SaveHeader& header,
                        std::vector<uint8_t>& payload)
{
    if (path.empty()) return false;
    SaveWriter::Settle(path);  // a save still being written is read once it is whole
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;  // no save: nothing to report
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) {
        ve::log("save %s: empty file", path.c_str());
        return false;
    }
    const int plain = Help::Decrypt(bytes.data(), static_cast<int>(bytes.size()));
    if (plain < static_cast<int>(SaveHeader::kSize)) {
        ve::log("save %s: %s", path.c_str(), plain < 0 ? "does not decipher" : "shorter than its header");
        return false;
    }
    SaveHeader read;
    read.FromBytes(bytes.data(), static_cast<size_t>(plain));
    if (read.head != expected) {
        ve::log("save %s: header names magic %#x mode %d side %d picture %d paramEx %d, not this game", path.c_str(),
                static_cast<unsigned>(read.head.magic), read.head.mode, read.head.side, read.head.picture,
                read.head.paramEx);
        return false;
    }
    if (read.seconds < 0 || read.moves < 0) {
        // Taken over, they would be saved again and a win would offer them to the records.
        ve::log("save %s: header holds %d seconds and %d moves", path.c_str(), read.seconds, read.moves);
        return false;
    }
    header = read;
    payload.assign(bytes.begin() + SaveHeader::kSize, bytes.begin() + plain);
    return true;
}

void PlaySaveFile::Register(const SaveHeader& header, int percent, const PackageInfo& package)
{
    const std::string relative = header.head.GetRelativeSaveFileName(package);
    if (relative.empty()) return;
    SaveWriter::Batch batch;  // the record and the registry go to the writer, after a save handed over before
    CGData::Instance().Save(relative);
    if (package.IsDaily()) return;
    CInprogressMgr::Instance()->Add(header.head.mode, InprogressData(header.head.paramEx, header.head.side,
                                                                     header.head.picture, percent, package.name));
}

void PlaySaveFile::Delete(const SaveHeader& header, const PackageInfo& package)
{
    // Nothing queued before the game was finished may land after its deletion.
    SaveWriter::Drain();
    const std::string path = header.head.GetSaveFileName(package);
    if (!path.empty()) Help::DelFile(path);
    CInprogressMgr::Instance()->Del(header.head.mode, package.name, header.head.picture);
    CGData::Instance().Del();
}
