/*
 * Turns RTF text into a formatted QTextDocument in a single pass. The loop in run() walks the
 * bytes with one position: braces push and pop a copy of the formatting state, a backslash goes to
 * controlWord() and then apply(), and plain characters go to addChar(), which sends them to the
 * text, the font table, the colour table or nowhere. Text gathers in pending_ and reaches the
 * document through flush(), which has to run before the formats that text should carry change.
 * Both tables are filled as they are read, so they have to stand ahead of the words that refer to
 * them.
 */
#include "platform/qt/rtf_reader.h"

#include <QColor>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

#include <array>
#include <charconv>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace hm {

namespace {

// The printable characters of Windows-1252 between 0x80 and 0x9F; the rest of the upper
// half is Latin-1.
QChar fromCp1252(unsigned char b) {
    // U+FFFD holds the place of the bytes the code page leaves unassigned, so that b - 0x80 stays
    // the right index: byte 0x93 reads entry 19, U+201C.
    static constexpr std::array<char16_t, 32> high{
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    if (b >= 0x80 && b <= 0x9F) return QChar(high[b - 0x80]);
    return QChar(static_cast<char16_t>(b));
}

// What an RTF group scopes: '{' copies it and '}' drops the copy, so a change made inside a group
// ends with that group.
struct GroupState {
    QTextCharFormat chars;
    QTextBlockFormat block;
    int unicodeSkip = 1;
    enum class Dest { Text, FontTable, ColourTable, Skip } dest = Dest::Text;
};

class Reader {
public:
    // src_ only views the text, so the caller has to keep it alive until run() returns.
    Reader(std::string_view text, QTextDocument& doc) : src_(text), cursor_(&doc) {}

    void run() {
        // The bottom state stands for text outside any group. endGroup() leaves it in place, so
        // state() has an element to return even after surplus closing braces.
        states_.push_back(GroupState{});
        while (pos_ < src_.size()) {
            char c = src_[pos_];
            if (c == '{') {
                flush();
                states_.push_back(states_.back());
                ++pos_;
                // compare() accepts a position equal to the size, so a brace as the last byte is
                // no error. The \* itself is dropped later, as a control symbol.
                if (src_.compare(pos_, 2, "\\*") == 0) state().dest = GroupState::Dest::Skip;
            } else if (c == '}') {
                // Text of the closing group is written before its state goes, or it would take the
                // outer group's formats.
                flush();
                endGroup();
                ++pos_;
            } else if (c == '\\') {
                controlWord();
            } else if (c == '\r' || c == '\n') {
                ++pos_;
            } else {
                addChar(fromCp1252(static_cast<unsigned char>(c)));
                ++pos_;
            }
        }
        flush();
        applyBlock();
    }

private:
    GroupState& state() { return states_.back(); }

    void endGroup() {
        if (states_.size() > 1) {
            GroupState::Dest closing = state().dest;
            states_.pop_back();
            // A font may have a group of its own inside the table. Such an inner group closes back
            // into FontTable and keeps the name read so far; leaving the table itself drops a name
            // that no ';' ended.
            if (closing == GroupState::Dest::FontTable && state().dest != GroupState::Dest::FontTable)
                fontName_.clear();
        }
    }

    void addChar(QChar ch) {
        switch (state().dest) {
            case GroupState::Dest::Text: pending_ += ch; break;
            case GroupState::Dest::FontTable:
                if (ch == ';') {
                    fonts_[currentFont_] = fontName_.trimmed();
                    fontName_.clear();
                } else {
                    fontName_ += ch;
                }
                break;
            case GroupState::Dest::ColourTable:
                if (ch == ';') {
                    // An entry without \red, \green or \blue is stored empty and means the default
                    // colour, while an explicit black is stored as a colour. For
                    // "\colortbl;\red255;" entry 0 is empty and entry 1 is red.
                    colours_.push_back(colourSet_ ? std::optional<QColor>(colour_) : std::nullopt);
                    colour_ = QColor(0, 0, 0);
                    colourSet_ = false;
                }
                break;
            case GroupState::Dest::Skip: break;
        }
    }

    // Writes the text gathered so far with the format in force.
    void flush() {
        if (pending_.isEmpty()) return;
        applyBlock();
        cursor_.insertText(pending_, state().chars);
        pending_.clear();
    }

    void applyBlock() { cursor_.setBlockFormat(state().block); }

    void paragraph() {
        flush();
        // flush() returns early when the paragraph has no pending text, so the block format is set
        // here as well. The new block starts with the same formats, which carry on until a control
        // word changes them.
        applyBlock();
        cursor_.insertBlock(state().block, state().chars);
    }

    void controlWord() {
        ++pos_;  // the backslash
        if (pos_ >= src_.size()) return;
        char c = src_[pos_];
        // A control symbol is one character with no parameter and no delimiting blank, so a blank
        // after it is text.
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++pos_;
            switch (c) {
                case '\\': case '{': case '}': addChar(QChar(c)); break;
                case '~': addChar(QChar(0x00A0)); break;
                case '_': addChar(QChar(0x2011)); break;
                case '\'': {
                    if (pos_ + 2 <= src_.size()) {
                        const std::string_view hex = src_.substr(pos_, 2);
                        unsigned v = 0;
                        const auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), v, 16);
                        // Both characters have to be hex digits: \'92 gives U+2019, while for \'9x
                        // the parse stops after one digit and both characters are left for run()
                        // to read.
                        if (ec == std::errc() && end == hex.data() + hex.size()) {
                            pos_ += 2;
                            addChar(fromCp1252(static_cast<unsigned char>(v)));
                        }
                    }
                    break;
                }
                case '\r': case '\n': paragraph(); break;  // "\" at a line end is \par
                default: break;                               // \- \* and others
            }
            return;
        }
        std::size_t start = pos_;
        while (pos_ < src_.size() && std::isalpha(static_cast<unsigned char>(src_[pos_]))) ++pos_;
        std::string word(src_.substr(start, pos_ - start));
        std::optional<int> param;
        std::size_t numStart = pos_;
        if (pos_ < src_.size() && src_[pos_] == '-') ++pos_;
        while (pos_ < src_.size() && std::isdigit(static_cast<unsigned char>(src_[pos_]))) ++pos_;
        // A minus sign without digits is no parameter; the position goes back so that the sign is
        // read as text.
        if (pos_ > numStart && !(pos_ == numStart + 1 && src_[numStart] == '-')) {
            // A number beyond the range of int counts as 0.
            int value = 0;
            std::from_chars(src_.data() + numStart, src_.data() + pos_, value);
            param = value;
        } else {
            pos_ = numStart;
        }
        if (pos_ < src_.size() && src_[pos_] == ' ') ++pos_;  // the delimiting blank
        apply(word, param);
    }

    void apply(const std::string& w, std::optional<int> p) {
        GroupState& s = state();
        // \b and \b1 switch a format on, \b0 switches it off.
        const bool on = !p || *p != 0;
        // The destination is set on the current group only, so its closing brace brings back the
        // outer one.
        if (w == "fonttbl") { s.dest = GroupState::Dest::FontTable; return; }
        if (w == "colortbl") { s.dest = GroupState::Dest::ColourTable; return; }
        if (w == "info" || w == "stylesheet" || w == "pict" || w == "header" || w == "footer" ||
            w == "object" || w == "listtable" || w == "listoverridetable" || w == "generator") {
            s.dest = GroupState::Dest::Skip;
            return;
        }
        if (s.dest == GroupState::Dest::ColourTable) {
            int v = p.value_or(0);
            if (w == "red") { colour_.setRed(v); colourSet_ = true; }
            if (w == "green") { colour_.setGreen(v); colourSet_ = true; }
            if (w == "blue") { colour_.setBlue(v); colourSet_ = true; }
            return;
        }
        if (s.dest == GroupState::Dest::FontTable) {
            if (w == "f") currentFont_ = p.value_or(0);
            return;
        }
        // Only the Text destination gets past this point, so words in a skipped group neither add
        // text nor change formats.
        if (s.dest == GroupState::Dest::Skip) return;
        if (w == "par") { paragraph(); return; }
        if (w == "line") { addChar(QChar(QChar::LineSeparator)); return; }
        if (w == "tab") { addChar(QChar('\t')); return; }
        if (w == "emdash") { addChar(QChar(0x2014)); return; }
        if (w == "endash") { addChar(QChar(0x2013)); return; }
        if (w == "bullet") { addChar(QChar(0x2022)); return; }
        if (w == "lquote") { addChar(QChar(0x2018)); return; }
        if (w == "rquote") { addChar(QChar(0x2019)); return; }
        if (w == "ldblquote") { addChar(QChar(0x201C)); return; }
        if (w == "rdblquote") { addChar(QChar(0x201D)); return; }
        if (w == "uc") { s.unicodeSkip = p.value_or(1); return; }
        if (w == "u" && p) {
            int code = *p < 0 ? *p + 65536 : *p;
            addChar(QChar(static_cast<char16_t>(code)));
            skipReplacement(s.unicodeSkip);
            return;
        }
        // Character formats take effect from the next text on.
        flush();
        if (w == "plain") { s.chars = QTextCharFormat(); return; }
        if (w == "b") { s.chars.setFontWeight(on ? QFont::Bold : QFont::Normal); return; }
        if (w == "i") { s.chars.setFontItalic(on); return; }
        if (w == "ul") { s.chars.setFontUnderline(on); return; }
        if (w == "ulnone") { s.chars.setFontUnderline(false); return; }
        if (w == "fs" && p && *p > 0) { s.chars.setFontPointSize(*p / 2.0); return; }
        if (w == "f" && p) {
            auto it = fonts_.find(*p);
            // A number the font table has not defined, or has given no name, leaves the font
            // family as it was.
            if (it != fonts_.end() && !it->second.isEmpty())
                s.chars.setFontFamilies(QStringList{it->second});
            return;
        }
        if (w == "cf" && p) {
            // \cf0, a number past the table and an empty entry all fall back to the default text
            // colour.
            if (*p > 0 && static_cast<std::size_t>(*p) < colours_.size() && colours_[*p])
                s.chars.setForeground(*colours_[*p]);
            else
                s.chars.clearForeground();
            return;
        }
        // Paragraph formats belong to the paragraph that the next \par ends.
        if (w == "pard") { s.block = QTextBlockFormat(); applyBlock(); return; }
        if (w == "ql") { s.block.setAlignment(Qt::AlignLeft); applyBlock(); return; }
        if (w == "qc") { s.block.setAlignment(Qt::AlignHCenter); applyBlock(); return; }
        if (w == "qr") { s.block.setAlignment(Qt::AlignRight); applyBlock(); return; }
        if (w == "qj") { s.block.setAlignment(Qt::AlignJustify); applyBlock(); return; }
        // An inch is 1440 twips or 96 pixels: \li720 gives a margin of 48 pixels, and \fi-360 with
        // it pulls the first line back by 24.
        const double twipsToPixels = 96.0 / 1440.0;
        if (w == "li" && p) { s.block.setLeftMargin(*p * twipsToPixels); applyBlock(); return; }
        if (w == "ri" && p) { s.block.setRightMargin(*p * twipsToPixels); applyBlock(); return; }
        if (w == "fi" && p) { s.block.setTextIndent(*p * twipsToPixels); applyBlock(); return; }
        if (w == "sb" && p) { s.block.setTopMargin(*p * twipsToPixels); applyBlock(); return; }
        if (w == "sa" && p) { s.block.setBottomMargin(*p * twipsToPixels); applyBlock(); return; }
    }

    // After \u the next unicodeSkip characters (a plain character or one \'hh) stand in
    // for readers without Unicode and are passed over.
    void skipReplacement(int count) {
        // A brace or another control word ends the skipping early, even with characters left to
        // count, so that groups stay balanced and no format is lost.
        for (int k = 0; k < count && pos_ < src_.size(); ++k) {
            char c = src_[pos_];
            if (c == '{' || c == '}') return;
            if (c == '\\') {
                if (pos_ + 3 < src_.size() && src_[pos_ + 1] == '\'') {
                    pos_ += 4;
                    continue;
                }
                return;
            }
            ++pos_;
        }
    }

    std::string_view src_;
    QTextCursor cursor_;
    std::size_t pos_ = 0;
    std::vector<GroupState> states_;
    // Text read but not yet written; it belongs to the formats on top of states_.
    QString pending_;
    std::map<int, QString> fonts_;
    // The number under which the next finished font name is stored.
    int currentFont_ = 0;
    QString fontName_;
    // Indexed by the number that \cf gives.
    std::vector<std::optional<QColor>> colours_;
    QColor colour_{0, 0, 0};
    bool colourSet_ = false;
};

}  // namespace

bool readRtf(std::string_view rtf, QTextDocument& doc) {
    doc.clear();
    std::size_t first = rtf.find_first_not_of(" \t\r\n");
    // The npos test has to come first, because compare() throws when its start lies past the end.
    if (first == std::string_view::npos || rtf.compare(first, 5, "{\\rtf") != 0) return false;
    Reader reader(rtf.substr(first), doc);
    reader.run();
    return true;
}

bool loadRtfFile(const std::filesystem::path& path, QTextDocument& doc) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        doc.clear();
        return false;
    }
    // This string owns the bytes that the reader views, so it has to live until readRtf() returns.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return readRtf(text, doc);
}

}  // namespace hm
