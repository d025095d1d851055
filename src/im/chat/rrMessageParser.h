// A chat text as the live room sends and receives it: an ordered list of text
// and face elements, written as JSON with a plain-text description of the
// whole ("message_desc") and one object per element ("message_elem_array").
#pragma once

#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QVector>

class rrElem : public QObject
{
    Q_OBJECT
public:
    explicit rrElem(int type, QObject* parent = nullptr)
        : QObject(parent)
        , elem_type(type)
    { }
    int elem_type = 0; // 0 text, 1 face
};

class rrTextElem : public rrElem
{
    Q_OBJECT
public:
    explicit rrTextElem(const QString& content = QString(), QObject* parent = nullptr)
        : rrElem(0, parent)
        , text(content)
    { }
    QString text;
};

class rrFaceElem : public rrElem
{
    Q_OBJECT
public:
    explicit rrFaceElem(int faceIndex = 0, const QString& faceData = QString(), QObject* parent = nullptr)
        : rrElem(1, parent)
        , index(faceIndex)
        , data(faceData)
    { }
    int index = 0;
    QString data;
};

// The process-wide face names by face index, "[微笑]" for 0 up to 111.
const QMap<int, QString>& faceNameTable();

class rrMessageParser : public QObject
{
    Q_OBJECT
public:
    explicit rrMessageParser(QObject* parent = nullptr);
    ~rrMessageParser() override;

    // Appends a text element; an empty text adds nothing.
    void addTextElem(const QString& text);
    // Appends a face element.
    void addFaceElem(int index, const QString& data);

    QJsonObject toJsonObject() const;
    // The JSON object as indented text.
    QString toJsonString() const;
    // Appends the elements of a message JSON text; unreadable texts and
    // entries add nothing.
    void parseJson(const QString& json);
    // The texts of the text elements joined in order.
    QString getText() const;
    // Writes a replacement text over the text elements, each keeping its
    // length; faces stay, surplus characters are dropped.
    void replaceText(const QString& text);
    bool isEmpty() const { return m_elems.isEmpty(); }
    QVector<QSharedPointer<rrElem>>& elemList() { return m_elems; }

private:
    QVector<QSharedPointer<rrElem>> m_elems;
};
