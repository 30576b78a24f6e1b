/*
 * Forwards widget requests to the frame manager and audio singletons, holding no state, so callers
 * need not include either service's header.
 */
#include "ui/UiLink.h"

#include "framework/image/FrameMgr.h"
#include "services/CAudio.h"

namespace ui_link {

ve::SpriteFrame* GetFrame(const std::string& name) { return CFrameMgr::Instance()->GetFrame(name); }

std::vector<ve::SpriteFrame*> GetFrames(const std::string& name) { return CFrameMgr::Instance()->GetFrames(name); }

void PlayClick() { CAudio::Instance()->PlaySoundFx(CAudio::kClick, false); }

}  // namespace ui_link
