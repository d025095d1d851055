// The gift description bars, the lucky-bag popups and the gift detail popups:
// their own pictures and the gift-family skins the embedded server serves.
#include "Artwork.hxx"

#include <QJsonDocument>
#include <QJsonObject>

namespace art {

namespace {

// All bars have one fixed size, 359 by 56. The shape is inset by 1 so that the 1.5 wide edge,
// which reaches 0.75 outwards, is not clipped.
QImage bar(const QColor& left, const QColor& right, const QColor& edge, const QString& caption)
{
    QImage img = canvas(359, 56);
    QPainter p;
    begin(p, img);
    QLinearGradient fill(0, 0, 359, 0);
    fill.setColorAt(0, left);
    fill.setColorAt(1, right);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(1, 1, 357, 54), 12, 12);
    p.fillPath(shape, fill);
    p.setPen(QPen(edge, 1.5));
    p.drawPath(shape);
    for (int i = 0; i < 6; ++i) {
        // Six small stars step 9 to the right and cycle through three heights: x 300, 309, 318 at
        // y 12, 26, 40, then x 327, 336, 345 at the same heights.
        p.fillPath(star(QPointF(300 + i * 9, 12 + (i % 3) * 14), 3, 1.4), QColor(255, 255, 255, 90));
    }
    // An empty caption leaves the plain bar. The caption's box covers x 180 to 350 and y 30 to 52
    // and so takes in the stars at y 40; drawing the text last keeps it on top of them.
    if (!caption.isEmpty()) {
        text(p, QRectF(180, 30, 170, 22), caption, font(10, false), QColor(255, 255, 255, 160));
    }
    return img;
}

// The edge colour is derived from the lower colour, so callers choose only the two gradient ends
// and the ink. The painter is opened only when there is a caption to write.
QImage pill(int w, int h, const QColor& top, const QColor& bottom, const QString& caption, const QColor& ink)
{
    QImage img = roundedPlate(w, h, h / 2.0, top, bottom, bottom.darker(130), 1);
    if (!caption.isEmpty()) {
        QPainter p;
        begin(p, img);
        // The font is half the height but not below 8: 22 gives 11, 21 gives 10 by integer
        // division, and anything under 16 gives 8.
        text(p, QRectF(0, 0, w, h), caption, font(qMax(8, h / 2), true), ink);
    }
    return img;
}

QImage roundIcon(int size, const QColor& fill, const QString& glyph)
{
    QImage img = canvas(size, size);
    QPainter p;
    begin(p, img);
    p.setBrush(fill);
    // darker() lowers the brightness but keeps the alpha, so a translucent fill gets an equally
    // translucent rim. White at alpha 70 gets a grey of about 182 (255 / 1.4), also at alpha 70.
    p.setPen(QPen(fill.darker(140), 1));
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    text(p, QRectF(0, 0, size, size), glyph, font(size / 2), Qt::white);
    return img;
}

QImage closeMark(int size)
{
    QImage img = canvas(size, size);
    QPainter p;
    begin(p, img);
    cross(p, QRectF(0.5, 0.5, size - 1, size - 1), Qt::white, 1.2);
    return img;
}

// The outline runs clockwise from the tip. The head ends at 55% of the height and the shaft takes
// the middle 36% of the width: at size 14 the tip is (7, 1), the head's base lies at y 7.7 and the
// shaft spans x 4.48 to 9.52.
QImage arrowUp(int size, const QColor& c)
{
    QImage img = canvas(size, size);
    QPainter p;
    begin(p, img);
    QPainterPath path;
    path.moveTo(size / 2.0, 1);
    path.lineTo(size - 1, size * 0.55);
    path.lineTo(size * 0.68, size * 0.55);
    path.lineTo(size * 0.68, size - 1);
    path.lineTo(size * 0.32, size - 1);
    path.lineTo(size * 0.32, size * 0.55);
    path.lineTo(1, size * 0.55);
    path.closeSubpath();
    p.fillPath(path, c);
    return img;
}

// The ten skin pictures and the tip file of one group of lucky bags.
void luckyBagSkin(
    const QString& group, const QColor& top, const QColor& bottom, const QString& autoTip, const QString& btnTip)
{
    using namespace palette;
    // The group is used as the folder name, so the pictures and the tip file of one group lie
    // together and a second group cannot overwrite them.
    const QString folder = QStringLiteral("pc/luckyBag/%1/").arg(group);
    saveWorld(roundIcon(24, mint.darker(110), QStringLiteral("+")), folder + QStringLiteral("luckyBagAdd.png"));
    // The off picture is the on picture passed through greyed(), so both keep the same size and
    // sign. A change to the colour or glyph has to be made in both calls.
    saveWorld(
        greyed(roundIcon(24, mint.darker(110), QStringLiteral("+"))), folder + QStringLiteral("luckyBagAddOff.png"));
    saveWorld(roundIcon(24, rose, QStringLiteral("-")), folder + QStringLiteral("luckyBagMinu.png"));
    saveWorld(greyed(roundIcon(24, rose, QStringLiteral("-"))), folder + QStringLiteral("luckyBagMinuOff.png"));
    saveWorld(roundIcon(36, blue, QStringLiteral("水")), folder + QStringLiteral("luckyBagWater.png"));
    saveWorld(roundIcon(36, gold.darker(105), QStringLiteral("阳")), folder + QStringLiteral("luckyBagSun.png"));
    saveWorld(roundedPlate(367, 84, 14, top, bottom, gold, 1.5), folder + QStringLiteral("luckyBagBg.png"));
    saveWorld(roundIcon(24, violet, QStringLiteral("?")), folder + QStringLiteral("luckyBagBtnTip.png"));
    saveWorld(arrowUp(14, red), folder + QStringLiteral("luckyBagUpUp.png"));
    // The item cell reuses the group's two colours with a lighter top, so it follows the
    // background when a group gets other colours.
    saveWorld(roundedPlate(34, 34, 4, top.lighter(130), bottom, QColor(151, 132, 255), 1),
        folder + QStringLiteral("luckyBagGiftItemBg.png"));
    // Compact JSON, stored under a name without an extension. Line breaks in the texts are escaped
    // by toJson(), so a tip of two lines still gives a file of one line.
    const QJsonObject tip { { QStringLiteral("autoTip"), autoTip }, { QStringLiteral("btnTip"), btnTip } };
    saveWorldBytes(QJsonDocument(tip).toJson(QJsonDocument::Compact), folder + QStringLiteral("tip"));
}

// The honour-combo skin of one gift family.
void comboSkin(const QString& group)
{
    using namespace palette;
    const QString folder = QStringLiteral("pc/luckyBag/%1/").arg(group);
    saveWorld(bar(QColor(0x6C, 0x1E, 0x8C), QColor(0xFF, 0x7E, 0xC8), gold, QString()), folder + "comboBg.png");
    saveWorld(roundIcon(24, gold.darker(120), QStringLiteral("锁")), folder + "comboLock.png");
    saveWorld(
        roundedPlate(284, 52, 10, QColor(0, 0, 0, 160), QColor(20, 0, 40, 200), gold, 1), folder + "comboMask.png");
    // The texts are only stored. The six hits named in the first one are wording and not a limit
    // that is checked here, so a change of the real threshold needs a change of this text too.
    const QJsonObject style { { QStringLiteral("textContent"), QStringLiteral("连击达到6次开启隐藏特效") },
        { QStringLiteral("textLockState"), QStringLiteral("主播完成心愿单后解锁") },
        { QStringLiteral("colorProgress"), QStringLiteral("#462B0F") },
        { QStringLiteral("progressStyle"),
            QStringLiteral("color:%3;font-size:9px;background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, "
                           "y2:0, stop:0 #FEFEB3, stop:%1 #FBCC3A, stop:%2 #4F1CAD, stop:1 #4F1CAD);"
                           "border-radius:7px;border:1px solid rgba(255,255,255,0.5);") } };
    saveWorldBytes(QJsonDocument(style).toJson(QJsonDocument::Compact), folder + "comboStyle");
}

// The naming-rights skin of one gift family.
void namingSkin(const QString& group)
{
    using namespace palette;
    const QString folder = QStringLiteral("pc/luckyBag/%1/").arg(group);
    saveWorld(roundedPlate(359, 60, 14, QColor(0x3A, 0x1E, 0x6C), QColor(0x1B, 0x14, 0x3A), gold, 1.5),
        folder + "namingCpBg.png");
    saveWorld(roundIcon(26, rose, QStringLiteral("主")), folder + "namingSeat1.png");
    saveWorld(roundIcon(26, blue, QStringLiteral("冠")), folder + "namingSeat2.png");
    // These two pills are 12 high and have no caption, so the ink colour passed has no effect.
    saveWorld(pill(20, 12, gold, QColor(0xFF, 0x8A, 0x3C), QString(), Qt::white), folder + "namingT1.png");
    saveWorld(pill(20, 12, mint, blue, QString(), Qt::white), folder + "namingT2.png");
    saveWorld(pill(65, 21, gold, QColor(0xFF, 0x8A, 0x3C), QStringLiteral("去看看"), Qt::white),
        folder + "namingBtnLook.png");
    saveWorld(roundIcon(14, violet, QStringLiteral("?")), folder + "namingBtnTip.png");
    // The painter lives in its own block, so it is finished with the image before saveWorld()
    // receives it.
    QImage heartImage = canvas(14, 14);
    {
        QPainter p;
        begin(p, heartImage);
        heart(p, QRectF(1, 1, 12, 12), rose);
    }
    saveWorld(heartImage, folder + "namingHeart.png");
    // The value is a Qt style sheet rule that selects a widget by its object name. If the label is
    // renamed, the rule no longer matches and the colour is lost without an error.
    const QJsonObject style { { QStringLiteral("thisStyle"), QStringLiteral("#label_cpNickName{color:#FFE37A;}") } };
    saveWorldBytes(QJsonDocument(style).toJson(QJsonDocument::Compact), folder + "namingStyle");
}

} // namespace

