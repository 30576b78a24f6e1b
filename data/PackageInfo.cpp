#include "data/PackageInfo.h"

#include <climits>
#include <cstdint>

#include "BuildSettings.h"
#include "data/StreamProxy.h"
#include "framework/files/Help.h"
#include "framework/files/Ini.h"
#include "framework/files/Record.h"
#include "framework/files/Section.h"
#include "framework/platform/CEnviroment.h"
#include "framework/platform/ServerAddress.h"

namespace {

const int kMaxPictures = 256;
const char kGalleryName[] = "OwnPicture";
const char kSdcard[] = "sdcard";

std::string ExternalFolder() { return Help::GetExternalWritableFileName(""); }

std::string Decimal(int value) { return Help::ToStr(value); }

// count + procount without overflow.
long long RawTotal(const PackageInfo& info)
{
    return static_cast<long long>(info.count) + static_cast<long long>(info.procount);
}

bool StartsWithNoCase(const std::string& text, const char* prefix)
{
    for (size_t i = 0; prefix[i] != '\0'; ++i) {
        if (i >= text.size()) return false;
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// Resets a process-wide daily descriptor and returns a recounted copy.
PackageInfo BuiltInDaily(PackageInfo& kept, const char* name)
{
    kept.name = name;
    kept.location = kSdcard;
    kept.hd = CEnviroment::Instance()->IsHd();
    kept.CalcCount(0);
    return kept;
}

}  // namespace

bool PackageInfo::operator==(const PackageInfo& other) const
{
    return version == other.version && price == other.price && count == other.count && procount == other.procount &&
           id == other.id && name == other.name && location == other.location && hd == other.hd && url == other.url;
}

PackageInfo PackageInfo::GalleryPackage()
{
    PackageInfo info;
    info.name = kGalleryName;
    info.location = kSdcard;
    info.count = 1;
    info.procount = 0;
    info.hd = CEnviroment::Instance()->IsHd();
    return info;
}

PackageInfo PackageInfo::DailyPackage()
{
    static PackageInfo kept;
    return BuiltInDaily(kept, "Daily");
}

PackageInfo PackageInfo::Daily2Package()
{
    static PackageInfo kept;
    return BuiltInDaily(kept, "Daily2");
}

int PackageInfo::TotalCount() const
{
    const long long total = RawTotal(*this);
    if (total < 0) return 0;
    if (total > kMaxPictures) return kMaxPictures;
    return static_cast<int>(total);
}

std::string PackageInfo::GetDirName() const
{
    if (IsGallery()) return ExternalFolder() + kGalleryName;
    if (IsBuiltIn()) return name;
    if (inSelfStorage) return CEnviroment::Instance()->GetSelfStorageDir() + name;
    return ExternalFolder() + name;
}

std::string PackageInfo::RealFileNameInDir(const std::string& file) const { return GetDirName() + "/" + file; }

std::string PackageInfo::GetFileName(int n) const
{
    return GetDirName() + "/" + Decimal(n) + (IsGallery() ? ".zjg" : ".jpg");
}

std::string PackageInfo::GetSmallFileName(int n) const
{
    return GetDirName() + "/s" + Decimal(n) + (IsGallery() ? ".zjg" : ".jpg");
}

std::string PackageInfo::GetThumb() const
{
    if (IsInner()) return name.substr(1) + ".png";
    if (IsGallery()) return "Gallery.png";
    return GetDirName() + "/thumb.jpg";
}

std::string PackageInfo::GetInfoImage() const
{
    if (IsInner()) return name.substr(1) + ".png";
    const std::string assets = "Info/" + name + ".jpg";
    if (IsBuiltIn()) return assets;
    const std::string downloaded = ExternalFolder() + assets;
    return Help::FileExist(Help::GetCryptFileName(downloaded)) ? downloaded : assets;
}

std::string PackageInfo::GetSaveDirName() const { return ExternalFolder() + name; }

std::string PackageInfo::GetRecordFile() const { return GetSaveDirName() + "/save.dat"; }

std::string PackageInfo::GetTitle() const
{
    if (IsInner()) return name.substr(1);
    if (IsGallery()) return "My photos";
    std::string title = name;
    for (char& c : title) {
        if (c == '_') c = ' ';
    }
    return title + "(" + Decimal(TotalCount()) + ")";
}

std::string PackageInfo::GetServerBase() { return ServerAddress::Or(BuildSettings::kPackageServer); }

std::string PackageInfo::GetServerQuery()
{
    CEnviroment* env = CEnviroment::Instance();
    return "app=" + EncodeQueryValue(env->GetPackageName()) + "&scale=" + Decimal(env->GetScale()) +
           "&os=android&hd=" + (env->IsHd() ? "1" : "0");
}

std::string PackageInfo::GetUrl() const
{
    if (!url.empty()) return IsDownloadUrl(url) ? url : std::string();
    return GetServerBase() + "/vestro/file.php?name=" + EncodeQueryValue(name) + "&ishd=" + (hd != 0 ? "1" : "0") +
           "&" + GetServerQuery();
}

int PackageInfo::GetZipFileSize() const { return fund::Singleton<CZipFileSizeList>::Instance()->Get(name); }

bool PackageInfo::IsSafeName(const std::string& text)
{
    if (text.empty() || text == "." || text == "..") return false;
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ',' || c == '=') return false;
    }
    return true;
}

