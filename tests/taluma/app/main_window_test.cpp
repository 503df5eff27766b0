// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_fixture.h"

#include "thread_creation_refused.h"

#include "vexo_led.h"
#include "vexo_progress_bar.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QRadioButton>

#include <array>

using namespace firmware;
using namespace gimbal;
using namespace host;
using namespace texts;

namespace {

struct LanguageCase {
    const char* lan_value;
    int frame_width;   // dialog units of frame 1148
    int frame_height;
    const char* roll_label;
    const char* yaw_label;
    const char* menu_popup;
    const char* menu_item;
    const char* port_button;
};

const LanguageCase kLanguageCases[] = {
    {"CN", 307, 229, "滚转角", "指向角", "语言", "英语", "开始调试"},
    {"cn", 327, 228, "Roll Angle", "Yaw Angle", "Language", "Chinese", "Open Port"},
    {"EN", 327, 228, "Roll Angle", "Yaw Angle", "Language", "Chinese", "Open Port"},
};

TEST_F(WindowTest, ShowsOnlyTheUpperLeftFrameInTheSettingsLanguage)
{
    for (const LanguageCase& c : kLanguageCases) {
        window_.reset();
        StartWindow(std::string("[Setting]\r\nLAN=") + c.lan_value + "\r\n");
        SCOPED_TRACE(c.lan_value);
        const QRect frame = Controls().ToPixels({0, 0, c.frame_width, c.frame_height});
        EXPECT_EQ(window_->width(), frame.width());
        EXPECT_EQ(window_->height(), window_->MenuBar()->height() + frame.height());
        EXPECT_EQ(window_->minimumSize(), window_->maximumSize());
        EXPECT_EQ(window_->windowTitle(), QStringLiteral("VuzaduVizaRI"));
        EXPECT_TRUE(window_->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_FALSE(window_->windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_EQ(Caption(1120), QString::fromUtf8(c.roll_label));
        EXPECT_EQ(Caption(1122), QString::fromUtf8(c.yaw_label));
        EXPECT_EQ(Caption(1002), QString::fromUtf8(c.port_button));
        // The language pop-up first, the help pop-up beside it; '&' marks an access key.
        const QList<QAction*> menus = window_->MenuBar()->actions();
        ASSERT_EQ(menus.size(), 2);
        EXPECT_EQ(menus[0]->text().remove('&'), QString::fromUtf8(c.menu_popup));
        ASSERT_EQ(menus[0]->menu()->actions().size(), 1);
        EXPECT_EQ(menus[0]->menu()->actions()[0]->text(), QString::fromUtf8(c.menu_item));
        // The settings file keeps the value exactly as read.
        EXPECT_NE(ReadWholeFile(directory_.SettingsPath()).find(std::string("LAN=") + c.lan_value + "\r\n"),
                  std::string::npos);
    }
}

TEST_F(WindowTest, StartStateOfControls)
{
    StartWindow("[Setting]\r\nLAN=EN\r\nGIMBALTYPE=;;A;;B;\r\n");
    EXPECT_TRUE(Controls().RadioButton(1115)->isChecked());
    for (int field : {1028, 1110, 1111, 1155, 1113})
        EXPECT_FALSE(Controls().Control(field)->isEnabled()) << field;
    QComboBox* gimbal_types = Controls().ComboBox(1003);
    ASSERT_EQ(gimbal_types->count(), 2);
    EXPECT_EQ(gimbal_types->itemText(0), QStringLiteral("A"));
    EXPECT_EQ(gimbal_types->itemText(1), QStringLiteral("B"));
    for (int list : {1003, 1004, 1005, 1006, 1085})
        EXPECT_EQ(Controls().ComboBox(list)->currentIndex(), -1) << list;
    // Every edit field shows its parameter: 0, 0.0 for the ratios, 1 for the pole pairs.
    const struct {
        int control;
        const char* text;
    } fields[] = {{1019, "0"}, {1077, "0"}, {1108, "0.0"}, {1123, "0.0"}, {1076, "1"}, {1140, "1"}};
    for (const auto& f : fields)
        EXPECT_EQ(Controls().Edit(f.control)->text(), QString::fromLatin1(f.text)) << f.control;
    EXPECT_EQ(Controls().Control(1077)->toolTip(), QStringLiteral("Desc:Normal Run Max Power\nRange:[0 100]"));
    EXPECT_EQ(Controls().Control(1092)->toolTip(), QStringLiteral("Desc:Object Tracking Gain KD\nRange:[0 255]"));
}

TEST_F(WindowTest, TransmitThreadThatCannotStartIsReportedOnTheStatusLine)
{
    {
        ThreadCreationRefused refused;
        StartWindow("[Setting]\r\nLAN=EN\r\n");
    }
    EXPECT_EQ(FieldText(1110), QStringLiteral("Frame Sending Could Not Start !"));
    EXPECT_EQ(FieldColour(1110), QColor(255, 0, 0));
    window_->close();
}

TEST_F(WindowTest, CommandButtonsSwitchAsAGroup)
{
    StartWindow("[Setting]\r\nLAN=EN\r\n");
    const std::array<int, 22> command_buttons = {1007, 1008, 1010, 1012, 1013, 1016, 1011, 1151,
                                                 1083, 1154, 1107, 1139, 1029, 1048, 1084, 1086,
                                                 1087, 1017, 1020, 1112, 1144, 1061};
    const std::array<int, 4> always_usable = {1002, 1014, 1015, 1027};
    for (bool on : {true, false}) {
        window_->EnableCommandButtons(on);
        for (int button : command_buttons)
            EXPECT_EQ(Controls().Button(button)->isEnabled(), on) << button;
        for (int button : always_usable)
            EXPECT_TRUE(Controls().Button(button)->isEnabled()) << button;
        EXPECT_FALSE(Controls().Button(1028)->isEnabled());
    }
}

TEST_F(WindowTest, ColouredFieldHoldsOnlyTheLastTextInItsColour)
{
    StartWindow("[Setting]\r\nLAN=EN\r\n");
    const struct {
        std::uint32_t bgr;
        QColor rgb;
    } colours[] = {
        {0x0000FF, QColor(255, 0, 0)},
        {0xFF00FF, QColor(255, 0, 255)},
        {0x00FF00, QColor(0, 255, 0)},
        {0x123456, QColor(0x56, 0x34, 0x12)},
        {0x000000, QColor(0, 0, 0)},
    };
    for (const auto& c : colours) {
        window_->WriteColouredField(1155, c.bgr, " 0A");
        EXPECT_EQ(FieldText(1155), QStringLiteral(" 0A"));
        EXPECT_EQ(FieldColour(1155), c.rgb);
    }
    // The same text in the same colour again, as every frame writes the error code: the field
    // stays as it is, and is put right again once something else has changed it.
    int rebuilt = 0;
    QObject::connect(Controls().RichEdit(1155)->document(), &QTextDocument::contentsChanged, [&] { ++rebuilt; });
    for (int repeat = 0; repeat < 2; ++repeat) {
        window_->WriteColouredField(1155, 0x000000, " 0A");
        EXPECT_EQ(FieldText(1155), QStringLiteral(" 0A"));
        EXPECT_EQ(FieldColour(1155), QColor(0, 0, 0));
    }
    EXPECT_EQ(rebuilt, 0);
    Controls().RichEdit(1155)->setPlainText(QStringLiteral("other"));
    window_->WriteColouredField(1155, 0x000000, " 0A");
    EXPECT_EQ(FieldText(1155), QStringLiteral(" 0A"));
    EXPECT_EQ(FieldColour(1155), QColor(0, 0, 0));
    window_->WriteColouredField(1155, 0x0000FF, "first text");
    window_->WriteColouredField(1155, 0x000000, "second");
    EXPECT_EQ(FieldText(1155), QStringLiteral("second"));
    QTextCursor cursor(Controls().RichEdit(1155)->document());
    for (int position = 1; position <= 6; ++position) {
        cursor.setPosition(position);
        EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(0, 0, 0)) << position;
        EXPECT_DOUBLE_EQ(cursor.charFormat().fontPointSize(), 10.5);
        EXPECT_FALSE(cursor.charFormat().font().bold());
    }
    EXPECT_EQ(Controls().RichEdit(1155)->palette().color(QPalette::Base), QColor(230, 220, 240));
    EXPECT_TRUE(Controls().RichEdit(1155)->isReadOnly());
    EXPECT_FALSE(Controls().RichEdit(1155)->document()->isUndoAvailable());

    window_->ShowStatus(0x000000, 131);
    EXPECT_EQ(FieldText(1110), QStringLiteral(" "));
    window_->ShowStatus(0x000000, 99999);
    EXPECT_EQ(FieldText(1110), QString());
    window_->ShowGimbalState(134);
    EXPECT_EQ(FieldText(1111), QStringLiteral("Gimbal Running"));
}

void PressKey(QWidget* target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

TEST_F(WindowTest, EnterUploadsWhileTheLinkIsAliveAndNeverPressesAButton)
{
    StartWindow("[Setting]\r\nLAN=EN\r\n");
    QPushButton* focused = Controls().Button(1014);
    int clicks = 0;
    QObject::connect(focused, &QPushButton::clicked, [&] { ++clicks; });
    focused->setFocus();
    for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
        window_->ShowStatus(0x000000, 131);
        ASSERT_TRUE(window_->Session().LinkAlive());
        PressKey(focused, key);
        EXPECT_EQ(window_->Session().FrameMode(), 1);
        EXPECT_EQ(FieldText(1110), QStringLiteral("Parameter Is Uploading ..."));
        EXPECT_EQ(clicks, 0);
        EXPECT_TRUE(window_->isVisible());
    }
}

TEST_F(WindowTest, EnterDoesNothingOnceTheLinkCountsAsLost)
{
    StartWindow("[Setting]\r\nLAN=EN\r\n");
    ASSERT_TRUE(WaitUntil([&] { return !window_->Session().LinkAlive(); }));
    EXPECT_EQ(FieldText(1110), QStringLiteral("Communication Lost !"));
    EXPECT_EQ(FieldColour(1110), QColor(255, 0, 255));
    EXPECT_EQ(window_->Session().CommandCode(), 2);
    PressKey(Controls().Button(1008), Qt::Key_Return);
    EXPECT_EQ(window_->Session().FrameMode(), 17);
    EXPECT_EQ(FieldText(1110), QStringLiteral("Communication Lost !"));
    EXPECT_TRUE(window_->isVisible());

    // The loss is announced once per silence: sixty ticks later it has not come back.
    window_->ShowStatus(0x000000, 131);
    ServeEventsFor(std::chrono::milliseconds(600));
    EXPECT_EQ(FieldText(1110), QStringLiteral(" "));
    EXPECT_EQ(window_->Session().CommandCode(), 2);
}

TEST_F(WindowTest, EscapeClosesTheWindowAndSavesTheSettings)
{
    StartWindow("[Setting]\r\nLAN=EN\r\nGIMBALTYPE=;;A;;B;\r\n");
    PressKey(Controls().Edit(1019), Qt::Key_Escape);
    EXPECT_FALSE(window_->isVisible());
    const std::string settings = ReadWholeFile(directory_.SettingsPath());
    EXPECT_NE(settings.find("GIMBALTYPE=;;A;;B;\r\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("CAMERATYPE=\r\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("COMNUM="), std::string::npos) << settings;
}

TEST_F(WindowTest, LanguageCommandWritesTheOtherLanguageAndClosesForARestart)
{
    const struct {
        const char* lan_value;
        const char* written;
    } cases[] = {{"CN", "LAN=EN\r\n"}, {"EN", "LAN=CN\r\n"}, {"cn", "LAN=CN\r\n"}};
    for (const auto& c : cases) {
        window_.reset();
        StartWindow(std::string("[Setting]\r\nLAN=") + c.lan_value + "\r\n");
        SCOPED_TRACE(c.lan_value);
        EXPECT_FALSE(window_->m_restart);
        window_->MenuBar()->actions()[0]->menu()->actions()[0]->trigger();
        EXPECT_TRUE(window_->m_restart);
        ASSERT_TRUE(WaitUntil([&] { return !window_->isVisible(); }));
        const std::string settings = ReadWholeFile(directory_.SettingsPath());
        EXPECT_NE(settings.find(c.written), std::string::npos) << settings;
        EXPECT_NE(settings.find("COMNUM="), std::string::npos) << settings;
    }
}

TEST_F(WindowTest, TypedParameterValuesAreLimitedToTheirRange)
{
    StartWindow("[Setting]\r\nLAN=EN\r\n");
    const struct {
        int control;
        const char* typed;
        double held;
        const char* shown;
    } cases[] = {
        {1019, "300", 255.0, "255"},     // m_roll_pid_kt, 0-255
        {1019, "", 0.0, ""},             // empty reads as 0 and stays empty
        {1076, "", 1.0, "1"},            // m_motor1_pole_pairs, 1-255
        {1023, "12.7", 12.7, "12.7"},    // inside: the text stays
        {1077, "150", 100.0, "100"},     // m_roll_max_power, 0-100
        {1108, "25.5", 10.0, "10.0"},    // m_roll_pidtgain_ratio, 0.0-10.0
    };
    for (const auto& c : cases) {
        Controls().Edit(c.control)->setText(QString::fromLatin1(c.typed));
        const std::size_t row = [&] {
            for (std::size_t i = 0; i < kParameterTable.size(); ++i)
                if (kParameterTable[i].control == c.control)
                    return i;
            return kParameterTable.size();
        }();
        ASSERT_LT(row, kParameterTable.size());
        EXPECT_DOUBLE_EQ(window_->Parameters().Real(row), c.held) << c.control << " " << c.typed;
        EXPECT_EQ(Controls().Edit(c.control)->text(), QString::fromLatin1(c.shown)) << c.control;
    }
    // A refresh rounds what was inside and kept as typed.
    window_->RefreshParameterFields();
    EXPECT_EQ(Controls().Edit(1023)->text(), QStringLiteral("13"));
}

TEST_F(WindowTest, CaptureSelectorsTakesCheckBoxesAndChosenListPositions)
{
    StartWindow("[Setting]\r\nLAN=EN\r\nGIMBALTYPE=A;B\r\n");
    window_->SetCheckState(1130, 1);
    window_->SetCheckState(1127, 1);
    window_->SetListSelection(1003, 1);
    window_->SetListSelection(1005, 2);
    window_->SetListSelection(1006, 7);  // beyond the last item: nothing chosen
    window_->CaptureSelectors();
    const struct {
        const char* key;
        int value;
    } expected[] = {
        {"m_sensor_x_sign", 1}, {"m_sensor_y_sign", 0}, {"m_motor1_dir_rev", 1},
        {"m_motor1_angle_rev", 0}, {"m_gimbal_type", 1}, {"m_camera_type", -1},
        {"m_sensor_x_index", 2}, {"m_sensor_y_index", -1}, {"m_sensor_z_index", -1},
    };
    for (const auto& e : expected)
        EXPECT_EQ(window_->Parameters().Integer(*FindParameter(e.key)), e.value) << e.key;
}

TEST_F(WindowTest, LampAndProgressBarChangeOnlyWhileShown)
{
    StartWindow("[Setting]\r\nLAN=EN\r\n");
    const QColor button_face = window_->palette().color(QPalette::Button);
    EXPECT_EQ(window_->Lamp()->Color(), button_face);
    window_->SetLampColour(0xFF00FF);
    window_->SetProgressPosition(40);
    EXPECT_EQ(window_->Lamp()->Color(), QColor(255, 0, 255));
    EXPECT_EQ(window_->ProgressBar()->Position(), 40);
    window_->SetLampColour(std::nullopt);
    EXPECT_EQ(window_->Lamp()->Color(), button_face);
    window_->hide();
    window_->SetLampColour(0xFF0000);
    window_->SetProgressPosition(100);
    EXPECT_EQ(window_->Lamp()->Color(), button_face);
    EXPECT_EQ(window_->ProgressBar()->Position(), 40);
}

TEST(ProgressBarTest, FillEndsAtTheTruncatedShare)
{
    const struct {
        int width;
        int position;
        int fill;
    } cases[] = {{168, 50, 84}, {101, 1, 1}, {168, 0, 0}, {168, 100, 168}, {168, 255, 428}, {99, 33, 32}};
    for (const auto& c : cases)
        EXPECT_EQ(CVexoProgressBar::FillWidth(c.width, c.position), c.fill) << c.width << " " << c.position;
}

// Depth-first search of the accessibility tree for an object with that name and role.
QAccessibleInterface* FindAccessible(QAccessibleInterface* node, const QString& name, QAccessible::Role role)
{
    if (node == nullptr)
        return nullptr;
    if (node->text(QAccessible::Name) == name && node->role() == role)
        return node;
    for (int i = 0; i < node->childCount(); ++i) {
        if (QAccessibleInterface* found = FindAccessible(node->child(i), name, role))
            return found;
    }
    return nullptr;
}

TEST_F(WindowTest, ControlsAreFoundByTheirCaptionsThroughAccessibility)
{
    StartWindow("[Setting]\r\nLAN=EN\r\n");
    const struct {
        const char* name;
        QAccessible::Role role;
        int control;
    } cases[] = {
        {"Open Port", QAccessible::Button, 1002},
        {"Upload  Parameter", QAccessible::Button, 1007},
        {"Gyro  Advanced Calibration", QAccessible::Button, 1154},
        {"X Positive Sign", QAccessible::CheckBox, 1130},
        {"Motor 3 Revers", QAccessible::CheckBox, 1129},
        {"X Index", QAccessible::ComboBox, 1005},
        {"3D", QAccessible::RadioButton, 1115},
        {"Roll Angle", QAccessible::EditableText, 1021},
        {"STAT", QAccessible::EditableText, 1110},
        {"Acce X", QAccessible::EditableText, 1033},
    };
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window_.get());
    for (const auto& c : cases) {
        QAccessibleInterface* found = FindAccessible(root, QString::fromUtf8(c.name), c.role);
        ASSERT_NE(found, nullptr) << c.name;
        EXPECT_EQ(found->object(), Controls().Control(c.control)) << c.name;
    }
}

}  // namespace

namespace {

TEST_F(WindowTest, TelemetryFieldsAreWrittenOnlyWhileShownAndAttitudeOnlyWith3dChecked)
{
    StartWindow("[Setting]\r\nLAN=EN\r\n");
    const std::vector<TelemetryFieldText> common = {{1021, "1.25", true}, {1055, "2.5", false}};
    window_->ShowTelemetry(common);
    EXPECT_EQ(Controls().Field(1021)->text(), QStringLiteral("1.25"));
    EXPECT_EQ(Controls().Field(1055)->text(), QStringLiteral("2.5"));

    Controls().RadioButton(1117)->setChecked(true);  // "GX"
    window_->ShowTelemetry({{1021, "9.00", true}, {1055, "3.5", false}});
    EXPECT_EQ(Controls().Field(1021)->text(), QStringLiteral("1.25"));
    EXPECT_EQ(Controls().Field(1055)->text(), QStringLiteral("3.5"));

    Controls().RadioButton(1115)->setChecked(true);
    window_->hide();
    window_->ShowTelemetry({{1021, "7.00", true}, {1055, "7.5", false}});
    window_->SetControlText(1046, "  1.2");
    EXPECT_EQ(Controls().Field(1021)->text(), QStringLiteral("1.25"));
    EXPECT_EQ(Controls().Field(1055)->text(), QStringLiteral("3.5"));
    EXPECT_EQ(Controls().Field(1046)->text(), QStringLiteral("  1.2"));
}

// Answers the first question box that comes up with the given button.
class QuestionAnswer {
public:
    explicit QuestionAnswer(QMessageBox::StandardButton answer)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this, answer] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ++shown_;
                caption_ = box->windowTitle();
                box->button(answer)->click();
            }
        });
        timer_.start(5);
    }
    int Shown() const { return shown_; }
    const QString& Caption() const { return caption_; }

