/*
 * Shows an emoticon either moving or as its final frame. setData reads the id and outcome, then
 * asks rChatRecreationData whether this message has played and calls playAnimation or showResult.
 * Both load the animation first and use stopFrame for the frame, so the still picture matches the
 * frame the animation was told to stop on.
 */
#include "im/items/rChatRecreationItem.h"

#include "im/items/CardJson.h"
#include "im/items/rChatRecreationData.h"
#include "rglobal/RRecreationMgr.h"
#include "widgets/WidgetFlash.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

const float kFlashScale = 0.5f;

} // namespace

rChatRecreationItem::rChatRecreationItem(quint64 msgId, QWidget* parent)
    : QWidget(parent)
    , m_msgId(msgId)
{
    setObjectName(QStringLiteral("rChatRecreationItem"));
    setFixedSize(60, 60);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Raised);
    layout->addWidget(m_frame);

    m_labelImage = new QLabel(m_frame);
    m_labelImage->setObjectName(QStringLiteral("label_image"));
    m_labelImage->setGeometry(5, 5, 50, 50);
    m_labelImage->setLineWidth(0);
    m_labelImage->setScaledContents(true);
    // Picture and animation overlap in the frame and both start hidden; the one that loads
    // successfully is shown.
    m_labelImage->hide();

    m_flash = new WidgetFlash(m_frame);
    m_flash->setObjectName(QStringLiteral("widget_flash"));
    m_flash->setGeometry(0, 0, 60, 60);
    m_flash->hide();
}

rChatRecreationItem::~rChatRecreationItem() = default;

void rChatRecreationItem::setData(const QString& json)
{
    if (json.isEmpty()) {
        qInfo().noquote() << "聊天魔法表情数据空";
        return;
    }
    Json::Value root;
    QString errors;
    if (!cardjson::parse(json, &root, &errors)) {
        qInfo().noquote() << "聊天魔法表情解析失败" << errors;
        return;
    }
    m_recreationId = cardjson::text(root, "recreationId");
    const Json::Value& results = root["results"];
    // asInt() throws on a value it cannot convert, such as an object, hence the check. If it
    // fails, the outcome keeps its earlier value, -1 on a new tile.
    if (results.isArray() && !results.empty() && results[0].isConvertibleTo(Json::intValue)) {
        m_outcome = results[0].asInt();
    }
    if (rChatRecreationData::getInstance()->isPlayed(m_msgId)) {
        showResult();
    } else {
        playAnimation();
    }
}

bool rChatRecreationItem::loadAnimation(QString* name)
{
    if (m_recreationId.isEmpty()) {
        qInfo().noquote() << "聊天魔法表情id空" << m_msgId;
        return false;
    }
    RRecreationMgr* table = RRecreationMgr::getInstance();
    const QString path = table->getRecreationAnimationPathById(m_recreationId);
    *name = table->getRecreationAnimationNameById(m_recreationId);
    if (!m_flash->reload(name->toStdString(), path.toStdString(), kFlashScale)) {
        qInfo().noquote() << "聊天魔法表情加载失败" << m_msgId << *name << path;
        return false;
    }
    return true;
}

// The play type is a comma-separated list whose third field is the base index. For "1,1,20" and
// outcome 3 the frame is 20 + 3 = 23. Fewer than three fields give false and leave *frame
// untouched.
bool rChatRecreationItem::stopFrame(int* frame) const
{
    const QStringList fields
        = RRecreationMgr::getInstance()->getRecreationPlayType(m_recreationId).split(QLatin1Char(','));
    if (fields.size() < 3) {
        return false;
    }
    *frame = fields.at(2).toInt() + m_outcome;
    return true;
}

void rChatRecreationItem::playAnimation()
{
    QString name;
    if (!loadAnimation(&name)) {
        return;
    }
    int frame = 0;
    // The stop frame is set after loading and before playing. Without a base index the animation
    // plays with no stop frame set.
    if (stopFrame(&frame)) {
        m_flash->stopWithIndex(frame);
    }
    if (!m_flash->play(name.toStdString(), 1)) {
        qInfo().noquote() << "聊天魔法表情播放失败" << m_msgId << name
                          << RRecreationMgr::getInstance()->getRecreationAnimationPathById(m_recreationId);
        return;
    }
    m_flash->show();
    // Marked only once playback has started, so a message whose animation failed to load or play
    // is tried again next time.
    rChatRecreationData::getInstance()->markPlayed(m_msgId);
}

void rChatRecreationItem::showResult()
{
    QString name;
    if (!loadAnimation(&name)) {
        return;
    }
    int frame = 0;
    if (!stopFrame(&frame)) {
        return;
    }
    // The file name of the frame is asked from the animation view, so the animation must be loaded
    // even though it is not played.
    m_labelImage->setPixmap(QPixmap(QString::fromStdString(m_flash->getImageFileName(frame))));
    m_labelImage->show();
}
