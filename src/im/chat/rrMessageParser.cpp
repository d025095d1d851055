/*
 * Keeps one ordered list of text and face elements and converts it to and from JSON. The add
 * methods and parseJson all append to that list, and nothing here clears it, so parsing twice
 * leaves the elements of both messages. The writing and text methods walk it in order and tell the
 * element types apart with qobject_cast. Face names come from a shared table and serve only the
 * readable description.
 */
#include "im/chat/rrMessageParser.h"

#include "rutility/RUrlCodec.h"

#include <QJsonArray>
#include <QJsonDocument>

const QMap<int, QString>& faceNameTable()
{
    // Built once on the first call; later calls return a reference to the same map.
    static const QMap<int, QString> table = [] {
        // The position in this array is the face index, so inserting or removing a name shifts all
        // that follow. Names are not unique, for example "[礼物]" occurs twice, so a name cannot be
        // turned back into one index.
        static const char* const names[] = { "[微笑]", "[眯眼笑]", "[尬笑]", "[皮笑]", "[好笑]", "[放电]", "[好吃]",
            "[嘚瑟]", "[桃花眼]", "[飞吻]", "[亲亲]", "[假笑]", "[开心]", "[星光]", "[思考]", "[疑虑]", "[中性脸]",
            "[翻白眼]", "[难受]", "[汗颜]", "[情绪]", "[疲惫]", "[睡觉]", "[呵呵]", "[调皮]", "[沉思]", "[颠倒]",
            "[悲伤]", "[感动]", "[鬼脸]", "[可怕]", "[尴尬]", "[尖叫]", "[惊呆]", "[滑稽]", "[生气]", "[打喷嚏]",
            "[嘘嘘]", "[偷笑]", "[书呆子]", "[恶魔]", "[魔鬼]", "[捂脸]", "[捂嘴]", "[王子]", "[公主]", "[女拒绝]",
            "[男拒绝]", "[女举手]", "[男举手]", "[粑粑]", "[撒花]", "[庆祝]", "[钱钱]", "[樱花]", "[玫瑰]", "[闪星]",
            "[阳光]", "[吻你]", "[爱心]", "[心裂]", "[两颗心]", "[蓝心]", "[鼓掌]", "[哟哟]", "[没问题])", "[666]",
            "[下面]", "[上面]", "[礼物]", "[开黑]", "[美元]", "[一扎花]", "[星星]", "[女伴]", "[男伴]", "[跳舞1]",
            "[跳舞2]", "[傻猪猪]", "[干杯]", "[嫁给我]", "[心碎]", "[蛋糕]", "[闪电]", "[炸弹]", "[刀]", "[足球]",
            "[瓢虫]", "[屎]", "[月亮]", "[太阳]", "[礼物]", "[抱抱]", "[赞]", "[差评]", "[握手]", "[YES]", "[抱拳]",
            "[勾引]", "[拳头]", "[弱]", "[爱你]", "[不行]", "[OK]", "[吃药]", "[枪毙]", "[美元]", "[奶瓶]", "[祝贺]",
            "[默哀]", "[飞机]", "[棒棒糖]" };
        QMap<int, QString> map;
        for (int i = 0; i < int(sizeof(names) / sizeof(names[0])); ++i) {
            map.insert(i, QString::fromUtf8(names[i]));
        }
        return map;
    }();
    return table;
}

rrMessageParser::rrMessageParser(QObject* parent)
    : QObject(parent)
{ }

rrMessageParser::~rrMessageParser() = default;

void rrMessageParser::addTextElem(const QString& text)
{
    if (!text.isEmpty()) {
        m_elems.append(QSharedPointer<rrElem>(new rrTextElem(text)));
    }
}

void rrMessageParser::addFaceElem(int index, const QString& data)
{
    m_elems.append(QSharedPointer<rrElem>(new rrFaceElem(index, data)));
}

// The text is URL-encoded in the element array but stays plain in the description. The text "hi"
// followed by face 0 gives the description "hi[微笑]" and two array entries.
QJsonObject rrMessageParser::toJsonObject() const
{
    QString desc;
    QJsonArray array;
    for (const QSharedPointer<rrElem>& elem : m_elems) {
        if (auto* text = qobject_cast<rrTextElem*>(elem.data())) {
            array.append(QJsonObject {
                { QStringLiteral("elem_type"), 0 }, { QStringLiteral("text_elem_content"), urlEncode(text->text) } });
            desc += text->text;
        } else if (auto* face = qobject_cast<rrFaceElem*>(elem.data())) {
            array.append(QJsonObject { { QStringLiteral("elem_type"), 1 },
                { QStringLiteral("face_elem_index"), face->index }, { QStringLiteral("face_elem_buf"), face->data } });
            // An index outside the table yields an empty name: the face stays in the array but
            // leaves no trace in the description.
            desc += faceNameTable().value(face->index);
        }
    }
    return QJsonObject { { QStringLiteral("message_desc"), desc }, { QStringLiteral("message_elem_array"), array } };
}

QString rrMessageParser::toJsonString() const
{
    return QString::fromUtf8(QJsonDocument(toJsonObject()).toJson());
}

void rrMessageParser::parseJson(const QString& json)
{
    // Malformed JSON gives an empty object, so the array check below fails and the list stays as
    // it was.
    const QJsonObject object = QJsonDocument::fromJson(json.toUtf8()).object();
    const QJsonValue list = object.value(QStringLiteral("message_elem_array"));
    if (!list.isArray()) {
        return;
    }
    for (const QJsonValue& value : list.toArray()) {
        const QJsonObject entry = value.toObject();
        const QJsonValue type = entry.value(QStringLiteral("elem_type"));
        // Without this check a missing type would convert to 0 and pass for a text element.
        if (!type.isDouble()) {
            continue;
        }
        if (type.toInt() == 0) {
            const QJsonValue content = entry.value(QStringLiteral("text_elem_content"));
            if (content.isString()) {
                m_elems.append(QSharedPointer<rrElem>(new rrTextElem(content.toString())));
            }
        } else if (type.toInt() == 1) {
            const QJsonValue index = entry.value(QStringLiteral("face_elem_index"));
            // A face needs a numeric index, while its data is optional and becomes empty if it is
            // not a string.
            if (index.isDouble()) {
                const QJsonValue data = entry.value(QStringLiteral("face_elem_buf"));
                m_elems.append(QSharedPointer<rrElem>(
                    new rrFaceElem(index.toInt(), data.isString() ? data.toString() : QString())));
            }
        }
    }
}

QString rrMessageParser::getText() const
{
    QString text;
    for (const QSharedPointer<rrElem>& elem : m_elems) {
        if (auto* textElem = qobject_cast<rrTextElem*>(elem.data())) {
            text += textElem->text;
        }
    }
    return text;
}

// The counterpart of getText: it cuts the new text at the old element lengths. With "abc" and
// "de", the text "12345" gives "123" and "45". A shorter "12" gives "12" and an empty string, and
// the emptied element stays in the list.
void rrMessageParser::replaceText(const QString& text)
{
    QString rest = text;
    for (const QSharedPointer<rrElem>& elem : m_elems) {
        if (auto* textElem = qobject_cast<rrTextElem*>(elem.data())) {
            const int n = textElem->text.size();
            textElem->text = rest.left(n);
            rest = rest.mid(n);
        }
    }
}