bool PackageInfo::IsDownloadUrl(const std::string& address)
{
    return StartsWithNoCase(address, "http://") || StartsWithNoCase(address, "https://");
}

std::string PackageInfo::EncodeQueryValue(const std::string& value)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (unsigned char c : value) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

bool PackageInfo::LoadFromRecord(const CRecord& record, bool checkStorage)
{
    id = record.ToInt("id");
    version = record.ToInt("version");
    price = record.ToInt("price");
    name = record.ToString("name");
    location = record.ToString("location");
    url = record.ToString("url");
    count = record.ToInt("count");
    hd = record.ToInt("hd");
    procount = record.ToInt("procount");

    // The name becomes folder and file names (and paths that are deleted), and
    // the address is handed to the downloader: refuse both before touching disk.
    if (!IsSafeName(name)) return false;
    if (!url.empty() && !IsDownloadUrl(url)) return false;

    if (price < 0) price = 0;
    if (price > 3) price = 3;
    if (checkStorage) CheckInSDCard();
    const long long total = RawTotal(*this);
    if (total == 0) {
        CalcCount(0);
    } else if (total > kMaxPictures) {
        count = kMaxPictures - procount;
    }
    return RawTotal(*this) >= 1;
}

void PackageInfo::CheckInSDCard()
{
    if (IsInner() || IsBuiltIn() || IsGallery()) return;
    inSelfStorage = false;
    if (Help::FileExist(Help::GetCryptFileName(GetThumb()))) return;
    inSelfStorage = true;
    if (!Help::FileExist(Help::GetCryptFileName(GetThumb()))) inSelfStorage = false;
}

bool PackageInfo::PictureExists(const std::string& plainName) const
{
    return Help::FileExist(IsGallery() ? plainName : Help::GetCryptFileName(plainName));
}

int PackageInfo::CalcCount(int n)
{
    procount = n;
    count = 0;
    int found = 0;
    while (found < kMaxPictures && PictureExists(GetFileName(found + 1))) ++found;
    if (found > n) {
        count = found - n;
        procount = n;
    } else {
        count = 0;
        procount = found;
    }
    return found;
}

int PackageInfo::Check() const
{
    const int total = TotalCount();
    if (total <= 0 || !PictureExists(GetFileName(1))) return 0;
    for (int k = 2; k <= total; ++k) {
        if (!PictureExists(GetFileName(k))) return 1;
    }
    return 2;
}

