#include "membership/rCreateFans.h"

#include "rutility/RRPromiseError.h"
#include "service/requests/FansClubCmd.h"
#include "service/requests/getResponseErrorText.h"
#include "widgets/FramelessShell.h"
#include "widgets/MyMessageBox.h"

#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

rCreateFans::rCreateFans(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rCreateFans"));
    setWindowTitle(QStringLiteral("Form"));
    resize(319, 198);
    setStyleSheet(QStringLiteral("border-radius: 16px;"));
    FramelessShell::label({ QStringLiteral("label_bg"), QRect(0, 0, 319, 198),
                              QStringLiteral("background-color: rgb(255, 255, 255);\nborder-radius: 16px;") },
        this);
    label_title
        = FramelessShell::label({ QStringLiteral("label_title"), QRect(0, 16, 319, 22),
                                    QStringLiteral("font-size: 16px;\nfont-weight: 600;\nfont-family: weiruanyahei;"),
                                    QStringLiteral("修改粉丝团名字") },
            this);
    label_title->setAlignment(Qt::AlignCenter);
    FramelessShell::label({ QStringLiteral("label_2"), QRect(21, 109, 279, 12),
                              QStringLiteral("font-size: 11px;\ncolor: rgba(62, 62, 62, 1);"),
                              QStringLiteral("最大可输入4个字节，1个字=2字节，一个字母=1字节") },
        this);
    pushButton = FramelessShell::button({ QStringLiteral("pushButton"), QRect(99, 140, 122, 40),
                                            QStringLiteral("font-size: 14px;\nborder-radius: 20px;\ncolor: #000000;\n"
                                                           "background-color:rgba(14,242,209,1);"),
                                            QStringLiteral("确定") },
        this);
    QPushButton* close
        = FramelessShell::button({ QStringLiteral("pushButton_close"), QRect(294, 2, 16, 16),
                                     QStringLiteral("border-image: url(:/Audience/Payment/gb_ic.png);") },
            this);
    textEdit = new QLineEdit(this);
    textEdit->setObjectName(QStringLiteral("textEdit"));
    textEdit->setGeometry(20, 58, 279, 44);
    textEdit->setStyleSheet(QStringLiteral("background: #F0F3F7;\nborder-radius: 8px;\nfont-size: 16px;"));
    // The status line sits between the title and the name box, tall enough
    // for its font.
    label_zt = FramelessShell::label(
        { QStringLiteral("label_zt"), QRect(20, 39, 279, 18),
            QStringLiteral("color: rgba(14,242,209,1);\nfont-size: 12px;"), QStringLiteral("状态：") },
        this);
    connect(pushButton, &QPushButton::released, this, &rCreateFans::sltFansChange);
    connect(close, &QPushButton::released, this, &QWidget::close);
    hide();
}

rCreateFans::~rCreateFans() = default;

void rCreateFans::requestFansClubStatus()
{
    QPointer<rCreateFans> self(this);
    FansClubCmd_getFansClubStatus()
        .then([self](const RRServerResponse& response) {
            if (!self) {
                return;
            }
            if (response.state != RRServerResponse::kStateSuccess) {
                throw RRPromiseError(getResponseErrorText(response), response.state);
            }
            if (!response.message) {
                throw QStringLiteral("ProtoMessage is null, state = %1").arg(response.state);
            }
            bool exists = true;
            qint32 status = 0;
            response.message->getBool(QStringLiteral("isExist"), exists, true);
            response.message->getInt32(QStringLiteral("auditStatus"), status, 0);
            self->m_isExist = exists;
            self->m_auditStatus = status;
            self->updateView();
        })
        .fail([] { qInfo().noquote() << QStringLiteral("获取守护团信息失败"); });
}

void rCreateFans::updateView()
{
    label_title->setText(m_isExist ? QStringLiteral("修改粉丝团名字") : QStringLiteral("创建粉丝团"));
    pushButton->setText(m_isExist ? QStringLiteral("修改") : QStringLiteral("创建"));
    static const char* const kStatus[] = { "状态: 无申请", "状态: 审核中", "状态: 审核通过", "状态: 已拒绝" };
    if (m_auditStatus >= 0 && m_auditStatus <= 3) {
        label_zt->setText(QString::fromUtf8(kStatus[m_auditStatus]));
    }
    if (QWidget* owner = parentWidget()) {
        move(2, owner->height() / 3);
    }
    show();
    raise();
}

void rCreateFans::sltFansChange()
{
    const QString name = textEdit->text();
    // An accepted application changes the review state: the status line asks
    // for it again instead of going on showing the state from before.
    QPointer<rCreateFans> self(this);
    if (m_isExist) {
        FansClubCmd_updateFansClubName(name)
            .then([self](const RRServerResponse& response) {
                if (response.state != RRServerResponse::kStateSuccess) {
                    throw RRPromiseError(getResponseErrorText(response), response.state);
                }
                MyMessageBox::showMessage(
                    nullptr, QStringLiteral("提示"), QStringLiteral("申请修改粉丝团成功,等待审核!"), false, QString());
                if (self) {
                    self->requestFansClubStatus();
                }
            })
            .fail([](const RRPromiseError& error) {
                qInfo().noquote() << QStringLiteral("FansClubCmd_createFansClub 失败: ") + error.getText();
                MyMessageBox::showMessage(nullptr, QStringLiteral("提示"), error.getText(), false, QString());
            });
        return;
    }
    FansClubCmd_createFansClub(name)
        .then([self](const RRServerResponse& response) {
            if (response.state != RRServerResponse::kStateSuccess) {
                throw RRPromiseError(getResponseErrorText(response), response.state);
            }
            MyMessageBox::showMessage(
                nullptr, QStringLiteral("提示"), QStringLiteral("申请创建粉丝团成功,等待审核!"), false, QString());
            if (self) {
                self->requestFansClubStatus();
            }
        })
        .fail([](const RRPromiseError& error) {
            qInfo().noquote() << QStringLiteral("FansClubCmd_createFansClub 失败");
            MyMessageBox::showMessage(nullptr, QStringLiteral("提示"), error.getText(), false, QString());
        });
}
