#include "support/TestMain.h"

#include "rnetwork/RProtoBufMessage.h"
#include "rnetwork/RWireFrame.h"

#include <QCborArray>
#include <QCborMap>
#include <QJsonDocument>

#include <cmath>
#include <limits>

using M = RProtoBufMessage;

namespace {

RProtoMsgPtr throughWire(const RProtoBufMessage& message)
{
    QString error;
    RProtoMsgPtr result = RProtoBufMessage::parse(message.serialize(), &error);
    if (!result) {
        qWarning() << "parse failed:" << error;
    }
    return result;
}

QByteArray cbor(QCborValue value)
{
    return value.toCbor();
}

// A message map with one field given as [type, repeated, payload].
QCborValue oneField(const QCborValue& field)
{
    QCborMap fields;
    fields.insert(QStringLiteral("x"), field);
    QCborMap map;
    map.insert(QStringLiteral("t"), QStringLiteral("T.t"));
    map.insert(QStringLiteral("f"), fields);
    return map;
}

} // namespace

class TestRProtoBufMessage : public QObject
{
    Q_OBJECT

private slots:
    void scalarRoundTrip_data();
    void scalarRoundTrip();
    void absentIsNotDefault();
    void repeatedAndNested();
    void rawHandlesOutliveTheirWrapper();
    void integerReadersConvertWhatFits();
    void fieldTypes();
    void jsonForms();
    void malformedInputIsRejected_data();
    void malformedInputIsRejected();
    void frameRoundTrip();
};

void TestRProtoBufMessage::scalarRoundTrip_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("string") << int(M::TYPE_STRING) << QVariant(QStringLiteral("夏天 \"quoted\"\n"));
    QTest::newRow("empty string") << int(M::TYPE_STRING) << QVariant(QString());
    QTest::newRow("int32 min") << int(M::TYPE_INT32) << QVariant(std::numeric_limits<qint32>::min());
    QTest::newRow("int32 max") << int(M::TYPE_INT32) << QVariant(std::numeric_limits<qint32>::max());
    QTest::newRow("int64 min") << int(M::TYPE_INT64) << QVariant(std::numeric_limits<qint64>::min());
    QTest::newRow("int64 max") << int(M::TYPE_INT64) << QVariant(std::numeric_limits<qint64>::max());
    QTest::newRow("uint32 max") << int(M::TYPE_UINT32) << QVariant(std::numeric_limits<quint32>::max());
    QTest::newRow("uint64 max") << int(M::TYPE_UINT64) << QVariant(std::numeric_limits<quint64>::max());
    QTest::newRow("bool false") << int(M::TYPE_BOOL) << QVariant(false);
    QTest::newRow("bool true") << int(M::TYPE_BOOL) << QVariant(true);
    QTest::newRow("double") << int(M::TYPE_DOUBLE) << QVariant(-1234.5e-7);
    QTest::newRow("float") << int(M::TYPE_FLOAT) << QVariant(double(0.25f));
    QTest::newRow("bytes with zeros") << int(M::TYPE_BYTES) << QVariant(QByteArray("\0a\xff\0", 4));
}

