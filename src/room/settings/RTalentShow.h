// The talent-show time dialog of the room settings panel: off, or one of three
// durations in seconds whose labels may come from the system configuration.
#pragma once

#include <QWidget>

class QPushButton;
class QRadioButton;

class RTalentShow : public QWidget
{
    Q_OBJECT
public:
    explicit RTalentShow(QWidget* parent = nullptr);
    ~RTalentShow() override;

    // The labels from system configuration "52", then the choice of the
    // room's current talent-show time.
    void initTimeOptions();
    int chosenTime() const { return m_nTime; }

signals:
    void sigCloseWidget();

private slots:
    void sltSaveData();
    void sltCloseTalnetShow(bool check);
    void slt20TalnetShow(bool check);
    void slt30TalnetShow(bool check);
    void slt60TalnetShow(bool check);

private:
    void takeTimeOf(QRadioButton* button);

    QRadioButton* m_close = nullptr;
    QRadioButton* m_20s = nullptr;
    QRadioButton* m_30s = nullptr;
    QRadioButton* m_60s = nullptr;
    int m_nTime = 0;
};
