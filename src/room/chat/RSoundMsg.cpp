/*
 * Draws one voice message of a chat, plays it and turns it into text through a speech-to-text
 * service. A left click leads, directly or through the prompt, to sltPlay, which hands the local
 * file to RImMgr and animates the icon until a timer ends it. The menu leads to convertToText and
 * requestSoundToText, which posts for a task id and registers the bubble with RSoundMsgManager;
 * the manager's signal later brings the result to sltVoiceTransform. m_converting blocks a second
 * conversion, and m_taskId picks this bubble's result out of a map shared by all bubbles.
 * setDuration has to come first, since playing and converting both need the voice item.
 */
#include "room/chat/RSoundMsg.h"
#include "widgets/WindowPolicy.h"

#include "imvex/RImMgr.h"
#include "imvex/RImMsg.h"
#include "imvex/RVoiceItem.h"
#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RHttpComm.h"
#include "room/chat/RSoundMsgManager.h"
#include "widgets/MyMessageBox.h"

#include <QContextMenuEvent>
#include <QDebug>
#include <QFrame>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QUrl>
#include <QUuid>
#include <QVBoxLayout>
#include <QtPromise>

const QString RSoundMsg::kMenuText = QStringLiteral("转文字");
const QString RSoundMsg::kPromptTitle = QStringLiteral("提示");

namespace {

// Which text appears tells where a conversion ended: the network error for a rejected post, the
// service error for a refused task or status 2, the timeout when the manager gives up, and the
// last one for status 0.
const QString kNotDownloaded = QStringLiteral("语音未能下载");
const QString kDownloading = QStringLiteral("语音正在下载");
const QString kNetworkError = QStringLiteral("语音转文字失败！\n网络错误，请稍后再试");
const QString kServiceError = QStringLiteral("语音转文字失败！\n服务错误，请稍后再试");
const QString kServiceTimeout = QStringLiteral("语音转文字失败！\n服务超时，请稍后再试");
const QString kNothingHeard = QStringLiteral("语音转文字失败！\n未识别到文字，请稍后再试");

// The object name has to match the #name selectors of the bubble's style sheet, or a rule such as
// the one for #label_time finds no label.
QLabel* transparentLabel(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setStyleSheet(QStringLiteral("background-color: transparent;"));
    return label;
}

} // namespace

RSoundMsg::RSoundMsg(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RSoundMsg"));
    setWindowTitle(QStringLiteral("RSoundMsg"));
    resize(168, 91);
    // Minimum and maximum pin the width at 168. Only the height changes later, through
    // setFixedHeight in setVoiceText and failConversion.
    setMinimumSize(168, 32);
    setMaximumSize(168, 16777215);
    setStyleSheet(QStringLiteral(
        "#widget_bg{border-radius: 10px; background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, "
        "stop:0 rgba(12, 191, 221, 255), stop:1 rgba(72, 224, 175, 255));}"
        "#label_time{font: 12px \"PingFangSC-Regular\"; color: #FFFFFF;}"
        "#textEdit_sound{font: 12px \"PingFangSC-Regular\"; color: #FFFFFF; background-color: transparent;}"
        "#line_sound{background-color: rgba(255, 255, 255, 10%);}"));
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bg = new QWidget(this);
    bg->setObjectName(QStringLiteral("widget_bg"));
    layout->addWidget(bg);

    m_labelIcon = transparentLabel(bg, "label_guangchang", QRect(10, 12, 18, 18));
    m_labelIcon->setPixmap(QPixmap(QStringLiteral(":/guangchang_ic_yuyin.png")));
    m_labelIcon->setScaledContents(true);
    m_labelTime = transparentLabel(bg, "label_time", QRect(137, 15, 21, 12));
    m_labelTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_labelTime->setText(QStringLiteral("0s"));
    m_line = new QFrame(bg);
    m_line->setObjectName(QStringLiteral("line_sound"));
    // The y of 40 is also the height of the header: failConversion reads it back to shrink the
    // bubble to the icon and the length.
    m_line->setGeometry(12, 40, 144, 1);
    m_line->setFrameShape(QFrame::HLine);
    m_line->setFrameShadow(QFrame::Sunken);
    m_textEdit = new QTextEdit(bg);
    m_textEdit->setObjectName(QStringLiteral("textEdit_sound"));
    m_textEdit->setGeometry(12, 45, 144, 36);
    m_textEdit->setMinimumSize(144, 0);
    m_textEdit->setMaximumSize(144, 16777215);
    m_textEdit->setStyleSheet(QStringLiteral("background-color: transparent;"));
    m_textEdit->setFrameShape(QFrame::NoFrame);
    m_textEdit->setReadOnly(true);
    m_textEdit->setTextInteractionFlags(Qt::NoTextInteraction);
    m_textEdit->viewport()->setCursor(Qt::ArrowCursor);
    m_textEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textEdit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_labelLoading = transparentLabel(bg, "label_loding", QRect(75, 55, 18, 18));
    m_labelLoading->setPixmap(QPixmap(QStringLiteral(":/loding@3x.png")));
    m_labelLoading->setScaledContents(true);

    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    peltra::shapeToWhatItDraws(this);

    m_menu.addAction(kMenuText);
    m_menu.setWindowFlags(m_menu.windowFlags() | Qt::FramelessWindowHint | Qt::Popup);
    peltra::shapeToWhatItDraws(&m_menu);
    m_menu.setStyleSheet(QStringLiteral(
        "QMenu { background-color: rgb(255, 255, 255); border-radius: 4px; padding-top: 2px; width: 96px; } "
        "\t\tQMenu::item { font-family: PingFangSC-Regular; font-size: 12px; color: #222324; padding:2px 0px 2px "
        "10px; width: 96px; }//\t\tQMenu::item::selected { background-color: rgb(241, 241, 241); color: rgb(0, 0, "
        "0); } \t\tQMenu::right-arrow { border: none; } \t\t"));

    m_endTimer.setSingleShot(true);
    connect(&m_prompt, &RVoicePrompt::sigPlay, this, &RSoundMsg::sltPlay);
    connect(&m_endTimer, &QTimer::timeout, this, &RSoundMsg::sltEndPlay);
}

