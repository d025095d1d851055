/*
 * Builds a fixed-width popup with one rich-text label and sizes it to its text. As a Qt popup it
 * receives mouse presses made outside it too, and mousePressEvent uses this to close itself and
 * hand the press to the popup underneath, so one click serves both.
 */
#include "room/gift/panel/rGfitBoxHelperPanel.h"

#include "widgets/FramelessShell.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace {

// Assembles two sections, each an empty spacer paragraph, a bold title and a body. The second
// placeholder of the body is its right margin in pixels, 0 for the first section and 12 for the
// second.
QString helpText()
{
    const QString title = QStringLiteral(
        "<p style=\" margin-top:0px; margin-bottom:0px; margin-left:12px; margin-right:0px; -qt-block-indent:0; "
        "text-indent:0px;\"><span style=\" font-weight:600; color:rgba(255, 255, 255, 1);\">%1</span></p>");
    const QString body = QStringLiteral(
        "<p style=\" margin-top:2px; margin-bottom:0px; margin-left:12px; margin-right:%2px; -qt-block-indent:0; "
        "text-indent:0px;\"><span style=\" color:rgba(255, 255, 255, 0.8);\">%1</span></p>");
    const QString empty = QStringLiteral(
        "<p style=\"-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; "
        "-qt-block-indent:0; text-indent:0px; font-size:11px;\"><br /></p>");
    return QStringLiteral("<html><head/><body style=\" font-family:'PingFangSC-Regular, PingFang SC'; font-size:11px; "
                          "font-weight:400; font-style:normal; white-space:pre-wrap;\">")
        + empty + title.arg(QStringLiteral("礼盒价值"))
        + body.arg(QStringLiteral("礼盒价值与所标注的价格一致"), QStringLiteral("0")) + empty
        + title.arg(QStringLiteral("礼盒特效"))
        + body.arg(QStringLiteral("打赏礼物会逐个播放所包含礼物的特效，并可能附加额外的礼盒特效"), QStringLiteral("12"))
        + QStringLiteral("</body></html>");
}

} // namespace

rGfitBoxHelperPanel::rGfitBoxHelperPanel(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rGfitBoxHelperPanel"));
    setWindowTitle(QStringLiteral("rGfitBoxHelpPanel"));
    setFixedSize(167, 122);
    // The first selector matches the object name set above, so renaming the object would lose the
    // panel its background.
    setStyleSheet(QStringLiteral("#rGfitBoxHelperPanel, QLabel { background: rgba(0,0,0,0.8); border-radius: 8px; "
                                 "color: white; font-size: 11px; }"));
    auto* horizontalLayout = new QHBoxLayout(this);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label->setWordWrap(true);
    m_label->setMargin(0);
    m_label->setTextFormat(Qt::RichText);
    m_label->setText(helpText());
    horizontalLayout->addWidget(m_label);
    // 122 pixels high as drawn; taller when the fonts at hand need it, so the
    // last line is never cut.
    setFixedSize(167, qMax(122, m_label->heightForWidth(167)));
    new FramelessShell(this, Qt::Popup, FramelessShell::Translucent);
}

rGfitBoxHelperPanel::~rGfitBoxHelperPanel() = default;

void rGfitBoxHelperPanel::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    // A press inside does nothing more; the position is relative to this widget, so one outside
    // lies beyond rect().
    if (rect().contains(event->pos())) {
        return;
    }
    // Closing comes first: while this popup is open it is itself the active one, and the popup
    // below could not be found.
    close();
    QWidget* below = QApplication::activePopupWidget();
    if (below && below != this) {
        // The position is recomputed from the global one, since the original is relative to this
        // panel and would land elsewhere in the other popup. The event lives on the stack, which
        // suits sendEvent because it delivers before returning.
        QMouseEvent press(QEvent::MouseButtonPress, below->mapFromGlobal(event->globalPos()), event->globalPos(),
            event->button(), event->buttons(), event->modifiers());
        QApplication::sendEvent(below, &press);
    }
}
