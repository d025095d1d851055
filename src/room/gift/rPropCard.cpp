#include "room/gift/rPropCard.h"
#include "widgets/WindowPolicy.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/RGiftListMgr.h"
#include "rnetwork/RRServerResponse.h"
#include "rutility/RRPromiseError.h"
#include "service/requests/PropCardCmd.h"
#include "service/requests/getResponseErrorText.h"
#include "widgets/MyMessageBox.h"

#include <QLabel>
#include <QPushButton>

namespace {

QPushButton* cardButton(QWidget* parent, const char* name, const QRect& geometry, const QString& text,
    const char* color, const char* background)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setStyleSheet(QStringLiteral("font-size: 14px;\ncolor: %1;\nbackground-color:%2;\nborder-radius: 19px;\n"
                                         "font-family: weiruanyahei;")
                              .arg(QLatin1String(color), QLatin1String(background)));
    return button;
}

} // namespace

rPropCard::rPropCard(QWidget* parent)
    : MoveWidget(parent)
{
    setObjectName(QStringLiteral("rPropCard"));
    setWindowTitle(QStringLiteral("定制卡使用"));
    resize(280, 234);
    auto* body = new QLabel(this);
    body->setObjectName(QStringLiteral("label"));
    body->setGeometry(0, 50, 280, 184);
    body->setFont(QFont(QStringLiteral("微软雅黑"), 10));
    body->setStyleSheet(QStringLiteral("background-color: #F2F2F2;\nborder-radius: 15px;"));
    QPushButton* cancel
        = cardButton(this, "buttonCacle", QRect(25, 172, 108, 38), QStringLiteral("取消"), "#486DFF", "#ffffff");
    QPushButton* ok
        = cardButton(this, "buttonOk", QRect(147, 172, 108, 38), QStringLiteral("联系客服"), "#ffffff", "#486DFF");
    m_text = new QLabel(QStringLiteral("请联系在线客服人员使用中等靓号卡"), this);
    m_text->setObjectName(QStringLiteral("labelText"));
    m_text->setGeometry(0, 128, 280, 20);
    m_text->setFont(QFont(QStringLiteral("weiruanyahei")));
    m_text->setStyleSheet(QStringLiteral("font-size: 14px;\nfont-family: weiruanyahei;"));
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setTextFormat(Qt::PlainText); // the card's name comes from the page
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("labelPic"));
    m_picture->setGeometry(90, 0, 100, 100);

    setWindowFlags(Qt::FramelessWindowHint);
    peltra::shapeToWhatItDraws(this);
    connect(ok, &QPushButton::released, this, &rPropCard::openKeFu);
    connect(cancel, &QPushButton::released, this, &QWidget::hide);
    hide();
}

void rPropCard::setPropCard(const QString& text, const QString& giftId)
{
    m_giftId = giftId;
    m_picture->setPixmap(QPixmap(RGiftListMgr::getInstance()->getGiftImagePathById(giftId)));
    m_picture->setScaledContents(true);
    m_text->setText(text);
    if (QWidget* panel = RLiveMgr::getInstance()->m_livePanel) {
        move(panel->pos() + QPoint(510, 360));
    }
    show();
}

void rPropCard::openKeFu()
{
    MyMessageBox::openCustomerService();
    close();
}

QtPromise::QPromise<void> useInvisibleCard(const QString& cardId)
{
    return PropCardCmd_useInvisibleCard(cardId)
        .then([](const RRServerResponse& response) {
            if (response.state == RRServerResponse::kStateSuccess) {
                emit RLiveMgr::getInstance()->sigShowToast(QStringLiteral("使用成功"));
                return;
            }
            emit RLiveMgr::getInstance()->sigShowToast(QStringLiteral("使用隐身卡失败"));
            throw RRPromiseError(getResponseErrorText(response), response.state);
        })
        .fail([](const RRPromiseError& error) -> void {
            emit RLiveMgr::getInstance()->sigShowToast(error.getText());
            throw error;
        });
}
