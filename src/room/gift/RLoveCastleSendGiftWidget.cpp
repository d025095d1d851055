/*
 * Lets the user write a short message and sends it with one fixed gift once the server has checked
 * the text. showFor stores the room and the receiver and opens the dialog empty. A click on the
 * send button then runs a promise chain: the word check, the sending through rGiftManager, and the
 * closing of the dialog. A throw in one step skips the later ones, so the dialog stays open with
 * its text and the user can try again.
 */
#include "room/gift/RLoveCastleSendGiftWidget.h"

#include "rnetwork/RRServerResponse.h"
#include "room/gift/rGiftManager.h"
#include "rutility/RRPromiseError.h"
#include "service/requests/SensitiveWordCmd.h"
#include "widgets/FramelessShell.h"
#include "widgets/Present.h"
#include "widgets/RToast.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

const char* const RLoveCastleSendGiftWidget::kCastleGiftId = "Annual2023G44";

namespace {

const char* const kInputStyle = "font-size: 14px;\nfont-weight: 600;\ncolor: #425497;";

void toast(const QString& text)
{
    RToast::getInstance()->showToast(text, 2000);
}

} // namespace

RLoveCastleSendGiftWidget::RLoveCastleSendGiftWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RLoveCastleSendGiftWidget"));
    setWindowTitle(QStringLiteral("告白城堡"));
    resize(375, 381);
    setStyleSheet(QStringLiteral("#RLoveCastleSendGiftWidget\n{\n\tbackground-color:transparent;\n}"));
    // A popup: not dragged.
    auto* shell = new FramelessShell(this, Qt::Popup | Qt::NoDropShadowWindowHint, FramelessShell::Translucent);
    QWidget* frame
        = shell->addFrame({ QStringLiteral("frame"), {},
                              QStringLiteral("#frame\n{\n\tborder-image: url(:/gift/gift/loveCastleBG.png);\n}") },
            QMargins(), QStringLiteral("horizontalLayout"));

    shell
        ->addTitle({ QStringLiteral("label_title"), QRect(0, 17, 375, 16),
            QStringLiteral("font-size: 16px;\nfont-weight: 600;\ncolor: #FFFFFF;"), QStringLiteral("请输入内容") })
        ->setAlignment(Qt::AlignCenter);
    auto* tip = new QLabel(QStringLiteral("输入你想说的话"), frame);
    tip->setObjectName(QStringLiteral("label_inputTip"));
    tip->setGeometry(43, 222, 105, 20);
    tip->setStyleSheet(QLatin1String(kInputStyle));
    shell
        ->addCloseButton({ QStringLiteral("pushButton_close"), QRect(335, 13, 24, 24),
            QStringLiteral("border-image: url(:/Chat/FriendChat/ico_close.png);") })
        ->unsetCursor();
    m_edit = new QLineEdit(frame);
    m_edit->setObjectName(QStringLiteral("lineEdit"));
    m_edit->setGeometry(43, 249, 277, 81);
    m_edit->setStyleSheet(QStringLiteral(
        "border:0px;\nfont-size: 12px;\nfont-weight: 600;\ncolor: #5366AE;\nbackground-color:transparent;"));
    // The counter label below starts with the literal "(0/20)", so a new limit has to be changed
    // there too; later updates read maxLength().
    m_edit->setMaxLength(20);
    m_edit->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_edit->setPlaceholderText(QStringLiteral("在这里输入"));
    // The button overlaps the lower right corner of the edit field (x 249 to 320, y 306 to 330).
    // It is created after the field and so lies on top, where it gets the clicks.
    m_send = new QPushButton(frame);
    m_send->setObjectName(QStringLiteral("pushButton_send"));
    m_send->setGeometry(249, 306, 86, 31);
    m_send->setStyleSheet(QStringLiteral("border-image:url(:/gift/gift/but_zs.png);"));
    m_count = new QLabel(QStringLiteral("(0/20)"), frame);
    m_count->setObjectName(QStringLiteral("label_count"));
    m_count->setGeometry(155, 222, 101, 20);
    m_count->setStyleSheet(QLatin1String(kInputStyle));

    connect(m_send, &QPushButton::clicked, this, &RLoveCastleSendGiftWidget::sltSendBtnClicked);
    connect(m_edit, &QLineEdit::textChanged, this, &RLoveCastleSendGiftWidget::sltTextChanged);
}

// Can be called again on the same dialog: it replaces the stored ids. Clearing the field also
// resets the counter, through textChanged.
void RLoveCastleSendGiftWidget::showFor(const QString& roomId, const QString& receiverId)
{
    m_giftId = QString::fromLatin1(kCastleGiftId);
    m_receiverId = receiverId;
    m_roomId = roomId;
    m_edit->clear();
    peltra::present(this);
}

void RLoveCastleSendGiftWidget::sltTextChanged(QString text)
{
    // size() counts UTF-16 units, so an emoji outside the basic plane adds 2.
    m_count->setText(QStringLiteral("(%1/%2)").arg(text.size()).arg(m_edit->maxLength()));
}

void RLoveCastleSendGiftWidget::sltSendBtnClicked()
{
    const QString text = m_edit->text();
    // Only the test uses the simplified text, to refuse a message of nothing but spaces. The
    // message is checked and sent exactly as typed.
    if (text.simplified().isEmpty()) {
        toast(QStringLiteral("请输入内容"));
        return;
    }
    QPointer<RLoveCastleSendGiftWidget> self(this);
    // The values are copied at the click, so a later showFor cannot redirect a gift whose check is
    // still running.
    const QString receiverId = m_receiverId;
    const QString giftId = m_giftId;
    const QString roomId = m_roomId;
    SensitiveWordCmd_checkSensitiveWord(text, kCheckSourceType)
        .then([self, text, receiverId, giftId, roomId](const RRServerResponse& response) {
            // If the dialog is destroyed before the check answers, the throw ends the chain and no
            // gift is sent.
            if (!self) {
                throw RRPromiseError(QString(), 0);
            }
            if (response.state != RRServerResponse::kStateSuccess) {
                toast(QStringLiteral("内容含敏感字不能送出"));
                throw RRPromiseError(response.text, response.state);
            }
            if (!response.message) {
                throw RRPromiseError(QString(), response.state);
            }
            bool sensitive = false;
            response.message->getBool(QStringLiteral("data"), sensitive, false);
            if (sensitive) {
                toast(QStringLiteral("内容含敏感字不能送出"));
                throw RRPromiseError(QString(), response.state);
            }
            // The same text that was checked goes out, not the field's present content, which the
            // user may have edited since.
            return rGiftManager::getInstance()->sendGift(receiverId, giftId, 1, roomId, 1, QString(), text);
        })
        .then([self] {
            if (self) {
                self->close();
            }
        })
        .fail([] {});
}
