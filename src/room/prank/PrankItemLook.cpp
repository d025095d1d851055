/*
 * Fills, fits and colours a prank item and turns a click on it into a selection. ItemForm drives
 * this: its show passes the prank to Row, which sets the labels, asks for the icon and has fitRow
 * move what does not fit, and then the look is chosen. A click travels the other way, from the
 * event filter to the owner's callback, and the owner answers through setLit.
 */
#include "room/prank/PrankItemLook.h"

#include "rglobal/RGiftListMgr.h"
#include "room/prank/NewPrankInfo.h"
#include "service/images/rUserImageInfoManager.h"

#include <QBoxLayout>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QtPromise>

namespace prankitem {

namespace {

void setIcon(QLabel* icon, const QString& path)
{
    const QPixmap picture(path);
    // A file that cannot be read as a picture leaves the label as it was.
    if (!picture.isNull()) {
        icon->setPixmap(picture.scaled(44, 44, Qt::KeepAspectRatio, Qt::FastTransformation));
    }
}

} // namespace

void loadGiftIcon(QLabel* icon, const QString& giftId)
{
    RGiftListMgr* gifts = RGiftListMgr::getInstance();
    const QString path = gifts->getGiftImagePathById(giftId);
    if (!path.isEmpty() && QFile::exists(path)) {
        setIcon(icon, path);
        return;
    }
    const QString url = gifts->getGiftImageUrlById(giftId);
    if (url.isEmpty()) {
        return;
    }
    // The download may end after the item is gone; the guarded pointer is null by then, and the
    // picture is dropped.
    QPointer<QLabel> guard(icon);
    rUserImageInfoManager::getInstance()
        ->requestTempImage(url)
        .then([guard](const QString& local) {
            if (guard && !local.isEmpty()) {
                setIcon(guard, local);
            }
        })
        .fail([] {}); // no picture
}

Row addRows(QWidget* parent, QVBoxLayout* lines, const QString& secondName, int indent, QWidget* lead)
{
    auto* first = new QHBoxLayout;
    first->setObjectName(QStringLiteral("horizontalLayout_2"));
    first->setSpacing(6);
    first->setContentsMargins(0, 0, 0, 0);
    lines->addLayout(first);
    Row row;
    row.text = new QLabel(parent);
    row.text->setObjectName(QStringLiteral("label_text"));
    row.text->setFixedHeight(22);
    // Another anchor's text: never read as markup.
    row.text->setTextFormat(Qt::PlainText);
    row.icon = new QLabel(parent);
    row.icon->setObjectName(QStringLiteral("label_icon"));
    row.icon->setFixedSize(44, 44);
    row.icon->setScaledContents(true);
    row.number = new QLabel(parent);
    row.number->setObjectName(QStringLiteral("label_number"));
    row.number->setFixedHeight(22);
    row.price = new QLabel(parent);
    row.price->setObjectName(QStringLiteral("label_price"));
    if (lead) {
        first->addWidget(lead);
    }
    for (QLabel* label : { row.text, row.icon, row.number, row.price }) {
        first->addWidget(label);
    }
    first->addStretch();
    auto* second = new QWidget(parent);
    second->setObjectName(secondName);
    row.second = new QHBoxLayout(second);
    row.second->setObjectName(QStringLiteral("horizontalLayout_3"));
    row.second->setContentsMargins(indent, 0, 0, 0);
    row.second->setAlignment(Qt::AlignLeft);
    lines->addWidget(second);
    // Clicks on these widgets thus land on the background beneath, which is the widget whose
    // releases ItemForm watches.
    for (QWidget* passes : std::initializer_list<QWidget*> { row.text, row.icon, row.number, row.price, second }) {
        passes->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    return row;
}

void Row::show(const NewPrankInfo& info, QWidget* item, int room) const
{
    text->setText(info.prankContent);
    loadGiftIcon(icon, info.giftId);
    number->setText(QStringLiteral("x%1").arg(info.giftNum));
    price->setText(QStringLiteral("%1钻石").arg(info.diamond));
    // Has to come last, since fitRow measures the texts set above.
    fitRow(item, room, text, icon, number, price, second);
}

void fitRow(QWidget* row, int room, QLabel* text, QLabel* icon, QLabel* number, QLabel* price, QBoxLayout* second)
{
    // The fit is computed with this font, whatever font the labels are drawn in, so a change of
    // the item's font size needs a matching change here.
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(16);
    const QFontMetrics metrics(font);
    const int left = room - metrics.horizontalAdvance(text->text());
    const int numberWidth = metrics.horizontalAdvance(number->text());
    const int priceWidth = metrics.horizontalAdvance(price->text());
    // With a room of 396, a number of 24 and a price of 60, a text of 300 leaves 96: enough for 24
    // + 45 = 69 but not for 60 + 24 + 53 = 137, so only the price moves. A text of 340 leaves 56,
    // and all three move.
    if (left < numberWidth + 45) {
        for (QLabel* moved : { icon, number, price }) {
            // Adding a label here also takes it out of the first row, as a widget sits in one
            // layout at a time.
            second->addWidget(moved);
        }
        row->setMinimumHeight(77);
    } else if (left < priceWidth + numberWidth + 53) {
        second->addWidget(price);
        row->setMinimumHeight(77);
    }
}

QLabel* warningLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("label_warning"));
    label->setPixmap(QPixmap(QStringLiteral(":/Prank/Prank/warning14.png")));
    label->adjustSize();
    label->hide();
    return label;
}

