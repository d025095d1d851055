/*
 * Builds the dialog that adds or edits one prank item and carries its form through to the live
 * manager. openForAdd or openForEdit resets the form, sets the mode and ids, then fills the gift
 * strip, whose selection lands in m_giftId. sltConfirm validates the form and starts an
 * asynchronous word check, and onChecked then adds or updates the item. The outcome returns
 * through the manager's sigNewPrankAction to onActionResult, which frees the confirm button that
 * sltConfirm disabled. The ids must be set before the gifts are loaded, because addGiftCell uses
 * m_prankId to preselect the edited item's gift.
 */
#include "room/prank/rNewPrankItem.h"
#include "service/text/RNumberText.h"
#include "widgets/WindowPolicy.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/RGiftListMgr.h"
#include "rglobal/RMessageMgr.h"
#include "rglobal/RSystemConfigMgr.h"
#include "room/prank/rNewPrankModel.h"
#include "rutility/RRPromiseError.h"
#include "widgets/FramelessShell.h"
#include "widgets/LabelToast.h"
#include "widgets/SkinStyle.h"

#include <QComboBox>
#include <QDebug>
#include <QFile>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtPromise>

namespace {

const int kContentLimit = 16;
// These two codes tell the word check whether the text comes from adding or from editing;
// sltConfirm picks one by m_mode.
const int kSourceAdd = 2005;
const int kSourceEdit = 2006;

// The %1 takes extra declarations for the popup's items, so the text has to go through arg()
// before use, with an empty string when there is nothing to add.
const char* const kGiftComboStyle
    = "QComboBox { font-size: 16px; color: white; background: rgba(0, 0, 0, 20%); border-radius: 22px; "
      "border: 3px solid rgba(13, 12, 26, 1); padding-left: 16px; }\n"
      "QComboBox::drop-down { border: none; width: 40px; }\n"
      "QComboBox::down-arrow { image: url(:/Prank/Prank/xl_sj.png); }\n"
      "QComboBox::down-arrow:on { image: url(:/Prank/Prank/xl_sj_up.png); }\n"
      "QComboBox QAbstractItemView { background: rgba(77, 21, 200, 1); color: white; border-radius: 12px; "
      "outline: none; }\n"
      "QComboBox QAbstractItemView::item { height: 38px; %1 }";

// The new view has to be set first, since the popup container is reached through the view's
// window. Call this before styling box->view(), because a sheet set on the earlier view would be
// lost with it.
void roundPopup(QComboBox* box)
{
    box->setView(new QListView(box));
    QWidget* container = box->view()->window();
    container->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    peltra::shapeToWhatItDraws(container);
}

QLabel* whiteFormLabel(const QString& name, const QString& text, const QRect& place, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setStyleSheet(QStringLiteral("font-size: 14px; color: white;"));
    return label;
}

} // namespace