RSoundMsg::~RSoundMsg() = default;

void RSoundMsg::setDuration(QSharedPointer<RImMsg> message, RVoiceItem* voiceItem)
{
    m_message = std::move(message);
    m_voiceItem = voiceItem;
    // Without an item the label keeps its text, and both sltPlay and convertToText answer that the
    // voice was not downloaded.
    if (voiceItem)
        m_labelTime->setText(QStringLiteral("%1s").arg(voiceItem->duration));
}

QString RSoundMsg::voiceText() const
{
    return m_textEdit->toPlainText();
}

void RSoundMsg::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (RVoicePrompt::isPromptOff())
        sltPlay();
    else
        m_prompt.show();
}

void RSoundMsg::contextMenuEvent(QContextMenuEvent* event)
{
    // Stays true after a successful conversion too, so a bubble that shows its words opens no menu
    // again.
    if (m_converting)
        return;
    m_menu.move(event->globalPos());
    // Runs a nested event loop until the menu closes and returns null when it is dismissed without
    // a choice. The state can change meanwhile, which is one reason convertToText checks
    // m_converting again.
    QAction* chosen = m_menu.exec();
    if (chosen && chosen->text() == kMenuText)
        convertToText();
}

void RSoundMsg::convertToText()
{
    if (m_converting)
        return;
    // m_voiceItem is a QPointer and turns null when the item is destroyed, so a lost item ends
    // here like a failed download. Any state other than failed or ready counts as still
    // downloading.
    if (!m_voiceItem || m_voiceItem->downloadState == RMsgItem::kLevelFailed) {
        MyMessageBox::showTip(kNotDownloaded);
        return;
    }
    if (m_voiceItem->downloadState != RMsgItem::kLevelReady) {
        MyMessageBox::showTip(kDownloading);
        return;
    }
    // Set before the request, because requestSoundToText can fail at once on an empty url and
    // failConversion then clears the flag. Set afterwards, it would stay true and block the menu.
    m_converting = true;
    requestSoundToText(m_voiceItem->url, m_voiceItem->fileName);
}

