// The background picture that the file browser, the crop screen and the music
// choice share, by the landscape option. Main thread only.
#pragma once

#include "data/CGOptions.h"

inline const char* ChooseBackground()
{
    return CGOptions::Instance()->GetLandscapeMode() ? "choose_background_l.jpg" : "choose_background.jpg";
}
