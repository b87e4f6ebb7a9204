/*
 * Runs the health questionnaire as a modal dialog that shows one page of generated controls at a
 * time. SetInitialState picks the client and starts a flow over that client's answers, and it has
 * to come before anything that builds a page. The flow decides which page is current, and
 * SetQuestionnaireState rebuilds the controls from that page's rows. An edit travels from the
 * control's signal to RowChanged, which stores the answer, and on to RefreshRows, which brings the
 * other rows into line. rows_, controls_ and labels_ are matched by index, so they are cleared and
 * filled together.
 */
#include "health/windows/health_form.h"

#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

#include "frame/core/program_context.h"
#include "engine/api/exports.h"
#include "frame/widgets/form_ini.h"
#include "frame/widgets/shown_text.h"
#include "health/core/health_analysis.h"

namespace {

// The field a key is typed into: an edit, or an editable combo's edit. The
// combo holds the keyboard focus for its edit and hands keys on to it past
// the edit's own filters, so the filters below watch both.
QLineEdit* TypedField(QObject* watched) {
    // Gives null for a combo that is not editable and for any other kind of object, so callers
    // test the result before using it.
    if (auto* combo = qobject_cast<QComboBox*>(watched)) return combo->lineEdit();
    return qobject_cast<QLineEdit*>(watched);
}

// An editable combo is the parent of its edit, which is how the combo is found here; an edit
// standing alone gets just the first filter.
void WatchKeys(QLineEdit* edit, QObject* filter) {
    edit->installEventFilter(filter);
    if (auto* combo = qobject_cast<QComboBox*>(edit->parent())) combo->installEventFilter(filter);
}

// The HDL field keeps "d.dd": keys go through QuestionnairePages::TypeHdl.
class HdlKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        QLineEdit* edit = TypedField(watched);
        if (!edit || event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        using QuestionnairePages::HdlKey;
        HdlKey kind;
        char digit = '0';
        const QString text = key->text();
        // Backspace and Delete are told by key code before the text is looked at. Their text is a
        // control character, so they would otherwise fall to the last branch, reach the edit and
        // shorten "d.dd".
        if (key->key() == Qt::Key_Backspace) {
            kind = HdlKey::Backspace;
        } else if (key->key() == Qt::Key_Delete) {
            kind = HdlKey::Delete;
        } else if (text == ".") {
            kind = HdlKey::Point;
        } else if (text.size() == 1 && text[0].isDigit()) {
            kind = HdlKey::Digit;
            digit = static_cast<char>(text[0].toLatin1());
        } else {
            // Moving about is allowed; other characters are not.
            return !text.isEmpty() && text[0].isPrint();
        }
        const QuestionnairePages::HdlText typed =
            QuestionnairePages::TypeHdl({edit->text().toStdString(), edit->cursorPosition()}, kind, digit);
        // setText puts the cursor at the end, so the cursor is placed afterwards. The text change
        // also sends the combo's editTextChanged, which is how the new ratio reaches the record.
        edit->setText(QString::fromStdString(typed.text));
        edit->setCursorPosition(typed.cursor);
        // The key is used up here; passing it on would make the edit type it a second time.
        return true;
    }
};

// A digit typed where nothing is selected types over the next character.
class DigitKeys : public QObject {
public:
    using QObject::QObject;

protected:
    // Selects the character after the cursor and lets the key through, so the edit itself replaces
    // the selection. With "120" and the cursor after the 1, typing 5 selects the 2 and gives
    // "150". At the end of the text there is nothing to select and the digit is appended.
    bool eventFilter(QObject* watched, QEvent* event) override {
        QLineEdit* edit = TypedField(watched);
        if (!edit || event->type() != QEvent::KeyPress) return false;
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text.size() == 1 && text[0].isDigit() && !edit->hasSelectedText())
            edit->setSelection(edit->cursorPosition(), 1);
        return false;
    }
};

QString NumberText(double value) { return QString::number(static_cast<int>(value)); }

// An emptied number field becomes "0".
void ZeroWhenEmpty(QLineEdit* edit, const char* zero) {
    // The pointer is captured, not the characters, so the text must outlive the edit; the callers
    // pass literals. Waiting for editingFinished lets the user clear the field and type a new
    // number without a zero appearing in between.
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit, zero] {
        if (edit->text().isEmpty()) edit->setText(zero);
    });
}

