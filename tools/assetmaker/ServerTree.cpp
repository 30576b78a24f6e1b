/*
 * Draws picture packages from manifest entries and writes them, with the lists that describe them,
 * as zip archives in a folder tree. The work runs in two phases: tasks first draw, encode and
 * encipher pictures into slots sized beforehand, and once RunAll has joined its threads a single
 * thread writes the archives. Package archives come before the lists because the size list needs
 * their finished sizes. Failures after the drawing are collected as messages while the rest of the
 * tree is still written, so an empty result means success.
 */
#include "tools/assetmaker/ServerTree.h"

#include <minizip/zip.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "framework/files/PackageWriter.h"
#include "tools/assetmaker/FileBytes.h"
#include "tools/assetmaker/ImageIO.h"
#include "tools/assetmaker/Scenes.h"

namespace fs = std::filesystem;

namespace assetmaker {
namespace {

using Bytes = std::vector<uint8_t>;
using Entries = std::vector<std::pair<std::string, Bytes>>;

// A zip archive of the entries in order (names ending in "/" are folders).
bool WriteZip(const fs::path& path, const Entries& entries)
{
    // The error code is dropped here; a folder that could not be made shows up as a failed
    // zipOpen.
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    zipFile zip = zipOpen(path.string().c_str(), APPEND_STATUS_CREATE);
    if (!zip) return false;
    bool ok = true;
    for (const auto& [name, data] : entries) {
        zip_fileinfo info = {};
        // Each entry must be opened, filled and closed before the next one starts. Empty data, as
        // folder entries have, skips the write step.
        ok = zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                 Z_DEFAULT_COMPRESSION) == ZIP_OK &&
             (data.empty() || zipWriteInFileInZip(zip, data.data(), unsigned(data.size())) == ZIP_OK) &&
             zipCloseFileInZip(zip) == ZIP_OK;
        if (!ok) break;
    }
    // zipClose stands first so that it also runs after a failed entry; with ok on the left, &&
    // would skip it and leave the handle open.
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

// Splits the comma-separated "themes" value. The comma appended to the text flushes the last name,
// and empty parts are dropped, so "a,,b" gives a and b.
std::vector<std::string> Themes(const Entry& e)
{
    std::vector<std::string> out;
    std::string cur;
    for (char ch : e.get("themes", "mixed") + ",") {
        if (ch != ',')
            cur += ch;
        else if (!cur.empty())
            out.push_back(cur), cur.clear();
    }
    return out;
}

// Small copies have the size of the shipped packages' small pictures.
constexpr int kSmallPictureSize = 450;
// The daily set's small copies: the level screen shows them as it shows an HD
// package's (450 units wide at scale 1.0), the title's tile at its fixed scale.
constexpr int kDailySmallSize = 450;

// A server package's picture n: a scene of the package's families ("themes",
// picture n taking family n of the list), chosen by the seed id * 1000 + n.
Canvas PackagePicture(const Entry& e, int n, int size)
{
    // The list is indexed from zero and wraps: with three themes, picture 1 takes the second,
    // picture 2 the third and picture 3 the first.
    const auto themes = Themes(e);
    return DrawScene(themes[size_t(n) % themes.size()], e.getInt("id", 1) * 1000 + n, size);
}

// One tab-indented line of the package list. The location is the only part not taken from the
// manifest entry or fixed here: "sdcard" for server packages, "memory" for shipped ones.
std::string RecordLine(const Entry& e, const std::string& location)
{
    return "\tid=" + e.get("id", "0") + ",name=" + e.name + ",count=" + e.get("count", "0") +
           ",procount=0,version=" + e.get("version", "1") + ",price=0,location=" + location +
           ",url=,hd=" + e.get("hd", "0") + "\n";
}

// Runs the tasks on `jobs` threads.
void RunAll(std::vector<std::function<void()>>& tasks, int jobs)
{
    // The shared counter hands each index to exactly one thread, so tasks may finish in any order
    // and must not depend on each other.
    std::atomic<size_t> next{0};
    std::vector<std::thread> threads;
    // At least one thread starts, even when jobs is zero or negative.
    for (int t = 0; t < std::max(1, jobs); ++t)
        threads.emplace_back([&] {
            for (size_t i; (i = next++) < tasks.size();) tasks[i]();
        });
    // Joining before the return keeps the tasks' captured references valid and lets the caller
    // read their results without a lock.
    for (auto& t : threads) t.join();
}

}  // namespace

std::vector<std::string> MakeServerTree(const Entry& tree, const std::vector<Entry>& entries,
                                        const std::string& resourcesDir, const std::string& serverDir, int jobs)
{
    std::vector<std::string> errors;
    std::mutex mu;
    const fs::path root(serverDir);
    std::error_code ec;
    fs::remove_all(root, ec);
    fs::create_directories(root, ec);

    // These point into entries, which must stay unchanged during the call; manifest order is kept
    // within both groups.
    std::vector<const Entry*> servers, shipped;
    for (const auto& e : entries) {
        if (e.kind == "server")
            servers.push_back(&e);
        else if (e.kind == "picpack")
            shipped.push_back(&e);
    }

    // Every picture of every server package, drawn in parallel into its slot.
    std::map<std::string, Entries> packages;
    std::vector<std::function<void()>> tasks;
    for (const Entry* e : servers) {
        const int count = e->getInt("count", 0);
        // A std::map keeps references to its values valid while more packages are inserted, so the
        // tasks can hold on to this one.
        Entries& files = packages[e->name];
        const bool hd = e->getInt("hd", 0) != 0;
        // Sized before any task runs, because threads write to separate slots and a later resize
        // would move them. The two extra slots are the folder entry at the front and the thumbnail
        // at the end: 3 HD pictures need 3 * 2 + 2 = 8.
        files.resize(size_t(count) * (hd ? 2 : 1) + 2);
        files[0].first = e->name + "/";
        for (int n = 1; n <= count; ++n) {
            tasks.push_back([e, n, hd, &files] {
                const int size = hd ? 1200 : 600;
                Canvas pic = PackagePicture(*e, n, size);
                // HD pictures take two neighbouring slots, 2n - 1 and 2n, so picture 2 uses 3 and
                // 4; otherwise picture n sits in slot n. Slot 0 stays with the folder.
                const size_t slot = size_t(n) * (hd ? 2 : 1) - (hd ? 1 : 0);
                files[slot] = {e->name + "/" + std::to_string(n) + ".jpg.cpt",
                               PackageWriter::Encipher(EncodeJpeg(pic, 90))};
                if (hd) {
                    files[slot + 1] = {
                        e->name + "/s" + std::to_string(n) + ".jpg.cpt",
                        PackageWriter::Encipher(EncodeJpeg(Downscale(pic, kSmallPictureSize, kSmallPictureSize), 88))};
                }
                // Only the first picture's task writes the last slot, so no two threads share it.
                if (n == 1) {
                    files.back() = {e->name + "/thumb.jpg.cpt",
                                    PackageWriter::Encipher(EncodeJpeg(Downscale(pic, 200, 200), 88))};
                }
            });
        }
    }
    // Slot 0 is the info text, 1 to 7 the large pictures and 8 to 14 the small ones; day 3 fills
    // slots 3 and 10.
    Entries daily(15);
    // One record holding both keys: the game reads year and week from the
    // section's first record.
    daily[0] = {"info.txt.cpt", PackageWriter::Encipher(ToBytes("Info {\nyear=" + tree.get("year", "2026") +
                                                                ",week=" + tree.get("week", "1") + "\n}\n"))};
    for (int day = 1; day <= 7; ++day) {
        tasks.push_back([day, &daily] {
            // The HD size the desktop asks for (hd=1) and small copies of the HD
            // packages' small size.
            Canvas pic = DrawScene("mixed", 7000 + day, 1200);
            daily[size_t(day)] = {std::to_string(day) + ".jpg.cpt", PackageWriter::Encipher(EncodeJpeg(pic, 90))};
            daily[size_t(day) + 7] = {
                "s" + std::to_string(day) + ".jpg.cpt",
                PackageWriter::Encipher(EncodeJpeg(Downscale(pic, kDailySmallSize, kDailySmallSize), 88))};
        });
    }
    RunAll(tasks, jobs);

    auto fail = [&](const std::string& what) {
        std::lock_guard<std::mutex> lock(mu);
        errors.push_back("server tree: " + what);
    };
    std::string sizes = "filesize {\n";
    for (const Entry* e : servers) {
        const fs::path archive = root / "vestro" / "file" / (e->name + ".zip");
        if (!WriteZip(archive, packages[e->name])) fail("cannot write " + archive.string());
        // The size is read after WriteZip has closed the archive, since closing still writes to
        // the file.
        sizes += e->name + "=" + std::to_string(fs::file_size(archive, ec)) + "\n";
    }
    sizes += "}\n";

    std::string list = "Info {\nversion=" + tree.get("version", "2") + "\n}\nPackage {\n";
    for (const Entry* e : servers) list += RecordLine(*e, "sdcard");
    for (const Entry* e : shipped) list += RecordLine(*e, "memory");
    list += "}\n";
    Entries lists = {{"remotepackage.txt.cpt", PackageWriter::Encipher(ToBytes(list))},
                     {"zipfilesize.txt.cpt", PackageWriter::Encipher(ToBytes(sizes))}};
    for (const Entry* e : servers) {
        Bytes info;
        const std::string name = e->name + ".jpg.cpt";
        // The info picture goes into the archive as read, without passing through Encipher here.
        if (!ReadFile(resourcesDir + "/Info/" + name, info)) fail("no info picture " + name);
        lists.emplace_back(name, info);
    }
    if (!WriteZip(root / "vestro" / "vestro.php", lists)) fail("cannot write the list archive");
    if (!WriteZip(root / "vestro" / "daily" / "daily.php", daily)) fail("cannot write the daily archive");

    Bytes pal;
    if (!ReadFile(resourcesDir + "/pal.pkg", pal))
        fail("no pal.pkg in " + resourcesDir);
    else if (!WriteZip(root / "more" / "pal.php", {{"pal.pkg", pal}}))
        fail("cannot write the promoted-app archive");
    return errors;
}

}  // namespace assetmaker
