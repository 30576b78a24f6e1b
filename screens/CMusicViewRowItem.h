// CMusicViewRowItem: a row of the music choice: type 0 names one track (a
// device track or the default track), shown with "musicicon.png"; type 1 a way
// of picking tracks, shown with "playicon.png". The label is a TrueType label;
// the data is the music text the row stores. Main thread only.
#pragma once

#include <string>

#include "screens/CViewRowItem.h"

class CMusicViewRowItem : public CViewRowItem {
public:
    // A new autoreleased row; type 0 when `music` is set, else type 1.
    static CMusicViewRowItem* Create(bool music, const std::string& text, const std::string& data);
    CMusicViewRowItem(bool music, const std::string& text, const std::string& data);
};