// Lays out the form at fixed coordinates and connects it. The suggestions and count presets are
// filled in before the connections are made, so filling them runs none of the handlers below.
rNewPrankItem::rNewPrankItem(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("rNewPrankItem"));
    setWindowTitle(QStringLiteral("整蛊项目"));
    setFixedSize(477, 575);
    setStyleSheet(QStringLiteral("QWidget\n{\n\tfont-family:\"微软雅黑\";\n}"));
    auto* shell = new FramelessShell(this, Qt::Dialog, FramelessShell::Translucent);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setGeometry(0, 0, 477, 575);
    frame->setStyleSheet(QStringLiteral("#frame { background: transparent; }"));
    auto* column = new QVBoxLayout(frame);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    auto* top = new QWidget(frame);
    top->setObjectName(QStringLiteral("widgetTop"));
    top->setFixedHeight(54);
    top->setAttribute(Qt::WA_StyledBackground);
    top->setStyleSheet(QStringLiteral("#widgetTop { background: rgba(83, 24, 204, 1); border-top-left-radius: 30px; "
                                      "border-top-right-radius: 30px; }"));
    auto* main = new QWidget(frame);
    main->setObjectName(QStringLiteral("widgetMain"));
    main->setAttribute(Qt::WA_StyledBackground);
    main->setStyleSheet(QStringLiteral("#widgetMain { background: rgba(104, 30, 255, 1); "
                                       "border-bottom-left-radius: 30px; border-bottom-right-radius: 30px; }"));
    column->addWidget(top);
    column->addWidget(main);

    auto* title = new QLabel(QStringLiteral("整蛊菜单添加"), top);
    title->setObjectName(QStringLiteral("labelTitle"));
    title->setGeometry(24, 16, 311, 21);
    title->setStyleSheet(QStringLiteral("font-size: 16px; color: white;"));
    shell->addCloseButton({ QStringLiteral("pushButtonClose"), QRect(435, 15, 22, 22),
                              QStringLiteral("QPushButton { border-image: url(:/Prank/Prank/ic_gb.png); }") },
        top);
    shell->dragBy(top);

    whiteFormLabel(QStringLiteral("label"), QStringLiteral("请输入内容："), QRect(25, 20, 141, 21), main);
    m_content = new QComboBox(main);
    m_content->setObjectName(QStringLiteral("comboBoxContent"));
    m_content->setGeometry(25, 50, 428, 44);
    m_content->setFixedSize(428, 44);
    // The combo box has a line edit only once it is editable; the limit, the placeholder and the
    // textChanged connection below depend on it.
    m_content->setEditable(true);
    m_content->setMaxVisibleItems(3);
    m_content->setStyleSheet(QString::fromUtf8(kGiftComboStyle).arg(QString()));
    roundPopup(m_content);
    m_content->lineEdit()->setMaxLength(kContentLimit);
    m_content->lineEdit()->setPlaceholderText(QStringLiteral("若想不到有趣的整蛊，可下拉选择推荐的哦~"));
    m_counter = new QLabel(QStringLiteral("0/16"), main);
    m_counter->setObjectName(QStringLiteral("labelInput"));
    m_counter->setGeometry(383, 64, 41, 17);
    m_counter->setStyleSheet(QStringLiteral("font-size: 12px; color: rgba(255,255,255,0.5); background: transparent;"));
    // The counter lies over the right part of the content box, so it lets the mouse through and
    // clicks there still reach the box.
    m_counter->setEnabled(false);
    m_counter->setAttribute(Qt::WA_TransparentForMouseEvents);

    whiteFormLabel(QStringLiteral("label_2"), QStringLiteral("请选择礼物:"), QRect(25, 118, 111, 21), main);
    auto* giftBox = new QWidget(main);
    giftBox->setObjectName(QStringLiteral("widgetGift"));
    giftBox->setGeometry(25, 148, 428, 175);
    giftBox->setAttribute(Qt::WA_StyledBackground);
    giftBox->setStyleSheet(QStringLiteral(
        "#widgetGift { background: rgba(34, 89, 223, 1); border-radius: 12px; border: 3px solid black; }"));
    auto* giftRow = new QHBoxLayout(giftBox);
    giftRow->setSpacing(9);
    giftRow->setContentsMargins(0, 0, 0, 0);
    auto* left = new QPushButton(giftBox);
    left->setObjectName(QStringLiteral("pushButtonLeft"));
    left->setFixedSize(14, 60);
    left->setStyleSheet(QStringLiteral("border: none; border-image: url(:/Prank/Prank/zg_qfy.png);"));
    m_gifts = new QListWidget(giftBox);
    m_gifts->setObjectName(QStringLiteral("listWidget"));
    m_gifts->setMaximumHeight(156);
    m_gifts->setFlow(QListView::LeftToRight);
    m_gifts->setSpacing(2);
    // The scroll bars are hidden, but the horizontal one still holds the scroll position, and the
    // two arrow buttons page through the gifts by triggering it.
    m_gifts->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_gifts->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_gifts->setFocusPolicy(Qt::NoFocus);
    m_gifts->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_gifts->setStyleSheet(
        QStringLiteral("QListWidget { background: transparent; border: none; outline: none; }\n"
                       "QListWidget::item { width: 84px; border: 4px solid transparent; background: rgba(0,0,0,20%); "
                       "border-radius: 8px; }\n"
                       "QListWidget::item:selected, QListWidget::item:hover { border: 2px solid #FCD500; }"));
    auto* right = new QPushButton(giftBox);
    right->setObjectName(QStringLiteral("pushButtonRight"));
    right->setFixedSize(14, 60);
    right->setStyleSheet(QStringLiteral("border: none; border-image: url(:/Prank/Prank/zg_hfy.png);"));
    giftRow->addWidget(left);
    giftRow->addWidget(m_gifts);
    giftRow->addWidget(right);

    whiteFormLabel(
        QStringLiteral("label_3"), QStringLiteral("请输入礼物数量（可手动输入）："), QRect(25, 347, 361, 21), main);
    m_count = new QComboBox(main);
    m_count->setObjectName(QStringLiteral("comboBoxNum"));
    m_count->setGeometry(25, 377, 112, 44);
    m_count->setFixedSize(112, 44);
    m_count->setEditable(true);
    m_count->setMaxVisibleItems(4);
    m_count->setStyleSheet(QString::fromUtf8(kGiftComboStyle).arg(QStringLiteral("qproperty-alignment: AlignCenter;")));
    roundPopup(m_count);
    m_count->lineEdit()->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // The validator still lets an empty field or a 0 stand as unfinished input, which is why
    // sltConfirm and onChecked test the count again.
    m_count->setValidator(new QIntValidator(1, 9999, m_count));
    for (const char* preset : { "1", "10", "66", "188", "520", "1314", "3344", "8888" }) {
        m_count->addItem(QString::fromLatin1(preset));
        // Centres the entry just added in the popup; the alignment set on the line edit covers
        // only the edit field.
        m_count->setItemData(m_count->count() - 1, Qt::AlignCenter, Qt::TextAlignmentRole);
    }

    auto* cancel = new QPushButton(QStringLiteral("取消"), main);
    cancel->setObjectName(QStringLiteral("pushButtonCancel"));
    cancel->setGeometry(227, 461, 111, 40);
    cancel->setStyleSheet(QStringLiteral("QPushButton { background: rgba(0,0,0,0.2); border-radius: 20px; "
                                         "font-size: 16px; color: white; border: 3px solid #0D0C1A; }"));
    m_confirm = new QPushButton(QStringLiteral("确认"), main);
    m_confirm->setObjectName(QStringLiteral("pushButtonConfirm"));
    m_confirm->setGeometry(342, 461, 111, 40);
    m_confirm->setStyleSheet(
        QStringLiteral("QPushButton { border-image: url(:/Prank/Prank/ic_send.png); border-radius: 20px; "
                       "font-size: 16px; color: black; }\n"
                       "QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #F0117D, "
                       "stop:1 #FF4141); }"));
    // Created after the other children of main, so it is stacked above them when it shows.
    m_toast = new LabelToast(main);
    m_toast->setObjectName(QStringLiteral("labelToast"));
    m_toast->setGeometry(167, 194, 146, 62);
    m_toast->setAlignment(Qt::AlignCenter);
    m_toast->setWordWrap(true);
    m_toast->setStyleSheet(QStringLiteral("font-family: 微软雅黑; font-size: 14pt; font-weight: normal; color: white; "
                                          "background: rgba(0, 0, 0, 70%); border-radius: 8px;"));
    m_toast->hide();
    for (QWidget* pointing :
        std::initializer_list<QWidget*> { left, right, cancel, m_confirm, m_content, m_count, m_gifts->viewport() }) {
        pointing->setCursor(Qt::PointingHandCursor);
    }

    // Suggestions of the message table.
    for (const RMessageInfo& row : RMessageMgr::getInstance()->getMessagelist()) {
        if (row.groupCode == QLatin1String("G9000")) {
            m_content->addItem(row.templateText);
        }
    }
    // Adding the first item to an empty combo box makes it current and puts its text in the field.
    // Clearing the index leaves the field empty, so the placeholder shows.
    m_content->setCurrentIndex(-1);
    bool read = false;
    const QString sheet = peltra::readSkinStyleSheet(QStringLiteral("whiteScrollbar.qss"), &read);
    // When the sheet cannot be read, the popups keep the look they already have.
    if (read) {
        m_count->view()->setStyleSheet(sheet);
        m_content->view()->setStyleSheet(sheet);
    }

    // Removes whitespace however it got in, typed or pasted. setText fires this handler again, but
    // the cleaned text has no blank left, so it stops there: "a b" becomes "ab" and the second
    // pass changes nothing.
    connect(m_content->lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) {
        static const QRegularExpression blank(QStringLiteral("\\s"));
        if (text.contains(blank)) {
            QString cleaned = text;
            cleaned.remove(blank);
            m_content->lineEdit()->setText(cleaned);
        }
    });
    // Shows the length against the limit, so "abc" gives 3/16. Both numbers count UTF-16 units,
    // and a character outside the basic plane, such as many emoji, takes two.
    connect(m_content, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        m_counter->setText(QStringLiteral("%1/%2").arg(text.size()).arg(m_content->lineEdit()->maxLength()));
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    connect(left, &QPushButton::clicked, this,
        [this] { m_gifts->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub); });
    connect(right, &QPushButton::clicked, this,
        [this] { m_gifts->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd); });
    connect(m_confirm, &QPushButton::clicked, this, &rNewPrankItem::sltConfirm);
    // Connected before any gift is loaded, so the preselection made in addGiftCell also reaches
    // m_giftId.
    connect(m_gifts, &QListWidget::currentItemChanged, this, &rNewPrankItem::sltItemSelected);
    // The manager is shared, so results arrive here whoever caused the signal. With this as the
    // receiver, the connection ends when the dialog is destroyed.
    connect(RLiveMgr::getInstance(), &RLiveMgr::sigNewPrankAction, this, &rNewPrankItem::onActionResult);
}