std::string PackageInfo::GetInfo(int n)
{
    const int total = TotalCount();
    if (static_cast<int>(captions.size()) != total) {
        captions.resize(static_cast<size_t>(total));
        const CIni ini(RealFileNameInDir("info.xml"));
        if (const CSection* section = ini.GetSection("info")) {
            section->ForEach([&](const CRecord& record) {
                record.ForEach([&](const std::string& key, const std::string& value) {
                    if (key.size() < 2 || key[0] != 'p') return;
                    const int k = settings_text::ToInt32(key.substr(1));
                    if (k >= 1 && k <= total) captions[static_cast<size_t>(k - 1)] = value;
                });
            });
        }
    }
    if (n < 1 || n > static_cast<int>(captions.size())) return std::string();
    return captions[static_cast<size_t>(n - 1)];
}

bool PackageInfo::Remove(int n)
{
    const int total = TotalCount();
    if (!IsGallery() || n < 1 || n > total) return false;
    Help::DelFile(GetFileName(n));
    if (hd != 0) Help::DelFile(GetSmallFileName(n));
    for (int k = n; k < total; ++k) {
        if (!Help::RenameFile(GetFileName(k + 1), GetFileName(k))) return false;
        if (hd != 0 && !Help::RenameFile(GetSmallFileName(k + 1), GetSmallFileName(k))) {
            Help::RenameFile(GetFileName(k), GetFileName(k + 1));
            return false;
        }
    }
    CalcCount(0);
    return true;
}

bool PackageInfo::CopyFile(int from, int to) const { return CopyFile(from, *this, to); }

bool PackageInfo::CopyFile(int from, const PackageInfo& target, int to) const
{
    if (!Help::CopyFileDirect(Help::GetCryptFileName(GetFileName(from)),
                              Help::GetCryptFileName(target.GetFileName(to)))) {
        return false;
    }
    if (hd == 0) return true;
    return Help::CopyFileDirect(Help::GetCryptFileName(GetSmallFileName(from)),
                                Help::GetCryptFileName(target.GetSmallFileName(to)));
}

void PackageInfo::ClearResumeFile(int n) const
{
    Help::DeleteFiles(GetSaveDirName(), "*_" + Decimal(n) + ".sav", false);
}

void PackageInfo::CopyOldRecordFile() const
{
    Help::CreateDir(GetSaveDirName());
    Help::CopyOldFile(name + "/save.dat");
}

void PackageInfo::Load(IStreamProxy& in, int streamVersion)
{
    // The stream names a package of its own: captions read for the former one
    // must not be shown for it.
    captions.clear();
    in >> id >> name >> count >> version >> price >> location >> url >> hd;
    if (streamVersion >= 2) in >> procount;
}

std::ostream& operator<<(std::ostream& out, const PackageInfo& info)
{
    out << "\tid=" << info.id << ",name=" << info.name << ",count=" << info.count << ",procount=" << info.procount
        << ",version=" << info.version << ",price=" << info.price << ",location=" << info.location
        << ",url=" << info.url << ",hd=" << info.hd;
    return out;
}

OStreamProxy& operator<<(OStreamProxy& out, const PackageInfo& info)
{
    out << info.id << info.name << info.count << info.version << info.price << info.location << info.url << info.hd
        << info.procount;
    return out;
}

IStreamProxy& operator>>(IStreamProxy& in, PackageInfo& info)
{
    info.Load(in, 2);
    return in;
}

void CZipFileSizeList::LoadFromFile(const std::string& path)
{
    const CIni ini(path);
    const CSection* section = ini.GetSection("filesize");
    if (section == nullptr) return;
    section->ForEach([this](const CRecord& record) {
        record.ForEach([this](const std::string& key, const std::string& value) {
            sizes_.emplace(key, settings_text::ToInt32(value));
        });
    });
}

int CZipFileSizeList::Get(const std::string& packageName) const
{
    const auto found = sizes_.find(packageName);
    return found == sizes_.end() ? -1 : found->second;
}