const QRegularExpression& DigitsOnly() {
    // The star makes empty text acceptable too. QLineEdit holds back editingFinished while its
    // validator is unsatisfied, and ZeroWhenEmpty depends on that signal for an emptied field.
    static const QRegularExpression digits("[0-9]*");
    return digits;
}

}  // namespace

TfrmHealth::TfrmHealth(ProgramContext& context, HealthAnalysis& analysis, QWidget* parent)
    : QDialog(parent), context_(context), analysis_(analysis) {
    setObjectName("frmHealth");
    setWindowTitle("Health Form Questionaire");
    auto* layout = new QVBoxLayout(this);
    // One window for every page: a page taller than it scrolls, so that the
    // window never grows and its buttons stay where they are.
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // The page follows the width of the scroll area, so long labels wrap; there is no horizontal
    // bar to reach text beyond the edge.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    page_ = new QWidget(scroll);
    pageLayout_ = new QGridLayout(page_);
    scroll->setWidget(page_);
    layout->addWidget(scroll, 1);
    auto* buttons = new QHBoxLayout;
    btnBack_ = new QPushButton("< Back", this);
    btnNext_ = new QPushButton("Next >", this);
    // Return moves on, wherever the keys are.
    btnNext_->setDefault(true);
    // Buttons in a dialog are auto-default, and such a button takes Return while it has the focus.
    // Without this, Return on Back would go back.
    btnBack_->setAutoDefault(false);
    auto* cancel = new QPushButton("Cancel", this);
    buttons->addStretch(1);
    buttons->addWidget(btnBack_);
    buttons->addWidget(btnNext_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(btnBack_, &QPushButton::clicked, this, [this] { btnBackClick(); });
    connect(btnNext_, &QPushButton::clicked, this, [this] { btnNextClick(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    Util::LoadDefaultFormIni(context_, *this);
    // Set after the form settings are loaded, so this size holds whatever they did to the window.
    setFixedSize(454, 380);
}

TfrmHealth::~TfrmHealth() = default;

// Accept, reject and closing the window all end here, so the form settings are saved however the
// dialog is left.
void TfrmHealth::done(int result) {
    Util::SaveDefaultFormIni(context_, *this);
    QDialog::done(result);
}

// The client number is stored first because building the page reads that client's answers.
// Clearing justDoneAll_ keeps an earlier finished run from being reported again when the dialog is
// reused.
void TfrmHealth::SetInitialState(int n) {
    client_ = n;
    justDoneAll_ = false;
    flow_ = std::make_unique<QuestionnaireFlow>(analysis_.Clients().Client(n).QA);
    flow_->SetInitialState();
    SetQuestionnaireState();
}

// True only if the user got through to Finish; after Cancel the flag is still false from
// SetInitialState.
bool TfrmHealth::ShowQuestionnaire(int n, const std::string& caption) {
    SetInitialState(n);
    setWindowTitle(Shown(caption));
    exec();
    return justDoneAll_;
}

TQuestionnaireState TfrmHealth::State() const { return flow_ ? flow_->State() : qnMain; }

// The first row with exactly this label wins, and null means the current page has none. The
// pointer is good only until the next page is built, which deletes the controls.
QWidget* TfrmHealth::RowControl(const std::string& label) const {
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].label == label) return controls_[i];
    return nullptr;
}

void TfrmHealth::btnNextClick() {
    if (!flow_) return;
    // A true result means there is no further page, so the dialog finishes instead of building
    // one.
    if (flow_->Next()) {
        Finish();
        return;
    }
    SetQuestionnaireState();
}

void TfrmHealth::btnBackClick() {
    if (!flow_) return;
    flow_->Back();
    SetQuestionnaireState();
}

// The analysis is run before the dialog closes, so it is done by the time ShowQuestionnaire
// returns true.
void TfrmHealth::Finish() {
    analysis_.Finish(client_);
    justDoneAll_ = true;
    accept();
}

void TfrmHealth::SetQuestionnaireState() {
    for (QWidget* widget : controls_) delete widget;
    // Rows without a separate label hold null here, and deleting null does nothing. A deleted
    // widget leaves the grid by itself.
    for (QWidget* widget : labels_) delete widget;
    controls_.clear();
    labels_.clear();
    rows_ = QuestionnairePages::Rows(flow_->State());
    for (size_t i = 0; i < rows_.size(); ++i) {
        const QuestionRow& row = rows_[i];
        QWidget* control = MakeControl(row, i);
        QLabel* label = nullptr;
        // These kinds have no caption of their own and need a label beside them. Text and check
        // box rows carry their words in the control and span both columns.
        const bool labelled = row.kind == QuestionRow::List || row.kind == QuestionRow::NumberCombo ||
                              row.kind == QuestionRow::DecimalCombo || row.kind == QuestionRow::NumberEdit;
        if (labelled) {
            label = new QLabel(Shown(row.label), page_);
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
            pageLayout_->addWidget(label, static_cast<int>(i), 0);
            pageLayout_->addWidget(control, static_cast<int>(i), 1);
        } else {
            pageLayout_->addWidget(control, static_cast<int>(i), 0, 1, 2);
        }
        controls_.push_back(control);
        // Null is stored too, to keep the labels in step with the rows.
        labels_.push_back(label);
    }
    // The rows keep to the top of the page: the row after the last takes
    // the room left, also when no earlier page made that row (then the rows
    // would share it, and gaps would open between them). The first answer
    // takes the keys.
    const int below = static_cast<int>(rows_.size());
    // The grid never loses rows, so stretch left by a longer page must be cleared. After a page of
    // 8 rows the grid counts 9, with the stretch on row 8; a page of 3 then runs through all 9,
    // gives row 3 the stretch and sets row 8 back to 0.
    for (int row = 0; row < std::max(pageLayout_->rowCount(), below + 1); ++row)
        pageLayout_->setRowStretch(row, row == below ? 1 : 0);
    btnNext_->setText(flow_->FinishCaption() ? "Finish" : "Next >");
    btnBack_->setEnabled(flow_->BackEnabled());
    // The row count is an index no row has, so no list is skipped as the changed one. This must
    // precede the search for the focus, which depends on what is hidden or greyed.
    RefreshRows(rows_.size());
    // Tests isHidden rather than isVisible because the first page is built before the dialog is
    // shown, when isVisible is still false for every control.
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].kind != QuestionRow::Text && controls_[i]->isEnabled() && !controls_[i]->isHidden()) {
            controls_[i]->setFocus(Qt::TabFocusReason);
            break;
        }
}

