#include "screens/CFileViewRowItem.h"

#include "framework/files/Help.h"

CFileViewRowItem* CFileViewRowItem::Create(TYPE type, const std::string& name)
{
    CFileViewRowItem* row = new CFileViewRowItem(type, name);
    row->autorelease();
    return row;
}

CFileViewRowItem::CFileViewRowItem(TYPE type, const std::string& name)
    : CViewRowItem(type, name, name, "diricon.png", "fileicon.png", false)
{
}

bool CFileViewRowItem::IsListed(const fund::CDirIterator& entry, const std::string& folderPath)
{
    if (entry.name == ".") return false;
    if (entry.name == ".." && folderPath == "/") return false;
    return entry.kind == fund::CDirIterator::kFolder || Help::IsImageFile(entry.name);
}
