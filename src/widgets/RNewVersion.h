// The new-version card shown over the login window: release notes, "暂不更新"
// and "更新", and a forced mode in which only the update button remains.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QTextBrowser;

class RNewVersion : public QWidget
{
    Q_OBJECT
public:
    explicit RNewVersion(QWidget* parent = nullptr);
    ~RNewVersion() override;

    void setUpdateText(QString text);
    void setForceUpdate();
    // Inserts a line feed at position 12 and after every further 12 characters.
    static void wrapEvery12(QString& text);

signals:
    void sigCancleUpdate();
    void sigUpdateAndExit();

protected slots:
    void sltCancleUpdate(bool);
    void sltUpdateAndExit(bool);

private:
    QPushButton* m_closeButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_updateButton = nullptr;
    QTextBrowser* m_textBrowser = nullptr;
};
