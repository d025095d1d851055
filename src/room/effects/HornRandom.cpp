/*
 * Lets the user choose a horn text and passes it, percent-encoded, to the gift manager.
 * requestDefaultContent sets the current gift and asks for its texts; the answer comes back
 * through sltUpdateContent, which builds one radio button per offered text. A button's id in the
 * group is its index in m_contentList, and the sending code relies on that match. Chosen, random
 * and custom texts all end in sendHorn, which closes the window and with it the custom editor.
 */
#include "room/effects/HornRandom.h"

#include "room/gift/rGiftManager.h"
#include "widgets/FramelessShell.h"

#include <QCloseEvent>
#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The parent owns the returned button, so callers need not delete it.
QPushButton* choiceButton(const QString& text, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFixedSize(110, 30);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("background:white;border:1px solid #5D3EFF;border-radius:15px;font-size:14px;color:black;"));
    return button;
}

} // namespace

// The editor is a member without a parent widget, hence a window of its own that Qt does not hide
// or close along with this one. closeEvent and hideEvent do that by hand.
HornRandom::HornRandom(QWidget* parent)
    : QWidget(parent)
    , m_custom(nullptr)
{
    setObjectName(QStringLiteral("HornRandom"));
    setWindowTitle(QStringLiteral("选择喊话内容"));
    resize(355, 308);
    setStyleSheet(
        QStringLiteral("*{font-family:\"微软雅黑\";}"
                       "QRadioButton{font-size:13px;color:rgba(0,0,0,0.5);background:rgba(0,0,0,5%);border-radius:6px;}"
                       "QRadioButton::indicator{width:22px;height:22px;}"
                       "QRadioButton::indicator:unchecked{image:url(:/ic_weixuanzhong.png);}"
                       "QRadioButton::indicator:checked{image:url(:/ic_xuanzhong.png);}"));

    // Dragged from anywhere with the left button alone.
    auto* shell = new FramelessShell(this, Qt::WindowSystemMenuHint, FramelessShell::Translucent);
    shell->dragBy(this);
    shell->setDragLeftButtonOnly(true);
    m_frame = static_cast<QFrame*>(
        shell->addFrame({ QStringLiteral("frame"), {}, QStringLiteral("#frame{background:white;border-radius:10px;}") },
            QMargins(), QStringLiteral("verticalLayout_2")));

    m_close = shell->addCloseButton({ QStringLiteral("close"), QRect(329, 12, 14, 14),
        QStringLiteral("QPushButton{border-image:url(:/Activity/Annual/guanbi-pindao.png);}"
                       "QPushButton:hover{background:#EEEEEE;border-radius:4px;}") });

    m_label = shell->addTitle({ QStringLiteral("label"), QRect(136, 16, 91, 21),
        QStringLiteral("font-size:14px;color:rgba(30,30,32,1);"), QStringLiteral("选择喊话内容") });

    m_sendBoradcast = new QPushButton(QStringLiteral("使用"), m_frame);
    m_sendBoradcast->setObjectName(QStringLiteral("SendBoradcast"));
    m_sendBoradcast->setGeometry(78, 248, 200, 40);
    // Stays disabled until a radio button is clicked; clearContent disables it again when the
    // choices go.
    m_sendBoradcast->setEnabled(false);
    m_sendBoradcast->setCursor(Qt::PointingHandCursor);
    m_sendBoradcast->setStyleSheet(
        QStringLiteral("background:rgba(93,62,255,1);border-radius:20px;font-size:16px;color:white;font-weight:400;"));

    auto* frame2 = new QFrame(m_frame);
    frame2->setObjectName(QStringLiteral("frame_2"));
    frame2->setGeometry(38, 181, 280, 51);
    frame2->setLineWidth(0);
    auto* horizontalLayout = new QHBoxLayout(frame2);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(8);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    m_randomBoradcast = choiceButton(QStringLiteral("随机喊话"), QStringLiteral("randomBoradcast"), frame2);
    m_customBoradcast = choiceButton(QStringLiteral("自定义喊话"), QStringLiteral("customBoradcast"), frame2);
    horizontalLayout->addWidget(m_randomBoradcast);
    horizontalLayout->addWidget(m_customBoradcast);

    auto* frame3 = new QFrame(m_frame);
    frame3->setObjectName(QStringLiteral("frame_3"));
    frame3->setGeometry(16, 50, 325, 131);
    frame3->setLineWidth(0);
    m_verticalLayout = new QVBoxLayout(frame3);
    m_verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_verticalLayout->setSpacing(10);
    m_verticalLayout->setContentsMargins(0, 0, 0, 0);
    // The stretch stays last: createButtons inserts at positions 0, 1 and 2, ahead of it, so the
    // choices gather at the top.
    m_verticalLayout->addStretch();

    m_buttonGroup.setExclusive(true);

    connect(m_sendBoradcast, &QPushButton::clicked, this, &HornRandom::sltSendBroadcast);
    connect(m_randomBoradcast, &QPushButton::clicked, this, &HornRandom::sltRandomBroadcast);
    connect(m_customBoradcast, &QPushButton::clicked, this, &HornRandom::sltCustomBroadcast);
    // The room decodes every horn's content, so a written text leaves encoded
    // like a chosen one.
    connect(&m_custom, &HornCustom::sigSendCustom, this, [this](const QString& text) { sendHorn(encodeText(text)); });
    // The manager is shared, so this signal may also carry texts for a gift this window did not
    // ask about; sltUpdateContent filters by id.
    connect(rGiftManager::getInstance(), &rGiftManager::sigHornContentUpdate, this, &HornRandom::sltUpdateContent);
    connect(&m_buttonGroup, &QButtonGroup::idClicked, this, &HornRandom::sltButtonClicked);

    m_custom.hide();
}

