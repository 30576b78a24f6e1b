#include "ui/CLabel.h"

#include "framework/files/Help.h"

namespace {

// The runs between delimiters, in order: adjacent delimiters, or one at the very
// start, give an empty piece; one at the very end gives none after it; an empty
// text gives no pieces.
std::vector<std::string> SplitAt(const std::string& text, const std::string& delimiter)
{
    std::vector<std::string> pieces;
    if (text.empty()) return pieces;
    size_t start = 0;
    while (start < text.size()) {
        const size_t at = text.find(delimiter, start);
        if (at == std::string::npos) {
            pieces.push_back(text.substr(start));
            break;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + delimiter.size();
    }
    return pieces;
}

}  // namespace

CLabel* CLabel::Create(int value, const std::string& charMap, int cellWidth, int cellHeight, unsigned char firstChar)
{
    auto* label = new CLabel(value, charMap, cellWidth, cellHeight, firstChar);
    label->autorelease();
    return label;
}

CLabel* CLabel::Create(const std::string& text, const std::string& charMap, int cellWidth, int cellHeight,
                       unsigned char firstChar)
{
    auto* label = new CLabel(text, charMap, cellWidth, cellHeight, firstChar);
    label->autorelease();
    return label;
}

CLabel::CLabel(int value, const std::string& charMap, int cellWidth, int cellHeight, unsigned char firstChar)
    : m_charMap(charMap), m_cellWidth(cellWidth), m_cellHeight(cellHeight), m_firstChar(firstChar)
{
    InitCharMap();
    SetVal(value);
}

CLabel::CLabel(const std::string& text, const std::string& charMap, int cellWidth, int cellHeight,
               unsigned char firstChar)
    : m_charMap(charMap), m_cellWidth(cellWidth), m_cellHeight(cellHeight), m_firstChar(firstChar)
{
    InitCharMap();
    SetString(text, true);
}

CLabel::~CLabel() = default;

void CLabel::InitCharMap()
{
    // A missing picture leaves a label that measures itself but draws nothing.
    initWithCharMap(Help::GetCryptFileName(m_charMap), m_cellWidth, m_cellHeight, m_firstChar);
    setAnchorPoint(ve::Vec2(0.5f, 0.5f));
}

void CLabel::SetVal(int value)
{
    m_value = value;
    const std::string digits = Help::Int2Str(value);
    setString(digits);
    m_width = static_cast<float>(m_cellWidth * static_cast<int>(digits.size()));
    m_height = static_cast<float>(m_cellHeight);
}

void CLabel::RemoveLines()
{
    for (CLabel* line : m_lines) removeChild(line, true);
    m_lines.clear();
}

void CLabel::SetString(const std::string& text, bool fill)
{
    RemoveLines();
    m_text = text;
    std::vector<std::string> pieces = SplitAt(m_text, "\n");
    if (pieces.size() == 1) pieces = SplitAt(m_text, "\\n");

    int width = 0;
    for (const std::string& piece : pieces) {
        const int length = static_cast<int>(piece.size());
        if (length > width) width = length;
    }
    if (pieces.empty()) {
        setString(std::string());
        m_width = 0.0f;
        m_height = 0.0f;
        return;
    }

    setString(fill ? FillString(pieces[0], width) : pieces[0]);
    for (size_t j = 1; j < pieces.size(); ++j) {
        const std::string& piece = pieces[j];
        CLabel* line =
            Create(fill ? FillString(piece, width) : piece, m_charMap, m_cellWidth, m_cellHeight, m_firstChar);
        const int k = static_cast<int>(j);
        const int x = fill ? (m_cellWidth * width) / 2 : (static_cast<int>(piece.size()) * m_cellWidth) / 2;
        const int y = m_cellHeight / 2 - m_cellHeight * k;
        line->setPosition(static_cast<float>(x), static_cast<float>(y));
        addChild(line);
        m_lines.push_back(line);
    }
    m_width = static_cast<float>(m_cellWidth * width);
    m_height = static_cast<float>(m_cellHeight * static_cast<int>(pieces.size()));
}

std::string CLabel::FillString(const std::string& text, int width)
{
    const int length = static_cast<int>(text.size());
    if (length >= width) return text;
    const int d = width - length;
    std::string result;
    result.reserve(static_cast<size_t>(width));
    if (d >= 2) result.append(static_cast<size_t>(d / 2), ' ');
    result += text;
    result.append(static_cast<size_t>(width) - result.size(), ' ');
    return result;
}

void CLabel::SetSize(float width, float height)
{
    if (m_cellWidth <= 0 || m_cellHeight <= 0) return;
    setScaleX(width / static_cast<float>(m_cellWidth));
    setScaleY(height / static_cast<float>(m_cellHeight));
}

void CLabel::SetSize(float width)
{
    if (m_cellWidth <= 0 || m_cellHeight <= 0) return;
    const float cellWidth = static_cast<float>(m_cellWidth);
    const float cellHeight = static_cast<float>(m_cellHeight);
    setScaleX(width / cellWidth);
    setScaleY((cellHeight * width / cellWidth) / cellHeight);
}

ve::Size CLabel::GetContentSize() const { return ve::Size(m_width * getScaleX(), m_height * getScaleY()); }

void CLabel::SetColor(const ve::Color3B& color)
{
    setColor(color);
    for (CLabel* line : m_lines) line->SetColor(color);
}

void CLabel::SetHeadColor(const ve::Color3B& color) { setColor(color); }
