// SPDX-License-Identifier: GPL-3.0-or-later
#include "ferrow_form.h"

#include "app_icon.h"
#include "form_fonts.h"
#include "live_slider.h"

#include <QBoxLayout>
#include <QApplication>
#include <QComboBox>
#include <QFocusFrame>
#include <QVector>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>

using namespace sbus;

namespace {

constexpr int kLayoutSpacing = 6;
constexpr int kSliderLimit = 105;
constexpr int kRowLabelWidth = 145;
constexpr int kHistoryButtonGap = 9;
constexpr int kHistoryButtonWidth = 90;

QString FormText(const char* text)
{
    return QCoreApplication::translate("QT_Project", text);
}

template <typename Layout>
Layout* MakeLayout(QWidget* parent, const char* name)
{
    auto* layout = new Layout(parent);
    layout->setObjectName(QString::fromLatin1(name));
    layout->setSpacing(kLayoutSpacing);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

template <typename Layout>
Layout* MakeNestedLayout(const char* name)
{
    auto* layout = new Layout;
    if (name != nullptr)
        layout->setObjectName(QString::fromLatin1(name));
    layout->setSpacing(kLayoutSpacing);
    return layout;
}

QWidget* MakeContainer(QWidget* window, const char* name, Geometry geometry)
{
    auto* container = new QWidget(window);
    container->setObjectName(QString::fromLatin1(name));
    container->setGeometry(geometry.x, geometry.y, geometry.width, geometry.height);
    return container;
}

template <typename Widget>
Widget* Named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLabel* MakeHeader(QWidget* parent, const char* name, const char* text)
{
    auto* header = Named(new QLabel(FormText(text), parent), name);
    header->setFont(FormFont("楷体", 15));
    return header;
}

QPushButton* MakeTopButton(QWidget* parent, const char* name)
{
    auto* button = Named(new QPushButton(parent), name);
    button->setMinimumSize(50, 40);
    button->setFont(FormFont("宋体", 10));
    return button;
}

QString ValueFieldHtml(const QString& text)
{
    return QStringLiteral(
               "<html><head><meta name=\"qrichtext\" content=\"1\" /></head>"
               "<body style=\" font-family:'黑体'; font-size:11pt; font-weight:400; font-style:normal;\">"
               "<p align=\"center\" style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px;"
               " -qt-block-indent:0; text-indent:0px;\"><span style=\" font-family:'SimSun'; "
               "font-size:12pt;\">%1</span></p>"
               "</body></html>")
        .arg(text.toHtmlEscaped());
}

ChannelRowWidgets MakeRow(QWidget* parent, QVBoxLayout* table, const ChannelRow& row, const char* caption,
                          const char* legend, int labelPointSize)
{
    auto* layout = MakeNestedLayout<QHBoxLayout>(row.layoutName);
    table->addLayout(layout);

    auto* label = Named(new QLabel(FormText(caption), parent), row.labelName);
    label->setFixedWidth(kRowLabelWidth);
    label->setFont(FormFont("宋体", labelPointSize));
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);

    auto* box = Named(new QComboBox(parent), row.boxName);
    if (row.function == GimbalFunction::Pitch) {
        box->setFixedSize(70, 30);
    } else {
        box->setMinimumSize(60, 30);
        box->setMaximumSize(70, 30);
    }
    box->setFont(FormFont("仿宋", 20));
    box->setLayoutDirection(Qt::LeftToRight);
    // The open list's rows take the desktop's own font and row height, not the box's 20 points,
    // so that a list of all channels fits on a low screen.
    const QFont listFont = QApplication::font("QComboMenuItem");
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        box->addItem(QString::number(channel));
        box->setItemData(box->count() - 1, listFont, Qt::FontRole);
    }
    box->setAccessibleName(label->text());
    // On Linux Qt reports a combo box's current text as its name; the caption stays reachable
    // through the description.
    box->setAccessibleDescription(label->text());
    layout->addWidget(box);

