// The background picture of the choice screens (mode choice, package and
// picture screens, file browser, crop screen, music choice), in the layout's
// orientation (which follows the landscape option). Main thread only.
#pragma once

#include "framework/platform/Globaldef.h"

inline const char* ChooseBackground()
{
    return Globaldef::IsLandscape() ? "choose_background_l.jpg" : "choose_background.jpg";
}
