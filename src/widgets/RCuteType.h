// An 18 x 18 icon of the user's pretty-number type. The client has no icon
// source for it, so it always stays hidden.
#pragma once

#include <QWidget>

class RCuteType : public QWidget
{
    Q_OBJECT
public:
    explicit RCuteType(QWidget* parent = nullptr);
    ~RCuteType() override;

    void setCuteId(QString cuteId);
    QString cuteId() const { return m_cuteId; }

private:
    QString m_cuteId;
};
