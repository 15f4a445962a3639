#include "frame/MessageCtrl.h"

#include <algorithm>
#include <cmath>

namespace
{
// Scintilla reserves the style numbers 32 to 39 for its own use.
constexpr int kReservedFirst = 32;
constexpr int kReservedCount = 8;
constexpr int kMaxSlots = 256 - kReservedCount;

int StyleOfSlot(size_t slot)
{
    return slot < kReservedFirst ? static_cast<int>(slot) : static_cast<int>(slot) + kReservedCount;
}

size_t SlotOfStyle(int style)
{
    return style < kReservedFirst ? static_cast<size_t>(style) : static_cast<size_t>(style - kReservedCount);
}
} // namespace

MessageCtrl::MessageCtrl(wxWindow* parent, wxWindowID id)
    : wxStyledTextCtrl(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE | wxVSCROLL | wxHSCROLL)
{
    SetCodePage(wxSTC_CP_UTF8);
    SetUndoCollection(false);
    SetMarginWidth(1, 0);
    // Only the program styles the text; nothing restyles it behind its back.
    SetLexer(wxSTC_LEX_CONTAINER);
    // Nobody listens to change notifications, and each one copies the changed
    // text into a wxString: megabytes for every paste.
    SetModEventMask(0);
    // A steady caret: a blinking one repaints its line, which can be megabytes
    // long, twice a second while the program is idle.
    SetCaretPeriod(0);
    SetReadOnly(true);
    m_styles.push_back({*wxBLACK, *wxWHITE});
    DefineStyle(0, m_styles[0]);
}

void MessageCtrl::ReplaceAllText(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    ReplaceAllBytes(std::string_view(utf8.data(), utf8.length()));
}

void MessageCtrl::ReplaceAllBytes(std::string_view bytes)
{
    SetReadOnly(false);
    ClearAll();
    AddTextRaw(bytes.data(), static_cast<int>(bytes.size()));
    EmptyUndoBuffer();
    SetEmptySelection(0);
    SetReadOnly(true);
    m_styles.resize(1);
}

void MessageCtrl::AppendReadOnly(const wxString& text)
{
    SetReadOnly(false);
    AppendText(text);
    SetReadOnly(true);
}

void MessageCtrl::SetMessageFont(const wxFont& font)
{
    StyleSetFont(wxSTC_STYLE_DEFAULT, font);
    StyleClearAll();
    for (size_t slot = 0; slot < m_styles.size(); ++slot)
        DefineStyle(StyleOfSlot(slot), m_styles[slot]);
    SetLineSpacing(m_iLineSpacing);
}

void MessageCtrl::SetLineSpacing(int iTenths)
{
    m_iLineSpacing = iTenths;
    // Scintilla has no line spacing of its own: the difference comes off the descent.
    SetExtraDescent(0);
    const int iHeight = TextHeight(0);
    SetExtraDescent(static_cast<int>(std::lround(iHeight * (iTenths - 10) / 10.0)));
}

void MessageCtrl::ScrollToPosition(int pos)
{
    const int iLine = VisibleFromDocLine(LineFromPosition(pos));
    const int iFirst = GetFirstVisibleLine();
    if (iLine < iFirst || iLine >= iFirst + LinesOnScreen())
        SetFirstVisibleLine(std::max(0, iLine - LinesOnScreen() / 2));
    const int iX = PointFromPosition(pos).x;
    if (iX < 0 || iX >= GetClientSize().x)
        SetXOffset(std::max(0, GetXOffset() + iX - GetClientSize().x / 2));
}

std::string_view MessageCtrl::GetBytes() const
{
    const int len = GetLength();
    if (len == 0)
        return {};
    return std::string_view(GetCharacterPointer(), static_cast<size_t>(len));
}

void MessageCtrl::DefineStyle(int iStyle, const Colours& colours)
{
    StyleSetForeground(iStyle, colours.first);
    StyleSetBackground(iStyle, colours.second);
}

