// CLocalize: the process-wide localisation: the language table of the platform's
// language (falling back to English) with the font settings it carries.
#pragma once

#include <string>

#include "framework/files/DictMap.h"

// Language tables are key/string dictionaries: "en.xml" and the platform language's
// code followed by ".xml" (each read under its ".cpt" name). Keys read here:
// "font_name", "startfont_name" (font files), "font_y", "font_scale",
// "start_font_y", "start_font_scale" (floats); every other key is a text that the
// screens look up with ToStr. Main thread only.
class CLocalize {
public:
    // The single object, built on first use from the tables and never destroyed.
    static CLocalize* Instance();

    // Reads the tables now (Instance() keeps one such object; tests build their own).
    CLocalize();
    virtual ~CLocalize() = default;
    CLocalize(const CLocalize&) = delete;
    CLocalize& operator=(const CLocalize&) = delete;

    // The table's string for the key, or the fallback.
    std::string ToStr(const std::string& key, const std::string& fallback = std::string()) const;
    // The table's value as a float, or the fallback.
    float ToFloat(const std::string& key, float fallback) const;
    // The code of the table in use ("en" after a fallback).
    const std::string& GetLanguage() const { return m_language; }
    // True when the platform language is exactly the language in use.
    bool IsLocalize() const;

    // Font file names, each mapped to its ".cpt" name: the table's font (else the
    // English one); the English font; the start screen's font (else the table's
    // font, else the English one); the English start font.
    std::string GetFontName() const;
    std::string GetEnFontName() const;
    std::string GetStartFontName() const;
    std::string GetEnStartFontName() const;
    float GetFontY() const { return m_fontY; }
    float GetFontScale() const { return m_fontScale; }
    float GetStartFontY() const { return m_startFontY; }
    float GetStartFontScale() const { return m_startFontScale; }

    // The file-name stem for a platform language code: the code when it is not
    // empty and holds only ASCII letters, digits, "-" and "_", else "en".
    static std::string LanguageFileStem(const std::string& code);

private:
    CDictMap m_dict;
    std::string m_fontName;
    std::string m_enFontName;
    std::string m_startFontName;
    std::string m_enStartFontName;
    std::string m_language;
    float m_startFontY = 0.0f;
    float m_startFontScale = 1.0f;
    float m_fontY = 0.0f;
    float m_fontScale = 1.0f;
};
