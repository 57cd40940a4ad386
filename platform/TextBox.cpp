#include "TextBox.h"

#include "QtText.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace {

// A document breaks its blocks at U+2029, so a paragraph separator of the
// text itself is held in the box as this private-use stand-in and turned back
// on the way out. U+2028 stays in its block as it is.
constexpr char16_t paragraphStandIn = 0xF029;

} // namespace

// The document's raw text, not toPlainText(), which turns every no-break
// space into a blank. Block separators become '\n'.
Text readBoxText(const QPlainTextEdit &box)
{
    Text text = toText(box.document()->toRawText());
    for (char16_t &c : text) {
        if (c == 0x2029)
            c = u'\n';
        else if (c == paragraphStandIn)
            c = 0x2029;
    }
    return text;
}

void writeBoxText(QPlainTextEdit &box, Text &&text)
{
    QString copy = toQString(text);
    text = Text();
    if (copy.contains(QChar(0x2029)))
        copy.replace(QChar(0x2029), QChar(paragraphStandIn));
    box.setPlainText(copy);
}
