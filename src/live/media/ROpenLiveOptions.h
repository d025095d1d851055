#pragma once

#include <QHash>
#include <QStringList>
#include <QVector>
#include <QWidget>

class QCheckBox;
class QListView;
class QModelIndex;
class QStandardItemModel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class LabelToast;

// The open-live settings ("开播设置"): title, cover, camera, live type and
// mode, video quality and place. The live-room window finds the controls by
// object name and runs the open-live flow itself.
class ROpenLiveOptions : public QWidget
{
    Q_OBJECT

public:
    explicit ROpenLiveOptions(QWidget* parent = nullptr);
    ~ROpenLiveOptions() override;

    // Loads the place lists, asks for the whitelist, prepares the controls
    // from the RTC controller's current parameters and shows the widget.
    void initLocation();

    // Fills the province, city and coordinate tables from the two files.
    bool loadJSFile(const QString& listPath, const QString& locationPath);
    const QStringList& provinces() const { return m_provinceList; }
    QStringList citiesOf(const QString& province) const { return m_cityMap.value(province); }
    QVector<double> coordinatesOf(const QString& place) const { return m_locationMap.value(place); }
    double locationOffset() const { return m_locationOffset; }
    QListView* provinceView() const { return m_provinceView; }
    QListView* cityView() const { return m_cityView; }

public slots:
    // The place picker: the province list, a province's cities, a city, the
    // place of the client's IP, and closing the lists when the focus leaves.
    void updateLocation();
    void updateCombox(const QModelIndex& index);
    void sltShowClick(const QModelIndex& index);
    void sltGetLocation();
    void sltFocusChanged(QWidget* old, QWidget* now);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private slots:
    void sltBeautyLiveToggled(bool checked);
    void sltGameLiveToggled(bool checked);
    void sltResolutionActivated(int index);
    void sltOpenLiveClicked();
    void updateTitleEnabled();

private:
    void buildForm();
    QListView* makePopup(const char* styleSheet);
    void closeLists();
    static bool titleLocked();

    QPushButton* m_hideButton = nullptr;
    QPushButton* m_openLiveButton = nullptr;
    QLabel* m_liveLogo = nullptr;
    QLineEdit* m_liveTitle = nullptr;
    QComboBox* m_camera = nullptr;
    QRadioButton* m_beautyLive = nullptr;
    QRadioButton* m_gameLive = nullptr;
    QPushButton* m_cityButton = nullptr;
    QPushButton* m_cityLocate = nullptr;
    QComboBox* m_resolution = nullptr;
    QSpinBox* m_fps = nullptr;
    QSpinBox* m_bitrate = nullptr;
    QRadioButton* m_independMode = nullptr;
    QRadioButton* m_unionMode = nullptr;
    QCheckBox* m_orientation = nullptr;
    LabelToast* m_toast = nullptr;

    QStringList m_provinceList;
    QHash<QString, QStringList> m_cityMap;
    QHash<QString, QVector<double>> m_locationMap;
    QListView* m_cityView = nullptr;
    QListView* m_provinceView = nullptr;
    QStandardItemModel* m_cityModel = nullptr;
    QStandardItemModel* m_provinceModel = nullptr;
    QString m_curProvince;
    int m_bCityListShown = 0;
    double m_locationOffset = 0;
    bool m_focusWatched = false;
};
