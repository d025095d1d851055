/*
 * Fetches the room's red-envelope list and shows it as a column of rows. requestHongBaoList()
 * removes the old rows and sends the request; the reply adds one row per entry through
 * addExplainItem(), then shows the panel and fits it to its rows. A bad reply is turned into an
 * exception that ends in one of the two fail handlers, which only log it. The rows are registered
 * in m_cleanupHandler, which is how the next request finds them.
 */
#include "activity/rRedEnvelopeExplain.h"

#include "rnetwork/RGlobalConfig.h"
#include "rutility/RRPromiseError.h"
#include "service/requests/HongBaoRainCmd.h"
#include "service/requests/getResponseErrorText.h"

#include <QDebug>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Pixels allowed for the first two texts of a row; longer ones end in an ellipsis. The third text
// is not shortened.
constexpr int kPairNameWidth = 70;
// The one third text for which setExplainInfo() widens the row; it is compared whole, so a similar
// name keeps the normal width.
const char* const kWideName = "快乐星球孩子王";

} // namespace

rExplainItem::rExplainItem(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("explainItem"));
    setWindowTitle(QStringLiteral("Form"));
    resize(270, 28);
    setMinimumSize(270, 28);
    setMaximumHeight(28);
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frame_ex"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Raised);
    m_frame->setGeometry(0, 2, 251, 25);
    m_frame->setFixedHeight(25);
    m_frame->setStyleSheet(QStringLiteral("#frame_ex { background: rgba(0, 0, 0, 0.7); border-radius: 12px; }\n"
                                          "QLabel { font-size: 12px; font-family: 微软雅黑; color: #FFFFFF; }\n"
                                          "#label_e1, #label_e2, #label_e3 { color: #F0D090; }"));
    auto* row = new QHBoxLayout(m_frame);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(0);
    row->setContentsMargins(7, 0, 7, 0);
    m_labelUser = new QLabel(QStringLiteral("用户五个字"), m_frame);
    m_labelUser->setObjectName(QStringLiteral("label_e1"));
    m_labelUser->setMaximumWidth(62);
    auto* forLabel = new QLabel(QStringLiteral("为"), m_frame);
    forLabel->setObjectName(QStringLiteral("label_2"));
    forLabel->setFixedWidth(14);
    m_labelAnchor = new QLabel(QStringLiteral("主播五个字"), m_frame);
    m_labelAnchor->setObjectName(QStringLiteral("label_e2"));
    m_labelAnchor->setMaximumWidth(62);
    auto* summon = new QLabel(QStringLiteral("召唤"), m_frame);
    summon->setObjectName(QStringLiteral("label_4"));
    summon->setFixedWidth(26);
    m_labelName = new QLabel(QStringLiteral("精灵孩子王"), m_frame);
    m_labelName->setObjectName(QStringLiteral("label_e3"));
    row->addWidget(m_labelUser);
    row->addWidget(forLabel);
    row->addWidget(m_labelAnchor);
    row->addWidget(summon);
    row->addWidget(m_labelName);
    // Takes up the spare width, so the texts stay together at the left.
    row->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // A child of the row, not of the frame, because it sticks out over the frame's right end: the
    // frame stops at 251 and the picture spans 233 to 266. Being outside the layout, it has to be
    // moved by hand when the frame grows, and raise() keeps it on top.
    m_labelImage = new QLabel(this);
    m_labelImage->setObjectName(QStringLiteral("label_image"));
    m_labelImage->setGeometry(233, 0, 33, 28);
    m_labelImage->setFixedSize(33, 28);
    m_labelImage->setStyleSheet(QStringLiteral("border-image: url(:/Activity/Annual/61Top4n.png);"));
    m_labelImage->raise();
}

