/*
 * Cuts text to the room a label has and keeps its direction from spreading. The elided functions
 * work from a font and a width alone; the label setters polish the label first, so that its style
 * sheet's font is the one measured, switch it to plain text and then set the cut result. Where the
 * label's own wrapping decides, they set a candidate, ask fits() and try a shorter one. keepElided
 * also stores the whole text on the label, for an event filter to cut again on each resize.
 */
#include "widgets/OutsideText.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QTextLayout>
#include <QTextOption>
#include <QVariant>

namespace outsidetext {

namespace {

// Dynamic property holding the uncut text. Cutting from it, not from the text shown, brings
// letters back when the label widens.
const char kFullText[] = "outsideTextWhole";

// The width a label's text has: its contents less margin and indent.
int textWidth(const QLabel* label)
{
    const int indent = label->indent() > 0 ? label->indent() : 0;
    // The margin counts on both sides, the indent once: contents 100 wide with margin 4 and indent
    // 6 leave 86. A negative indent, Qt's default, counts as 0.
    return label->contentsRect().width() - 2 * label->margin() - indent;
}

// Whether the label's text keeps to its room.
bool fits(const QLabel* label)
{
    if (label->wordWrap()) {
        return label->heightForWidth(label->width()) <= label->height();
    }
    return label->sizeHint().width() <= label->width();
}

// Cuts a label's text to its width again whenever the width changes.
class WidthFollower : public QObject
{
public:
    // The label is the parent, so the filter is destroyed with it.
    explicit WidthFollower(QLabel* label)
        : QObject(label)
    { }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            auto* label = static_cast<QLabel*>(watched);
            label->setText(elided(label->property(kFullText).toString(), label->font(), textWidth(label)));
        }
        // The event goes on to the label, which still has to handle its own resize.
        return false;
    }
};

} // namespace

void settleLayouts(QWidget* widget)
{
    QList<QWidget*> chain;
    for (QWidget* above = widget; above; above = above->parentWidget()) {
        chain.prepend(above);
        // Stops at the nearest window, as a dialog's parent belongs to another window with layouts
        // of its own. The widget must not be null, or the chain would be empty.
        if (above->isWindow()) {
            break;
        }
    }
    chain.first()->ensurePolished();
    // Runs from the window down, because a layout can only share out the size its widget has
    // already been given by the one above.
    for (QWidget* each : qAsConst(chain)) {
        if (each->layout()) {
            each->layout()->activate();
        }
    }
}

QString isolated(const QString& text)
{
    QString part;
    part.reserve(text.size() + 2);
    part.append(QChar(0x2068));
    for (const QChar c : text) {
        switch (c.unicode()) {
        case 0x2066: // LEFT-TO-RIGHT ISOLATE
        case 0x2067: // RIGHT-TO-LEFT ISOLATE
        case 0x2068: // FIRST STRONG ISOLATE
        case 0x2069: // POP DIRECTIONAL ISOLATE
            break;
        // Each break becomes its own space, so "\r\n" leaves two.
        case '\n':
        case '\r':
        case '\v':
        case '\f':
        case 0x0085: // NEXT LINE
        case 0x2028: // LINE SEPARATOR
        case 0x2029: // PARAGRAPH SEPARATOR
            part.append(QLatin1Char(' '));
            break;
        default:
            part.append(c);
        }
    }
    part.append(QChar(0x2069));
    return part;
}

QString elided(const QString& text, const QFont& font, int width)
{
    return QFontMetrics(font).elidedText(text, Qt::ElideRight, qMax(width, 0), Qt::TextShowMnemonic);
}

