/*
 * Asks one yes-or-no question in a small fixed-size dialog and reports the answer by signal. The
 * owner sets the text through setMessage(), and sltSave() derives the number it sends from that
 * same text, so the wording also carries the dialog's state. Both buttons end in close(), and
 * closeEvent() then tells the owner that its mask can go.
 */
#include "room/mic/RMsgWidget.h"

#include "widgets/FramelessShell.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// Compared with the whole question in sltSave(), so the text passed to setMessage() must match it
// character for character to be answered with 1.
const char* const kCancelReception = "是否确定取消该频道为招待频道";

} // namespace

RMsgWidget::RMsgWidget(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("RMsgWidget"));
    setWindowTitle(QStringLiteral("操作提示"));
    setFixedSize(300, 210);

    auto* shell = new FramelessShell(this, Qt::Dialog);
    // Escape closes as the close button does, so the owner's mask goes with it.
    shell->setEscape(FramelessShell::Escape::Closes);
    ui.label = FramelessShell::label({ QStringLiteral("label"), QRect(0, 0, 300, 36) }, this);
    ui.label_name
        = shell->addTitle({ QStringLiteral("label_name"), QRect(20, 10, 56, 14), {}, QStringLiteral("操作提示") });
    ui.pushButton_close
        = shell->addCloseButton({ QStringLiteral("pushButton_close"), QRect(270, 6, 24, 24), {}, {}, true });
    ui.pushButton_close->setMaximumSize(24, 22);
    ui.label_item = new QLabel(this);
    ui.label_item->setObjectName(QStringLiteral("label_item"));
    ui.label_item->setGeometry(20, 70, 255, 61);
    ui.label_item->setFixedWidth(255);
    ui.label_item->setAlignment(Qt::AlignCenter);
    // The question may carry a channel name: never read as markup.
    ui.label_item->setTextFormat(Qt::PlainText);
    // The dividing line above the buttons is drawn as text, 58 underscores, so its colour comes
    // from the label's color rule.
    ui.label_2 = new QLabel(QString(58, QLatin1Char('_')), this);
    ui.label_2->setObjectName(QStringLiteral("label_2"));
    ui.label_2->setGeometry(0, 150, 300, 12);
    ui.label_2->setFixedWidth(300);
    ui.pushButton_keep = FramelessShell::button(
        { QStringLiteral("pushButton_keep"), QRect(10, 170, 130, 33), {}, QStringLiteral("取消"), true }, this);
    ui.pushButton_save = FramelessShell::button(
        { QStringLiteral("pushButton_save"), QRect(160, 170, 130, 33), {}, QStringLiteral("确定"), true }, this);
    setStyleSheet(QStringLiteral(
        "#RMsgWidget { background-color: #0D0C1A; }"
        "#label { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 rgba(97, 18, 255, 15%),"
        " stop:1 rgba(230, 8, 234, 15%)); }"
        "#label_name { font-family: \"微软雅黑\"; font-size: 14px; color: white; }"
        "#label_item { font-family: \"微软雅黑\"; font-size: 12px; color: white; }"
        "#label_2 { color: rgba(93, 62, 255, 0.4); }"
        "#pushButton_close { border: none; image: url(:/panel_close.png); }"
        "#pushButton_keep { background: #0D0C1A; border: 1px solid rgba(93, 62, 255, 1); border-radius: 16px;"
        " color: white; font-size: 16px; }"
        "#pushButton_keep:hover { background: rgba(51, 180, 255, 1); }"
        "#pushButton_save { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 rgba(135, 18, 255, 1),"
        " stop:1 rgba(51, 180, 255, 1)); border-radius: 16px; color: white; font-size: 16px; }"));

    ui.label_item->setWordWrap(true);
    // "取消" only closes: no sendChannelData goes out, and the owner hears just sigCloseSpMonLayer.
    connect(ui.pushButton_keep, &QPushButton::clicked, this, &QWidget::close);
    connect(ui.pushButton_save, &QPushButton::clicked, this, &RMsgWidget::sltSave);
}

RMsgWidget::~RMsgWidget() = default;

// Keeps the text beside the label because sltSave() reads m_text; setting the label alone would
// leave the answer tied to the previous question.
void RMsgWidget::setMessage(const QString& text)
{
    m_text = text;
    ui.label_item->setText(text);
}

void RMsgWidget::sltSave()
{
    // Sent before close(), so the owner gets the answer first and sigCloseSpMonLayer second. Any
    // other text, an empty one included, gives 0.
    emit sendChannelData(m_text == QString::fromUtf8(kCancelReception) ? 1 : 0);
    close();
}

void RMsgWidget::closeEvent(QCloseEvent* event)
{
    // Emitted for an accepted and a cancelled question alike, so it says nothing about the answer.
    emit sigCloseSpMonLayer();
    QDialog::closeEvent(event);
}