// The level selects the picture through its file name: 3 gives 61Top3n.png. The id has no effect
// on the row.
void rExplainItem::setExplainInfo(QString hongbaoId, QStringList texts, int level)
{
    Q_UNUSED(hongbaoId)
    m_labelImage->setStyleSheet(QStringLiteral("border-image: url(:/Activity/Annual/61Top%1n.png);").arg(level));
    // The texts are expected in the order user, anchor, name. With fewer than three the reads
    // below would run past the end, so only the picture changes.
    if (texts.size() < 3) {
        return;
    }
    const QFontMetrics metrics(m_labelUser->font());
    m_labelUser->setText(metrics.elidedText(texts.at(0), Qt::ElideRight, kPairNameWidth, Qt::TextShowMnemonic));
    m_labelAnchor->setText(metrics.elidedText(texts.at(1), Qt::ElideRight, kPairNameWidth, Qt::TextShowMnemonic));
    if (texts.at(2) == QString::fromUtf8(kWideName)) {
        // The three sizes belong together: the picture moves along with the frame's new end, and
        // its right edge at 257 + 33 = 290 still fits the row's 292. addExplainItem() makes a new
        // row for each entry, so the wide size does not carry over to another.
        m_frame->setFixedWidth(276);
        m_labelImage->move(257, 0);
        setFixedWidth(292);
    }
    m_labelName->setText(texts.at(2));
}

rRedEnvelopeExplain::rRedEnvelopeExplain(QWidget* parent)
    : QWidget(parent)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // Keeps the rows packed at the top if the panel is taller than they are.
    m_layout->setAlignment(Qt::AlignTop);
}

rRedEnvelopeExplain::~rRedEnvelopeExplain() = default;

void rRedEnvelopeExplain::addExplainItem(QString hongbaoId, QStringList texts, int level)
{
    auto* item = new rExplainItem();
    item->setExplainInfo(hongbaoId, texts, level);
    m_cleanupHandler.add(item);
    // The row was made without a parent; adding it to the layout makes it a child of the panel.
    m_layout->addWidget(item);
    // Counted by the layout at once, whether or not the panel is on screen yet.
    item->show();
}

void rRedEnvelopeExplain::requestHongBaoList(int before)
{
    // Done before the request goes out, so old rows are gone while it runs and do not come back if
    // it fails.
    m_cleanupHandler.clear();
    QPointer<rRedEnvelopeExplain> self(this);
    const QString roomId = RGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    HongBaoRainCmd_getRoomHongBaoList(roomId, before)
        .then([self](const RRServerResponse& response) {
            // The panel may be destroyed before the reply arrives; there is nothing left to fill
            // then.
            if (!self) {
                return;
            }
            // State 1 is the success value. Any other goes to the first fail handler with its text
            // and code, while a success without a message throws a string for the second one.
            if (response.state != 1) {
                throw RRPromiseError(getResponseErrorText(response), response.state);
            }
            if (!response.message) {
                throw QStringLiteral("ProtoMessage is null, state = %1").arg(response.state);
            }
            for (const RProtoMsgPtr& element : response.message->getMutableRepeatedPtrField(QStringLiteral("list"))) {
                if (!element) {
                    continue;
                }
                QString hongbaoId;
                // The fields are optional: an entry that lacks them still gets a row, made with an
                // empty id, no texts or level 0.
                if (element->hasField(QStringLiteral("hongbaoId"))) {
                    element->getString(QStringLiteral("hongbaoId"), hongbaoId);
                }
                QStringList texts;
                if (element->getFiledSize(QStringLiteral("texts")) > 0) {
                    texts = element->getRepeatedString(QStringLiteral("texts"));
                }
                int level = 0;
                if (element->hasField(QStringLiteral("level"))) {
                    element->getInt32(QStringLiteral("level"), level);
                }
                self->addExplainItem(hongbaoId, texts, level);
            }
            self->show();
            // The panel lies over the video: it takes the size of its rows, not
            // the size a widget made without a parent starts with, which
            // swallowed the clicks over most of the video.
            self->adjustSize();
        })
        .fail([](const RRPromiseError& error) {
            qInfo() << "HongBaoRainCmd_getRoomHongBaoList fail" << error.getText() << error.getCode();
        })
        .fail([](const QString& text) { qInfo() << "HongBaoRainCmd_getRoomHongBaoList失败: " << text; });
}
