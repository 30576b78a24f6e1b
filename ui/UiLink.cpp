#include "ui/UiLink.h"

#include "engine/io/SpriteFrameCache.h"
#include "framework/files/Help.h"
#include "services/CAudio.h"

namespace ui_link {

ve::SpriteFrame* GetFrame(const std::string& name) {
    const std::string key = Help::IsImageFile(name) ? name : name + ".png";
    return ve::SpriteFrameCache::getInstance()->getSpriteFrameByName(key);
}

std::vector<ve::SpriteFrame*> GetFrames(const std::string& name) {
    std::vector<ve::SpriteFrame*> frames;
    for (int n = 1;; ++n) {
        ve::SpriteFrame* frame = GetFrame(name + "-" + std::to_string(n));
        if (frame == nullptr) break;
        frames.push_back(frame);
    }
    if (frames.empty()) {
        if (ve::SpriteFrame* single = GetFrame(name)) frames.push_back(single);
    }
    return frames;
}

void PlayClick() { CAudio::Instance()->PlaySoundFx(CAudio::kClick, false); }

}  // namespace ui_link
