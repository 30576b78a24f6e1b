// CLabel: char-map labels for numbers and short multi-line texts.
// CLabelEx: the engine's text label with typed value setters and getters through
// text streams; the base of CTTFLabel and CLocalizeLabel.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Label.h"

// A label drawn cell by cell from a char-map picture: cells of equal size, the first
// holding `firstChar` and each following cell the next code. The picture is read
// under its ".cpt" name; a missing picture draws nothing (the label still measures
// itself). A text of several lines (split at line feeds, or else at the two
// characters backslash and n) shows the second and later lines as child labels
// stacked one cell height apart below the first. Anchor (0.5, 0.5). Main thread only.
class CLabel : public ve::Label {
public:
    // A new autoreleased label showing the number / the text (filled). Never null.
    static CLabel* Create(int value, const std::string& charMap, int cellWidth, int cellHeight,
                          unsigned char firstChar);
    static CLabel* Create(const std::string& text, const std::string& charMap, int cellWidth, int cellHeight,
                          unsigned char firstChar);

    CLabel(int value, const std::string& charMap, int cellWidth, int cellHeight, unsigned char firstChar);
    CLabel(const std::string& text, const std::string& charMap, int cellWidth, int cellHeight, unsigned char firstChar);
    ~CLabel() override;

    // Shows the number in decimal; the stored text and the line labels stay.
    void SetVal(int value);
    // The last number given to SetVal (0 for a label made from a text until then).
    int GetVal() const { return m_value; }
    // Shows a text of one or more lines; with fill every line is centred in the
    // width of the longest with blanks.
    void SetString(const std::string& text, bool fill);
    // The last text given to SetString.
    const std::string& GetString() const { return m_text; }
    // The text centred in `width` characters with blanks (the extra blank of an odd
    // difference at the end); a text at least that long comes back unchanged.
    static std::string FillString(const std::string& text, int width);

    // Scales the label so that one cell measures width x height (a cell size of zero
    // or less leaves the scale).
    void SetSize(float width, float height);
    // Scales uniformly so that one cell is `width` wide.
    void SetSize(float width);
    // The label's own measure (cell width x longest line, cell height x lines) times
    // the current scales.
    ve::Size GetContentSize() const;
    // Colours the first line and every line label / only the first line.
    void SetColor(const ve::Color3B& color);
    void SetHeadColor(const ve::Color3B& color);

    const std::vector<CLabel*>& GetLineLabels() const { return m_lines; }
    const std::string& GetCharMapName() const { return m_charMap; }

private:
    void InitCharMap();
    void RemoveLines();

    std::string m_text;
    int m_value = 0;
    std::string m_charMap;
    int m_cellWidth;
    int m_cellHeight;
    unsigned char m_firstChar;
    std::vector<CLabel*> m_lines;  // children, owned by the engine
    float m_width = 0.0f;
    float m_height = 0.0f;
};

// The engine's text label whose text is read and written as typed values. Main
// thread only.
class CLabelEx : public ve::Label {
public:
    explicit CLabelEx(ve::TextHAlignment hAlignment = ve::TextHAlignment::LEFT,
                      ve::TextVAlignment vAlignment = ve::TextVAlignment::TOP)
        : ve::Label(hAlignment, vAlignment)
    {
    }

    // Writes the value through a text stream with default formatting and shows it.
    template <typename T>
    void SetVal(const T& value)
    {
        std::ostringstream out;
        out << value;
        setString(out.str());
    }
    // Reads a value from the text by stream extraction: a text that does not begin
    // (after blanks) with a number stores 0, an empty or all-blank one leaves `out`.
    template <typename T>
    void GetVal(T& out) const
    {
        std::istringstream in(getString());
        in >> out;
    }
    std::string ToString() const { return getString(); }
    int ToInt() const
    {
        int value = 0;
        GetVal(value);
        return value;
    }
    float ToFloat() const
    {
        float value = 0.0f;
        GetVal(value);
        return value;
    }
};