rNewPrankItem::~rNewPrankItem() = default;

// Clears both ids, so the open methods call it first and assign their own id afterwards. The mode
// is left for them to set.
void rNewPrankItem::resetForm()
{
    m_prankId.clear();
    m_insertToId.clear();
    m_toast->close();
    m_content->setEditText(QString());
    m_count->setEditText(QStringLiteral("1"));
}

// Takes the id that addPrank later receives as the insert position. m_prankId stays empty, so
// there is no edited item to preselect. open() returns at once, and the result comes later through
// signals.
void rNewPrankItem::openForAdd(const QString& insertToId)
{
    resetForm();
    m_mode = 0;
    m_insertToId = insertToId;
    loadGiftList();
    open();
}

// An empty id is ignored and the dialog does not open. With an id the model does not know, it
// opens with the reset form: no text and a count of 1.
void rNewPrankItem::openForEdit(const QString& prankId)
{
    if (prankId.isEmpty()) {
        return;
    }
    resetForm();
    m_mode = 1;
    m_prankId = prankId;
    loadGiftList();
    const NewPrankInfo item = RLiveMgr::getInstance()->getNewPrankModel()->getPrankItem(prankId);
    if (!item.id.isEmpty()) {
        const QModelIndex current = m_gifts->currentIndex();
        // There is no current cell when the item's gift was not listed, for example because it is
        // no longer valid.
        if (current.isValid()) {
            m_gifts->scrollTo(current, QAbstractItemView::PositionAtCenter);
        }
        m_content->setEditText(item.prankContent);
        m_count->setEditText(QString::number(item.giftNum));
    }
    open();
}

