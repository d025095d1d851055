// The lines a text shows as the user reads them: laid out with the font and
// width of its view, each line's characters in the order they are drawn from
// left to right. A name whose direction leaks turns the words after it, and
// they then read backwards here.
#pragma once

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <utility>
#include <vector>

namespace peltra::test {

struct ShownLines
{
    QStringList lines; // in drawing order, without format characters
    int widest = 0; // pixels of the widest line
    int width = 0; // pixels the view has for a line
    bool loneSurrogate = false;
};

// Reads every line of document, laid out at its present text width.
inline ShownLines shownLinesOf(QTextDocument& document, int width)
{
    ShownLines shown;
    shown.width = width;
    document.documentLayout(); // lays the document out
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        const QString text = block.text();
        for (int l = 0; l < layout->lineCount(); ++l) {
            const QTextLine line = layout->lineAt(l);
            shown.widest = qMax(shown.widest, qCeil(line.naturalTextWidth()));
            std::vector<std::pair<qreal, int>> order;
            for (int i = line.textStart(); i < line.textStart() + line.textLength(); ++i) {
                const QChar c = text.at(i);
                if (c.isLowSurrogate()) {
                    if (i == 0 || !text.at(i - 1).isHighSurrogate()) {
                        shown.loneSurrogate = true;
                    }
                    continue;
                }
                if (c.isHighSurrogate() && (i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate())) {
                    shown.loneSurrogate = true;
                }
                if (c.category() == QChar::Other_Format || c == QChar::ObjectReplacementCharacter) {
                    continue;
                }
                // The middle of the character's glyph, whichever way it runs.
                const qreal x = (line.cursorToX(i) + line.cursorToX(i + (c.isHighSurrogate() ? 2 : 1))) / 2;
                order.emplace_back(x, i);
            }
            std::stable_sort(order.begin(), order.end(),
                [](const std::pair<qreal, int>& a, const std::pair<qreal, int>& b) { return a.first < b.first; });
            QString drawn;
            for (const auto& at : order) {
                drawn += text.at(at.second);
                if (text.at(at.second).isHighSurrogate()) {
                    drawn += text.at(at.second + 1);
                }
            }
            shown.lines << drawn;
        }
    }
    return shown;
}

// What a label shows, laid out as the label lays it out.
inline ShownLines shownLinesOf(const QLabel* label)
{
    QTextDocument document;
    document.setDefaultFont(label->font());
    document.setDocumentMargin(0);
    const bool rich = label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    if (rich) {
        document.setHtml(label->text());
    } else {
        document.setPlainText(label->text());
    }
    const int indent = label->indent() > 0 ? label->indent() : 0;
    const int width = label->contentsRect().width() - 2 * label->margin() - indent;
    document.setTextWidth(label->wordWrap() ? width : -1);
    return shownLinesOf(document, width);
}

// What a text browser shows.
inline ShownLines shownLinesOf(QTextBrowser* browser)
{
    const int margin = static_cast<int>(browser->document()->documentMargin());
    return shownLinesOf(*browser->document(), browser->viewport()->width() - 2 * margin);
}

} // namespace peltra::test
