// CFileViewRowItem: a row of the file browser: type 0 a folder (also ".."),
// shown with the frame "diricon.png", type 1 a picture file, shown with
// "fileicon.png"; text and data are the entry's name as listed, in a char-map
// label. Main thread only.
#pragma once

#include <string>

#include "framework/files/Dir.h"
#include "screens/CViewRowItem.h"

class CFileViewRowItem : public CViewRowItem {
public:
    // A new autoreleased row.
    static CFileViewRowItem* Create(TYPE type, const std::string& name);
    CFileViewRowItem(TYPE type, const std::string& name);

    // Whether a listing entry of the folder at `folderPath` gets a row: every
    // folder but "." (and ".." at "/"), and the files whose names are picture
    // names (Help::IsImageFile).
    static bool IsListed(const fund::CDirIterator& entry, const std::string& folderPath);
};
