/*
 * Builds one "share" command from a stored text, link and picture. Only the text is filled at
 * construction; Share works out missing parts in local copies, so a fallback chosen for one call
 * is worked out again for the next.
 */
#include "services/CShare.h"

#include "framework/files/FilePackage.h"
#include "framework/files/Help.h"
#include "framework/files/Ini.h"
#include "framework/platform/CEnviroment.h"
#include "services/LocalizeQuery.h"

namespace Korvo {

CShare::CShare() : m_text(ReadShareText()) {}

std::string CShare::ReadShareText()
{
    CFilePackage package;
    if (!package.Load("me.pkg")) {
        return std::string();
    }
    CIni names(&package, "name.xml");
    CSection* section = nullptr;
    if (LocalizeQuery::IsLocalize()) {
        section = names.GetSection(CEnviroment::Instance()->GetLanguage());
    }
    // Reached when the query says no, and also when the language has no section of its own here.
    // Without "en" or a first record the text ends up empty.
    if (section == nullptr) {
        section = names.GetSection("en");
    }
    const CRecord* record = section != nullptr ? section->First() : nullptr;
    return record != nullptr ? record->ToString("share") : std::string();
}

void CShare::Clear()
{
    // The localised text is not read again, so IsEmpty holds until a setter stores something.
    m_text.clear();
    m_url.clear();
    m_image.clear();
}

void CShare::Share(bool useHome)
{
    std::string image = m_image;
    if (image.empty()) {
        image = Help::GetExternalWritableFileName(kDefaultPictureFile);
        // Made once, then reused; a failed copy still sends the path.
        if (!Help::FileExist(image)) {
            Help::CopyFile(Help::GetCryptFileName(kDefaultPicture), image);
        }
    }
    std::string link = m_url;
    if (useHome && link.empty()) {
        link = Help::GetHomeUrl();
    }
    // Text and link go out even when empty; only the picture part can be left out.
    std::string argument = Help::CmdValueText(m_text) + " " + Help::CmdValueText(link);
    if (!image.empty()) {
        argument += "\x01\x03" + Help::CmdValueText(image);
    }
    Help::Cmd("share", argument);
}

}  // namespace Korvo