// The flag is what the check box is next built from, so it is reset together with the engine's
// setting.
void TfrmHealth::ClearRemoveRedX() {
    removeRedX_ = false;
    SetNoRedX(0);
}

// Each control gets its starting value before its change signal is connected. Otherwise building a
// page would write answers, and RowChanged would run through controls_ while it is still being
// filled.
QWidget* TfrmHealth::MakeControl(const QuestionRow& row, size_t index) {
    TQuestionnaireAnswers& qa = analysis_.Clients().Client(client_).QA;
    switch (row.kind) {
    case QuestionRow::Text: {
        auto* label = new QLabel(Shown(row.label), page_);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        return label;
    }
    case QuestionRow::Check:
    case QuestionRow::RemoveRedX: {
        auto* box = new QCheckBox(Shown(row.label), page_);
        box->setEnabled(row.enabled);
        // The Red X choice is kept in removeRedX_, not in the client's answers, so it outlives the
        // page and its row's get is not called.
        box->setChecked(row.kind == QuestionRow::RemoveRedX ? removeRedX_ : row.get(qa) != 0);
        connect(box, &QCheckBox::toggled, this, [this, index, kind = row.kind](bool on) {
            if (kind == QuestionRow::RemoveRedX) {
                removeRedX_ = on;
                SetNoRedX(on ? -1 : 0);
                return;
            }
            RowChanged(index, on ? 1 : 0);
        });
        return box;
    }
    case QuestionRow::List: {
        auto* combo = new QComboBox(page_);
        for (const std::string& item : row.items) combo->addItem(Shown(item));
        // The box keeps to the page's width; its list shows the items whole.
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(12);
        combo->view()->setMinimumWidth(combo->view()->sizeHintForColumn(0) + 24);
        combo->setCurrentIndex(static_cast<int>(row.get(qa)));
        connect(combo, &QComboBox::currentIndexChanged, this, [this, index](int item) {
            // Index -1 means that no item is selected and is not stored as an answer.
            if (item >= 0) RowChanged(index, item);
        });
        return combo;
    }
    case QuestionRow::NumberCombo:
    case QuestionRow::DecimalCombo: {
        const bool decimal = row.kind == QuestionRow::DecimalCombo;
        auto* combo = new QComboBox(page_);
        combo->setEditable(true);
        // Without this, Return would add the typed text to the list as a new item.
        combo->setInsertPolicy(QComboBox::NoInsert);
        for (const std::string& item : row.items) combo->addItem(Shown(item));
        QLineEdit* edit = combo->lineEdit();
        if (decimal) {
            // The filter is a child of the edit and is deleted with it when the page changes.
            WatchKeys(edit, new HdlKeys(edit));
            ZeroWhenEmpty(edit, "0.00");
            combo->setEditText(QString::fromStdString(QuestionnairePages::HdlFormat(row.get(qa))));
        } else {
            edit->setValidator(new QRegularExpressionValidator(DigitsOnly(), edit));
            WatchKeys(edit, new DigitKeys(edit));
            ZeroWhenEmpty(edit, "0");
            combo->setEditText(NumberText(row.get(qa)));
        }
        // Picking an item also changes the edit's text, so this one signal covers both typing and
        // choosing.
        connect(combo, &QComboBox::editTextChanged, this, [this, index, decimal](const QString& text) {
            RowChanged(index, decimal ? std::atof(text.toStdString().c_str())
                                      : QuestionnairePages::NumberFieldValue(text.toStdString()));
        });
        return combo;
    }
    case QuestionRow::NumberEdit: {
        auto* edit = new QLineEdit(NumberText(row.get(qa)), page_);
        // Nine digits at most by default, since 999999999 still fits in an int.
        edit->setMaxLength(row.maxLength > 0 ? row.maxLength : 9);
        edit->setValidator(new QRegularExpressionValidator(DigitsOnly(), edit));
        edit->installEventFilter(new DigitKeys(edit));
        ZeroWhenEmpty(edit, "0");
        connect(edit, &QLineEdit::textChanged, this, [this, index](const QString& text) {
            RowChanged(index, QuestionnairePages::NumberFieldValue(text.toStdString()));
        });
        return edit;
    }
    }
    // Reached only for a kind the switch does not know; the blank widget keeps controls_ in step
    // with rows_.
    return new QWidget(page_);
}

