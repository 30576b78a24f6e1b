// vestro-assetmaker: draws the stand-in assets of the game from one manifest.
//
//   vestro-assetmaker --manifest FILE --out DIR [--index FILE] [--font TTF] [--jobs N] [--server DIR]
//
// DIR receives the asset tree the game reads as "Resources/"; the index file
// lists what was made (sheets with their frames, packages with their entries,
// every file) for maintainers; the server folder receives the stand-in of the
// maker's servers (ServerTree.h). Everything the game reads enciphered goes
// through the framework's package writer under the built-in key. Output bytes
// depend only on the manifest, the font and the build's resource key.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "framework/files/PackageWriter.h"
#include "tools/assetmaker/Art.h"
#include "tools/assetmaker/FileBytes.h"
#include "tools/assetmaker/ImageIO.h"
#include "tools/assetmaker/Manifest.h"
#include "tools/assetmaker/Masks.h"
#include "tools/assetmaker/Scenes.h"
#include "tools/assetmaker/ServerTree.h"
#include "tools/assetmaker/Sheet.h"
#include "tools/assetmaker/Sound.h"
#include "tools/assetmaker/Text.h"

namespace fs = std::filesystem;
using namespace assetmaker;

namespace {

using Bytes = std::vector<uint8_t>;

// "tile" becomes "tile.png", while "tile.png" stays as it is, so manifest names may carry the
// extension or not.
std::string WithPng(const std::string& name)
{
    return name.size() >= 4 && name.compare(name.size() - 4, 4, ".png") == 0 ? name : name + ".png";
}

// Files of the tree and the index, written from any worker thread.
class Output {
public:
    explicit Output(fs::path root) : root_(std::move(root)) {}
    // The lock is taken only for the shared lists, after the file work, so workers write different
    // files in parallel. A folder that cannot be made shows up as a failed stream, which is why ec
    // is not looked at.
    bool write(const std::string& rel, const Bytes& data)
    {
        fs::path p = root_ / rel;
        std::error_code ec;
        fs::create_directories(p.parent_path(), ec);
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
        bool ok = bool(out);
        std::lock_guard<std::mutex> lock(mu_);
        if (!ok) errors_.push_back("cannot write " + p.string());
        files_.insert(rel);
        return ok;
    }
    // Writes the ".cpt" twin of a resource: name + ".cpt", enciphered.
    bool writeCpt(const std::string& rel, const Bytes& plain)
    {
        return write(rel + ".cpt", PackageWriter::Encipher(plain));
    }
    // Writes a resource package of the entries (in their order) and notes its
    // entry names in the index. A repeated name is an error: the loader would
    // only ever see the first.
    bool writePackage(const std::string& rel, const std::vector<PackageWriter::Entry>& entries)
    {
        // Names are checked before anything is built, so a package with a repeated name leaves
        // neither a file nor an index line, only an error.
        std::set<std::string> names;
        std::string line = "package " + rel;
        for (const auto& e : entries) {
            if (!names.insert(e.first).second) {
                error(rel + ": entry " + e.first + " twice");
                return false;
            }
            line += "\t" + e.first;
        }
        Bytes plain;
        if (!PackageWriter::BuildPlain(entries, plain)) {
            error(rel + ": an entry name is empty or longer than 31 bytes");
            return false;
        }
        note(line);
        return write(rel, PackageWriter::Encipher(plain));
    }
    void note(const std::string& line)
    {
        std::lock_guard<std::mutex> lock(mu_);
        index_.push_back(line);
    }
    void error(const std::string& e)
    {
        std::lock_guard<std::mutex> lock(mu_);
        errors_.push_back(e);
    }
    // This and index() read the lists without the lock, so call them only when no worker is
    // running; Run does so at its end.
    std::vector<std::string> errors() const { return errors_; }
    std::string index() const
    {
        std::vector<std::string> lines = index_;
        for (const auto& f : files_) lines.push_back("file " + f);
        // Notes arrive in the order the workers happen to finish. Sorting makes the index the same
        // from run to run.
        std::sort(lines.begin(), lines.end());
        std::string s;
        for (const auto& l : lines) s += l + "\n";
        return s;
    }

private:
    fs::path root_;
    std::mutex mu_;
    std::set<std::string> files_;
    std::vector<std::string> index_;
    std::vector<std::string> errors_;
};

// Shared by all threads without a lock: main may replace it with --font, but only before Run
// starts the workers.
std::string g_fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Gives each thread its own renderer, since a face's size and glyph slot cannot be shared. It is
// made on the first call in that thread with the font path of that moment, so a later change of
// g_fontPath has no effect there.
TextRenderer& ThreadText()
{
    thread_local std::unique_ptr<TextRenderer> text;
    if (!text) text = std::make_unique<TextRenderer>(g_fontPath);
    return *text;
}

// ---- sprite frames ---------------------------------------------------------

void AddFrameArt(const Entry& e, std::vector<SheetFrame>& out, TextRenderer& text)
{
    const bool trim = e.get("trim") == "yes";
    // Every frame of the entry gets the same trim flag; only the fill of a bar goes around this
    // helper, because it is trimmed in any case.
    auto add = [&](const std::string& name, Canvas art) { out.push_back({WithPng(name), std::move(art), trim}); };
    if (e.kind == "button") {
        // A button "play" gives play1, play2 and play3, one for each state passed to DrawFrame.
        // With plain=yes, state 1 is added once more under the bare name "play".
        for (int s = 1; s <= 3; ++s) add(e.name + std::to_string(s), DrawFrame(e, s, text));
        if (e.get("plain") == "yes") add(e.name, DrawFrame(e, 1, text));
    } else if (e.kind == "switch") {
        const int states = e.getInt("states", 2);
        for (int s = 1; s <= states; ++s) add(e.name + std::to_string(s), DrawFrame(e, s, text));
    } else if (e.kind == "seq") {
        const int count = e.getInt("count", 2);
        // Numbers follow a hyphen here ("spin-1", "spin-2"), unlike the button and switch frames,
        // which have the number right after the name.
        for (int s = 1; s <= count; ++s) add(e.name + "-" + std::to_string(s), DrawFrame(e, s, text));
    } else if (e.kind == "frame") {
        add(e.name, DrawFrame(e, 1, text));
    } else if (e.kind == "bar") {
        // Track N1 and fill N2; the fill is drawn smaller on a margin and trimmed,
        // so the bar's offset arithmetic meets a real offset.
        Entry track = e;
        // The look is changed on copies, because the entry itself is shared with other code and
        // must stay as the manifest gave it.
        track.look["shape"] = "bar";
        add(e.name + "1", DrawFrame(track, 1, text));
        Entry fill = e;
        fill.look["shape"] = "fill";
        fill.look["color"] = e.get("fill", "#f0b429");
        const int inset = e.getInt("inset", 4);
        // The inset is taken off on both sides: a 200 x 30 bar with inset 4 gets a 192 x 22 fill.
        fill.width = e.width - 2 * inset;
        fill.height = e.height - 2 * inset;
        fill.look["margin"] = std::to_string(inset);
        out.push_back({WithPng(e.name + "2"), DrawFrame(fill, 1, text), true});
    } else if (e.kind == "thumbs") {
        const int count = e.getInt("count", 16);
        for (int i = 0; i < count; ++i) {
            // Thumbs count from 0, and the index is passed where MakePicture passes its seed. The
            // background is drawn at 480 x 480 and scaled down to the frame size.
            Canvas big = DrawBackground(e.get("style", "play"), i, 480, 480, "", text);
            Canvas small = Downscale(big, e.width, e.height);
            add(e.name + std::to_string(i), std::move(small));
        }
    } else if (e.kind == "scenethumb") {
        // A frame holding a small picture (tiles of the fixed package entries).
        Canvas c = DrawFrame(e, 1, text);
        // 16 pixels less in each direction, drawn at (8, 8), leaves an 8-pixel rim of the frame
        // visible all round: a 100-pixel frame holds an 84-pixel picture.
        Canvas pic =
            Downscale(DrawScene(e.get("theme", "pattern"), e.getInt("seed", 1), 400), e.width - 16, e.height - 16);
        c.draw(pic, 8, 8);
        if (e.has("icon"))
            DrawIcon(c, e.get("icon"), e.width * 0.25f, e.height * 0.25f, e.width * 0.5f, e.height * 0.5f,
                     {1, 1, 1, 0.9f});
        add(e.name, std::move(c));
    }
}

// Must name the same kinds as the branches of AddFrameArt. A kind missing here never reaches a
// sheet; one listed only here would add no frames.
bool IsFrameKind(const std::string& k)
{
    return k == "button" || k == "switch" || k == "seq" || k == "frame" || k == "bar" || k == "thumbs" ||
           k == "scenethumb";
}

// Runs as one pool task: draws the frames of the sheet, packs them, and writes the picture and its
// property list as a pair. A packing error ends it before either file is written.
void MakeSheet(const Entry& sheet, const std::vector<const Entry*>& frames, Output& out)
{
    TextRenderer& text = ThreadText();
    std::vector<SheetFrame> art;
    for (const Entry* f : frames) AddFrameArt(*f, art, text);
    // The names are kept apart from the art, which is moved into PackSheet below; the index line
    // is built from this set. A repeated name is reported, and the sheet is still packed.
    std::set<std::string> seen;
    for (const auto& f : art)
        if (!seen.insert(f.name).second) out.error("sheet " + sheet.name + ": frame " + f.name + " made twice");
    const std::string png = sheet.name + "." + sheet.get("format", "png");
    PackedSheet packed = PackSheet(std::move(art), png, sheet.width > 0 ? sheet.width : 2048);
    if (!packed.ok) {
        out.error("sheet " + sheet.name + ": " + packed.error);
        return;
    }
    out.writeCpt(png, EncodePng(packed.picture));
    out.writeCpt(sheet.name + ".plist", ToBytes(packed.plist));
    std::string line = "sheet " + sheet.name;
    for (const auto& n : seen) line += "\t" + n;
    out.note(line);
}

// ---- pictures and packages -----------------------------------------------

void MakeCharMap(const Entry& e, Output& out)
{
    // Every glyph at one size on one baseline, so a wide letter is as tall as a
    // narrow one: a monospace face, sized so that its advance fits the cell.
    TextRenderer own(e.get("font", g_fontPath));
    // If the entry's font cannot be read, the map is drawn with the thread's default font, and the
    // error makes the run end with code 1.
    TextRenderer& text = own.ok() ? own : ThreadText();
    if (!own.ok()) out.error("charmap " + e.name + ": cannot read " + e.get("font"));
    const int first = e.getInt("first", 32), last = e.getInt("last", 126);
    const int cw = e.width, ch = e.height, n = last - first + 1;
    // Starts at 78 % of the cell height (24 for a 32-pixel cell) and shrinks until the advance of
    // "M" leaves at least one pixel of the cell width free, stopping at 6.
    int size = int(ch * 0.78f);
    while (size > 6 && text.measure("M", size) > cw - 1.0f) --size;
    // Puts the middle of a capital letter on the middle of the cell; descenders reach below the
    // baseline into the rest.
    const float baseline = ch / 2.0f + text.capHeight(size) / 2.0f;
    // One row of equal cells in code order. With the default range 32 to 126 there are 95 cells,
    // and "A" (65) is in cell 33, which starts at x = 528 when cells are 16 wide.
    Canvas c(cw * n, ch);
    for (int k = 0; k < n; ++k) {
        const std::string glyph(1, char(first + k));
        const float x = k * cw + (cw - text.measure(glyph, size)) / 2.0f;
        // The shadow goes first, 1.5 pixels right and down, so that the white glyph covers it
        // where they overlap.
        text.draw(c, glyph, x + 1.5f, baseline + 1.5f, size, {0, 0, 0, 0.55f});
        text.draw(c, glyph, x, baseline, size, {1, 1, 1, 1});
    }
    out.writeCpt(e.name, EncodePng(c));
    out.note("charmap " + e.name + "\t" + std::to_string(cw) + "\t" + std::to_string(ch) + "\t" +
             std::to_string(first) + "\t" + std::to_string(n) + "\t" + std::to_string(size));
}

// Only a lower-case ".png" ending selects PNG; every other name gets JPEG at quality 88.
Bytes EncodeByName(const std::string& name, const Canvas& c)
{
    if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".png") == 0) return EncodePng(c);
    return EncodeJpeg(c, 88);
}

