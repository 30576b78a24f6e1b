#include "ui/CLocalize.h"

#include <cmath>

#include "framework/files/Help.h"
#include "framework/platform/CEnviroment.h"

namespace {

const char* const kEnglish = "en";
const char* const kDefaultFont = "font.ttf";

// A scale of zero (or not a number) would hide every text and could not be divided
// by: it reads as the neutral scale.
float SoundScale(float scale) { return (std::isfinite(scale) && scale > 0.0f) ? scale : 1.0f; }
float SoundOffset(float offset) { return std::isfinite(offset) ? offset : 0.0f; }

}  // namespace

CLocalize* CLocalize::Instance()
{
    static CLocalize* instance = new CLocalize();
    return instance;
}

std::string CLocalize::LanguageFileStem(const std::string& code)
{
    if (code.empty()) return kEnglish;
    for (const char c : code) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '-' && c != '_') return kEnglish;
    }
    return code;
}

CLocalize::CLocalize()
{
    const CDictMap english(Help::GetRealConfigFileName(kEnglish));
    m_enFontName = english.ToStr("font_name", kDefaultFont);
    m_enStartFontName = english.ToStr("startfont_name", kDefaultFont);

    // The platform's code names a file: anything but a plain code falls back.
    m_language = LanguageFileStem(CEnviroment::Instance()->GetLanguage());
    if (m_dict.Load(Help::GetRealConfigFileName(m_language)) == 0) {
        m_dict = english;
        m_language = kEnglish;
    }

    m_fontName = m_dict.ToStr("font_name");
    m_startFontName = m_dict.ToStr("startfont_name");
    m_fontY = SoundOffset(m_dict.ToFloat("font_y", 0.0f));
    m_fontScale = SoundScale(m_dict.ToFloat("font_scale", 1.0f));
    if (!m_startFontName.empty()) {
        m_startFontY = SoundOffset(m_dict.ToFloat("start_font_y", m_fontY));
        m_startFontScale = SoundScale(m_dict.ToFloat("start_font_scale", m_fontScale));
    } else {
        if (m_language == kEnglish) m_startFontName = kDefaultFont;
        m_startFontY = m_fontY;
        m_startFontScale = m_fontScale;
    }
}

std::string CLocalize::ToStr(const std::string& key, const std::string& fallback) const
{
    return m_dict.ToStr(key, fallback);
}

float CLocalize::ToFloat(const std::string& key, float fallback) const { return m_dict.ToFloat(key, fallback); }

bool CLocalize::IsLocalize() const { return CEnviroment::Instance()->GetLanguage() == m_language; }

std::string CLocalize::GetFontName() const
{
    return Help::GetCryptFileName(!m_fontName.empty() ? m_fontName : m_enFontName);
}

std::string CLocalize::GetEnFontName() const { return Help::GetCryptFileName(m_enFontName); }

std::string CLocalize::GetStartFontName() const
{
    if (!m_startFontName.empty()) return Help::GetCryptFileName(m_startFontName);
    return GetFontName();
}

std::string CLocalize::GetEnStartFontName() const { return Help::GetCryptFileName(m_enStartFontName); }
