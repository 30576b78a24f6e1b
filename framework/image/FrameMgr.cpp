/*
 * Looks up sprite frames by built names and keeps the sequences found in two maps, so the engine
 * cache is searched once per sequence. Each pointer in a kept list owns one reference, taken as it
 * is added and given back by Release. Callers get references into the maps; later requests just
 * insert entries, which leaves those references valid.
 */
#include "framework/image/FrameMgr.h"

#include "engine/io/SpriteFrame.h"
#include "engine/io/SpriteFrameCache.h"
#include "framework/files/Help.h"

CFrameMgr::~CFrameMgr()
{
    for (auto& entry : m_frames) Release(entry.second);
    for (auto& entry : m_charFrames) {
        Release(entry.second.d);
        Release(entry.second.l);
        Release(entry.second.r);
        Release(entry.second.u);
    }
}

void CFrameMgr::Release(FrameList& list)
{
    for (ve::SpriteFrame* frame : list) frame->release();
    list.clear();
}

// Two lists may hold the same frame, so the copy needs its own references; without them the
// destructor would release the frame once too often.
CFrameMgr::FrameList CFrameMgr::Share(const FrameList& list)
{
    for (ve::SpriteFrame* frame : list) frame->retain();
    return list;
}

ve::SpriteFrame* CFrameMgr::GetFrame(const std::string& name) const
{
    // "btn-1" becomes "btn-1.png", while "btn.png" is used as it stands.
    const std::string key = Help::IsImageFile(name) ? name : name + ".png";
    return ve::SpriteFrameCache::getInstance()->getSpriteFrameByName(key);
}

const CFrameMgr::FrameList& CFrameMgr::GetFrames(const std::string& name)
{
    auto found = m_frames.find(name);
    if (found != m_frames.end()) return found->second;
    FrameList frames;
    for (int n = 1;; ++n) {
        ve::SpriteFrame* frame = GetFrame(name + "-" + std::to_string(n));
        if (!frame) break;
        frame->retain();
        frames.push_back(frame);
    }
    if (frames.empty()) {
        if (ve::SpriteFrame* single = GetFrame(name)) {
            single->retain();
            frames.push_back(single);
        }
    }
    return m_frames.emplace(name, std::move(frames)).first->second;
}

size_t CFrameMgr::LoadFrame(FrameList& list, const std::string& name, const std::string& direction) const
{
    ve::SpriteFrameCache* cache = ve::SpriteFrameCache::getInstance();
    for (int n = 1;; ++n) {
        ve::SpriteFrame* frame = cache->getSpriteFrameByName(name + "_" + direction + "_" + std::to_string(n) + ".png");
        if (!frame) break;
        frame->retain();
        list.push_back(frame);
    }
    // This counts frames already in the list as well as those added.
    return list.size();
}

const CFrameMgr::CharFrames& CFrameMgr::GetCharFrames(const std::string& name)
{
    auto found = m_charFrames.find(name);
    if (found != m_charFrames.end()) return found->second;
    CharFrames frames;
    LoadFrame(frames.l, name, "l");
    LoadFrame(frames.r, name, "r");
    LoadFrame(frames.u, name, "u");
    LoadFrame(frames.d, name, "d");
    // The order matters: r is settled first because u and d borrow from it. With only l frames
    // present, all four directions end up showing them. An empty l is not filled from the others.
    if (frames.r.empty()) frames.r = Share(frames.l);
    if (frames.u.empty()) frames.u = Share(frames.r);
    if (frames.d.empty()) frames.d = Share(frames.r);
    return m_charFrames.emplace(name, std::move(frames)).first->second;
}

void CFrameMgr::ClearUnused() { ve::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames(); }