QString elidedLines(const QString& text, const QFont& font, int width, int lines)
{
    width = qMax(width, 0);
    if (lines <= 1) {
        return elided(text, font, width);
    }
    // Line breaks of the text itself count as lines too.
    const QString flat = QString(text).replace(QLatin1Char('\n'), QChar::LineSeparator);
    // QTextLayout breaks at the line separator but not at '\n'. The swap is one character for one,
    // so positions stay the same.
    QTextLayout layout(flat, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList kept;
    bool cut = false;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // The last permitted line. If text remains beyond it, everything from its start is cut as
        // one line: with lines = 3, two wrapped lines are kept as they are and the third takes the
        // shortened rest.
        if (kept.size() == lines - 1) {
            cut = line.textStart() + line.textLength() < flat.size();
            if (cut) {
                kept << elided(flat.mid(line.textStart()).replace(QChar::LineSeparator, QLatin1Char(' ')), font, width);
                break;
            }
        }
        QString part = flat.mid(line.textStart(), line.textLength());
        // A line's length includes the separator that ended it; left in, it would double the break
        // added by the join below.
        while (part.endsWith(QChar::LineSeparator)) {
            part.chop(1);
        }
        kept << part;
    }
    layout.endLayout();
    if (!cut) {
        return text;
    }
    return kept.join(QLatin1Char('\n'));
}

void setElided(QLabel* label, const QString& text)
{
    label->ensurePolished();
    label->setTextFormat(Qt::PlainText);
    const int width = textWidth(label);
    if (!label->wordWrap()) {
        label->setText(elided(text, label->font(), width));
        return;
    }
    // As many lines as the height holds, fewer when the label's own wrapping
    // takes more room than counted.
    const int lineHeight = qMax(1, QFontMetrics(label->font()).lineSpacing());
    // A height of 50 without margin and a line spacing of 16 start at 3 lines, then try 2 and 1.
    // If even one line does not fit, that shortest cut stays.
    for (int lines = qMax(1, (label->contentsRect().height() - 2 * label->margin()) / lineHeight); lines >= 1;
         --lines) {
        label->setText(elidedLines(text, label->font(), width, lines));
        if (fits(label)) {
            return;
        }
    }
}

void setElidedArg(QLabel* label, const QString& pattern, const QString& name)
{
    label->ensurePolished();
    label->setTextFormat(Qt::PlainText);
    label->setText(pattern.arg(isolated(name)));
    if (fits(label)) {
        return;
    }
    // The widest cut of the name with which the whole text fits.
    int fitting = 0;
    int over = QFontMetrics(label->font()).horizontalAdvance(name);
    // Binary search: "over" is a width known to be too much, at first that of the whole name just
    // tried, and "fitting" the widest that passed, or 0. From 0 and 100 it tries 50, then 75 if
    // that fits or 25 if not.
    while (over - fitting > 1) {
        const int middle = fitting + (over - fitting) / 2;
        label->setText(pattern.arg(isolated(elided(name, label->font(), middle))));
        if (fits(label)) {
            fitting = middle;
        } else {
            over = middle;
        }
    }
    // The last width tried may have failed, so the best one is set again.
    label->setText(pattern.arg(isolated(elided(name, label->font(), fitting))));
}

void setElidedLines(QLabel* label, const QString& text, int lines)
{
    label->ensurePolished();
    label->setTextFormat(Qt::PlainText);
    // Must come before textWidth, which would otherwise measure a width the layouts have not yet
    // assigned.
    settleLayouts(label);
    label->setText(elidedLines(text, label->font(), textWidth(label), lines));
}

void keepElided(QLabel* label, const QString& text)
{
    label->ensurePolished();
    label->setTextFormat(Qt::PlainText);
    label->setProperty(kFullText, text);
    if (!label->findChild<WidthFollower*>(QString(), Qt::FindDirectChildrenOnly)) {
        QSizePolicy policy = label->sizePolicy();
        // With its size hint ignored, the label's changing text does not alter the width the
        // layout gives it, so cutting in the resize handler does not set off further width
        // changes.
        policy.setHorizontalPolicy(QSizePolicy::Ignored);
        label->setSizePolicy(policy);
        label->installEventFilter(new WidthFollower(label));
    }
    label->setText(elided(text, label->font(), textWidth(label)));
}

} // namespace outsidetext
