// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog_host.h"

#include "read_only_field.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

using namespace texts;

namespace {

// Each test below runs once per entry, so the expectations have to hold for both layouts.
constexpr Language kLanguages[] = {Language::English, Language::Chinese};

// Name that assistive technology reads for the widget.
QString AccessibleName(QWidget* widget)
{
    // The name is read back through Qt's accessibility interface and not from the widget's
    // property. A widget without such an interface gives an empty string.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible == nullptr ? QString() : accessible->text(QAccessible::Name);
}

class DialogHostTest : public ::testing::TestWithParam<Language> {
protected:
    // window_ is declared before host_, so it exists when the host is built on it and is destroyed
    // after the host.
    DialogHostTest() : window_(std::make_unique<QWidget>()), host_(window_.get(), GetParam()) {}

    std::unique_ptr<QWidget> window_;
    DialogHost host_;
};

TEST_P(DialogHostTest, CreatesEveryNumberedControlWithItsWidgetType)
{
    int created = 0;
    for (const ControlEntry& control : DialogControls()) {
        // Entries without a number cannot be looked up through the host, so they are left out of
        // the count as well.
        if (control.number == kNoControlNumber)
            continue;
        QWidget* widget = host_.Control(control.number);
        ASSERT_NE(widget, nullptr) << control.number;
        // All numbered controls are direct children of the window, so their geometries share one
        // coordinate system and the tests below can compare them.
        EXPECT_EQ(widget->parentWidget(), window_.get());
        ++created;
        switch (control.kind) {
        case ControlKind::PushButton:
            ASSERT_NE(host_.Button(control.number), nullptr) << control.number;
            // The caption is compared with the table's text for the language under test, decoded
            // from UTF-8.
            EXPECT_EQ(host_.Caption(control.number), QString::fromUtf8(ControlCaption(control, GetParam())));
            break;
        case ControlKind::CheckBox:
            EXPECT_NE(host_.CheckBox(control.number), nullptr) << control.number;
            break;
        case ControlKind::RadioButton:
            EXPECT_NE(host_.RadioButton(control.number), nullptr) << control.number;
            break;
        case ControlKind::Edit:
            // Read-only fields are drawn fields, not line edits; the others are editable.
            if (control.style & kReadOnly) {
                EXPECT_NE(host_.Field(control.number), nullptr) << control.number;
                EXPECT_EQ(host_.Edit(control.number), nullptr) << control.number;
            } else {
                ASSERT_NE(host_.Edit(control.number), nullptr) << control.number;
                EXPECT_FALSE(host_.Edit(control.number)->isReadOnly()) << control.number;
            }
            break;
        case ControlKind::RichEdit:
            ASSERT_NE(host_.RichEdit(control.number), nullptr) << control.number;
            EXPECT_TRUE(host_.RichEdit(control.number)->isReadOnly());
            break;
        case ControlKind::ComboBox:
            ASSERT_NE(host_.ComboBox(control.number), nullptr) << control.number;
            // No entry is selected at the start, even in a list that already has items.
            EXPECT_EQ(host_.ComboBox(control.number)->currentIndex(), -1) << control.number;
            break;
        case ControlKind::Label:
            EXPECT_NE(host_.Label(control.number), nullptr) << control.number;
            break;
        case ControlKind::GroupBox:
            EXPECT_NE(host_.GroupBox(control.number), nullptr) << control.number;
            break;
        case ControlKind::Custom:
            EXPECT_NE(host_.Custom(control.number), nullptr) << control.number;
            break;
        }
    }
    // A fixed total, because the loop alone would still pass if entries vanished from the table.
    EXPECT_EQ(created, 149);
    // An unknown number gives null, and so does a typed accessor asked for a control of another
    // kind.
    EXPECT_EQ(host_.Control(1009), nullptr);
    EXPECT_EQ(host_.Button(IDC_STATUS_FIELD), nullptr) << "a rich-text field is no button";
    EXPECT_EQ(host_.Custom(IDC_ROLL_ANGLE_LABEL), nullptr) << "a label is no custom area";
    EXPECT_EQ(host_.Edit(IDC_PORT_LIST), nullptr);
}

TEST_P(DialogHostTest, FrameSizeFollowsTheFontsBaseUnits)
{
    const QFontMetrics metrics(host_.LayoutFont());
    // The average width of the 52 letters, rounded to the nearest pixel in whole numbers: an
    // advance of 390 gives 390 / 26 = 15, plus 1 is 16, halved is 8, where the exact value is 7.5.
    const int average_width =
        (metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 26 + 1) /
        2;
    EXPECT_EQ(host_.BaseUnits(), QSize(average_width, metrics.height()));
    EXPECT_EQ(host_.LayoutFont().pointSize(), 10);

    // Sizes in dialog units. Four horizontal units make one average character width and eight
    // vertical units one font height, so with base units of 8 by 16 the English frame of 327 by
    // 228 is 654 by 456 pixels.
    const int frame_width = GetParam() == Language::English ? 327 : 307;
    const int frame_height = GetParam() == Language::English ? 228 : 229;
    const QRect frame = host_.Control(IDC_SHOWN_FRAME)->geometry();
    // Half a pixel of tolerance allows for rounding to whole pixels and nothing more.
    EXPECT_NEAR(frame.width(), frame_width * average_width / 4.0, 0.5);
    EXPECT_NEAR(frame.height(), frame_height * metrics.height() / 8.0, 0.5);
    // isVisibleTo tells whether the frame would appear if the window were shown. The window is
    // never shown here, so isVisible would be false for every control and prove nothing.
    EXPECT_FALSE(host_.Control(IDC_SHOWN_FRAME)->isVisibleTo(window_.get()));

    // The lamp: 8 × 14 dialog units of the English layout, narrower with the Chinese one, at the
    // right-hand end of the progress bar.
    const double narrowing = frame_width / 327.0;
    const QRect bar = host_.Control(IDC_PROGRESS_BAR)->geometry();
    const QRect lamp = host_.Control(IDC_LAMP)->geometry();
    EXPECT_NEAR(lamp.width(), 8 * narrowing * average_width / 4.0, 1.5);
    EXPECT_NEAR(lamp.height(), 14 * metrics.height() / 8.0, 1.5);
    // QRect::right() is the last column inside the bar, so the lamp is expected to start one pixel
    // further on.
    EXPECT_NEAR(lamp.left(), bar.right() + 1, 1);
    const QSize layout = host_.LayoutPixelSize();
    // The whole layout is larger than the shown frame in both directions, because it also holds
    // the controls beyond the frame.
    EXPECT_GT(layout.width(), frame.width());
    EXPECT_GT(layout.height(), frame.height());
}

TEST_P(DialogHostTest, OnlyTheFrameControlsLieInsideIt)
{
    // The frame itself is hidden, but its rectangle still marks which part of the layout is meant
    // to be seen.
    const QRect frame = host_.Control(IDC_SHOWN_FRAME)->geometry();
    for (int number :
         {IDC_PORT_LIST, IDC_PORT_BUTTON, IDC_ATTITUDE_VIEW, IDC_ROLL_ANGLE_FIELD, IDC_GYRO_CALIBRATION_BUTTON,
          IDC_STATUS_FIELD, IDC_FIRMWARE_VERSION_FIELD, IDC_LAMP, IDC_PROGRESS_BAR, IDC_UPGRADE_BUTTON})
        EXPECT_TRUE(frame.contains(host_.Control(number)->geometry())) << number;
    for (int number : {IDC_GIMBAL_TYPE_LIST, IDC_ROLL_KT_FIELD, IDC_GIMBAL_STATE_FIELD, IDC_CALIBRATION_CODE_FIELD,
                       IDC_VIEW_3D_RADIO, IDC_SENSOR_X_SIGN_CHECK, IDC_CELL_15_FIELD,
                       IDC_ACC_ADVANCED_CALIBRATION_BUTTON, IDC_TEMPERATURE_OUTPUT_FIELD, IDC_CAMERA_AUX3_BUTTON})
        EXPECT_FALSE(frame.intersects(host_.Control(number)->geometry())) << number;
}

struct NameCase {
    int number;
    const char* english;
    const char* chinese;
};

TEST_P(DialogHostTest, AccessibleNamesComeFromCaptionsAndLabels)
{
    const NameCase cases[] = {
        // buttons, check boxes and radio buttons: their caption
        {IDC_PORT_BUTTON, "Open Port", "开始调试"},
        {IDC_UPLOAD_PARAMETER_BUTTON, "Upload  Parameter", "上传参数"},
        {IDC_GYRO_ADVANCED_CALIBRATION_BUTTON, "Gyro  Advanced Calibration", "陀螺仪高级校准"},
        {IDC_CAMERA_PHOTO_BUTTON, "Photo", "拍照"},
        {IDC_MOTOR_1_REVERSE_CHECK, "Motor 1 Revers", "电机1旋转反向"},
        {IDC_VIEW_GA_RADIO, "GA", "GA"},
        // fields: the caption of the label beside them
        {IDC_STATUS_FIELD, "STAT", "通信状态:"},
        {IDC_GIMBAL_STATE_FIELD, "GBSTAT", "运行状态:"},
        {IDC_ERROR_CODE_FIELD, "ERR CODE", "错误码:"},
        {IDC_CALIBRATION_CODE_FIELD, "CALIBCODE", "校准码"},
        {IDC_FIRMWARE_VERSION_FIELD, "FIRM VER", "固件版本:"},
        {IDC_CELL_00_FIELD, "00", "00"},
        {IDC_CELL_15_FIELD, "15", "15"},
        {IDC_ACC_Z_FIELD, "Acce Z", "加速度Z"},
        {IDC_ROLL_MAX_POWER_FIELD, "Max Power", "最大功率"},
        {IDC_TEMPERATURE_TARGET_FIELD, "TEMP", "TEMP"},
        {IDC_SENSOR_Z_INDEX_LIST, "Z Index", "Z轴索引"},
        {IDC_MOTOR_3_POLE_PAIRS_FIELD, "Pole Paris 3", "电机3极对数"},
    };
    for (const NameCase& c : cases) {
        // The literals are UTF-8, so the Chinese captions have to be decoded as such before they
        // are compared.
        const QString expected = QString::fromUtf8(GetParam() == Language::English ? c.english : c.chinese);
        QWidget* widget = host_.Control(c.number);
        ASSERT_NE(widget, nullptr) << c.number;
        // The name is checked twice: as the property set on the widget, and as Qt's accessibility
        // interface passes it on.
        EXPECT_EQ(widget->accessibleName(), expected) << c.number;
        EXPECT_EQ(AccessibleName(widget), expected) << c.number;
    }
}

TEST_P(DialogHostTest, SetCaptionRenamesTheLabelledField)
{
    // Renaming a label has to reach the field beside it, or assistive technology would go on
    // reading the old name for that field.
    host_.SetCaption(IDC_PITCH_ANGLE_LABEL, QStringLiteral("Pitch Angle"));
    EXPECT_EQ(host_.Caption(IDC_PITCH_ANGLE_LABEL), QStringLiteral("Pitch Angle"));
    EXPECT_EQ(host_.Control(IDC_PITCH_ANGLE_FIELD)->accessibleName(), QStringLiteral("Pitch Angle"));

    host_.SetCaption(IDC_PORT_BUTTON, QString::fromUtf8(GetParam() == Language::English ? "Close Port" : "停止调试"));
    // A button carries its own caption, so its text and its accessible name both have to follow
    // the change.
    EXPECT_EQ(host_.Button(IDC_PORT_BUTTON)->text(), host_.Caption(IDC_PORT_BUTTON));
    EXPECT_EQ(host_.Button(IDC_PORT_BUTTON)->accessibleName(), host_.Caption(IDC_PORT_BUTTON));
}

TEST_P(DialogHostTest, ControlsBehaveAsTheLayoutSays)
{
    for (int number : {IDC_SENSOR_X_INDEX_LIST, IDC_SENSOR_Y_INDEX_LIST, IDC_SENSOR_Z_INDEX_LIST}) {
        QComboBox* list = host_.ComboBox(number);
        // The three index lists are filled by the layout itself with 0 to 2 in mind, while the
        // gimbal type list below starts empty.
        ASSERT_EQ(list->count(), 3) << number;
        EXPECT_EQ(list->itemText(2), QStringLiteral("2"));
        EXPECT_TRUE(list->isEditable());
    }
    EXPECT_EQ(host_.ComboBox(IDC_GIMBAL_TYPE_LIST)->count(), 0);
    EXPECT_EQ(host_.CheckBox(IDC_SENSOR_X_SIGN_CHECK)->layoutDirection(), Qt::RightToLeft) << "caption left of the box";
    // An auto-default button in a dialog can be pressed with the Enter key, which is not wanted
    // for this one.
    EXPECT_FALSE(host_.Button(IDC_GIMBAL_RUN_BUTTON)->autoDefault());

    // The five radio buttons exclude each other.
    host_.RadioButton(IDC_VIEW_3D_RADIO)->setChecked(true);
    // Checking the second button has to clear the first without any help from the caller.
    host_.RadioButton(IDC_VIEW_GX_RADIO)->setChecked(true);
    EXPECT_FALSE(host_.RadioButton(IDC_VIEW_3D_RADIO)->isChecked());

    // A custom area takes its owner's widget.
    QFrame* view = host_.Custom(IDC_ATTITUDE_VIEW);
    ASSERT_NE(view->layout(), nullptr);
    auto* content = new QWidget;
    // Adding to the layout makes the view the parent of the content, so the view deletes it and
    // the test does not have to.
    view->layout()->addWidget(content);
    EXPECT_EQ(content->parentWidget(), view);
    EXPECT_EQ(host_.Custom(IDC_PROGRESS_BAR)->frameShadow(), QFrame::Sunken);
}

TEST_P(DialogHostTest, TabOrderFollowsTheLayout)
{
    // From the port list through the shown buttons to the controls beyond the frame.
    const QList<int> expected = {IDC_PORT_BUTTON,
                                 IDC_OPEN_PARAMETER_FILE_BUTTON,
                                 IDC_SAVE_PARAMETER_FILE_BUTTON,
                                 IDC_UPLOAD_PARAMETER_BUTTON,
                                 IDC_DOWNLOAD_PARAMETER_BUTTON,
                                 IDC_SAVE_TO_FLASH_BUTTON,
                                 IDC_GIMBAL_RUN_BUTTON,
                                 IDC_GIMBAL_STOP_BUTTON,
                                 IDC_GYRO_CALIBRATION_BUTTON,
                                 IDC_OPEN_FIRMWARE_BUTTON,
                                 IDC_UPGRADE_BUTTON,
                                 IDC_CAMERA_PHOTO_BUTTON,
                                 IDC_MOTOR_CALIBRATION_BUTTON,
                                 IDC_ROLL_KT_FIELD};
    // Collects the expected controls in the order the focus chain reaches them. Other widgets on
    // the way are passed over, so the test fixes the relative order and not that the controls are
    // direct neighbours.
    QList<int> order;
    QWidget* widget = host_.Control(IDC_PORT_LIST);
    // The focus chain is a ring, so the step limit ends the walk if one of the expected controls
    // is never reached.
    for (int step = 0; step < 1000 && widget != nullptr && order.size() < expected.size(); ++step) {
        widget = widget->nextInFocusChain();
        for (int number : expected)
            if (widget == host_.Control(number))
                order.append(number);
    }
    EXPECT_EQ(order, expected);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, DialogHostTest, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<Language>& info) {
                             // Gives each run a readable suffix, such as
                             // BothLanguages/DialogHostTest.TabOrderFollowsTheLayout/Chinese,
                             // instead of a bare index.
                             return info.param == Language::English ? "English" : "Chinese";
                         });

}  // namespace
