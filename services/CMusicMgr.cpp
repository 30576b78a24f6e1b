/*
 * Turns the platform's joined text of tracks into a list of nodes and keeps that text in an
 * enciphered file for the next start. Reading the file and receiving a fresh answer meet in
 * Load(count, text), which splits the text, checks the count, builds the nodes and saves.
 * SetFileName must come before the file is read or written, since an empty path makes both fail.
 */
#include "services/CMusicMgr.h"

#include "data/StreamProxy.h"
#include "framework/files/FileStreams.h"
#include "framework/files/Help.h"

const std::string CMusicMgr::kRecordSeparator("@\x01\x01@", 4);
const std::string CMusicMgr::kFieldSeparator("@\x01\x02@", 4);

namespace {

bool IsTrimmed(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

std::string Trim(const std::string& text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsTrimmed(text[begin])) ++begin;
    while (end > begin && IsTrimmed(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

}  // namespace

std::vector<std::string> CMusicMgr::Split(const std::string& text, const std::string& separator)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        const size_t found = text.find(separator, start);
        if (found == std::string::npos) break;
        pieces.push_back(Trim(text.substr(start, found - start)));
        start = found + separator.size();
    }
    // With "#" as separator, "#a#" gives "" and "a", while an empty text gives no pieces, so a
    // stored count of 0 matches an empty text.
    if (start < text.size()) pieces.push_back(Trim(text.substr(start)));
    return pieces;
}

bool CMusicNode::Load(const std::string& record)
{
    const std::vector<std::string> fields = CMusicMgr::Split(record, CMusicMgr::kFieldSeparator);
    // A record that ends right behind its second separator has just two pieces, because Split
    // drops an empty tail, and is refused here.
    if (fields.size() != 3) return false;
    title_ = fields[0].empty() ? "Unknown" : fields[0];
    detail_ = fields[1];
    path_ = fields[2];
    // A path of blanks gets this far and is trimmed to "". The node's fields have already changed
    // by then, so the caller must discard the node on false.
    return !path_.empty();
}

CMusicMgr* CMusicMgr::Instance()
{
    static CMusicMgr* const instance = [] {
        auto* list = new CMusicMgr();
        list->SetFileName("musiclist.dat");
        list->Load();
        return list;
    }();
    return instance;
}

void CMusicMgr::SetFileName(const std::string& name) { path_ = Help::GetWriteFileName(name); }

bool CMusicMgr::Load()
{
    nodes_.clear();
    if (path_.empty()) return false;
    IFileStream file(path_.c_str());
    IStreamProxy in(&file);
    int32_t count = 0;
    std::string text;
    in >> count >> text;
    if (!in.Good()) return false;
    return Load(count, text);
}

bool CMusicMgr::Load(int32_t count, const std::string& text)
{
    nodes_.clear();
    const std::vector<std::string> records = Split(text, kRecordSeparator);
    // The count guards against a cut or garbled text: count 3 with two records is refused before
    // anything is saved.
    if (records.size() != static_cast<size_t>(count) || count < 0) return false;
    for (const std::string& record : records) {
        CMusicNode node;
        if (node.Load(record)) nodes_.push_back(node);
    }
    // Stores the received count, not the number of nodes. If one of 3 records is skipped, 2 nodes
    // remain but 3 is saved, which the same text must match when read back. A failed save does not
    // undo the list in memory.
    Save(count, text);
    return true;
}

bool CMusicMgr::Save(int32_t count, const std::string& text)
{
    if (path_.empty()) return false;
    if (text.size() > static_cast<size_t>(kMaxStreamTextLength)) {
        // Too long to store: an empty list replaces the previous scan, so the next
        // start never plays tracks of an old one.
        Save(0, std::string());
        return false;
    }
    MemoryStream plain;
    OStreamProxy out(&plain);
    out << count << text;
    if (!out.Good()) return false;
    std::vector<unsigned char> framed;
    Help::Encrypt(plain.GetBuf(), plain.Size(), framed);
    return Help::WriteFileAtomically(path_, framed.data(), framed.size());
}

const CMusicNode* CMusicMgr::At(int32_t i) const
{
    if (i < 0 || i >= Size()) return nullptr;
    return &nodes_[static_cast<size_t>(i)];
}

// An unknown path gives index -1, which At turns into null.
const CMusicNode* CMusicMgr::Get(const std::string& path) const { return At(GetIndex(path)); }

int32_t CMusicMgr::GetIndex(const std::string& path) const
{
    for (size_t i = 0; i < nodes_.size(); ++i) {
        if (nodes_[i].IsMe(path)) return static_cast<int32_t>(i);
    }
    return -1;
}