QString styleSheet(const QString& objectName, Look look)
{
    // Selecting by object name keeps the background's colours off its child widgets.
    const QString name = QLatin1Char('#') + objectName;
    switch (look) {
    case Look::Selected:
        return QStringLiteral("%1 { border-radius: 23px; background: qlineargradient(x1:0, y1:0, x2:1, y2:1, "
                              "stop:0 rgba(18, 141, 255, 1), stop:1 rgba(51, 180, 255, 1)); }")
            .arg(name);
    case Look::Withdrawn:
        return QStringLiteral("%1 { border-radius: 23px; background: rgba(0, 0, 0, 125); }").arg(name);
    case Look::Normal:
    default:
        return QStringLiteral("%1 { border-radius: 23px; background: rgba(255, 255, 255, 0.15); }\n"
                              "%1:hover { background: rgba(255, 255, 255, 0.25); }")
            .arg(name);
    }
}

ItemForm::ItemForm(QWidget* item, QWidget* background, const Row& rows, std::function<void()> selected)
    : QObject(item)
    , m_item(item)
    , m_background(background)
    , m_rows(rows)
    , m_onSelected(std::move(selected))
{
    m_warning = warningLabel(item);
    setLook(Look::Normal);
    // Two widgets are watched for different reasons: the background for clicks, the item for the
    // resize that places the warning mark.
    background->installEventFilter(this);
    item->installEventFilter(this);
}

void ItemForm::show(const NewPrankInfo& info, int room)
{
    m_selected = false;
    m_rows.show(info, m_item, room);
    m_withdrawn = info.giftValid == 0;
    setLook(m_withdrawn ? Look::Withdrawn : Look::Normal);
}

void ItemForm::setLit(bool lit)
{
    if (m_withdrawn) {
        return;
    }
    if (!lit) {
        m_selected = false;
    }
    setLook(lit ? Look::Selected : Look::Normal);
}

void ItemForm::setLook(Look look)
{
    m_background->setStyleSheet(styleSheet(m_background->objectName(), look));
}

bool ItemForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_background && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            // A release outside the background does not select, so a press can be dragged away.
            // The flag is set before the callback, because the owner may call setLit from inside
            // it.
            if (!m_selected && m_background->rect().contains(mouse->pos())) {
                m_selected = true;
                m_onSelected();
            }
            return true;
        }
    }
    // The mark's place depends on the item's width, so it is set on a resize: a width of 264 puts
    // it at x = 250. It appears on the first resize after show has marked the item withdrawn.
    if (watched == m_item && event->type() == QEvent::Resize && m_withdrawn) {
        m_warning->move(m_item->width() - 14, -7);
        m_warning->show();
        m_warning->raise();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace prankitem
