/*
 * Draws one privilege as a cell whose content depends on the noble level being viewed. The
 * constructor fixes the privilege id and builds the labels; setLevel can then be called repeatedly
 * and looks everything up again in rNoblePrivilegeMgr. Its result tells the caller whether the
 * level holds the privilege, which the grid uses for its count. A press is caught by the cell's
 * own event filter and passed up to the enclosing rNobleMainWidget.
 */
#include "membership/rNobleImageItem.h"

#include "membership/rNobleMainWidget.h"
#include "rglobal/rNoblePrivilegeMgr.h"
#include "widgets/PlacedLabel.h"

#include <QDebug>
#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QSet>
#include <QVBoxLayout>

namespace {

// The privileges that have a preview picture.
const QSet<int> g_previewPrivilegeIds { 5, 6, 7, 9, 14, 23 };

} // namespace

rNobleImageItem::rNobleImageItem(int privilegeId, QWidget* parent)
    : QWidget(parent)
    , m_nPrivilegeId(privilegeId)
{
    setObjectName(QStringLiteral("rNobleImageItem"));
    resize(110, 90);
    setFixedHeight(90);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::NoFrame);
    frame->setLineWidth(0);
    frame->setStyleSheet(QStringLiteral("#frame{background: transparent;}"));
    layout->addWidget(frame);

    ui.label_icon = peltra::placedLabel(frame, "label_icon", QRect(37, 8, 36, 36));
    ui.label_icon->setScaledContents(true);
    ui.label_suo = peltra::placedLabel(frame, "label_suo", QRect(73, 8, 10, 10));
    ui.label_suo->setStyleSheet(QStringLiteral("border-image: url(:/Noble/noble/ic_suo.png);"));
    ui.label_text = peltra::placedLabel(frame, "label_text", QRect(0, 56, 110, 35));
    ui.label_text->setText(QStringLiteral("专属勋章\n专属身份标记"));
    ui.label_text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ui.label_text->setWordWrap(true);
    ui.label = peltra::placedLabel(frame, "label", QRect(97, 63, 10, 10));
    ui.label->setPixmap(QPixmap(QStringLiteral(":/ico-tup.png")));
    ui.label->setScaledContents(true);

    // The cell filters its own events, so eventFilter sees a press before the normal handlers do.
    installEventFilter(this);
    ui.label->setVisible(hasPreview(m_nPrivilegeId));
}

rNobleImageItem::~rNobleImageItem() = default;

bool rNobleImageItem::hasPreview(int privilegeId)
{
    return g_previewPrivilegeIds.contains(privilegeId);
}

bool rNobleImageItem::setLevel(const QString& level)
{
    rNoblePrivilegeMgr* table = rNoblePrivilegeMgr::getInstance();
    const RNoblePrivilegeInfo info = table->getNoblePrivilegeInfoById(m_nPrivilegeId);
    QString title = info.privilegeName;
    QString description = info.privilegeDesc;

    // Ids are compared as whole list entries, so level "10" does not match an entry "100" as a
    // plain substring search would.
    const QStringList levels = info.nobleIds.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (!info.descValues.isEmpty()) {
        const QStringList values = info.descValues.split(QLatin1Char(','), Qt::SkipEmptyParts);
        // The two lists run in parallel: with nobleIds "1,2,3" and descValues "5,10,15", level "2"
        // puts "10" in place of {0}. The loop stops at the shorter list, and a level without a
        // value leaves {0} in the text.
        for (int i = 0; i < levels.size() && i < values.size(); ++i) {
            if (levels.at(i) == level) {
                description.replace(QStringLiteral("{0}"), values.at(i));
                break;
            }
        }
    }
    // These fixed texts replace the table's wording, so this step has to follow the substitution
    // above.
    if (level == kSupernova) {
        if (m_nPrivilegeId == 8) {
            description = QStringLiteral("不能续费也无返利");
        } else if (m_nPrivilegeId == 1) {
            title = QStringLiteral("超新星专属");
            description = QStringLiteral("新人身份标记");
        }
    }
    // The label shows rich text, so title and description are escaped and characters such as <
    // appear as written.
    ui.label_text->setText(
        QStringLiteral("<font color = #FFF4E1 size = 3>%1</font><br><font color = #9B94A7 size = 2>%2</font>")
            .arg(title.toHtmlEscaped(), description.toHtmlEscaped()));

    // Cleared first, so a missing picture file leaves the icon empty instead of showing the one
    // from the previous level.
    ui.label_icon->clear();
    const bool owned = levels.contains(level);
    const QString path = table->getNobilityImagePathById(info.imageKey, owned ? info.lightIcon : info.greyIcon);
    if (!path.isEmpty() && QFile::exists(path)) {
        ui.label_icon->setPixmap(QPixmap(path));
    }
    ui.label_suo->setVisible(!owned);
    return owned;
}

bool rNobleImageItem::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && hasPreview(m_nPrivilegeId)) {
        // The grid lives inside the noble centre, which shows the preview.
        QWidget* page = parentWidget();
        // Walks up the parents because layouts and the scroll area put several widgets between the
        // cell and the noble centre. The loop ends with null when the cell is used elsewhere, and
        // the press is then just logged.
        while (page && !qobject_cast<rNobleMainWidget*>(page)) {
            page = page->parentWidget();
        }
        if (auto* main = qobject_cast<rNobleMainWidget*>(page)) {
            main->openPrivilegePreview(m_nPrivilegeId);
        } else {
            qInfo() << "rNobleImageItem: no noble centre to preview privilege" << m_nPrivilegeId;
        }
    }
    return QWidget::eventFilter(watched, event);
}