    auto* slider = Named(new LiveSlider(Qt::Horizontal, parent), row.sliderName);
    // Sliders and attitude fields move with every tick. Filling their own background (the
    // window's colour) makes them opaque, so a change repaints them alone, not the window behind.
    slider->setAutoFillBackground(true);
    slider->setRange(-kSliderLimit, kSliderLimit);
    slider->setValue(0);
    if (row.legendName != nullptr) {
        auto* column = MakeNestedLayout<QVBoxLayout>(nullptr);
        column->addWidget(Named(new QLabel(FormText(legend), parent), row.legendName));
        column->addWidget(slider);
        layout->addLayout(column);
    } else {
        layout->addWidget(slider);
    }

    auto* value = Named(new QTextBrowser(parent), row.valueName);
    value->setMaximumSize(60, 30);
    value->setFont(FormFont("黑体", 11));
    // Substitute fonts run taller than the form's own; a scroll bar would hide the number.
    value->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    value->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ShowFieldValue(value, QStringLiteral("0"));
    value->setAccessibleName(label->text());
    layout->addWidget(value);

    return {box, slider, value};
}

QLineEdit* MakeAttitudePair(QWidget* parent, QHBoxLayout* bar, const char* labelName, const char* caption,
                            const char* fieldName)
{
    auto* label = Named(new QLabel(FormText(caption), parent), labelName);
    label->setMaximumWidth(kRowLabelWidth);
    label->setFont(FormFont("宋体", 11));
    label->setAlignment(Qt::AlignCenter);
    bar->addWidget(label);

    auto* field = Named(new QLineEdit(parent), fieldName);
    // Numbers and "N/A" look the same unshaped; shaping them was most of the cost of each new value.
    QFont unshaped = field->font();
    unshaped.setStyleStrategy(QFont::PreferNoShaping);
    field->setFont(unshaped);
    field->setBackgroundRole(QPalette::Window);
    field->setAutoFillBackground(true);
    field->setAccessibleName(label->text());
    bar->addWidget(field);
    return field;
}

}  // namespace

void ShowFieldValue(QTextBrowser* field, const QString& text)
{
    // After the first write the field's one paragraph already has its centring and character
    // format: replacing its characters keeps both and costs far less than parsing the markup
    // again, which the live values would do for every changed number.
    QTextDocument* document = field->document();
    if (document->isEmpty() || document->blockCount() != 1) {
        field->setHtml(ValueFieldHtml(text));
        return;
    }
    // Positions, not visual moves: moving to the end of a line would lay the text out first.
    QTextCursor cursor(document);
    cursor.setPosition(1);
    QTextCharFormat format = cursor.charFormat();
    // Numbers look the same unshaped; shaping them was most of the cost of each new value.
    format.setFontStyleStrategy(QFont::PreferNoShaping);
    cursor.setPosition(0);
    cursor.setPosition(document->firstBlock().length() - 1, QTextCursor::KeepAnchor);
    cursor.insertText(text, format);
}

