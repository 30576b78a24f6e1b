// The background picture that the picture-choice screens, the file browser,
// the crop screen and the music choice share, in the layout's orientation
// (which follows the landscape option). Main thread only.
#pragma once

#include "framework/platform/Globaldef.h"

inline const char* ChooseBackground()
{
    return Globaldef::IsLandscape() ? "choose_background_l.jpg" : "choose_background.jpg";
}
