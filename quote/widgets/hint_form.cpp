/*
 * Builds a small tool window that stays on top and shows one of three stacked pages. The hint
 * number goes to model_, which then answers which page to show and whether the check box appears;
 * the widgets only reflect those answers. A click on the check box goes back to the model, and the
 * close button merely hides the window.
 */
#include "quote/widgets/hint_form.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <memory>

#include "frame/core/program_context.h"
#include "frame/widgets/form_ini.h"
#include "frame/core/process_setup.h"
#include "engine/base/text_codes.h"


TForm1Hint::TForm1Hint(ProgramContext& context) : context_(context), model_(context) {
    setObjectName("Form1Hint");
    setWindowTitle(HintWindowModel::Caption);
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(this);
    // Pages without tabs: the hint number alone chooses one.
    PageControl1 = new QStackedWidget(this);
    ListBox1 = new QListWidget;
    ListBox1->setObjectName("ListBox1");
    ListBox1->setSelectionMode(QAbstractItemView::NoSelection);
    for (const std::string& line : HintWindowModel::Lines()) {
        auto* item = new QListWidgetItem(QString::fromStdString(Cp1252ToUtf8(HintWindowModel::Shown(line))));
        // The title test reads the raw line, not the text that Shown returns for display.
        const bool title = HintWindowModel::IsTitle(line);
        item->setBackground(title ? QColor(0, 255, 255) : QColor(Qt::white));
        item->setForeground(QColor(Qt::black));
        ListBox1->addItem(item);
    }
    // The blank page in front puts the list at index 1 and the last page at index 2, so the order
    // of these three calls must fit what model_.Page() returns.
    PageControl1->addWidget(new QWidget);
    PageControl1->addWidget(ListBox1);
    PageControl1->addWidget(new QWidget);
    layout->addWidget(PageControl1, 1);
    auto* bottom = new QHBoxLayout;
    CheckBox1 = new QCheckBox(HintWindowModel::ShowInFutureCaption, this);
    // The clicked signal fires for the user's clicks, not for setChecked, so this first tick never
    // reaches the model.
    CheckBox1->setChecked(true);
    connect(CheckBox1, &QCheckBox::clicked, this, [this](bool checked) { model_.ShowInFutureClicked(checked); });
    BitBtn1 = new QPushButton(HintWindowModel::CloseCaption, this);
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::hide);
    bottom->addWidget(CheckBox1);
    bottom->addStretch(1);
    bottom->addWidget(BitBtn1);
    layout->addLayout(bottom);
    // The frame's layout table places the window below the main window.
    Util::LoadDefaultFormIni(context_, *this);
}

void TForm1Hint::SetHintNumber(int number) {
    // The model must have the number first, because the page and the check box are both read from
    // it.
    model_.SetHintNumber(number);
    PageControl1->setCurrentIndex(model_.Page());
    CheckBox1->setVisible(model_.CheckBoxVisible());
}