// Validity is judged by the server's time, not the local clock. The two passes test different
// kinds, so one table entry cannot be added twice: kind 4 can only come from the first and kind 0
// from the second. A kind in neither test, such as 2, is not offered, and prankFlag 2 excludes a
// gift in the first pass only.
void rNewPrankItem::loadGiftList()
{
    RGiftListMgr* gifts = RGiftListMgr::getInstance();
    const QVector<RGiftInfo> table = gifts->getGiftList();
    const qint64 now = RLiveMgr::getInstance()->getServerTime();
    // Prank gifts first, then the ordinary ones, each in table order.
    for (const RGiftInfo& gift : table) {
        if ((gift.giftKind == 4 || gift.giftKind == 5) && gift.prankFlag != 2
            && gifts->checkGiftValid(gift.giftId, now)) {
            addGiftCell(gift);
        }
    }
    for (const RGiftInfo& gift : table) {
        if ((gift.giftKind == 0 || gift.giftKind == 1 || gift.giftKind == 3)
            && gifts->checkGiftValid(gift.giftId, now)) {
            addGiftCell(gift);
        }
    }
}

// Builds one cell and appends it to the strip. The gift id travels as a property on the cell
// widget, where sltItemSelected reads it back.
void rNewPrankItem::addGiftCell(const RGiftInfo& gift)
{
    auto* cell = new QWidget;
    cell->setProperty("giftId", gift.giftId);
    // The cell covers its list item, so clicks have to pass through it to the list for the item to
    // be selected.
    cell->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (gift.prankFlag == 1) {
        auto* badge = new QLabel(QStringLiteral("整蛊推荐"), cell);
        badge->setObjectName(QStringLiteral("label_prankBadge"));
        badge->setGeometry(14, 8, 56, 18);
        badge->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
        badge->setStyleSheet(
            QStringLiteral("QLabel {color: black;\t\t\t\t\tfont: 12px;\t\t\t\t\tborder-radius: 8px;\t\t\t\t\t"
                           "border-image: url(:/Prank/Prank/ic_prankTitle.png); }"));
    }
    const QString path = RGiftListMgr::getInstance()->getGiftImagePathById(gift.giftId);
    // Without a picture file the cell still shows its name and price.
    if (QFile::exists(path)) {
        auto* image = new QLabel(cell);
        image->setObjectName(QStringLiteral("label_giftImage"));
        image->setGeometry(16, 34, 48, 48);
        image->setPixmap(QPixmap(path).scaled(48, 48, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    auto* name = new QLabel(gift.giftName, cell);
    name->setObjectName(QStringLiteral("label_giftName"));
    name->setGeometry(0, 92, 80, 17);
    name->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    name->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255); font: 12px Microsoft YaHei;"));
    auto* price = new QLabel(RNumberText::groupDigits(gift.price) + QStringLiteral("钻石"), cell);
    price->setObjectName(QStringLiteral("label_giftPrice"));
    price->setGeometry(0, 113, 80, 17);
    price->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    price->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 50%); font: 12px Microsoft YaHei;"));

    auto* item = new QListWidgetItem(m_gifts);
    item->setSizeHint(QSize(84, 140));
    // The cell must be attached before setCurrentItem below, which fires currentItemChanged at
    // once; sltItemSelected would otherwise find no widget and not store the gift. The list owns
    // the cell from here on.
    m_gifts->setItemWidget(item, cell);
    const NewPrankInfo edited = RLiveMgr::getInstance()->getNewPrankModel()->getPrankItem(m_prankId);
    // The empty test keeps a gift without an id from matching when no item is being edited and the
    // looked-up gift id is empty too.
    if (!gift.giftId.isEmpty() && gift.giftId == edited.giftId) {
        m_gifts->setCurrentItem(item);
    }
}

// Without a current item, or with a cell that carries no id, the gift chosen before stays in
// m_giftId.
void rNewPrankItem::sltItemSelected(QListWidgetItem* current, QListWidgetItem* previous)
{
    Q_UNUSED(previous)
    QWidget* cell = current ? m_gifts->itemWidget(current) : nullptr;
    if (!cell || !cell->property("giftId").isValid()) {
        return;
    }
    m_giftId = cell->property("giftId").toString();
    qInfo() << "新整蛊选中礼物ID" << m_giftId;
}

// Text that is not a whole number gives 0, which both callers treat as a missing count.
int rNewPrankItem::currentCount() const
{
    bool ok = false;
    const int count = m_count->currentText().toInt(&ok, 10);
    return ok ? count : 0;
}

// Each failed test returns before the confirm button is disabled, so the anchor can correct the
// form and press again. Maintenance is tested first and stops the submission whatever the form
// holds.
void rNewPrankItem::sltConfirm()
{
    if (RSystemConfigMgr::getInstance()->getInfoByDefine(E_SysConfig_Maintenance).configValue == QLatin1String("1")) {
        m_toast->showText(QStringLiteral("系统维护中，请稍后"));
        return;
    }
    const QString content = m_content->currentText();
    if (content.isEmpty()) {
        m_toast->showText(QStringLiteral("请输入内容"));
        return;
    }
    if (currentCount() <= 0) {
        m_toast->showText(QStringLiteral("请输入数量"));
        return;
    }
    if (m_giftId.isEmpty()) {
        m_toast->showText(QStringLiteral("请选择礼物"));
        return;
    }
    if (m_mode != 0 && m_mode != 1) {
        return;
    }
    // Blocks a second submission while the check and the request run. Every way out from here has
    // to enable it again: onActionResult, the early returns in onChecked or the fail handler.
    m_confirm->setEnabled(false);
    // The check may finish after the dialog is gone, so the handlers hold a guarded pointer and
    // test it. The content is captured by value: the text that was checked is the text that is
    // saved, even if the field changes meanwhile.
    QPointer<rNewPrankItem> self(this);
    RLiveMgr::getInstance()
        ->checkSensitiveWord(content, m_mode == 0 ? kSourceAdd : kSourceEdit)
        .then([self, content](bool refused) {
            if (self) {
                self->onChecked(refused, content);
            }
        })
        .fail([self] {
            // The live manager has shown the server's error; the anchor may
            // try again.
            qInfo() << "敏感词校验出错";
            if (self) {
                self->m_confirm->setEnabled(true);
            }
        });
}

// Continues after the word check. The content is the checked copy, while the count and the gift
// are read now and so follow changes made during the check.
void rNewPrankItem::onChecked(bool refused, const QString& content)
{
    if (refused) {
        // Sent through the manager's signal instead of straight to the toast, so it comes back to
        // onActionResult, which shows the text and enables the button.
        emit RLiveMgr::getInstance()->sigNewPrankAction(false, QStringLiteral("没找到相关内容，请重新填写"));
        return;
    }
    // The count may have changed while the check ran.
    const int count = currentCount();
    if (content.isEmpty() || count < 1) {
        m_confirm->setEnabled(true);
        m_toast->showText(QStringLiteral("请输入数量"));
        return;
    }
    if (m_mode == 0) {
        // A new item carries only the three values from the form; its id is not set here.
        NewPrankInfo item;
        item.prankContent = content;
        item.giftId = m_giftId;
        item.giftNum = count;
        RLiveMgr::getInstance()->addPrank(item, m_insertToId);
        return;
    }
    // Starts from the model's present item so that the fields this form does not show keep their
    // values; only the text, gift and count are replaced.
    NewPrankInfo item = RLiveMgr::getInstance()->getNewPrankModel()->getPrankItem(m_prankId);
    if (item.id.isEmpty()) {
        // Deleted meanwhile: nothing to change.
        m_confirm->setEnabled(true);
        return;
    }
    item.prankContent = content;
    item.giftId = m_giftId;
    item.giftNum = count;
    RLiveMgr::getInstance()->updatePrank(item);
}

// Frees the button for success and failure alike and shows the message if there is one. It does
// not close the dialog.
void rNewPrankItem::onActionResult(bool status, const QString& message)
{
    Q_UNUSED(status)
    m_confirm->setEnabled(true);
    if (!message.isEmpty()) {
        m_toast->showText(message);
    }
}
