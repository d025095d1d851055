/*
 * Builds the dialog's widgets in code and runs the save as a chain of signals. submitRemark has
 * the text checked, sigCheckSensitiveWordSuccee hands the accepted text to
 * sltCheckSensitiveWordSuccee, and that saves it and closes the dialog through sigToCloseWidget.
 * The check and the save finish later through promises, when the dialog may be gone, so their
 * success handlers hold a QPointer and stop once it is null.
 */
#include "im/friends/RChangeRemark.h"

#include "live/manager/RLiveMgr.h"
#include "rutility/RRPromiseError.h"
#include "rutility/RUrlCodec.h"
#include "widgets/MyMessageBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QtPromise>

namespace {

// QLineEdit counts QChars, so a character outside the basic plane, such as many emoji, uses up two
// of the ten.
const int kMaxLength = 10;
const int kCheckSource = 3005;

// The rules find their widgets by object name, so the names set in the constructor must match
// these selectors letter for letter, "label_iocn" included. A mismatch leaves the widget unstyled
// without an error.
const char* const kRemarkStyle
    = "#RChangeRemark{background-color: rgb(255, 255, 255);}"
      "#pushButton{border-image: url(:/panel_close.png);}"
      "#pushButton:hover{background-color: rgba(0, 38, 96, 0.13);}"
      "#label_Name{background: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 "
      "#3355FF, stop:1 #19B2FF);}"
      "#label_iocn{font: 14px \"微软雅黑\"; color: #FFFFFF;}"
      "#pushButton_sure{background: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 "
      "#3355FF, stop:1 #19B2FF); border-radius: 2px; font: 12px \"微软雅黑\"; color: #FFFFFF;}"
      "#pushButton_sure:hover{background: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, "
      "stop:0 #388BFF, stop:1 #37DAFF);}"
      "#pushButton_close{background-color: #EBF1FA; border-radius: 2px; font: 12px \"微软雅黑\";}"
      "#pushButton_close:hover{background-color: #E2E7EF;}"
      "#lineEdit{border: 1px solid #C8C8C8; border-radius: 2px; font: 12px \"微软雅黑\"; "
      "padding-left: 8px;}";

QPushButton* remarkButton(QWidget* parent, const char* name, const QRect& geometry, const QString& text)
{
    auto* result = new QPushButton(text, parent);
    result->setObjectName(QString::fromLatin1(name));
    result->setGeometry(geometry);
    result->setCursor(Qt::PointingHandCursor);
    return result;
}

} // namespace

RChangeRemark::RChangeRemark(const QString& userId, const QString& remark, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("RChangeRemark"));
    setWindowTitle(QStringLiteral("修改备注名"));
    setFixedSize(250, 175);
    // The sheet names a font in Chinese characters, which a Latin-1 conversion would garble.
    setStyleSheet(QString::fromUtf8(kRemarkStyle));

    m_labelName = new QLabel(this);
    m_labelName->setObjectName(QStringLiteral("label_Name"));
    m_labelName->setGeometry(0, 0, 250, 36);
    m_labelIcon = new QLabel(QStringLiteral("请输入备注姓名"), this);
    m_labelIcon->setObjectName(QStringLiteral("label_iocn"));
    m_labelIcon->setGeometry(14, 10, 100, 14);
    m_labelIcon->setStyleSheet(QStringLiteral("background-color: transparent;"));
    m_buttonX = remarkButton(this, "pushButton", QRect(220, 6, 24, 24), QString());
    // Lowers the height of 24 given above, so the button ends up 24 by 22.
    m_buttonX->setMaximumHeight(22);
    m_buttonX->setToolTip(QStringLiteral("关闭"));
    m_lineEdit = new QLineEdit(this);
    m_lineEdit->setObjectName(QStringLiteral("lineEdit"));
    m_lineEdit->setGeometry(14, 65, 222, 32);
    m_lineEdit->setPlaceholderText(QStringLiteral("请输入十字以内"));
    m_buttonClose = remarkButton(this, "pushButton_close", QRect(69, 130, 80, 28), QStringLiteral("取消"));
    m_buttonSure = remarkButton(this, "pushButton_sure", QRect(156, 130, 80, 28), QStringLiteral("确定"));

    // Without a frame there is no system title bar; the strip label and the X button at the top
    // take its place.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // the limit comes first, so a longer remark is cut to it as well
    m_lineEdit->setMaxLength(kMaxLength);
    connect(m_buttonClose, &QPushButton::clicked, this, &QWidget::close);
    connect(m_buttonX, &QPushButton::clicked, this, &QWidget::close);
    if (!remark.isEmpty()) {
        m_lineEdit->setText(remark);
    }
    m_userId = userId;
    connect(m_buttonSure, &QPushButton::clicked, this, &RChangeRemark::submitRemark, Qt::DirectConnection);
    // A save closes the dialog the same way as cancelling does, so exec() returns Rejected in both
    // cases. A caller that needs to know of a save listens to the live manager's sigUpdataFriList.
    connect(this, &RChangeRemark::sigToCloseWidget, this, &QWidget::close);
    connect(this, &RChangeRemark::sigCheckSensitiveWordSuccee, this, &RChangeRemark::sltCheckSensitiveWordSuccee);
}

RChangeRemark::~RChangeRemark() = default;

void RChangeRemark::submitRemark()
{
    // The stripped copy serves to find out whether anything is left. Three spaces become an empty
    // text, which skips the check and clears the remark, while " a b " is checked and saved as
    // typed, spaces included.
    const QString stripped = m_lineEdit->text().remove(QRegularExpression(QStringLiteral("\\s")));
    if (stripped.isEmpty()) {
        emit sigCheckSensitiveWordSuccee(stripped);
        return;
    }
    const QString typed = m_lineEdit->text();
    QPointer<RChangeRemark> self(this);
    // The handler captures the typed text, so what is saved is what was checked, even if the field
    // is edited in the meantime.
    RLiveMgr::getInstance()->checkSensitiveWord(typed, kCheckSource).then([self, typed](bool sensitive) {
        if (!self) {
            return;
        }
        if (sensitive) {
            MyMessageBox::showMessage(
                self, MyMessageBox::kTipTitle, QStringLiteral("没找到相关内容，请重新填写"), true, QString());
            return;
        }
        emit self->sigCheckSensitiveWordSuccee(typed);
    });
}

void RChangeRemark::sltCheckSensitiveWordSuccee(QString strText)
{
    QPointer<RChangeRemark> self(this);
    // The encoded form goes into the request alone; the signal after the save carries the plain
    // text.
    RLiveMgr::setFriendRemark(m_userId, urlEncode(strText))
        .then([self, strText] {
            if (!self) {
                return;
            }
            qInfo().noquote() << "修改备注成功";
            emit RLiveMgr::getInstance()->sigUpdataFriList(self->m_userId, strText);
            emit self->sigToCloseWidget();
        })
        .fail([](const RRPromiseError& error) {
            // Uses no part of the dialog, so the message appears even if the dialog is gone. A
            // dialog still open stays open with its text for another try. QtPromise brings just
            // rejections of the RRPromiseError type here.
            MyMessageBox::showMessage(nullptr, MyMessageBox::kTipTitle, error.getText(), false, QString());
            qInfo().noquote() << "修改备注失败";
        });
}
