#pragma once
// A reader for the small subset of RTF that the program's own help files use. Qt reads
// HTML and Markdown but not RTF, and the help files are RTF so that any word processor can
// edit them.
//
// Understood: groups; \par and \line; \tab; \pard with \ql, \qc, \qr and \qj; \plain;
// \b, \i and \ul with their "0" forms and \ulnone; \fs (half points); \f with the font
// table; \cf with the colour table; \li, \ri, \fi, \sb and \sa (twips); \'hh bytes in the
// Windows-1252 code page; \u with \uc; the escaped characters \\ \{ \} \~ \- \_; and the
// named quotes, dashes and bullet. Any other control word is passed over; groups that
// start with \* and the destinations that hold no text (\info, \stylesheet, \pict and the
// like) are skipped whole.

#include <QTextDocument>

#include <filesystem>
#include <string_view>

namespace hm {

// Replaces the document's content with the RTF text. Returns false, leaving the document
// empty, when the text does not begin with "{\rtf".
bool readRtf(std::string_view rtf, QTextDocument& doc);

// Reads a whole file; false when it cannot be read or is not RTF.
bool loadRtfFile(const std::filesystem::path& path, QTextDocument& doc);

}  // namespace hm
