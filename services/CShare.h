// Korvo::CShare: the process-wide share request, a text, a link and a picture,
// handed to the platform side, which opens the device's share sheet. The text
// starts as the app's localised share text from the shipped package "me.pkg"
// (entry "name.xml", one section per language code plus "en", key "share" in
// the first record); a screen may replace text, link and picture before sharing.
//
// Main thread only; the command goes out synchronously.
#pragma once

#include <string>

#include "framework/fund/Singleton.h"

namespace Korvo {

class CShare : public fund::Singleton<CShare> {
public:
    // The shipped picture copied out when no picture was set.
    static constexpr const char* kDefaultPicture = "share";
    // Its name in the external writable folder.
    static constexpr const char* kDefaultPictureFile = "share.jpg";

    // Reads the share text now (the game uses Instance(); tests build their own).
    CShare();

    void SetInfo(const std::string& text) { m_text = text; }
    void SetUrl(const std::string& url) { m_url = url; }
    void SetImage(const std::string& path) { m_image = path; }
    const std::string& GetInfo() const { return m_text; }
    const std::string& GetUrl() const { return m_url; }
    const std::string& GetImage() const { return m_image; }

    // True when text, url and image are all empty.
    bool IsEmpty() const { return m_text.empty() && m_url.empty() && m_image.empty(); }
    // Empties all three.
    void Clear();

    // Sends "share" with text, one blank, link, then 0x01 0x03 and the picture
    // path. The picture is the one set, else the external writable folder's
    // "share.jpg" (the shipped picture "share" is copied there first when that
    // file does not exist yet). The link is the one set, else, with useHome,
    // the maker's home-page link. The stored fields do not change.
    void Share(bool useHome);

    // The share text of "me.pkg" for the platform language ("" when missing).
    static std::string ReadShareText();

private:
    std::string m_text;
    std::string m_url;
    std::string m_image;
};

}  // namespace Korvo