// The answer is stored first, because both the sections and the visibility of other rows are
// worked out from it. Rows without a setter are ignored.
void TfrmHealth::RowChanged(size_t row, double value) {
    if (row >= rows_.size() || !rows_[row].set) return;
    rows_[row].set(analysis_.Clients().Client(client_).QA, value);
    const TQuestionnaireState state = flow_->State();
    if (state == qnMain || state == qnSmokingTobaccoUse) flow_->SectionsFromAnswers();
    RefreshRows(row);
}

// Applies the stored answers to the whole page. The changed row's own list is not set again, since
// it already shows the choice.
void TfrmHealth::RefreshRows(size_t changed) {
    const TQuestionnaireAnswers& qa = analysis_.Clients().Client(client_).QA;
    for (size_t i = 0; i < rows_.size(); ++i) {
        const QuestionRow& row = rows_[i];
        const bool visible = !row.visible || row.visible(qa);
        controls_[i]->setVisible(visible);
        if (labels_[i]) labels_[i]->setVisible(visible);
        if (row.enabledWhen) {
            const bool enabled = row.enabled && row.enabledWhen(qa);
            controls_[i]->setEnabled(enabled);
            if (labels_[i]) labels_[i]->setEnabled(enabled);
        }
        // The cast relies on text being given for Text rows only, whose control is a QLabel.
        if (row.text) static_cast<QLabel*>(controls_[i])->setText(Shown(row.text(qa)));
        // Another row's answer may move this one (the family ages).
        if (i == changed || row.kind != QuestionRow::List) continue;
        auto* combo = static_cast<QComboBox*>(controls_[i]);
        const int item = static_cast<int>(row.get(qa));
        if (combo->currentIndex() != item) {
            // Signals are blocked so that moving the list does not call RowChanged, which would
            // store the answer again and re-enter this loop.
            const QSignalBlocker block(combo);
            combo->setCurrentIndex(item);
        }
    }
}

namespace Hutil {

// Green text stands for stored, red for not stored. The label's own palette is copied and changed,
// so its other colours stay as they were.
void SetLabelRateStoredFontColor(QLabel& label, bool stored) {
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, stored ? QColor(0, 128, 0) : QColor(255, 0, 0));
    label.setPalette(palette);
}

}  // namespace Hutil
