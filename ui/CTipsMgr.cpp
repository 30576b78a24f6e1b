/*
 * Decides whether a hint bubble may still appear, puts it on a screen and remembers the showing.
 * Two arrays indexed by tip type carry the state: m_shown lasts as long as the object, while
 * m_counters is loaded from the file on construction and saved after each change by Show or
 * Dismiss.
 */
#include "ui/CTipsMgr.h"

#include <cstdio>

#include "engine/scene/Node.h"
#include "framework/files/Help.h"
#include "framework/platform/Globaldef.h"
#include "ui/CMessageBox.h"

namespace {

struct TipPlace {
    const char* picture;
    ve::Vec2 portrait;
    ve::Vec2 landscape;
};

// Indexed by tip type, so the rows must keep the order of the TYPE enum.
const TipPlace kTips[CTipsMgr::kTypeCount] = {
    {"tips_lock", ve::Vec2(480, 840), ve::Vec2(800, 520)},
    {"tips_rearrange", ve::Vec2(250, 860), ve::Vec2(160, 440)},
    {"tips_type", ve::Vec2(300, 860), ve::Vec2(300, 540)},
    {"tips_more", ve::Vec2(280, 680), ve::Vec2(240, 360)},
    {"tips_chooseimage", ve::Vec2(320, 480), ve::Vec2(240, 200)},
};

bool IsTip(int type) { return type >= 0 && type < CTipsMgr::kTypeCount; }

// The bubble reports to nobody.
void NoResult(void*, int) {}

}  // namespace

CTipsMgr* CTipsMgr::Instance()
{
    static CTipsMgr* instance = new CTipsMgr();
    return instance;
}

CTipsMgr::CTipsMgr()
{
    SetFileName("tips.dat");
    Load();
}

void CTipsMgr::SetFileName(const std::string& name) { m_path = Help::GetWriteFileName(name); }

bool CTipsMgr::Load()
{
    if (m_path.empty()) return false;
    FILE* in = std::fopen(m_path.c_str(), "rb");
    if (in == nullptr) return false;
    // A file of 6 bytes replaces counter 0 and the two low bytes of counter 1; the rest keeps its
    // present value.
    unsigned char bytes[kFileSize];
    // The file's bytes lie over the counters' own bytes, so start from those.
    for (int i = 0; i < kSlots; ++i) {
        const uint32_t v = static_cast<uint32_t>(m_counters[i]);
        for (int b = 0; b < 4; ++b) bytes[i * 4 + b] = static_cast<unsigned char>(v >> (8 * b));
    }
    const size_t got = std::fread(bytes, 1, sizeof bytes, in);
    std::fclose(in);
    for (int i = 0; i < kSlots; ++i) {
        uint32_t v = 0;
        // The lowest byte comes first whatever the machine's byte order: 2, 1, 0, 0 reads as 2 +
        // 256 = 258.
        for (int b = 0; b < 4; ++b) v |= static_cast<uint32_t>(bytes[i * 4 + b]) << (8 * b);
        m_counters[i] = static_cast<int32_t>(v);
    }
    return got == sizeof bytes;
}

bool CTipsMgr::Save()
{
    if (m_path.empty()) return false;
    unsigned char bytes[kFileSize];
    for (int i = 0; i < kSlots; ++i) {
        const uint32_t v = static_cast<uint32_t>(m_counters[i]);
        for (int b = 0; b < 4; ++b) bytes[i * 4 + b] = static_cast<unsigned char>(v >> (8 * b));
    }
    return Help::WriteFileAtomically(m_path, bytes, sizeof bytes);
}

bool CTipsMgr::Show(int type, ve::Node* node)
{
    const bool landscape = Globaldef::IsLandscape();
    if (!IsTip(type) || node == nullptr) return false;
    if (m_shown[type]) return false;
    // The first run takes the counter from 0 to 1 and the second from 1 to 2; the third finds 2
    // and shows nothing.
    if (m_counters[type] > 1) return false;
    ++m_counters[type];
    m_shown[type] = 1;

    const TipPlace& tip = kTips[type];
    auto* bubble =
        new CTapMessageBox<MessageBoxFunc>(tip.picture, node, &NoResult, nullptr, nullptr, nullptr, true, 64, true);
    bubble->autorelease();
    bubble->setPosition(landscape ? tip.landscape : tip.portrait);
    Save();
    return true;
}

void CTipsMgr::Dismiss(int type)
{
    if (!IsTip(type)) return;
    // A retired tip returns before Save, so using the control again does not rewrite the file.
    if (m_counters[type] > 1) return;
    m_counters[type] = 2;
    Save();
}

// Accepts all 256 slots, not just the five tips; an index beyond them reads as 0.
int CTipsMgr::GetCounter(int type) const { return (type >= 0 && type < kSlots) ? m_counters[type] : 0; }

bool CTipsMgr::IsShownThisRun(int type) const { return type >= 0 && type < kSlots && m_shown[type] != 0; }