HornRandom::~HornRandom() = default;

// Percent-encoding yields pure ASCII, so the Latin-1 conversion loses nothing. For example "a b"
// becomes "a%20b" and "好" becomes "%E5%A5%BD". Encode a text once only: a second pass would turn
// "%20" into "%2520".
QString HornRandom::encodeText(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// The id is stored before the request because sltUpdateContent compares answers with it. The old
// choices are also cleared first, so an answer delivered during the call would not be wiped
// afterwards.
void HornRandom::requestDefaultContent(const QString& giftId)
{
    m_giftId = giftId;
    m_contentList.clear();
    clearContent();
    qInfo() << "请求千里传音默认内容";
    rGiftManager::getInstance()->updateHornDefaultContent(m_giftId);
}

void HornRandom::clearContent()
{
    qInfo() << "千里传音内容清除";
    m_sendBoradcast->setEnabled(false);
    m_contentList.clear();
    // Deletes the radio buttons. A destroyed button also leaves its layout and button group, so
    // checkedId() falls back to -1 and no old choice can be sent.
    m_buttonCleaner.clear();
}

void HornRandom::sltUpdateContent(const QString& giftId, const QStringList& data)
{
    // Drops answers that do not belong to the current gift: if "A" was requested and then "B", a
    // late answer for "A" is ignored. It also ignores updates that arrive before the first
    // request, when m_giftId is still empty.
    if (m_giftId.isEmpty() || giftId.isEmpty() || m_giftId != giftId) {
        return;
    }
    m_contentList = data;
    createButtons();
}

void HornRandom::createButtons()
{
    qInfo() << "设置千里传音默认内容";
    // Stops at the shorter of the limit and the list: five texts give three buttons, two give two,
    // and an empty list gives none. The whole list stays in m_contentList.
    for (int i = 0; i < kMaxChoices && i < m_contentList.size(); ++i) {
        auto* button = new QRadioButton(m_contentList.at(i));
        button->setCursor(Qt::PointingHandCursor);
        button->setFixedHeight(36);
        button->setStyleSheet(
            QStringLiteral("QRadioButton::indicator:unchecked{Image:url(:/Activity/Annual/uncheck-pindao.png);}"
                           "QRadioButton::indicator:checked{Image : url(:/Activity/Annual/check-pindao.png);}"
                           "QRadioButton{ background-color: rgba(234, 233, 233, 1); border-radius: 18px; color: "
                           "rgba(0, 0, 0, 1); padding-left: 4px; font-size:12px;}"));
        // Inserting into the layout gives the button its parent; the cleaner is what deletes it
        // when the choices change.
        m_verticalLayout->insertWidget(i, button);
        m_buttonCleaner.add(button);
        // The id must equal the list index, because sltSendBroadcast looks the text up by it.
        m_buttonGroup.addButton(button, i);
    }
}

// Runs only for clicks: checking a button from code, as sltRandomBroadcast does, does not emit
// idClicked.
void HornRandom::sltButtonClicked(int id)
{
    if (id >= 0 && id <= m_contentList.size()) {
        m_sendBoradcast->setEnabled(true);
    }
}

void HornRandom::sltSendBroadcast()
{
    // checkedId() is -1 while nothing is chosen, and then nothing is sent.
    const int id = m_buttonGroup.checkedId();
    if (id < 0) {
        return;
    }
    QString text;
    if (id < m_contentList.size()) {
        text = m_contentList.at(id);
    }
    sendHorn(encodeText(text));
}

void HornRandom::sltRandomBroadcast()
{
    const QList<QAbstractButton*> buttons = m_buttonGroup.buttons();
    if (m_contentList.isEmpty() || buttons.isEmpty()) {
        return;
    }
    // The upper bound is exclusive, so three buttons give 0, 1 or 2, which are the ids
    // createButtons assigned.
    const int index = int(QRandomGenerator::global()->bounded(quint32(buttons.size())));
    qInfo() << "随机千里传音:" << index;
    if (QAbstractButton* button = m_buttonGroup.button(index)) {
        // Checking the button is what hands the random choice to sltSendBroadcast, which reads the
        // checked id and does not depend on the send button being enabled.
        button->setChecked(true);
    }
    sltSendBroadcast();
}

void HornRandom::sltCustomBroadcast()
{
    // Puts the editor's centre over this window's. With this window at (100,100) and sized
    // 355x308, the centre is (277,253); the 355x254 editor's own centre is (177,126), so it moves
    // to (100,127).
    m_custom.move(geometry().center() - m_custom.rect().center());
    m_custom.raise();
    m_custom.show();
}

// Expects text that is already encoded; both callers run it through encodeText. Closing goes
// through closeEvent, so a custom text is also emptied once it has been sent.
void HornRandom::sendHorn(const QString& text)
{
    qInfo() << "发送千里传音:" << m_giftId << text;
    rGiftManager::getInstance()->sendHornGift(m_giftId, text);
    close();
}

void HornRandom::closeEvent(QCloseEvent* event)
{
    m_custom.resetInput();
    m_custom.close();
    QWidget::closeEvent(event);
}

// Covers hiding without closing, where closeEvent does not run. The editor disappears too but
// keeps its text.
void HornRandom::hideEvent(QHideEvent* event)
{
    m_custom.hide();
    QWidget::hideEvent(event);
}
