/*
 * Shows a shared room from a message whose data is packed into one text separated by percent
 * signs. setMessage finds the matching item, sets the caption, keeps the room id and requests the
 * cover. The finished file comes back through sigFinishImage to sltFinishImage, which shows it as
 * a movie or a still picture. A double click on either label sends the room id to the live
 * manager.
 */
#include "im/items/rChatShareRoom.h"
#include "widgets/WindowPolicy.h"

#include "imvex/RCustomItem.h"
#include "imvex/RImMsg.h"
#include "imvex/RTextItem.h"
#include "live/manager/RLiveMgr.h"
#include "service/images/rUserImageInfoManager.h"
#include "widgets/RGifLabel.h"

#include <QEvent>
#include <QLabel>
#include <QMimeDatabase>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>
#include <QtPromise>

namespace {

// Each kind of message item has its own marker: the first is looked for in text items, the second
// in custom items.
const QString kLiveKey = QStringLiteral("shareLive_rR");
const QString kVoiceKey = QStringLiteral("shareVoiceRoom_rR");

} // namespace

rChatShareRoom::rChatShareRoom(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rChatShareRoom"));
    setFixedSize(153, 205);
    setStyleSheet(QStringLiteral("#label_text\n{\n\tbackground: white;\n\tborder-bottom-right-radius: "
                                 "10px;\n\tborder-bottom-left-radius: 10px;\t\n\tfont: 9pt \"微软雅黑\";\n\tpadding: "
                                 "0px 8px 8px 8px;\n}\n"));
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_labelImage = new RGifLabel(this);
    m_labelImage->setObjectName(QStringLiteral("label_image"));
    m_labelImage->setScaledContents(true);
    layout->addWidget(m_labelImage);
    m_labelText = new QLabel(QStringLiteral("我在直播房线上蹦迪，你要进来一起玩吗？"), this);
    m_labelText->setObjectName(QStringLiteral("label_text"));
    m_labelText->setMinimumSize(0, 52);
    m_labelText->setMaximumSize(16777215, 52);
    m_labelText->setWordWrap(true);
    // The caption is the sharer's text: shown as it stands.
    m_labelText->setTextFormat(Qt::PlainText);
    layout->addWidget(m_labelText);

    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    peltra::shapeToWhatItDraws(this);
    // The two labels fill the widget and receive the mouse events first, so double clicks are
    // caught there by eventFilter.
    m_labelImage->installEventFilter(this);
    m_labelText->installEventFilter(this);
    connect(this, &rChatShareRoom::sigFinishImage, this, &rChatShareRoom::sltFinishImage, Qt::UniqueConnection);
}

rChatShareRoom::~rChatShareRoom() = default;

// A null message or one without items changes nothing. The loop does not stop at a match, so with
// several matching items the last one decides caption and room id.
void rChatShareRoom::setMessage(QSharedPointer<RImMsg> message)
{
    if (!message || message->getMsgList().isEmpty()) {
        return;
    }
    for (RMsgItem* item : message->getMsgList()) {
        QString text;
        QString key;
        if (auto* textItem = qobject_cast<RTextItem*>(item)) {
            text = textItem->text;
            key = kLiveKey;
        } else if (auto* custom = qobject_cast<RCustomItem*>(item)) {
            text = custom->displayText;
            key = kVoiceKey;
        } else {
            continue;
        }
        // Field 0 is the caption, 3 the cover and 4 the room id. "Hi%a%b%pic%42%shareLive_rR"
        // splits into six fields and gives "Hi", "pic" and "42". Five fields or fewer are skipped,
        // which keeps these indexes in range.
        const QStringList fields = text.split(QLatin1Char('%'));
        if (!text.contains(key) || fields.size() <= 5) {
            continue;
        }
        m_labelText->setText(fields.at(0));
        m_coverUrl = fields.at(3);
        rUserImageInfoManager::getFullImageUrl(m_coverUrl);
        m_roomId = fields.at(4);
        // Caption and room id are already stored, so a cover that is not fetched still leaves a
        // card that can be double-clicked.
        const QString scheme = QUrl(m_coverUrl).scheme().toLower();
        if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
            qInfo() << "rChatShareRoom: cover is not a web address, not fetched";
            continue;
        }
        rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
        // The download can outlast the card, so the callback checks this pointer before emitting.
        QPointer<rChatShareRoom> self(this);
        images->requestImageFile(images->getTempImagePath(m_coverUrl), m_coverUrl, true)
            .then([self](const QString& path) {
                if (self) {
                    emit self->sigFinishImage(path);
                }
            });
    }
}

void rChatShareRoom::sltFinishImage(QString imagePath)
{
    // The type is worked out from the file itself, since the message does not say whether the
    // cover is animated.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(imagePath);
    if (type.name() == QLatin1String("image/gif")) {
        // The label is handed a pointer to m_movie, so the movie is a member and lives on after
        // this slot returns.
        m_movie.setFileName(imagePath);
        m_movie.start();
        m_labelImage->setMovie(&m_movie);
    } else {
        m_labelImage->setPixmap(QPixmap(imagePath));
    }
    m_labelImage->setPlayOptions(true, 10);
}

// Returns false even after sending the signal, so the labels still get the event and handle it as
// usual.
bool rChatShareRoom::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && (watched == m_labelImage || watched == m_labelText)) {
        stEnterRoom entry;
        entry.roomId = m_roomId;
        emit RLiveMgr::getInstance()->sigEnterRoomByPanel(entry);
    }
    return false;
}
