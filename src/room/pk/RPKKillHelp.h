// The rule window of the kill moment, opened from the kill-moment banner; the
// number of seconds in its rule comes from the public configuration.
#pragma once

#include <QPoint>
#include <QWidget>

class QLabel;

class RPKKillHelp : public QWidget
{
    Q_OBJECT
public:
    // The public configuration record whose value is the seconds of the rule.
    static constexpr int kSecondsDefine = 301;

    explicit RPKKillHelp(QWidget* parent = nullptr);

    QString ruleText() const;

public slots:
    void sltUpdatePublicConfig();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_text = nullptr;
    QString m_template;
};