void TestRProtoBufMessage::scalarRoundTrip()
{
    QFETCH(int, type);
    QFETCH(QVariant, value);

    RProtoBufMessage message;
    QVERIFY(message.make(QStringLiteral("T.proto"), QStringLiteral("T.value")));
    const QString f = QStringLiteral("field");
    switch (type) {
    case M::TYPE_STRING:
        QVERIFY(message.setString(f, value.toString()));
        break;
    case M::TYPE_INT32:
        QVERIFY(message.setInt32(f, value.toInt()));
        break;
    case M::TYPE_INT64:
        QVERIFY(message.setInt64(f, value.toLongLong()));
        break;
    case M::TYPE_UINT32:
        QVERIFY(message.setUint32(f, value.toUInt()));
        break;
    case M::TYPE_UINT64:
        QVERIFY(message.setUint64(f, value.toULongLong()));
        break;
    case M::TYPE_BOOL:
        QVERIFY(message.setBool(f, value.toBool()));
        break;
    case M::TYPE_DOUBLE:
        QVERIFY(message.setDouble(f, value.toDouble()));
        break;
    case M::TYPE_FLOAT:
        QVERIFY(message.setFloat(f, value.toFloat()));
        break;
    case M::TYPE_BYTES:
        QVERIFY(message.setBytes(f, value.toByteArray()));
        break;
    }

    const RProtoMsgPtr back = throughWire(message);
    QVERIFY(back);
    QCOMPARE(back->getProtoName(), QStringLiteral("T.value"));
    QCOMPARE(back->getProtoFile(), QStringLiteral("T.proto"));
    bool found = false;
    QCOMPARE(back->getFieldType(f, found), type);
    QVERIFY(found);
    QVERIFY(back->equals(message));

    switch (type) {
    case M::TYPE_STRING: {
        QString out = QStringLiteral("unset");
        QVERIFY(back->getString(f, out, QStringLiteral("default")));
        QCOMPARE(out, value.toString());
        break;
    }
    case M::TYPE_INT32: {
        qint32 out = 7;
        QVERIFY(back->getInt32(f, out, 7));
        QCOMPARE(out, value.toInt());
        break;
    }
    case M::TYPE_INT64: {
        qint64 out = 7;
        QVERIFY(back->getInt64(f, &out));
        QCOMPARE(out, value.toLongLong());
        break;
    }
    case M::TYPE_UINT32: {
        quint32 out = 7;
        QVERIFY(back->getUint32(f, out));
        QCOMPARE(out, value.toUInt());
        break;
    }
    case M::TYPE_UINT64: {
        quint64 out = 7;
        QVERIFY(back->getUint64(f, out));
        QCOMPARE(out, value.toULongLong());
        break;
    }
    case M::TYPE_BOOL: {
        bool out = !value.toBool();
        QVERIFY(back->getBool(f, out, !value.toBool()));
        QCOMPARE(out, value.toBool());
        break;
    }
    case M::TYPE_DOUBLE:
    case M::TYPE_FLOAT: {
        double out = 7;
        QVERIFY(back->getDouble(f, out));
        QCOMPARE(out, value.toDouble());
        break;
    }
    case M::TYPE_BYTES: {
        QByteArray out;
        QVERIFY(back->getBytes(f, out));
        QCOMPARE(out, value.toByteArray());
        break;
    }
    }
}

void TestRProtoBufMessage::absentIsNotDefault()
{
    RProtoBufMessage message;
    message.make(QStringLiteral("T.proto"), QStringLiteral("T.t"));
    message.setInt32(QStringLiteral("zero"), 0);
    message.setString(QStringLiteral("empty"), QString());
    message.setBool(QStringLiteral("no"), false);
    const RProtoMsgPtr back = throughWire(message);
    QVERIFY(back);

    QVERIFY(back->hasField(QStringLiteral("zero")));
    QVERIFY(back->hasField(QStringLiteral("empty")));
    QVERIFY(back->hasField(QStringLiteral("no")));
    QVERIFY(!back->hasField(QStringLiteral("missing")));

    qint32 i = 30;
    QVERIFY(back->getInt32(QStringLiteral("zero"), i, 30));
    QCOMPARE(i, 0);
    QVERIFY(!back->getInt32(QStringLiteral("missing"), i, 30));
    QCOMPARE(i, 30); // the reference form takes the default

    bool b = true;
    QVERIFY(back->getBool(QStringLiteral("no"), b, true));
    QCOMPARE(b, false);
    QVERIFY(!back->getBool(QStringLiteral("missing"), b, true));
    QCOMPARE(b, true);

    qint64 untouched = 99; // the pointer form leaves it alone
    QVERIFY(!back->getInt64(QStringLiteral("missing"), &untouched));
    QCOMPARE(untouched, qint64(99));

    QString s = QStringLiteral("x");
    QVERIFY(back->getString(QStringLiteral("empty"), s, QStringLiteral("fallback")));
    QVERIFY(s.isEmpty());
    QVERIFY(!back->getString(QStringLiteral("missing"), s, QStringLiteral("fallback")));
    QCOMPARE(s, QStringLiteral("fallback"));

    // A field read as another kind is not there for that reader.
    QVERIFY(!back->getString(QStringLiteral("zero"), s));
    QVERIFY(!back->getBool(QStringLiteral("zero"), &b));

    QCOMPARE(back->getFieldSize(QStringLiteral("missing")), 0);
    QCOMPARE(back->getFiledSize(QStringLiteral("zero")), 1);
}