void RSoundMsg::sltPlay()
{
    if (!m_voiceItem || m_voiceItem->downloadState == RMsgItem::kLevelFailed) {
        MyMessageBox::showTip(kNotDownloaded);
        return;
    }
    if (m_voiceItem->downloadState != RMsgItem::kLevelReady) {
        MyMessageBox::showTip(kDownloading);
        return;
    }
    emit RLiveMgr::getInstance()->sigCloseMicAll();
    // Queued by slot name: the path is copied into the event, and the sound starts from RImMgr's
    // event loop after this method has gone on.
    QMetaObject::invokeMethod(
        RImMgr::getInstance(), "sltPlaySound", Qt::QueuedConnection, Q_ARG(QString, m_voiceItem->localPath));
    if (!m_playingMovie) {
        m_playingMovie = QSharedPointer<QMovie>::create(QStringLiteral(":/yuyin_ic_bofangzhong.gif"));
        m_playingMovie->setScaledSize(QSize(18, 18));
    }
    // setPixmap in sltEndPlay takes the movie off the label, so it is attached again for each new
    // playback, while the QMovie itself is created once and reused.
    if (!m_labelIcon->movie())
        m_labelIcon->setMovie(m_playingMovie.data());
    m_playingMovie->start();
    // One second more than the voice's length, so a 5 second voice animates for 6000 ms. A second
    // click during playback restarts the timer, and isPlaying reports this timer, not the sound
    // itself.
    m_endTimer.start((m_voiceItem->duration + 1) * 1000);
}

void RSoundMsg::sltEndPlay()
{
    if (m_playingMovie)
        m_playingMovie->stop();
    m_labelIcon->setPixmap(QPixmap(QStringLiteral(":/guangchang_ic_yuyin.png")));
}

void RSoundMsg::requestSoundToText(QString url, QString fileName)
{
    qInfo().noquote() << "requestSoundToText" << url << fileName;
    if (url.isEmpty()) {
        // Nothing to convert: say so instead of waiting for ever.
        failConversion(kNotDownloaded);
        return;
    }
    if (fileName.isEmpty()) {
        // Takes the part after the last slash, so ".../voice/a1.amr" gives "a1.amr". A url without
        // a slash or ending in one gives nothing, and a random 32-digit hex id stands in.
        const int slash = url.lastIndexOf(QLatin1Char('/'));
        if (slash >= 0 && slash < url.size() - 1)
            fileName = url.mid(slash + 1);
        if (fileName.isEmpty())
            fileName = QUuid::createUuid().toString(QUuid::Id128);
    }
    // Until the new id arrives, an empty m_taskId makes sltVoiceTransform ignore every result, so
    // a leftover of an earlier task cannot end this conversion.
    m_taskId.clear();
    setVoiceText(QString(), true);
    // Read from the manager's clock because the manager subtracts this value from the same clock
    // to decide on the timeout.
    m_convertStartMs = RSoundMsgManager::getInstance()->now().toMSecsSinceEpoch();

    // Both values go through a single arg call, which fills the markers in one pass. Chained calls
    // would take the "%2" of an encoded slash, "%2F", in the first value for the marker of the
    // second. The encoding keeps any "&" or "?" of the voice's url inside its parameter.
    const QString query = QStringLiteral("?fileLink=%1&fileName=%2&fileVersion=1")
                              .arg(QString::fromLatin1(QUrl::toPercentEncoding(url)),
                                  QString::fromLatin1(QUrl::toPercentEncoding(fileName)));
    const QUrl request(RGlobalConfig::getInstance()->getConfig(QStringLiteral("cmsServer"))
        + QStringLiteral("voiceTransform/voiceTransformTaskId") + query);
    // The bubble can be deleted while the post is under way; the QPointer then turns null and both
    // handlers do nothing.
    QPointer<RSoundMsg> self(this);
    RHttpComm::getInstance()
        ->post(request, QByteArray())
        .then([self, fileName](const QByteArray& body) {
            if (!self)
                return;
            const QJsonDocument document = QJsonDocument::fromJson(body);
            int code = 0;
            QString taskId;
            if (document.isObject()) {
                const QJsonObject reply = document.object();
                const QJsonValue codeValue = reply.value(QStringLiteral("code"));
                // Only a JSON number counts: a code sent as the string "1" becomes 0 and ends as a
                // service error, as does a body that is no JSON object.
                code = codeValue.isDouble() ? codeValue.toInt() : 0;
                const QJsonValue data = reply.value(QStringLiteral("data"));
                taskId = data.isString() ? data.toString() : QString();
            }
            if (code != 1 || taskId.isEmpty()) {
                self->failConversion(kServiceError);
                return;
            }
            // Has to precede addTask, which reads the id from the bubble and returns without
            // registering it when the id is empty.
            self->m_taskId = taskId;
            RSoundMsgManager* manager = RSoundMsgManager::getInstance();
            manager->addTask(self);
            qInfo().noquote() << "getVoiceTransformTaskId" << fileName << taskId << code
                              << manager->now().toMSecsSinceEpoch() - self->m_convertStartMs;
        })
        .fail([self] {
            if (self)
                self->failConversion(kNetworkError);
        });
}