FerrowForm BuildFerrowForm(QWidget* window, const TextSet& texts)
{
    FerrowForm form{};
    window->resize(970, 463);
    window->setMinimumSize(970, 450);
    window->setMaximumSize(970, 480);
    window->setWindowIcon(FerrowIcon());

    // Top bar: port list, the three buttons and the status field.
    QWidget* top = MakeContainer(window, "layoutWidget", {21, 11, 571, 42});
    auto* topLayout = MakeLayout<QHBoxLayout>(top, "horizontalLayout_6");
    form.comComboBox = Named(new QComboBox(top), "comComboBox");
    form.comComboBox->setMinimumSize(80, 35);
    form.comComboBox->setFont(FormFont("仿宋", 9));
    // A virtual port's full path would widen the list until the buttons beside it clip their
    // captions; the list keeps its minimum width and shows the path's start.
    form.comComboBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    topLayout->addWidget(form.comComboBox);
    form.startPushButton = MakeTopButton(top, "startPushButton");
    form.updatePushButton = MakeTopButton(top, "updatePushButton");
    form.programPushButton = MakeTopButton(top, "programPushButton");
    for (QPushButton* button : {form.startPushButton, form.updatePushButton, form.programPushButton})
        topLayout->addWidget(button);
    form.linkStatusLineEdit = Named(new QLineEdit(top), "linkStatusLineEdit");
    form.linkStatusLineEdit->setMinimumSize(120, 30);
    form.linkStatusLineEdit->setMaximumWidth(16666);
    // The form's own face at the field's 12 points: the status messages were sized for it.
    form.linkStatusLineEdit->setFont(FormFont("宋体", 12));
    form.linkStatusLineEdit->setAccessibleName(FormText(texts.linkStatusName));
    topLayout->addWidget(form.linkStatusLineEdit);

    // Help text.
    auto* help = Named(new QLabel(FormText(texts.helpText), window), "label");
    help->setGeometry(texts.helpGeometry.x, texts.helpGeometry.y, texts.helpGeometry.width, texts.helpGeometry.height);
    help->setFont(FormFont("宋体", 10));
    help->setTextFormat(Qt::AutoText);
    help->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    help->setWordWrap(true);

    form.DefaultPushButton = Named(new QPushButton(FormText(texts.defaultButton), window), "DefaultPushButton");
    const Geometry& defaultGeometry = texts.defaultButtonGeometry;
    form.DefaultPushButton->setGeometry(defaultGeometry.x, defaultGeometry.y, defaultGeometry.width,
                                        defaultGeometry.height);
    form.DefaultPushButton->setMinimumSize(1, 1);
    form.DefaultPushButton->setMaximumSize(texts.defaultButtonMaximum.width, texts.defaultButtonMaximum.height);
    form.DefaultPushButton->setFont(FormFont("宋体", 10));

    // The status field's history, beside "Restore default": the top bar leaves the status field
    // no room to spare.
    form.historyPushButton = Named(new QPushButton(FormText(texts.historyButton), window), "historyPushButton");
    form.historyPushButton->setGeometry(defaultGeometry.x + defaultGeometry.width + kHistoryButtonGap,
                                        defaultGeometry.y, kHistoryButtonWidth, defaultGeometry.height);
    form.historyPushButton->setFont(FormFont("宋体", 10));

    // Channel table: gimbal header, four rows, camera header, three rows.
    QWidget* table = MakeContainer(window, "layoutWidget1", {20, 60, 577, 381});
    auto* tableLayout = MakeLayout<QVBoxLayout>(table, "verticalLayout");
    tableLayout->addWidget(MakeHeader(table, "label_2", texts.gimbalHeader));
    for (std::size_t i = 0; i < kChannelRowCount; ++i) {
        if (i == kGimbalRowCount)
            tableLayout->addWidget(MakeHeader(table, "label_3", texts.cameraHeader));
        form.rows[i] = MakeRow(table, tableLayout, kChannelRows[i], texts.rowCaptions[i], texts.legends[i],
                               texts.rowLabelPointSize);
    }

    // Attitude bar: roll, pitch, yaw.
    QWidget* attitude = MakeContainer(window, "layoutWidget2", {600, 420, 362, 22});
    auto* attitudeLayout = MakeLayout<QHBoxLayout>(attitude, "horizontalLayout_8");
    form.lineEdit = MakeAttitudePair(attitude, attitudeLayout, "zoomLabel_4", texts.rollCaption, "lineEdit");
    form.lineEdit_2 = MakeAttitudePair(attitude, attitudeLayout, "zoomLabel_3", texts.pitchCaption, "lineEdit_2");
    form.lineEdit_3 = MakeAttitudePair(attitude, attitudeLayout, "zoomLabel_5", texts.yawCaption, "lineEdit_3");

    // Read-only text browsers draw no focus of their own: a focus frame around the value that holds
    // the keyboard focus shows where it is.
    auto* focusFrame = new QFocusFrame(window);
    QVector<QWidget*> values;
    for (const ChannelRowWidgets& row : form.rows)
        values.push_back(row.value);
    QObject::connect(qApp, &QApplication::focusChanged, focusFrame, [focusFrame, values](QWidget*, QWidget* now) {
        focusFrame->setWidget(values.contains(now) ? now : nullptr);
    });

    // Tab follows the reading order: the port bar, the channel table, then the right-hand column
    // with Default above the attitude.
    QWidget::setTabOrder(form.rows.back().value, form.DefaultPushButton);
    QWidget::setTabOrder(form.DefaultPushButton, form.historyPushButton);
    QWidget::setTabOrder(form.historyPushButton, form.lineEdit);
    return form;
}
