/*
 * Builds a fixed dialog whose labels all come from one table of names, places and texts, styled
 * through their object names. FramelessShell supplies the title strip, the dragging and the close
 * button. On closing, the dialog emits a signal before the base class runs, so whoever opened it
 * can take away the layer behind it.
 */
#include "membership/rNobleInfoWidge.h"

#include "widgets/FramelessShell.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

// The selectors match by object name, so renaming a label in the constructor's table drops its
// font size without any error.
const char* const kNobleInfoStyle = "#rNobleInfoWidge{background:#372F4A;}\n"
                                    "QLabel{color:white;font-family:\"微软雅黑\";}\n"
                                    "#label_top{font-size:16px;padding-left:12px;background:#372F4A;}\n"
                                    "#label_item1, #label_item2, #label_item3, #label_item4{font-size:14px;}\n"
                                    "#label_itemContent1, #label_itemContent2, #label_itemContent3, "
                                    "#label_itemContent4{font-size:12px;}\n"
                                    "#pushButton_close{border-image:url(:/panel_close.png);}";

} // namespace

rNobleInfoWidge::rNobleInfoWidge(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("rNobleInfoWidge"));
    setWindowTitle(QStringLiteral("贵族说明"));
    setFixedSize(464, 482);
    setStyleSheet(QLatin1String(kNobleInfoStyle));
    auto* shell = new FramelessShell(this, Qt::Dialog, FramelessShell::Translucent);
    QLabel* top
        = shell->addStrip({ QStringLiteral("label_top"), QRect(20, 0, 424, 48), {}, QStringLiteral("贵族说明") }, this);
    top->setAlignment(Qt::AlignCenter);
    shell->dragBy(QRect(0, 1, 464, 47));
    shell->addCloseButton({ QStringLiteral("pushButton_close"), QRect(428, 12, 24, 24) }, this);
    shell->setEscape(FramelessShell::Escape::Closes);

    struct Item
    {
        const char* name;
        QRect place;
        const char* text;
    };
    // Places are absolute pixels. Each answer starts 24 px below its question's top and the next
    // question 18 px after the answer's end: 90 + 54 + 18 = 162. A longer text means moving
    // everything under it.
    const Item items[] = {
        { "label_item1", QRect(38, 66, 104, 18), "1、什么是贵族？" },
        { "label_itemContent1", QRect(38, 90, 388, 54),
            "贵族是直播间荣耀特殊阶层，分为青铜、白银、黄金、铂金、钻石、九五至尊。拥有贵族身份即享贵族专属特权，"
            "如直播间进场、贵宾席入座、贵族气泡、贵族名片等。" },
        { "label_item2", QRect(38, 162, 205, 18), "2、开通贵族，主播是否有提成？" },
        { "label_itemContent2", QRect(38, 186, 384, 36),
            "用户在直播间首次开通贵族，主播可获得一定比例提成。每个档位贵族首次开通，主播均可获得提成。"
            "续费同等级贵族主播不会获得提成哦。" },
        { "label_item3", QRect(38, 240, 149, 18), "3、如何维持贵族身份？" },
        { "label_itemContent3", QRect(38, 264, 388, 108),
            "（1）每个贵族的身份有效期是30天，如果您已经是贵族用户，您可选择开通更高等级的贵族，但不能同开低于当前等级"
            "的"
            "贵族。例如：您已经钻石贵族，您可开通九五至尊贵族，但不能开通黄金贵族或黄金以下贵族。\n"
            "（2）一旦成功开通九五至尊贵族后，您将立刻获得九五至尊贵族的所有特权及返利钻石，原有的钻石贵族身份将失效。"
            "\n"
            "（3）如果您的贵族身份已过期，再次开通不享受续费优惠及超值返利。" },
        { "label_item4", QRect(38, 390, 219, 18), "4、贵宾席在直播间是怎么排序的？" },
        { "label_itemContent4", QRect(38, 414, 384, 36),
            "按贵族爵位从高到底入座，若贵族爵位相同则按财富等级高低排序，其次再相同则VIP优先。" },
    };
    for (const Item& item : items) {
        QLabel* label
            = FramelessShell::label({ QLatin1String(item.name), item.place, {}, QString::fromUtf8(item.text) }, this);
        // Answers carry "Content" in their name and wrap; questions such as label_item2 stay on
        // one line.
        label->setWordWrap(QByteArray(item.name).contains("Content"));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
}

rNobleInfoWidge::~rNobleInfoWidge() = default;

void rNobleInfoWidge::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::transparent);
    painter.setBrush(QColor(55, 47, 74));
    painter.drawRoundedRect(rect(), 8, 8);
    // The painter ends here so that it is no longer active on the dialog when the base class
    // paints.
    painter.end();
    QDialog::paintEvent(event);
}

void rNobleInfoWidge::closeEvent(QCloseEvent* event)
{
    // rNobleMainWidget hides its covering layer on this signal; without it the page would stay
    // covered after the help is gone.
    emit sigCloseSpMonLayer();
    QDialog::closeEvent(event);
}