void TestRProtoBufMessage::repeatedAndNested()
{
    RProtoBufMessage inner;
    inner.make(QStringLiteral("R.proto"), QStringLiteral("R.Item"));
    inner.setString(QStringLiteral("id"), QStringLiteral("a"));
    inner.addInt64(QStringLiteral("scores"), 5);

    RProtoBufMessage leaf;
    leaf.make(QStringLiteral("R.proto"), QStringLiteral("R.Leaf"));
    leaf.setInt32(QStringLiteral("level"), 3);
    inner.setMessage(QStringLiteral("leaf"), leaf);

    RProtoBufMessage outer;
    outer.make(QStringLiteral("R.proto"), QStringLiteral("R.List"));
    QVERIFY(outer.addString(QStringLiteral("names"), QStringLiteral("first")));
    QVERIFY(
        outer.addString(QStringLiteral("names"), QStringList { QStringLiteral("second"), QStringLiteral("third") }));
    QVERIFY(outer.addInt32(QStringLiteral("ids"), QVector<qint32> { 3, -1, 2 }));
    QVERIFY(outer.addMessage(QStringLiteral("list"), inner));
    inner.setString(QStringLiteral("id"), QStringLiteral("b")); // added as a copy
    QVERIFY(outer.addMessage(QStringLiteral("list"), inner));
    QVERIFY(outer.setMessage(QStringLiteral("one"), leaf));
    QVERIFY(!outer.addString(QStringLiteral("one"), QStringLiteral("x"))); // a singular message is no list

    const RProtoMsgPtr back = throughWire(outer);
    QVERIFY(back);
    QVERIFY(back->equals(outer));
    QCOMPARE(back->getRepeatedString(QStringLiteral("names")),
        (QStringList { QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third") }));
    QVector<qint32> ids;
    QVERIFY(back->getRepeatedInt32(QStringLiteral("ids"), ids));
    QCOMPARE(ids, (QVector<qint32> { 3, -1, 2 }));
    QVERIFY(back->isRepeated(QStringLiteral("ids")));
    QCOMPARE(back->getFiledSize(QStringLiteral("list")), 2);
    QCOMPARE(back->getFieldSize(QStringLiteral("names")), 3);

    const QVector<RProtoMsgPtr> entries = back->getMutableRepeatedPtrField(QStringLiteral("list"));
    QCOMPARE(entries.size(), 2);
    QString id;
    entries.at(1)->getString(QStringLiteral("id"), id);
    QCOMPARE(id, QStringLiteral("b"));
    QCOMPARE(entries.at(0)->getProtoName(), QStringLiteral("R.Item"));
    const RProtoMsgPtr leafBack = entries.at(0)->getMutableMessage(QStringLiteral("leaf"));
    QVERIFY(leafBack);
    qint32 level = 0;
    QVERIFY(leafBack->getInt32(QStringLiteral("level"), &level));
    QCOMPARE(level, 3);

    // Raw handles, wrapped with make(void*).
    const QVector<void*> raw = back->MutableRepeatedPtrField(QStringLiteral("list"));
    QCOMPARE(raw.size(), 2);
    RProtoBufMessage second;
    QVERIFY(second.make(raw.at(1)));
    second.getString(QStringLiteral("id"), id);
    QCOMPARE(id, QStringLiteral("b"));
    void* handle = nullptr;
    QVERIFY(back->MutableRepeatedMessage(QStringLiteral("list"), 0, handle));
    QVERIFY(!back->MutableRepeatedMessage(QStringLiteral("list"), 2, handle));
    QVERIFY(!handle);
    QVERIFY(!back->MutableRepeatedMessage(QStringLiteral("list"), -1));
    QVERIFY(back->mutableMessage(QStringLiteral("one"), handle));
    QVERIFY(!back->mutableMessage(QStringLiteral("absent"), handle));
    RProtoBufMessage none;
    QVERIFY(!none.make(nullptr));
    QVERIFY(!back->getMutableMessage(QStringLiteral("absent")));
    QVERIFY(back->getMutableRepeatedPtrField(QStringLiteral("absent")).isEmpty());
    QVERIFY(back->getRepeatedString(QStringLiteral("absent")).isEmpty());

    // Writes through a wrapper reach the message that holds the entry.
    second.setInt32(QStringLiteral("added"), 1);
    QVERIFY(back->getMutableRepeatedPtrField(QStringLiteral("list")).at(1)->hasField(QStringLiteral("added")));
}

void TestRProtoBufMessage::rawHandlesOutliveTheirWrapper()
{
    RProtoBufMessage attached;
    {
        RProtoMsgPtr holder = RProtoMsgPtr::create();
        holder->make(QStringLiteral("R.proto"), QStringLiteral("R.Holder"));
        RProtoBufMessage child;
        child.setString(QStringLiteral("v"), QStringLiteral("kept"));
        holder->addMessage(QStringLiteral("items"), child);
        QVERIFY(attached.make(holder->MutableRepeatedPtrField(QStringLiteral("items")).first()));
    }
    // The attached message shares the entry's data, so it stays readable.
    QString v;
    QVERIFY(attached.getString(QStringLiteral("v"), v));
    QCOMPARE(v, QStringLiteral("kept"));
}

void TestRProtoBufMessage::integerReadersConvertWhatFits()
{
    RProtoBufMessage message;
    message.setInt64(QStringLiteral("small"), 42);
    message.setInt64(QStringLiteral("big"), qint64(1) << 40);
    message.setUint32(QStringLiteral("unsigned"), 4000000000u);
    message.setInt32(QStringLiteral("negative"), -5);

    qint32 i = 0;
    QVERIFY(message.getInt32(QStringLiteral("small"), i));
    QCOMPARE(i, 42);
    QVERIFY(!message.getInt32(QStringLiteral("big"), i, -1));
    QCOMPARE(i, -1);
    QVERIFY(!message.getInt32(QStringLiteral("unsigned"), i, -1));
    qint64 l = 0;
    QVERIFY(message.getInt64(QStringLiteral("unsigned"), l));
    QCOMPARE(l, qint64(4000000000u));
    quint32 u = 1;
    QVERIFY(!message.getUint32(QStringLiteral("negative"), u, 1));
    double d = 0;
    QVERIFY(message.getDouble(QStringLiteral("negative"), d));
    QCOMPARE(d, -5.0);
}

void TestRProtoBufMessage::fieldTypes()
{
    RProtoBufMessage message;
    message.make(QStringLiteral("MyCmd.proto"), QStringLiteral("MyCmd.fieldTypeProbe"));
    message.setInt64(QStringLiteral("a"), 1);
    message.setInt32(QStringLiteral("b"), 1);
    message.setBool(QStringLiteral("c"), true);
    message.setString(QStringLiteral("d"), QStringLiteral("x"));
    message.setUint32(QStringLiteral("e"), 1);
    message.addString(QStringLiteral("f"), QStringLiteral("x"));
    bool found = false;
    QCOMPARE(message.getFieldType(QStringLiteral("a"), found), 3);
    QCOMPARE(message.getFieldType(QStringLiteral("b"), found), 5);
    QCOMPARE(message.getFieldType(QStringLiteral("c"), found), 8);
    QCOMPARE(message.getFieldType(QStringLiteral("d"), found), 9);
    QCOMPARE(message.getFieldType(QStringLiteral("e"), found), 13);
    QCOMPARE(message.getFieldType(QStringLiteral("f"), found), 9);
    QVERIFY(found);

    // Absent fields: the registered type of the message type, not found.
    QCOMPARE(message.getFieldType(QStringLiteral("userIds"), found), 0);
    QVERIFY(!found);
    RProtoBufMessage::registerFieldType(QStringLiteral("MyCmd.fieldTypeProbe"), QStringLiteral("userIds"), 9);
    QCOMPARE(message.getFieldType(QStringLiteral("userIds"), &found), 9);
    QVERIFY(!found);

    QTemporaryFile file;
    QVERIFY(file.open());
    file.write(R"({"MyCmd.other": {"type": 3, "bad": 99}})");
    file.close();
    QVERIFY(RProtoBufMessage::loadFieldTypes(file.fileName()));
    RProtoBufMessage other;
    other.make(QStringLiteral("MyCmd.proto"), QStringLiteral("MyCmd.other"));
    QCOMPARE(other.getFieldType(QStringLiteral("type")), 3);
    QCOMPARE(other.getFieldType(QStringLiteral("bad")), 0);
}

void TestRProtoBufMessage::jsonForms()
{
    RProtoBufMessage message;
    message.make(QStringLiteral("J.proto"), QStringLiteral("J.t"));
    message.setInt64(QStringLiteral("big"), 9007199254740993LL);
    message.setInt32(QStringLiteral("small"), -3);
    message.setBytes(QStringLiteral("raw"), QByteArray("\x01\x02"));
    RProtoBufMessage child;
    child.setBool(QStringLiteral("ok"), true);
    message.addMessage(QStringLiteral("children"), child);

    const QJsonObject json = QJsonDocument::fromJson(message.ToJsonString(true).toUtf8()).object();
    QCOMPARE(json.value(QStringLiteral("big")).toString(), QStringLiteral("9007199254740993"));
    QCOMPARE(json.value(QStringLiteral("small")).toInt(), -3);
    QCOMPARE(json.value(QStringLiteral("raw")).toString(), QStringLiteral("AQI="));
    QCOMPARE(
        json.value(QStringLiteral("children")).toArray().at(0).toObject().value(QStringLiteral("ok")).toBool(), true);
    QVERIFY(message.ToJsonString(true).contains(QLatin1Char('\n')));
    QVERIFY(!message.ToJsonString(false).contains(QLatin1Char('\n')));

    RProtoBufMessage fromJson;
    QVERIFY(fromJson.fromJsonObject(QJsonDocument::fromJson(R"({
        "name": "n", "count": 2, "huge": 5000000000, "ratio": 0.5, "flag": false,
        "list": [1, 2], "mixed": [1, 2.5], "rows": [{"id": "r"}], "sub": {"x": 1}, "nothing": null})")
                                        .object()));
    QCOMPARE(fromJson.getFieldType(QStringLiteral("name")), 9);
    QCOMPARE(fromJson.getFieldType(QStringLiteral("count")), 5);
    QCOMPARE(fromJson.getFieldType(QStringLiteral("huge")), 3);
    QCOMPARE(fromJson.getFieldType(QStringLiteral("ratio")), 1);
    QCOMPARE(fromJson.getFieldType(QStringLiteral("flag")), 8);
    QCOMPARE(fromJson.getFieldType(QStringLiteral("mixed")), 1);
    QCOMPARE(fromJson.getFieldType(QStringLiteral("rows")), 11);
    QCOMPARE(fromJson.getFieldType(QStringLiteral("sub")), 11);
    QVERIFY(!fromJson.hasField(QStringLiteral("nothing")));
    QCOMPARE(fromJson.getRepeatedInt32(QStringLiteral("list")), (QVector<qint32> { 1, 2 }));
    QVERIFY(!RProtoBufMessage().fromJsonObject(QJsonDocument::fromJson(R"({"bad": ["a", 1]})").object()));
}

void TestRProtoBufMessage::malformedInputIsRejected_data()
{
    QTest::addColumn<QByteArray>("bytes");

    RProtoBufMessage valid;
    valid.make(QStringLiteral("V.proto"), QStringLiteral("V.t"));
    valid.setString(QStringLiteral("name"), QStringLiteral("value"));
    const QByteArray good = valid.serialize();

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("garbage") << QByteArray("\xff\xfe\x00garbage", 10);
    QTest::newRow("truncated") << good.left(good.size() - 3);
    QTest::newRow("not a map") << cbor(QCborArray { 1, 2 });
    QTest::newRow("fields not a map") << cbor(QCborMap { { QStringLiteral("f"), 3 } });
    QTest::newRow("type name not text") << cbor(QCborMap { { QStringLiteral("t"), 3 } });
    QTest::newRow("field not a triple") << cbor(oneField(QCborArray { 9, false }));
    QTest::newRow("unknown type") << cbor(oneField(QCborArray { 7, false, 1 }));
    QTest::newRow("type of the wrong kind") << cbor(oneField(QCborArray { QStringLiteral("9"), false, 1 }));
    QTest::newRow("int32 too big") << cbor(oneField(QCborArray { 5, false, qint64(1) << 33 }));
    QTest::newRow("uint32 negative") << cbor(oneField(QCborArray { 13, false, -1 }));
    QTest::newRow("string given a number") << cbor(oneField(QCborArray { 9, false, 1 }));
    QTest::newRow("bool given a text") << cbor(oneField(QCborArray { 8, false, QStringLiteral("true") }));
    QTest::newRow("repeated not an array") << cbor(oneField(QCborArray { 9, true, QStringLiteral("x") }));
    QTest::newRow("repeated with a bad entry")
        << cbor(oneField(QCborArray { 5, true, QCborArray { 1, QStringLiteral("2") } }));
    QTest::newRow("nested not a map") << cbor(oneField(QCborArray { 11, false, 1 }));

    QCborValue deep = QCborMap { { QStringLiteral("t"), QStringLiteral("D") } };
    for (int i = 0; i < RProtoBufMessage::kMaxDepth + 2; ++i) {
        QCborMap fields;
        fields.insert(QStringLiteral("x"), QCborArray { 11, false, deep });
        deep = QCborMap { { QStringLiteral("t"), QStringLiteral("D") }, { QStringLiteral("f"), fields } };
    }
    QTest::newRow("nested too deeply") << cbor(deep);

    QByteArray big(RProtoBufMessage::kMaxEncodedSize + 1, 'a');
    QTest::newRow("oversized") << big;
    // A byte string header that claims far more bytes than follow.
    QTest::newRow("lying length") << QByteArray("\xa1\x61\x66\x5b\x7f\xff\xff\xff\xff\xff\xff\xff", 12);
}

void TestRProtoBufMessage::malformedInputIsRejected()
{
    QFETCH(QByteArray, bytes);
    QString error;
    QVERIFY(!RProtoBufMessage::parse(bytes, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(RWireFrame::decode(bytes, &error).kind, RWireFrame::Invalid);
}

void TestRProtoBufMessage::frameRoundTrip()
{
    RWireFrame frame;
    frame.kind = RWireFrame::Reply;
    frame.seq = 77;
    frame.command = QStringLiteral("MyCmd.x");
    frame.state = -7;
    frame.code = 3;
    frame.text = QStringLiteral("文本");
    frame.errorText = QStringLiteral("e");
    frame.message = RProtoMsgPtr::create();
    frame.message->setInt32(QStringLiteral("n"), 1);
    const RWireFrame back = RWireFrame::decode(frame.encode());
    QCOMPARE(back.kind, RWireFrame::Reply);
    QCOMPARE(back.seq, quint64(77));
    QCOMPARE(back.state, -7);
    QCOMPARE(back.code, 3);
    QCOMPARE(back.text, frame.text);
    QCOMPARE(back.errorText, frame.errorText);
    QVERIFY(back.message && back.message->equals(*frame.message));

    // A request needs its sequence number and command; a broadcast its message.
    RWireFrame request;
    request.kind = RWireFrame::Request;
    request.command = QStringLiteral("A.b");
    QCOMPARE(RWireFrame::decode(request.encode()).kind, RWireFrame::Invalid);
    RWireFrame broadcast;
    broadcast.kind = RWireFrame::Broadcast;
    broadcast.command = QStringLiteral("A.b");
    QCOMPARE(RWireFrame::decode(broadcast.encode()).kind, RWireFrame::Invalid);
    QCOMPARE(RWireFrame::decode(cbor(QCborMap { { QStringLiteral("k"), 99 } })).kind, RWireFrame::Invalid);
}

PELTRA_TEST_MAIN(TestRProtoBufMessage)
#include "tst_rprotobufmessage.moc"
