// The home window's static widget tree (form "rLiveMainPanel"): the header
// with the button row and the profile, the tab bar, and the three pages of
// contacts, potential users and messages. A plain record of non-owning
// pointers; the window owns every widget.
#pragma once

class IMFriendListWidget;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QListView;
class QMyButton;
class QMyLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class QWidget;
class RImageLabelGif;
class rComboBox;

// One row of the messages page: item label, icon, preview, red point and a
// transparent full-row button.
struct MessageRowForm
{
    QWidget* row = nullptr;
    QLabel* item = nullptr;
    QLabel* icon = nullptr;
    QLabel* content = nullptr;
    QLabel* point = nullptr;
    QMyButton* button = nullptr;
};

class Ui_rLiveMainPanel
{
public:
    QGridLayout* gridLayout = nullptr;
    QFrame* frame = nullptr;
    QVBoxLayout* verticalLayout = nullptr;

    // Header.
    QWidget* widget_bg = nullptr;
    QWidget* widget_button = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QPushButton* pushButton_createFans = nullptr;
    QPushButton* pushButton_changePwd = nullptr;
    QPushButton* pushButton_min = nullptr;
    QPushButton* pushButton_close = nullptr;
    QWidget* widget_userInfo = nullptr;
    RImageLabelGif* label_logo = nullptr;
    QLabel* label_nickName = nullptr;
    QPushButton* pushButton_fans = nullptr;
    QWidget* widget_slogan = nullptr;
    QHBoxLayout* horizontalLayout_4 = nullptr;
    QMyLabel* label_slogan = nullptr;
    QPushButton* pushButton_slogan = nullptr;
    QPushButton* pushButton_left = nullptr;
    QPushButton* pushButton_right = nullptr;
    QScrollArea* scrollArea_medal = nullptr;

    // Tab bar and pages.
    QWidget* widget_data = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    QWidget* widget_listButton = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QWidget* widget_center = nullptr;
    QRadioButton* radioButton_fri = nullptr;
    QRadioButton* radioButton_PotentialUser = nullptr;
    QRadioButton* radioButton_msg = nullptr;
    QLabel* label_fri = nullptr;
    QLabel* label_PotentialUser = nullptr;
    QLabel* label_msg = nullptr;
    QLabel* label_friPoint = nullptr;
    QLabel* label_msgPoint = nullptr;
    QWidget* widget_effect = nullptr;
    QStackedWidget* stackedWidget = nullptr;

    // Contacts page.
    QWidget* page_fri = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QWidget* widget_playLiveButton = nullptr;
    QRadioButton* pushButton_playLive = nullptr;
    IMFriendListWidget* widget_message = nullptr;
    QWidget* widget_hline = nullptr;
    QWidget* widget_buttonGroup = nullptr;
    QHBoxLayout* horizontalLayout_5 = nullptr;
    QRadioButton* radioButton_addFri = nullptr;
    QWidget* widget_vline = nullptr;
    QRadioButton* radioButton_conMic = nullptr;

    // Potential-user page.
    QWidget* page_PotentialUser = nullptr;
    QVBoxLayout* verticalLayout_5 = nullptr;
    QWidget* widget_pbutton = nullptr;
    QLabel* label_button = nullptr;
    QRadioButton* radioButton_today = nullptr;
    QRadioButton* radioButton_threeDaysAgo = nullptr;
    QRadioButton* radioButton_sevenDaysAgo = nullptr;
    rComboBox* comboBox = nullptr;
    QWidget* widget_list = nullptr;
    QVBoxLayout* verticalLayout_6 = nullptr;
    QListView* listView = nullptr;
    QWidget* widget_noStyle = nullptr;
    QGridLayout* gridLayout_3 = nullptr;
    QWidget* widget_noStyleMain = nullptr;
    QLabel* label_noStyleImage = nullptr;
    QLabel* label_noStlyleText = nullptr;

    // Messages page.
    QWidget* page_msg = nullptr;
    QVBoxLayout* verticalLayout_4 = nullptr;
    MessageRowForm potential; // widget_potential
    MessageRowForm healtyScore; // widget_healtyScore
    MessageRowForm friMsg; // widget_friMsg
    MessageRowForm liveAssistant; // widget_LiveAssistant
    MessageRowForm sysMsg; // widget_sysMsg
    MessageRowForm nobleMsg; // widget_nobleMsg
    MessageRowForm subscribe; // widget_subscribe

    void setupUi(QWidget* rLiveMainPanel);
    void retranslateUi(QWidget* rLiveMainPanel);
};
