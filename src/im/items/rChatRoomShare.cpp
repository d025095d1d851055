/*
 * Builds the card's widgets, fills them from JSON and forwards a click to the live manager. The
 * constructor calls setData last, because it writes to the labels made before it. Text and room id
 * are set at once; the cover is fetched afterwards and may never arrive, which leaves the rest of
 * the card working.
 */
#include "im/items/rChatRoomShare.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rutility/rrUtility.h"
#include "service/images/rUserImageInfoManager.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>
#include <QtPromise>

#include <json/json.h>

#include <memory>

namespace {

const int kCover = 195;

// A text key as text: strings as they are, numbers and booleans written out.
QString textOf(const Json::Value& object, const char* key)
{
    // find() returns null for an absent key and, unlike operator[] on a mutable value, adds
    // nothing. It needs an object, which setData checks before calling here.
    const Json::Value* value = object.find(key, key + std::char_traits<char>::length(key));
    if (!value) {
        return QString();
    }
    try {
        // A numeric room id 123 becomes "123"; null, arrays and objects end as an empty string.
        if (value->isString() || value->isNumeric() || value->isBool()) {
            return QString::fromStdString(value->asString());
        }
    } catch (const std::exception&) { }
    return QString();
}

} // namespace

rChatRoomShare::rChatRoomShare(const QString& json, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rChatRoomShare"));
    setFixedSize(195, 260);
    setCursor(Qt::PointingHandCursor);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setLineWidth(0);
    m_frame->setStyleSheet(QStringLiteral("#frame\n{\nbackground:white;\nborder-radius:12px;\n}"));
    outer->addWidget(m_frame);
    auto* inner = new QVBoxLayout(m_frame);
    inner->setObjectName(QStringLiteral("verticalLayout_2"));
    // The height adds up to 260: cover 195, gap 9 and bottom margin 14 leave 42 pixels for the
    // text.
    inner->setSpacing(9);
    inner->setContentsMargins(0, 0, 0, 14);
    m_labelImage = new QLabel(m_frame);
    m_labelImage->setObjectName(QStringLiteral("label_image"));
    m_labelImage->setFixedSize(kCover, kCover);
    m_labelImage->setScaledContents(true);
    inner->addWidget(m_labelImage);
    m_labelText = new QLabel(QStringLiteral("我在直播房线上蹦迪，你要进来一起玩吗？"), m_frame);
    m_labelText->setObjectName(QStringLiteral("label_text"));
    m_labelText->setMinimumSize(170, 0);
    m_labelText->setMaximumSize(170, 16777215);
    m_labelText->setStyleSheet(QStringLiteral("\nfont: 14px \"Microsoft YaHei\";\ncolor: #1E1E20;\nbackground:white;"));
    m_labelText->setAlignment(Qt::AlignCenter);
    m_labelText->setWordWrap(true);
    // The description is the sharer's text: shown as it stands.
    m_labelText->setTextFormat(Qt::PlainText);
    inner->addWidget(m_labelText, 0, Qt::AlignHCenter);
    setData(json);
}

rChatRoomShare::~rChatRoomShare() = default;

void rChatRoomShare::setData(const QString& json)
{
    if (json.isEmpty()) {
        qInfo() << "房间分享数据空";
        return;
    }
    const QByteArray utf8 = json.toUtf8();
    Json::CharReaderBuilder builder;
    builder["collectComments"] = true;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!reader->parse(utf8.constData(), utf8.constData() + utf8.size(), &root, &errors)) {
        qInfo().noquote() << "房间分享解析失败" << QString::fromStdString(errors);
        return;
    }
    // An array or a bare number can be well-formed JSON too, but has no keys to look up.
    if (!root.isObject()) {
        qInfo().noquote() << "房间分享解析失败"
                          << "not an object";
        return;
    }
    const QString logoUrl = textOf(root, "roomLogoUrl");
    m_roomId = textOf(root, "roomId");
    // A card without "desc" gets an empty caption; the constructor's default text survives only
    // when reading stopped earlier.
    m_labelText->setText(textOf(root, "desc"));
    // A value starting with "http" is taken as a full address; anything else is treated as a path
    // and joined to the image server.
    const QString cover = logoUrl.startsWith(QLatin1String("http"))
        ? logoUrl
        : RGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer")) + logoUrl;
    // The prefix test is not enough: "httpabc" passes it without being a web address, and the
    // configured server may lack a scheme. So the scheme of the final address is checked.
    const QString scheme = QUrl(cover).scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        qInfo() << "房间分享: cover is not a web address, not fetched";
        return;
    }
    QPointer<rChatRoomShare> self(this);
    rUserImageInfoManager::getInstance()
        ->requestTempImage(cover)
        .then([self](const QString& path) {
            if (!self) {
                return;
            }
            // An empty path or an unreadable file gives a null pixmap, and the cover stays blank.
            const QPixmap picture(path);
            if (!picture.isNull()) {
                // The radius of 12 matches the frame's border radius, so the cover follows its
                // upper corners.
                self->m_labelImage->setPixmap(generatePixmapTop(picture, QSize(kCover, kCover), 12));
            }
        })
        .fail([] {});
}

// Releases over the labels arrive here too, since a plain QLabel passes unused mouse events up to
// its parent. The card enters no room itself; it raises the live manager's signal with the stored
// id.
void rChatRoomShare::mouseReleaseEvent(QMouseEvent* event)
{
    Q_UNUSED(event);
    stEnterRoom entry;
    entry.roomId = m_roomId;
    entry.bConfirmSwitch = true;
    emit RLiveMgr::getInstance()->sigEnterRoomByPanel(entry);
}
