/*
 * Lets the user pick one of three alignments and previews it on three sample numbers laid over a
 * framed box. The choice lives only in the button group, whose ids double as the alignment values.
 * A click, SetSelected and the showing of the dialog all lead to JustificationClick, which stacks
 * the labels and has DisplaySample work out each one's left edge.
 */
#include "quote/widgets/just_form.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "frame/core/process_setup.h"
#include "quote/commands/justification_layout.h"

TJustForm::TJustForm() {
    setObjectName("JustForm");
    setWindowTitle("Justification");
    auto* layout = new QVBoxLayout(this);
    auto* box = new QGroupBox("Justification", this);
    auto* items = new QHBoxLayout(box);
    Justification = new QButtonGroup(this);
    int id = 0;
    for (const char* caption : {"Left", "Center", "Right"}) {
        auto* button = new QRadioButton(caption, box);
        items->addWidget(button);
        // Ids follow the caption order: Left 0, Center 1, Right 2. DisplaySample casts the id
        // straight to the enum, so the order must not change.
        Justification->addButton(button, id++);
    }
    Justification->button(0)->setChecked(true);
    layout->addWidget(box);

    // The samples are placed by hand inside the frame.
    Bevel1 = new QFrame(this);
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFixedSize(220, 70);
    Sample1 = new QLabel("10.00", this);
    sample2 = new QLabel("111.00", this);
    Sample3 = new QLabel("1888.11", this);
    layout->addWidget(Bevel1);

    auto* buttons = new QHBoxLayout;
    OKBtn = new QPushButton("OK", this);
    CancelBtn = new QPushButton("Cancel", this);
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(Justification, &QButtonGroup::idClicked, this, [this] { JustificationClick(); });
}

int TJustForm::Selected() const { return Justification->checkedId(); }

void TJustForm::SetSelected(int item) {
    // An unknown id finds no button and leaves the choice as it was. Checking a button in code
    // sends no idClicked, so the samples are placed by the call below.
    if (QAbstractButton* button = Justification->button(item)) button->setChecked(true);
    JustificationClick();
}

void TJustForm::DisplaySample(QLabel* sample) {
    const QFontMetrics metrics(sample->font());
    const Util::TextWidth width = [&metrics](const std::string& text) {
        return metrics.horizontalAdvance(QString::fromStdString(text));
    };
    const QRect frame = Bevel1->geometry();
    // checkedId gives -1 when nothing is checked, which max turns into 0, the left alignment. The
    // leading :: is needed because the member Justification hides the enum of that name.
    const int left = SampleLeft(static_cast<::Justification>(std::max(0, Selected())), frame.left(), frame.width(),
                                width, sample->text().toStdString());
    sample->adjustSize();
    sample->move(left, sample->y());
}

void TJustForm::JustificationClick() {
    const QRect frame = Bevel1->geometry();
    // The labels start 5 pixels below the frame's top and step by 20, at offsets 5, 25 and 45
    // within its 70 pixels.
    int top = frame.top() + 5;
    for (QLabel* sample : {Sample1, sample2, Sample3}) {
        sample->move(sample->x(), top);
        sample->raise();
        top += 20;
        DisplaySample(sample);
    }
}

// The layout decides where the frame stands, so positions worked out before the first showing may
// be stale and are computed again here.
void TJustForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    JustificationClick();
}
