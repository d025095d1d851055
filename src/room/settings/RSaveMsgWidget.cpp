/*
 * Asks a yes/no question and reports the answer through sendMsgData. Every button and Escape end
 * in one of two slots, which emit the answer first and then call close(). Closing runs closeEvent,
 * which emits sigCloseSpMonLayer, so the owner hears the answer before the signal to drop its
 * layer. Neither slot calls accept() or done(), so the dialog's result code does not tell the
 * answers apart; only the signal's number does.
 */
#include "room/settings/RSaveMsgWidget.h"

#include "widgets/FramelessShell.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

RSaveMsgWidget::RSaveMsgWidget(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("RSaveMsgWidget"));
    setWindowTitle(QStringLiteral("操作提示"));
    setFixedSize(300, 210);
    // Not dragged: the band is a plain label.
    auto* shell = new FramelessShell(this, Qt::Dialog);
    ui.label = FramelessShell::label({ QStringLiteral("label"), QRect(0, 0, 300, 36), {}, {}, true }, this);
    ui.label_name = shell->addTitle(
        { QStringLiteral("label_name"), QRect(20, 10, 56, 14), {}, QStringLiteral("操作提示"), true });
    // Connected below to sltClose, so it gives the same answer as "否".
    ui.pushButton_close = shell->addCloseButton(
        { QStringLiteral("pushButton_close"), QRect(270, 6, 24, 24), {}, {}, true }, nullptr, false);
    ui.label_item = new QLabel(QStringLiteral("你已经对频道设置做了修改，是否保存"), this);
    ui.label_item->setObjectName(QStringLiteral("label_item"));
    ui.label_item->setGeometry(20, 90, 255, 21);
    ui.label_item->setFixedWidth(255);
    ui.label_item->setAlignment(Qt::AlignCenter);
    // A row of 58 underscores, tinted by its style sheet, serves as the dividing line above the
    // buttons.
    ui.label_2 = new QLabel(QString(58, QLatin1Char('_')), this);
    ui.label_2->setObjectName(QStringLiteral("label_2"));
    ui.label_2->setGeometry(0, 150, 300, 12);
    ui.label_2->setFixedWidth(300);
    ui.label_2->setStyleSheet(QStringLiteral("color: rgba(93, 62, 255, 0.4);"));
    // Despite its name, this is the "否" button: it leads to sltClose and the answer 1. The two
    // buttons are 130 wide at x 10 and 160, which leaves 10 at each side and 20 between them.
    ui.pushButton_keep = FramelessShell::button(
        { QStringLiteral("pushButton_keep"), QRect(10, 170, 130, 33), {}, QStringLiteral("否"), true }, this);
    ui.pushButton_keep->setStyleSheet(
        QStringLiteral("QPushButton { background: rgba(13, 12, 26, 1); color: rgb(255, 255, 255); border-radius: 16px;"
                       " font-family: \"微软雅黑\"; font-size: 16px; border: 1px solid rgba(93, 62, 255, 1); }"
                       "QPushButton:hover { background: rgba(51, 180, 255, 1); }"));
    ui.pushButton_save = FramelessShell::button(
        { QStringLiteral("pushButton_save"), QRect(160, 170, 130, 33), {}, QStringLiteral("是"), true }, this);
    ui.pushButton_save->setStyleSheet(
        QStringLiteral("QPushButton { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 rgba(135, 18, 255, 1),"
                       " stop:1 rgba(51, 180, 255, 1)); border-radius: 16px; font-family: \"微软雅黑\";"
                       " font-size: 16px; color: #FFFFFF; }"
                       "QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #388BFF,"
                       " stop:1 #37DAFF); }"));
    setStyleSheet(
        QStringLiteral("#RSaveMsgWidget { background-color: #0D0C1A; }"
                       "#pushButton_close { border-image: url(:/panel_close.png); border: none; }"
                       "#pushButton_close:hover { background-color: rgb(255, 84, 57); }"
                       "#label { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 rgba(97, 18, 255, 15%),"
                       " stop:1 rgba(230, 8, 234, 15%)); }"
                       "#label_item { font-family: \"微软雅黑\"; font-size: 12px; color: #FFFFFF; }"
                       "#label_name { font-family: \"微软雅黑\"; font-size: 14px; color: #FFFFFF; }"));

    connect(ui.pushButton_save, &QPushButton::clicked, this, &RSaveMsgWidget::sltSave);
    connect(ui.pushButton_keep, &QPushButton::clicked, this, &RSaveMsgWidget::sltClose);
    connect(ui.pushButton_close, &QPushButton::clicked, this, &RSaveMsgWidget::sltClose);
}

RSaveMsgWidget::~RSaveMsgWidget() = default;

void RSaveMsgWidget::sltSave()
{
    // Has to come before close(); otherwise sigCloseSpMonLayer would reach the owner ahead of the
    // answer.
    emit sendMsgData(0);
    close();
}

void RSaveMsgWidget::sltClose()
{
    emit sendMsgData(1);
    close();
}

void RSaveMsgWidget::reject()
{
    // QDialog's own reject() would only hide the dialog: closeEvent would not run and no answer
    // would be sent.
    sltClose();
}

void RSaveMsgWidget::closeEvent(QCloseEvent* event)
{
    // The base closeEvent is left out on purpose of order: it calls reject(), which here leads to
    // sltClose and would send the answer 1 even after "是".
    emit sigCloseSpMonLayer();
    event->accept();
}
