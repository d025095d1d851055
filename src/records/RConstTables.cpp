/*
 * Defines the shared constant tables: emoticon names, resolutions, payment, service and vote
 * labels, and some fixed ids. Two helpers build the longer ones, the rest are written out in
 * place. The tables are filled during static initialisation, so static objects in other source
 * files must not read them while they are being constructed. Several tables share their keys and
 * have to be extended together.
 */
#include "records/RConstTables.h"

namespace RConstTables {

namespace {

// The position in the array is the key, 0 to 111. Inserting or removing a name in the middle
// renumbers all that follow. Some names occur twice, such as [礼物] at 69 and 91, so a name does not
// always lead back to one key.
QMap<int, QString> makeEmoticons()
{
    static const char* const names[] = {
        u8"[微笑]",
        u8"[眯眼笑]",
        u8"[尬笑]",
        u8"[皮笑]",
        u8"[好笑]",
        u8"[放电]",
        u8"[好吃]",
        u8"[嘚瑟]",
        u8"[桃花眼]",
        u8"[飞吻]",
        u8"[亲亲]",
        u8"[假笑]",
        u8"[开心]",
        u8"[星光]",
        u8"[思考]",
        u8"[疑虑]",
        u8"[中性脸]",
        u8"[翻白眼]",
        u8"[难受]",
        u8"[汗颜]",
        u8"[情绪]",
        u8"[疲惫]",
        u8"[睡觉]",
        u8"[呵呵]",
        u8"[调皮]",
        u8"[沉思]",
        u8"[颠倒]",
        u8"[悲伤]",
        u8"[感动]",
        u8"[鬼脸]",
        u8"[可怕]",
        u8"[尴尬]",
        u8"[尖叫]",
        u8"[惊呆]",
        u8"[滑稽]",
        u8"[生气]",
        u8"[打喷嚏]",
        u8"[嘘嘘]",
        u8"[偷笑]",
        u8"[书呆子]",
        u8"[恶魔]",
        u8"[魔鬼]",
        u8"[捂脸]",
        u8"[捂嘴]",
        u8"[王子]",
        u8"[公主]",
        u8"[女拒绝]",
        u8"[男拒绝]",
        u8"[女举手]",
        u8"[男举手]",
        u8"[粑粑]",
        u8"[撒花]",
        u8"[庆祝]",
        u8"[钱钱]",
        u8"[樱花]",
        u8"[玫瑰]",
        u8"[闪星]",
        u8"[阳光]",
        u8"[吻你]",
        u8"[爱心]",
        u8"[心裂]",
        u8"[两颗心]",
        u8"[蓝心]",
        u8"[鼓掌]",
        u8"[哟哟]",
        u8"[没问题])",
        u8"[666]",
        u8"[下面]",
        u8"[上面]",
        u8"[礼物]",
        u8"[开黑]",
        u8"[美元]",
        u8"[一扎花]",
        u8"[星星]",
        u8"[女伴]",
        u8"[男伴]",
        u8"[跳舞1]",
        u8"[跳舞2]",
        u8"[傻猪猪]",
        u8"[干杯]",
        u8"[嫁给我]",
        u8"[心碎]",
        u8"[蛋糕]",
        u8"[闪电]",
        u8"[炸弹]",
        u8"[刀]",
        u8"[足球]",
        u8"[瓢虫]",
        u8"[屎]",
        u8"[月亮]",
        u8"[太阳]",
        u8"[礼物]",
        u8"[抱抱]",
        u8"[赞]",
        u8"[差评]",
        u8"[握手]",
        u8"[YES]",
        u8"[抱拳]",
        u8"[勾引]",
        u8"[拳头]",
        u8"[弱]",
        u8"[爱你]",
        u8"[不行]",
        u8"[OK]",
        u8"[吃药]",
        u8"[枪毙]",
        u8"[美元]",
        u8"[奶瓶]",
        u8"[祝贺]",
        u8"[默哀]",
        u8"[飞机]",
        u8"[棒棒糖]",
    };
    QMap<int, QString> map;
    // The bound is the length of the array and must change with it; a larger one would read past
    // its end.
    for (int i = 0; i < 112; ++i) {
        map.insert(i, QString::fromUtf8(names[i]));
    }
    return map;
}

// Wraps each verse in the same styled HTML paragraph. The verses carry their own markup, such as
// line breaks, and are inserted without escaping.
QStringList makeLoveLetters()
{
    static const char* const verses[] = {
        u8"有美人兮，<br>&nbsp; &nbsp; 见之不忘。<br> 一日不见兮,<br>&nbsp; &nbsp;思之如狂。",
        u8"只愿君心似我心，<br>&nbsp; 定不负相思意。",
        u8"身无彩凤双飞翼，<br>&nbsp;心有灵犀一点通 ",
        u8"爱你此生<br>恋你千年 ",
        u8"微风十里<br>只想要你 ",
        u8"山海有你<br>千里不惧 ",
        u8"死生契阔<br>与子成说 ",
        u8"执子之手<br>与子偕老 ",
        u8"窈窕淑女<br>君子好逑 ",
        u8"我爱你 ",
    };
    // The empty first entry shifts the verses to the indexes 1 to 10, so index 0 means no text.
    QStringList texts { QString() };
    for (const char* verse : verses) {
        texts << QStringLiteral("<html><head/><body><p style=\"font-size:22px;font-weight:500;color:#B34857;\">")
                + QString::fromUtf8(verse) + QStringLiteral("</p></body></html>");
    }
    return texts;
}

} // namespace

const QMap<int, QString> emoticonNames = makeEmoticons();
// Spaces at the start or end of an entry are part of the text.
const QStringList kaomojiList = {
    QString::fromUtf8(u8"｡◕‿◕｡"),
    QString::fromUtf8(u8"╰(●’◡’●)╮"),
    QString::fromUtf8(u8" ( ｡ớ ₃ờ)ھ"),
    QString::fromUtf8(u8"ε٩(๑> ₃ <)۶з"),
    QString::fromUtf8(u8"(◕ܫ◕)"),
    QString::fromUtf8(u8" (●′ω`●)"),
    QString::fromUtf8(u8"（⊙.⊙）"),
    QString::fromUtf8(u8"┌(;￣◇￣)┘"),
    QString::fromUtf8(u8" (￢_￢)"),
    QString::fromUtf8(u8" (*•̀ㅂ•́)و"),
    QString::fromUtf8(u8"٩(๑´0`๑)۶"),
    QString::fromUtf8(u8"(,,•́ . •̀,,)"),
    QString::fromUtf8(u8"╥﹏╥"),
    QString::fromUtf8(u8"( ´◔ ‸◔`)"),
    QString::fromUtf8(u8"(..•˘_˘•..)"),
    QString::fromUtf8(u8"๑乛◡乛๑"),
    QString::fromUtf8(u8"(｡￫‿￩｡)"),
    QString::fromUtf8(u8"≥▽≤"),
    QString::fromUtf8(u8"(๑¯ิε ¯ิ๑)"),
    QString::fromUtf8(u8"(?ˍ?*) "),
    QString::fromUtf8(u8"(°□°；)"),
    QString::fromUtf8(u8"(●Ｕ_Ｕ●)"),
};
const QString adminAccountId = QStringLiteral("lorvan_admin");
const QString systemAccountId = QStringLiteral("10004");
// Maps a resolution code to its picture size. 62 and 64 are 4:3, the others 16:9. The codes in the
// lists below all have an entry here; a new code needs one too, since a lookup of a missing key
// gives an invalid size.
const QMap<int, QSize> videoResolutionSizes = { { 62, QSize(640, 480) }, { 64, QSize(960, 720) },
    { 108, QSize(640, 360) }, { 110, QSize(960, 540) }, { 112, QSize(1280, 720) }, { 114, QSize(1920, 1080) } };
// Lists A and B hold the same five codes and differ only in their order; 114, the 1920x1080 size,
// is in neither.
const QList<int> videoResolutionListA = { 62, 108, 110, 64, 112 };
const QList<int> videoResolutionListB = { 112, 108, 62, 110, 64 };
const QList<int> videoResolutionListHd = { 114 };
const QList<int> videoResolutionListAll = { 108, 110, 112, 114, 62, 64 };
const QStringList giftUpdateCodes
    = { QStringLiteral("G28"), QStringLiteral("G35"), QStringLiteral("G29"), QStringLiteral("G36") };
// The types are texts, so a numeric type must be converted before the lookup.
const QSet<QString> highlightMessageTypes = { QStringLiteral("44"), QStringLiteral("46") };
const QMap<int, QString> chargeBannerImages = { { 1, QStringLiteral(":/Activity/Activity/charge_banner1.png") },
    { 2, QStringLiteral(":/Activity/Activity/charge_banner2.png") } };
const QMap<int, QString> groupTypeNames
    = { { 1, QStringLiteral("陌生人") }, { 2, QStringLiteral("好友") }, { 3, QStringLiteral("亲密好友") } };
const QStringList loveLetterTexts = makeLoveLetters();
const QSet<int> noblePrivilegeLinkIds = { 5, 6, 7, 9, 14, 23 };
// The channel codes, logos and names of payment methods share the keys 3 and 4. The code sent for
// a method differs from its key: method 3 has channel code "8".
const QMap<int, QString> payChannelCodes = { { 3, QStringLiteral("8") }, { 4, QStringLiteral("9") } };
const QMap<int, QString> payMethodLogos
    = { { 3, QStringLiteral(":/Audience/Payment/logo1.png") }, { 4, QStringLiteral(":/Audience/Payment/logo2.png") } };
const QMap<int, QString> payMethodNames = { { 3, QStringLiteral("微信") }, { 4, QStringLiteral("支付宝") } };
const QMap<int, QString> currencyNames = { { 1, QStringLiteral("琥晶") }, { 2, QStringLiteral("钻石") } };
// Both kinds of service lead to the same account, so the account id alone does not tell which kind
// was chosen. The keys match those of serviceNames.
const QMap<int, int> serviceAccountIds = { { 0, 1041062 }, { 1, 1041062 } };
const QMap<int, QString> serviceNames = { { 0, QStringLiteral("24小时在线客服") }, { 1, QStringLiteral("专属客服") } };
const QMap<int, QString> voteKindNames = { { 3, QStringLiteral("单一礼物投票") }, { 4, QStringLiteral("多种礼物投票") },
    { 5, QStringLiteral("钻石投票") } };
// These keys are separate from those of voteKindNames: 3 stands for a gift vote here, but for a
// single-gift vote there.
const QMap<int, QString> voteModeNames
    = { { 1, QStringLiteral("单选") }, { 2, QStringLiteral("多选") }, { 3, QStringLiteral("礼物投票") } };

} // namespace RConstTables