// The pictures go two ways: save() takes the client's own, and saveWorld() and saveWorldBytes()
// take those under pc/. A picture sent the wrong way ends up among the wrong set even if its path
// is right.
void giftPopupsArtwork()
{
    using namespace palette;
    // The client's own pictures of the bars and popups.
    save(bar(QColor(0xC2, 0x3B, 0x22), QColor(0xFF, 0x9A, 0x3C), gold, QStringLiteral("50 周年纪念")),
        QStringLiteral("gift/gift/r50bg.png"));
    save(bar(QColor(0x0E, 0x4C, 0x8C), QColor(0x3C, 0xB8, 0xFF), mint, QStringLiteral("扬帆起航")),
        QStringLiteral("Activity/Activity/sailing/sailingBg.png"));
    save(pill(64, 22, QColor(0xFF, 0xE8, 0x9A), QColor(0xFF, 0xC0, 0x4A), QString(), Qt::black),
        QStringLiteral("Activity/Activity/dragonBoat/more_button.png"));
    save(pill(60, 22, magenta, violet, QStringLiteral("应援"), Qt::white),
        QStringLiteral("Gift/Gift/lightStickBtn.png"));
    save(closeMark(7), QStringLiteral("ic_Close_1.png"));

    // The description bars' backgrounds and button pictures on the image server.
    const struct
    {
        // Plain ASCII, because the name is joined to the folder through QLatin1String, which reads
        // one byte as one character.
        const char* name;
        QColor left;
        QColor right;
    } bars[] = {
        { "ChildhoodSellMachineGiftDetailBg.png", QColor(0x4C, 0x2A, 0x8C), QColor(0xFF, 0x7E, 0xC8) },
        { "A226G10GiftDetailBg.png", QColor(0x12, 0x5C, 0x3C), QColor(0x4C, 0xD6, 0x8A) },
        { "A223G09GiftDetailBg.png", QColor(0x7A, 0x1E, 0x1E), QColor(0xFF, 0x6A, 0x3C) },
        { "requestSonBg.png", QColor(0x2C, 0x2C, 0x7C), QColor(0x8A, 0x6A, 0xFF) },
        { "A255G10GiftDetailBg.png", QColor(0xA8, 0x3A, 0x12), QColor(0xFF, 0xB0, 0x4A) },
        { "voiceGift_bg.png", QColor(0x1E, 0x1E, 0x4C), QColor(0x5D, 0x3E, 0xFF) },
        { "lightStick_bg.png", QColor(0x3A, 0x0E, 0x5C), QColor(0xCC, 0x38, 0xFF) },
        { "AmbienceGift288800Bg.png", QColor(0x5C, 0x2E, 0x0E), QColor(0xFF, 0xC8, 0x4A) },
        { "AmbienceGift52000Bg.png", QColor(0x0E, 0x3C, 0x5C), QColor(0x16, 0x93, 0xFF) },
        { "AmbienceGift10000Bg.png", QColor(0x0E, 0x4C, 0x3C), QColor(0x3C, 0xFF, 0xD5) },
        { "A263G15Bg.png", QColor(0x4C, 0x0E, 0x2E), QColor(0xFF, 0x4C, 0x88) },
        { "A265RedPackageBg.png", QColor(0x8C, 0x0E, 0x12), QColor(0xFF, 0x54, 0x39) },
        { "A265OneWeekBg.png", QColor(0x3C, 0x1E, 0x6C), QColor(0xA8, 0x7A, 0xFF) },
        { "AmbienceGiftA282G19Bg.png", QColor(0x1B, 0x14, 0x3A), QColor(0x5D, 0x3E, 0xFF) },
        { "A287G06Bg.png", QColor(0x6C, 0x1E, 0x0E), QColor(0xFF, 0x8A, 0x4A) },
    };
    // All rows share the gold edge and have no caption, so a new background needs only a row with
    // its name and its two colours.
    for (const auto& b : bars) {
        saveWorld(bar(b.left, b.right, gold, QString()), QStringLiteral("pc/GiftDetailBar/") + QLatin1String(b.name));
    }
    // The three buttons pair by name with rows of the table: requestSon, A265RedPackage and
    // A265OneWeek each have a Bg picture there and a Btn picture here.
    saveWorld(pill(74, 22, gold, QColor(0xFF, 0x8A, 0x3C), QStringLiteral("去求子"), Qt::white),
        QStringLiteral("pc/GiftDetailBar/requestSonBtn.png"));
    saveWorld(pill(60, 24, QColor(0xFF, 0xE0, 0x8A), gold, QStringLiteral("抢红包"), QColor(0x8C, 0x0E, 0x12)),
        QStringLiteral("pc/GiftDetailBar/A265RedPackageBtn.png"));
    saveWorld(pill(60, 24, QColor(0xE8, 0xD8, 0xFF), violet, QStringLiteral("去看看"), Qt::white),
        QStringLiteral("pc/GiftDetailBar/A265OneWeekBtn.png"));

    // The dragon and honour-combo details.
    save(bar(QColor(0x1A, 0x2A, 0x4C), QColor(0x6C, 0x3E, 0x12), gold, QString()),
        QStringLiteral("Activity/Activity/lwmb_bg.png"));
    save(pill(65, 21, QColor(0xFF, 0xDA, 0x58), QColor(0xFF, 0x8D, 0x01), QStringLiteral("去充值"), Qt::white),
        QStringLiteral("Activity/Activity/charge_rightNow.png"));
    save(bar(QColor(0x4F, 0x1C, 0xAD), QColor(0xCC, 0x38, 0xFF), gold, QString()),
        QStringLiteral("2022Annual/2022Annual/honorComboBg.png"));
    // Same 284 by 52 plate with a radius of 10 as comboMask.png in comboSkin(), but nearly black
    // with a white edge instead of the gold one.
    save(roundedPlate(284, 52, 10, QColor(0, 0, 0, 170), QColor(0, 0, 0, 200), QColor(255, 255, 255, 60), 1),
        QStringLiteral("2022Annual/2022Annual/honorComboMask.png"));
    save(roundIcon(24, grey, QStringLiteral("锁")), QStringLiteral("2022Annual/2022Annual/honorComboLock.png"));

    // The festival lucky bag.
    save(bar(QColor(0x8C, 0x1E, 0x4C), QColor(0xFF, 0x7E, 0xA8), gold, QString()),
        QStringLiteral("gift/gift/tanabata_luckbag_bg.png"));
    // A translucent white disc, so the bar behind it shows through; only the question mark is
    // solid.
    save(roundIcon(14, QColor(255, 255, 255, 70), QStringLiteral("?")), QStringLiteral("gift/gift/wenhao.png"));
    save(closeMark(12), QStringLiteral("gift/gift/colse.png"));
    save(pill(50, 9, QColor(0xFF, 0xE0, 0x8A), gold, QString(), Qt::white),
        QStringLiteral("gift/gift/luckybag/2023Spring/bagProgress.png"));
    // The track and its fill below are both 50 by 9, so one can lie exactly over the other. Change
    // their sizes together.
    saveWorld(roundedPlate(50, 9, 4, QColor(0x0A, 0x05, 0x46), QColor(0x1B, 0x14, 0x3A), violet, 0.5),
        QStringLiteral("pc/luckyBag/A131/progressBg.png"));
    saveWorld(pill(50, 9, mint, blue, QString(), Qt::white), QStringLiteral("pc/luckyBag/A131/progress.png"));

    // Gift-family skins of the world's lucky bags.
    luckyBagSkin(QStringLiteral("A130"), QColor(0x3A, 0x1E, 0x8C), QColor(0x1B, 0x14, 0x3A),
        QStringLiteral("点击可查看活动礼物属性"), QStringLiteral("调整阳光和雨露的数量\n开出心仪的礼物"));
    // Three skins share the folder of A130. Their file names begin with luckyBag, combo and
    // naming, apart from the tip file, so none overwrites another.
    comboSkin(QStringLiteral("A130"));
    namingSkin(QStringLiteral("A130"));
}

} // namespace art