void MakePicture(const Entry& e, Output& out)
{
    TextRenderer& text = ThreadText();
    // With a theme only the width is passed on and the title is not drawn; a plain background uses
    // both dimensions and the title.
    Canvas c = e.has("theme") ? DrawScene(e.get("theme"), e.getInt("seed", 1), e.width)
                              : DrawBackground(e.get("style", "plain"), e.getInt("seed", 0), e.width, e.height,
                                               e.get("title"), text);
    // The entry's name chooses the format, even when "file" sends the bytes to another path, so
    // the ending of "file" has no influence on the encoding.
    Bytes data = EncodeByName(e.name, c);
    const std::string file = e.get("file", e.name);
    if (e.get("plain") == "yes")
        out.write(file, data);
    else
        out.writeCpt(file, data);
}

// Works for text and for attribute values in double quotes. Each source character is looked at
// once, so the ampersands it inserts are not escaped again.
std::string XmlEscape(const std::string& s)
{
    std::string o;
    for (char ch : s) {
        switch (ch) {
        case '&': o += "&amp;"; break;
        case '<': o += "&lt;"; break;
        case '>': o += "&gt;"; break;
        case '"': o += "&quot;"; break;
        default: o += ch;
        }
    }
    return o;
}

// Empty items in the middle are kept and an empty last one is dropped: "a,,b," gives "a", "" and
// "b". An empty string gives an empty list.
std::vector<std::string> SplitList(const std::string& s, char sep)
{
    std::vector<std::string> out;
    std::string cur;
    for (char ch : s) {
        if (ch == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += ch;
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

struct PicturePackage {
    const Entry* e;
    std::vector<std::string> captions;
};

// The shop's picture of a package: a square view, no text on it: the shop
// shows the package's name above it and lays the erase item, the HD badge and
// the preview mark over its corners.
void MakeInfoPicture(const Entry& e, const Canvas& pic, Output& out)
{
    Canvas info = Downscale(pic, 300, 300);
    out.writeCpt("Info/" + e.name + ".jpg", EncodeJpeg(info, 88));
}

// The scene keys of a shipped package, one per picture in order.
std::vector<std::string> PackageScenes(const Entry& e) { return SplitList(e.get("scenes"), ','); }

// The small copy the level screen shows at scale 1.0 in its 450 x 450 frame.
constexpr int kSmallPictureSize = 450;

void MakePackagePicture(const Entry& e, int n, Output& out)
{
    const auto scenes = PackageScenes(e);
    // Pictures count from 1 and scenes from 0. The index wraps, so with 3 scenes picture 4 takes
    // the first again; MakeCaptions reports such a mismatch as an error.
    const std::string scene = scenes[size_t(n - 1) % scenes.size()];
    // Gives each picture its own seed while a package has fewer than 1000 pictures: package 7,
    // picture 2 gets 7002.
    const int seed = e.getInt("id", 1) * 1000 + n;
    Canvas pic = DrawScene(scene, seed, e.width);
    out.writeCpt(e.name + "/" + std::to_string(n) + ".jpg", EncodeJpeg(pic, 90));
    if (e.getInt("hd", 0) != 0)
        out.writeCpt(e.name + "/s" + std::to_string(n) + ".jpg",
                     EncodeJpeg(Downscale(pic, kSmallPictureSize, kSmallPictureSize), 88));
    // The extra views hang on fixed pictures, so exactly one task writes each: picture 1 makes the
    // thumb, picture 2 the Info picture. A package of one picture therefore gets no Info picture.
    if (n == 1) out.writeCpt(e.name + "/thumb.jpg", EncodeJpeg(Downscale(pic, 200, 200), 88));
    if (n == 2) MakeInfoPicture(e, pic, out);
}

// One line of a "Package" block. The location is the only part that does not come from the entry
// or a constant: Run passes "memory" for picpack entries and "sdcard" for server entries.
std::string RecordLine(const Entry& e, const std::string& location)
{
    // The record form of the package lists.
    return "\tid=" + e.get("id", "0") + ",name=" + e.name + ",count=" + e.get("count", "0") +
           ",procount=0,version=" + e.get("version", "1") + ",price=0,location=" + location + ",url=" + e.get("url") +
           ",hd=" + e.get("hd", "0") + "\n";
}

// "info.xml": picture n's caption is the caption of the scene drawn for it,
// so a caption cannot drift onto another picture. Each scene once a package.
void MakeCaptions(const Entry& e, Output& out)
{
    const auto scenes = PackageScenes(e);
    const int count = e.getInt("count", 0);
    // The loop below indexes the scenes by picture number, so the counts must agree first. On a
    // mismatch no info.xml is written.
    if (int(scenes.size()) != count) {
        out.error(e.name + ": " + std::to_string(scenes.size()) + " scenes for " + std::to_string(count) + " pictures");
        return;
    }
    std::set<std::string> seen;
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<package>\n<info>\n<captions";
    for (int n = 1; n <= count; ++n) {
        const std::string& scene = scenes[size_t(n - 1)];
        const std::string caption = SceneCaption(scene);
        // Neither this nor a repeated scene stops the loop, so one run reports all the bad scenes
        // of the package.
        if (caption.empty()) out.error(e.name + ": picture " + std::to_string(n) + " has the unknown scene " + scene);
        if (!seen.insert(scene).second) out.error(e.name + ": the scene " + scene + " twice");
        xml += " p" + std::to_string(n) + "=\"" + XmlEscape(caption) + "\"";
        out.note("picture " + e.name + "/" + std::to_string(n) + ".jpg\t" + scene + "\t" + caption);
    }
    xml += "/>\n</info>\n</package>\n";
    out.writeCpt(e.name + "/info.xml", ToBytes(xml));
}

Canvas AppIcon(const Entry& e, TextRenderer& text)
{
    // Works on a copy that is forced to be a square frame of the entry's width; the round shape
    // applies only when the manifest names none.
    Entry look = e;
    look.kind = "frame";
    look.width = look.height = e.width;
    if (!look.has("shape")) look.look["shape"] = "round";
    Canvas c = DrawFrame(look, 1, text);
    return c;
}

// Draws the masks of one style. Several tasks, one for each style, append to the same list, so its
// order depends on timing, and Run sorts it before packaging.
void MakeMasks(const Entry& e, int style, Output& out, std::vector<std::pair<std::string, Bytes>>& entries,
               std::mutex& mu)
{
    for (const auto& tok : SplitList(e.get("numbers"), ',')) {
        int lo = 0, hi = 0;
        // "3-5" fills both numbers and gives masks 3, 4 and 5. "7" fills only one, so the token is
        // read again as a range of a single mask.
        if (std::sscanf(tok.c_str(), "%d-%d", &lo, &hi) != 2) hi = lo = std::atoi(tok.c_str());
        for (int n = lo; n <= hi; ++n) {
            // Style 1 has no suffix: mask 3 is "masko3.png" in style 1 and "masko3_2.png" in style
            // 2.
            std::string name = "masko" + std::to_string(n) + (style == 1 ? "" : "_" + std::to_string(style)) + ".png";
            Bytes png = EncodePng(DrawMask(n, style));
            // Taken after drawing and encoding, so the styles wait for each other only while
            // appending.
            std::lock_guard<std::mutex> lock(mu);
            entries.emplace_back(name, std::move(png));
        }
    }
    (void)out;
}

// ---- the run --------------------------------------------------------------

class Pool {
public:
    // Takes no lock: fill the pool from one thread and only while run() is not active, since the
    // workers index tasks_ directly.
    void add(std::function<void()> f) { tasks_.push_back(std::move(f)); }
    // A long task (an encoded sound) starts before the others, so that the run
    // does not wait for it at the end.
    void addEarly(std::function<void()> f) { tasks_.insert(tasks_.begin() + long(early_++), std::move(f)); }
    void run(int jobs)
    {
        // The workers share this counter. Each fetch-and-increment hands out a different index, so
        // every task runs once, and a thread that finishes early simply takes the next one.
        std::atomic<size_t> next{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < jobs; ++t)
            threads.emplace_back([&] {
                for (size_t i; (i = next++) < tasks_.size();) tasks_[i]();
            });
        // Returns only when all tasks are done. The join also makes their results visible to the
        // caller, which goes on to read them without locks.
        for (auto& t : threads) t.join();
        tasks_.clear();
        early_ = 0;
    }

private:
    std::vector<std::function<void()>> tasks_;
    // How many early tasks stand at the front. Each new one goes in behind them, so they keep
    // their order: tasks A, B and then early S, T run as S, T, A, B.
    size_t early_ = 0;
};

// Works in three steps: parse the manifest, run the heavy drawing and encoding in the pool, then
// build the small lists and packages on this thread. Returns 2 if the manifest cannot be read or
// parsed, 1 if an output step reported an error, and 0 otherwise.
int Run(const std::string& manifestPath, const fs::path& outDir, const std::string& indexPath, int jobs,
        const std::string& serverDir)
{
    Bytes text;
    if (!ReadFile(manifestPath, text)) {
        std::fprintf(stderr, "vestro-assetmaker: cannot read %s\n", manifestPath.c_str());
        return 2;
    }
    std::vector<std::string> errors;
    const std::vector<Entry> entries = ParseManifest(std::string(text.begin(), text.end()), errors);
    for (const auto& err : errors) std::fprintf(stderr, "%s: %s\n", manifestPath.c_str(), err.c_str());
    // Has to come before the output folder is cleared, so that a mistake in the manifest leaves
    // the last result in place.
    if (!errors.empty()) return 2;
    const fs::path manifestDir = fs::path(manifestPath).parent_path();

    std::error_code ec;
    // Deletes everything in the output folder, so files of entries since removed from the manifest
    // do not linger. Point --out only at a folder that belongs to this tool.
    fs::remove_all(outDir, ec);
    fs::create_directories(outDir, ec);
    Output out(outDir);
    Pool pool;

    // Sheets and the resource list of the splash.
    std::map<std::string, std::vector<const Entry*>> frames;
    // These pointers, like the references held by the tasks, point into entries, which must
    // neither change nor go away before Run ends.
    std::vector<const Entry*> sheets;
    for (const auto& e : entries) {
        if (e.kind == "sheet")
            sheets.push_back(&e);
        else if (IsFrameKind(e.kind)) {
            if (e.sheet.empty())
                out.error("line " + std::to_string(e.line) + ": frame " + e.name + " outside a sheet");
            else
                frames[e.sheet].push_back(&e);
        }
    }
    // Queued only after the loop above has grouped all frames, so a frame may stand before its
    // sheet in the manifest.
    for (const Entry* s : sheets) pool.add([s, &frames, &out] { MakeSheet(*s, frames[s->name], out); });

    std::vector<const Entry*> packs, servers;
    std::mutex maskMu;
    std::map<std::string, std::vector<std::pair<std::string, Bytes>>> maskEntries;
    for (const auto& e : entries) {
        // e refers to the element in entries, not to a copy in the loop, so a task that captures
        // it by reference can still use it after the loop has ended.
        if (e.kind == "picture")
            pool.add([&e, &out] { MakePicture(e, out); });
        else if (e.kind == "charmap")
            pool.add([&e, &out] { MakeCharMap(e, out); });
        else if (e.kind == "picpack") {
            packs.push_back(&e);
            // Each picture is a task of its own, with n captured by value because the loop goes on
            // changing it. The captions need no drawing and are made right here, before the pool
            // starts.
            for (int n = 1; n <= e.getInt("count", 0); ++n) pool.add([&e, n, &out] { MakePackagePicture(e, n, out); });
            MakeCaptions(e, out);
        } else if (e.kind == "server") {
            servers.push_back(&e);
            // The shop shows a server package by its info picture.
            pool.add([&e, &out] {
                // Uses the first theme and the seed formula of MakePackagePicture for picture 2,
                // the one that provides the Info view there. Package 7 is drawn with seed 7002 at
                // 600 and scaled to 300.
                MakeInfoPicture(
                    e, DrawScene(SplitList(e.get("themes", "mixed"), ',')[0], e.getInt("id", 1) * 1000 + 2, 600), out);
            });
        } else if (e.kind == "masks") {
            // The address stays valid while later entries are added, because a std::map does not
            // move its elements.
            auto* list = &maskEntries[e.name];
            for (int style = 1; style <= e.getInt("styles", 5); ++style)
                pool.add([&e, style, &out, list, &maskMu] { MakeMasks(e, style, out, *list, maskMu); });
        } else if (e.kind == "sound") {
            // Sounds are written as they are, with no ".cpt" twin. The name's ending picks the
            // encoder: ".mp3" goes to EncodeMp3, anything else to EncodeWav.
            pool.addEarly([&e, &out] {
                const int rate = e.getInt("rate", 22050);
                auto samples = Synthesise(e.get("synth"), rate);
                if (samples.empty()) {
                    out.error("sound " + e.name + ": unknown synth " + e.get("synth"));
                    return;
                }
                const bool mp3 = e.name.size() > 4 && e.name.compare(e.name.size() - 4, 4, ".mp3") == 0;
                Bytes data = mp3 ? EncodeMp3(samples, rate) : EncodeWav(samples, rate);
                if (data.empty()) out.error("sound " + e.name + ": encoding failed");
                out.write(e.name, data);
            });
        }
    }
    pool.run(jobs);

    // Everything below is small and depends on what the tasks made.
    TextRenderer& textMain = ThreadText();
    for (const auto& e : entries) {
        if (e.kind == "masks") {
            auto& list = maskEntries[e.name];
            // Undoes the random order in which the style tasks appended, so the package bytes
            // repeat. The order is that of strings: "masko10.png" comes before "masko2.png".
            std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            out.writePackage(e.name, list);
            out.note("masks " + e.name + "\t" + std::to_string(list.size()));
        } else if (e.kind == "config") {
            // "res.txt": every listed sheet under its section, in manifest order.
            std::map<std::string, std::vector<const Entry*>> sections;
            std::vector<std::string> order;
            for (const Entry* s : sheets) {
                if (s->get("list", "yes") != "yes") continue;
                std::string sec = s->get("section", "resource");
                // The map sorts its sections by name, so this list remembers the order in which
                // they first appear.
                if (!sections.count(sec)) order.push_back(sec);
                sections[sec].push_back(s);
            }
            std::string res;
            for (const auto& sec : order) {
                res += sec + " {\n";
                for (const Entry* s : sections[sec])
                    res += "name=" + s->name + ",format=" + s->get("format", "png") + "\n";
                res += "}\n";
            }
            out.writePackage(e.name, {{"res.txt", ToBytes(res)}});
        } else if (e.kind == "me") {
            std::vector<PackageWriter::Entry> pkg;
            // A copy, so the default size of 144 can be filled in for an entry that gives no
            // width.
            Entry icon = e;
            icon.width = icon.height = e.width > 0 ? e.width : 144;
            pkg.emplace_back("icon.png", EncodePng(AppIcon(icon, textMain)));
            std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<app>\n<en>\n<item name=\"" +
                              XmlEscape(e.get("title")) + "\" share=\"" + XmlEscape(e.get("share")) + "\" type=\"" +
                              XmlEscape(e.get("type")) + "\"/>\n</en>\n</app>\n";
            pkg.emplace_back("name.xml", ToBytes(xml));
            out.writePackage(e.name, pkg);
        } else if (e.kind == "pal") {
            std::vector<PackageWriter::Entry> pkg;
            std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<apps>\n<Info>\n<head version=\"" +
                              e.get("version", "1") + "\"/>\n<head random=\"" + e.get("random", "0") +
                              "\"/>\n</Info>\n<en>\n";
            for (const auto& a : entries) {
                if (a.kind != "app") continue;
                // The same name goes into the XML and into the package entry below; the two must
                // match for the icon to be found by it.
                std::string iconName = a.get("iconfile", a.name + ".png");
                xml += "<app appid=\"" + XmlEscape(a.name) + "\" type=\"" + XmlEscape(a.get("type")) + "\" name=\"" +
                       XmlEscape(a.get("title")) + "\" info=\"" + XmlEscape(a.get("info")) + "\" icon=\"" +
                       XmlEscape(iconName) + "\" image=\"\"/>\n";
                pkg.emplace_back(iconName, EncodePng(AppIcon(a, textMain)));
            }
            xml += "</en>\n</apps>\n";
            pkg.emplace_back("zzz.xml", ToBytes(xml));
            out.writePackage(e.name, pkg);
        } else if (e.kind == "packlist") {
            std::string txt = "Info {\nversion=" + e.get("version", "1") + "\n}\nPackage {\n";
            for (const Entry* p : packs) txt += RecordLine(*p, "memory");
            txt += "}\n";
            out.writeCpt(e.name, ToBytes(txt));
        } else if (e.kind == "serverlist") {
            std::string txt = "Info {\nversion=" + e.get("version", "1") + "\n}\nPackage {\n";
            // Server packages come first, then the shipped ones, which "packlist" writes alone.
            for (const Entry* p : servers) txt += RecordLine(*p, "sdcard");
            for (const Entry* p : packs) txt += RecordLine(*p, "memory");
            txt += "}\n";
            out.writeCpt(e.name, ToBytes(txt));
        } else if (e.kind == "sizes") {
            std::string txt = "filesize {\n";
            for (const Entry* p : servers) {
                // The sizes are taken from the manifest, not measured; an entry without one is
                // listed as 0.
                int size = e.get("which") == "hd" ? p->getInt("hdsize", 0) : p->getInt("size", 0);
                txt += p->name + "=" + std::to_string(size) + "\n";
            }
            txt += "}\n";
            out.writeCpt(e.name, ToBytes(txt));
        } else if (e.kind == "dict") {
            std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dict>\n";
            for (const auto& [k, v] : e.look)
                xml += "<key>" + XmlEscape(k) + "</key><string>" + XmlEscape(v) + "</string>\n";
            xml += "</dict>\n";
            out.writeCpt(e.name, ToBytes(xml));
            std::string line = "dict " + e.name;
            for (const auto& [k, v] : e.look) line += "\t" + k;
            out.note(line);
        } else if (e.kind == "settings") {
            Bytes data;
            // Relative to the manifest's folder, so the tool can be started from anywhere. The
            // "src" of a font entry is used as given instead.
            fs::path src = manifestDir / e.get("src");
            if (!ReadFile(src.string(), data))
                out.error("settings " + e.name + ": cannot read " + src.string());
            else
                out.writeCpt(e.name, data);
        } else if (e.kind == "servertree" && !serverDir.empty()) {
            // Receives the output folder, so it must come after the pool. At this point the folder
            // holds what the tasks wrote and what earlier entries of this loop added.
            for (const auto& err : MakeServerTree(e, entries, outDir.string(), serverDir, jobs)) out.error(err);
        } else if (e.kind == "font") {
            Bytes data;
            std::string src = e.get("src", g_fontPath);
            if (!ReadFile(src, data))
                out.error("font " + e.name + ": cannot read " + src);
            else
                out.writeCpt(e.name, data);
        }
    }
    for (const Entry* p : packs) out.note("picpack " + p->name + "\t" + p->get("count") + "\t" + p->get("hd", "0"));

    // Comes last so that the index covers every file and note of the run; it is also written when
    // there were errors.
    if (!indexPath.empty()) {
        std::ofstream idx(indexPath, std::ios::binary | std::ios::trunc);
        idx << out.index();
    }
    auto errs = out.errors();
    for (const auto& err : errs) std::fprintf(stderr, "vestro-assetmaker: %s\n", err.c_str());
    return errs.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string manifest, outDir, index, server;
    // hardware_concurrency() may return 0 when the count is unknown. The result is kept within 1
    // to 8: 0 gives 1, and 12 gives 8.
    int jobs = int(std::min(8u, std::max(1u, std::thread::hardware_concurrency())));
    // Options are read in pairs, and the bound ensures that a value follows. An unknown option is
    // skipped with its value, and a last option without one is not looked at.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--manifest")
            manifest = argv[i + 1];
        else if (a == "--out")
            outDir = argv[i + 1];
        else if (a == "--index")
            index = argv[i + 1];
        else if (a == "--server")
            server = argv[i + 1];
        else if (a == "--font")
            g_fontPath = argv[i + 1];
        else if (a == "--jobs")
            jobs = std::max(1, std::atoi(argv[i + 1]));
    }
    if (manifest.empty() || outDir.empty()) {
        std::fprintf(stderr, "usage: vestro-assetmaker --manifest FILE --out DIR [--index FILE] [--font TTF] [--jobs "
                             "N] [--server DIR]\n");
        return 2;
    }
    return Run(manifest, outDir, index, jobs, server);
}
