/*
 * Builds a shuffled row of sticker buttons and reports the local picture path of the one clicked.
 * showTip rebuilds the row through reloadStickers, which hands each server address to addSticker;
 * that makes the button at once and fills in its picture when the download ends. The button's
 * "path" property carries the result from the download to the click handler, and until it is set a
 * click does nothing.
 */
#include "im/chat/rChatEmojiTip.h"

#include "rnetwork/RGlobalConfig.h"
#include "service/images/rUserImageInfoManager.h"
#include "widgets/GIFLabel.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtPromise>

#include <algorithm>
#include <random>

rChatEmojiTip::rChatEmojiTip(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rChatEmojiTip"));
    resize(308, 70);
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
    m_scrollArea->setGeometry(10, 10, 288, 60);
    m_scrollArea->setStyleSheet(QStringLiteral(
        "QScrollArea { border:none; background: transparent; }\nQScrollArea > QWidget > QWidget { "
        "background: transparent; }\nQScrollArea > QWidget > QScrollBar { background: palette(base); }"));
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setWidgetResizable(true);
    m_contents = new QWidget();
    m_contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    m_contents->setGeometry(0, 0, 288, 60);
    m_layout = new QHBoxLayout(m_contents);
    m_layout->setObjectName(QStringLiteral("horizontalLayout"));
    m_layout->setSpacing(16);
    m_layout->setContentsMargins(0, 0, 0, 0);
    // The scroll area takes ownership of the contents widget, which was made without a parent.
    m_scrollArea->setWidget(m_contents);
    m_closeButton = new QPushButton(this);
    m_closeButton->setObjectName(QStringLiteral("pushButton_close"));
    m_closeButton->setGeometry(290, 0, 18, 18);
    m_closeButton->setCursor(Qt::PointingHandCursor);
    m_closeButton->setStyleSheet(QStringLiteral(
        "border-image: url(:/Chat/FriendChat/ico_close.png);\nbackground:rgba(0, 0, 0, 50%);\nborder-radius:9px;"));
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(&m_group, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
        &rChatEmojiTip::sltButtonClicked);
}

rChatEmojiTip::~rChatEmojiTip() = default;

void rChatEmojiTip::showTip()
{
    reloadStickers();
    m_scrollArea->horizontalScrollBar()->setValue(0);
    // Checked after the rebuild, so an empty list still removes the old buttons but does not show
    // the strip.
    if (!m_stickerPaths.isEmpty()) {
        show();
    }
}

void rChatEmojiTip::reloadStickers()
{
    // Deletes the buttons of the last round along with their pictures; a destroyed button also
    // leaves the layout and the button group by itself.
    m_buttons.clear();
    // Shuffles a copy, so the list given to setStickerPaths keeps its order.
    QStringList shuffled = m_stickerPaths;
    // Static, so it is seeded once and later rounds continue the sequence instead of repeating it.
    static std::mt19937 generator(std::random_device {}());
    std::shuffle(shuffled.begin(), shuffled.end(), generator);
    const QString server = RGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer"));
    for (const QString& path : qAsConst(shuffled)) {
        addSticker(server + path);
    }
}

void rChatEmojiTip::addSticker(const QString& url)
{
    if (url.isEmpty()) {
        return;
    }
    auto* button = new QPushButton(m_contents);
    m_buttons.add(button);
    m_group.addButton(button);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background:transparent; border: 1px solid rgba(255, 255, 255, 0.2); border-radius: 8px;}"));
    button->setFixedSize(60, 60);
    button->setCursor(Qt::PointingHandCursor);
    auto* picture = new GIFLabel(button);
    // A 58 pixel picture set in by 1 fills the 60 pixel button up to its one pixel border (1 + 58
    // + 1).
    picture->setGeometry(1, 1, 58, 58);
    picture->show();
    m_layout->addWidget(button);
    // The download may end after another reload has deleted this button, so the callback holds
    // guarded pointers and gives up if either is gone.
    QPointer<QPushButton> guard(button);
    QPointer<GIFLabel> label(picture);
    rUserImageInfoManager::getInstance()
        ->requestTempImage(url)
        .then([guard, label](const QString& path) {
            if (!guard || !label) {
                return;
            }
            guard->setProperty("path", path);
            label->setImage(path);
        })
        .fail([] {});
}

void rChatEmojiTip::sltButtonClicked(QAbstractButton* button)
{
    if (!button) {
        return;
    }
    const QString path = button->property("path").toString();
    // The picture has not arrived or its download failed; the strip stays open for another choice.
    if (path.isEmpty()) {
        return;
    }
    emit sigSelectEmotion(path, false);
    close();
}

void rChatEmojiTip::touch(int value)
{
    Q_UNUSED(value);
}

void rChatEmojiTip::wheelEvent(QWheelEvent* event)
{
    QScrollBar* bar = m_scrollArea->horizontalScrollBar();
    // Both scroll bars are hidden, so the vertical wheel moves the row sideways: turning down goes
    // right by one single step, however large the delta is.
    bar->triggerAction(
        event->angleDelta().y() < 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
}