void RSoundMsg::setVoiceText(QString text, bool loading)
{
    if (loading) {
        text.clear();
        m_textEdit->hide();
        m_labelLoading->show();
        if (!m_loadingMovie) {
            m_loadingMovie = QSharedPointer<QMovie>::create(QStringLiteral(":/login_error.gif"));
            m_loadingMovie->setScaledSize(QSize(18, 18));
            m_labelLoading->setMovie(m_loadingMovie.data());
        }
        // The movie is kept between conversions, so a retry restarts the one already attached to
        // the label.
        m_loadingMovie->start();
    } else {
        if (m_loadingMovie)
            m_loadingMovie->stop();
        m_textEdit->show();
        m_labelLoading->hide();
    }
    m_textEdit->setPlainText(text);
    QTextDocument* document = m_textEdit->document();
    // The wrap width must be set before the height is read below, since the height depends on how
    // many lines the text breaks into.
    document->setTextWidth(m_textEdit->viewport()->width());
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        QTextBlockFormat format = block.blockFormat();
        // Applied after setPlainText, which builds new blocks and would drop the format.
        format.setLineHeight(18, QTextBlockFormat::FixedHeight);
        cursor.setBlockFormat(format);
    }
    const QMargins margins = m_textEdit->contentsMargins();
    // With Qt's default document margin of 4, one line takes 18 + 8 = 26 pixels and the bubble 45
    // + 26 + 10 = 81. Empty text still has one block, so the same height leaves room for the
    // loading label.
    const int height = int(document->size().height() + margins.top() + margins.bottom());
    m_textEdit->setFixedHeight(height);
    setFixedHeight(m_textEdit->y() + height + 10);
}

void RSoundMsg::failConversion(const QString& text)
{
    // Comes before the tip so that no further result reaches the bubble while showTip runs.
    // m_converting falls last, so a new conversion is refused until showTip has returned.
    stopListening();
    if (m_loadingMovie)
        m_loadingMovie->stop();
    m_labelLoading->hide();
    m_textEdit->hide();
    setFixedHeight(m_line->y());
    MyMessageBox::showTip(text);
    m_converting = false;
}

void RSoundMsg::stopListening()
{
    // Undoes the connection made by addTask. When the conversion failed before a task was
    // registered there is nothing to disconnect, and the call has no effect.
    disconnect(
        RSoundMsgManager::getInstance(), &RSoundMsgManager::sigVoiceTransform, this, &RSoundMsg::sltVoiceTransform);
}

void RSoundMsg::logResult(const char* what, const VoiceResult& result) const
{
    qInfo().noquote() << what << result.taskId << result.status << result.message
                      << RSoundMsgManager::getInstance()->now().toMSecsSinceEpoch() - m_convertStartMs;
}

void RSoundMsg::sltVoiceTransform(VoiceResultMap mapResult)
{
    if (m_taskId.isEmpty())
        return;
    // The signal reaches every listening bubble with the results of a whole batch, so a map
    // without this id is normal and means to keep waiting.
    const auto it = mapResult.constFind(m_taskId);
    if (it == mapResult.constEnd())
        return;
    const VoiceResult& result = it.value();
    // Checked before the status, because the manager fills in just the id and this flag when it
    // gives up on a task.
    if (result.timeout) {
        logResult("getVoiceContentBatch timeout and reset", result);
        failConversion(kServiceTimeout);
        return;
    }
    // The final statuses 0, 2 and 3 must match those getVoiceContentBatch removes from its pending
    // tasks. One removed there but not handled here would leave the bubble loading with nobody
    // asking any more.
    switch (result.status) {
    case 3:
        setVoiceText(result.message, false);
        logResult("getVoiceContentBatch succeed", result);
        stopListening();
        break;
    case 2:
        logResult("getVoiceContentBatch fail", result);
        failConversion(kServiceError);
        break;
    case 0:
        logResult("getVoiceContentBatch none", result);
        failConversion(kNothingHeard);
        break;
    // Any other status, including the -1 the manager sets when none was sent, leaves the task
    // pending for the next poll.
    default:
        break;
    }
}