int MessageCtrl::StyleFor(const Colours& colours)
{
    const auto found = std::find(m_styles.begin(), m_styles.end(), colours);
    if (found != m_styles.end())
        return StyleOfSlot(found - m_styles.begin());
    if (m_styles.size() >= kMaxSlots)
    {
        // All style numbers taken: the newest colour still shows, over the base background.
        wxFAIL_MSG("too many colour combinations in one text");
        return StyleFor({colours.first, m_styles[0].second});
    }
    m_styles.push_back(colours);
    const int iStyle = StyleOfSlot(m_styles.size() - 1);
    DefineStyle(iStyle, colours);
    return iStyle;
}

void MessageCtrl::ApplyBaseStyle(const wxColour& foreground, const wxColour& background)
{
    m_styles.assign(1, {foreground, background});
    DefineStyle(0, m_styles[0]);
    StartStyling(0);
    SetStyling(GetLength(), 0);
}

std::vector<char> MessageCtrl::StyleBytes(int start, int end)
{
    const wxMemoryBuffer styled = GetStyledText(start, end);
    const char* cells = static_cast<const char*>(styled.GetData());
    std::vector<char> styles(static_cast<size_t>(end - start));
    for (size_t i = 0; i < styles.size(); ++i)
        styles[i] = cells[2 * i + 1];
    return styles;
}

void MessageCtrl::ApplyColour(const ByteRanges& ranges, const wxColour& colour, bool bForeground)
{
    const size_t length = static_cast<size_t>(GetLength());
    size_t first = length, last = 0;
    for (const ByteRange& r : ranges)
    {
        first = std::min(first, r.start);
        last = std::max(last, std::min(r.End(), length));
    }
    if (first >= last)
        return;

    std::vector<char> styles = StyleBytes(static_cast<int>(first), static_cast<int>(last));
    // Each old style maps to one new style; find it once.
    int newStyle[256];
    std::fill(std::begin(newStyle), std::end(newStyle), -1);
    for (const ByteRange& r : ranges)
    {
        const size_t end = std::min(r.End(), last);
        for (size_t pos = r.start; pos < end; ++pos)
        {
            char& style = styles[pos - first];
            const unsigned char old = static_cast<unsigned char>(style);
            if (newStyle[old] < 0)
            {
                Colours colours = m_styles[std::min(SlotOfStyle(old), m_styles.size() - 1)];
                (bForeground ? colours.first : colours.second) = colour;
                newStyle[old] = StyleFor(colours);
            }
            style = static_cast<char>(newStyle[old]);
        }
    }
    StartStyling(static_cast<int>(first));
    SetStyleBytes(static_cast<int>(styles.size()), styles.data());
}

wxColour MessageCtrl::GetForegroundAt(int pos) const
{
    return m_styles[std::min(SlotOfStyle(GetStyleAt(pos)), m_styles.size() - 1)].first;
}

wxColour MessageCtrl::GetBackgroundAt(int pos) const
{
    return m_styles[std::min(SlotOfStyle(GetStyleAt(pos)), m_styles.size() - 1)].second;
}

void MessageCtrl::ReplaceRanges(const TextEdits& edits)
{
    if (edits.empty())
        return;
    const std::string_view text = GetBytes();
    const std::vector<char> oldStyles = StyleBytes(0, static_cast<int>(text.size()));
    const std::string newText = ApplyEdits(text, edits);

    std::vector<char> newStyles;
    newStyles.reserve(newText.size());
    size_t copied = 0;
    for (const TextEdit& edit : edits)
    {
        newStyles.insert(newStyles.end(), oldStyles.begin() + copied, oldStyles.begin() + edit.range.start);
        newStyles.insert(newStyles.end(), edit.text.size(), 0);
        copied = edit.range.End();
    }
    newStyles.insert(newStyles.end(), oldStyles.begin() + copied, oldStyles.end());

    const int iFirstLine = GetFirstVisibleLine();
    const std::vector<Colours> styles = m_styles;
    ReplaceAllBytes(newText);
    m_styles = styles;
    StartStyling(0);
    SetStyleBytes(static_cast<int>(newStyles.size()), newStyles.data());
    SetFirstVisibleLine(iFirstLine);
}

int MessageCtrl::CharColumn(int pos)
{
    return CountCharacters(PositionFromLine(LineFromPosition(pos)), pos);
}
