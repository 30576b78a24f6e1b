/*
 * Chooses the row type from the music flag and leaves the rest to the base class, with the same
 * two icon names for either type.
 */
#include "screens/CMusicViewRowItem.h"

CMusicViewRowItem* CMusicViewRowItem::Create(bool music, const std::string& text, const std::string& data)
{
    CMusicViewRowItem* row = new CMusicViewRowItem(music, text, data);
    row->autorelease();
    return row;
}

CMusicViewRowItem::CMusicViewRowItem(bool music, const std::string& text, const std::string& data)
    : CViewRowItem(music ? kType0 : kType1, text, data, "musicicon.png", "playicon.png", true)
{
}