private:
    QTimer timer_;
    int shown_ = 0;
    QString caption_;
};

TEST_F(WindowTest, CommandButtonsConfirmAndCheckTheirPrecondition)
{
    const struct {
        int button;
        QMessageBox::StandardButton answer;
        int boxes;
        const char* box_caption;
        int command;           // pending afterwards; 0 when nothing was sent
        const char* status;
        QColor colour;
    } cases[] = {
        {1012, QMessageBox::NoButton, 0, "", 1, "Sending Gimbal Run Cmd ...", QColor(0, 0, 0)},
        {1048, QMessageBox::NoButton, 0, "", 17, "Sending Camera Photo Cmd ...", QColor(0, 0, 0)},
        {1016, QMessageBox::No, 1, "Motor Calibration", 0, " ", QColor(0, 0, 0)},
        {1011, QMessageBox::Yes, 1, "Gimbal Angle Calibration", 5, "Gimbal Calibration Running ...", QColor(0, 0, 0)},
        // Needs the calibration-ready flag of a status page, which has not come.
        {1083, QMessageBox::Yes, 0, "", 0, "Conditions Not Satisfied，Please Retry Later.", QColor(255, 0, 255)},
    };
    for (const auto& c : cases) {
        window_.reset();
        StartWindow("[Setting]\r\nLAN=EN\r\n");
        SCOPED_TRACE(c.button);
        window_->EnableCommandButtons(true);
        QuestionAnswer answer(c.answer);
        Controls().Button(c.button)->click();
        EXPECT_EQ(answer.Shown(), c.boxes);
        if (c.boxes > 0) {
            EXPECT_EQ(answer.Caption(), QString::fromUtf8(c.box_caption));
        }
        EXPECT_EQ(window_->Session().CommandCode(), c.command);
        EXPECT_EQ(FieldText(1110), QString::fromUtf8(c.status));
        EXPECT_EQ(FieldColour(1110), c.colour);
    }
}

}  // namespace
