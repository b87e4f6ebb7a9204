/*
 * Edits named e-mail templates: the controls are a view of templates_, which does the loading,
 * saving and deleting. Take copies the controls into templates_ and Show copies them back, so a
 * button's handler calls Take, then the operation, then Show. Skipping Take would lose what the
 * user has typed since the last Show. Picking or typing a name goes through NameChange instead,
 * which passes on the name alone.
 */
#include "forms/windows/form_email_form.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "frame/widgets/shown_text.h"
#include "engine/base/text_codes.h"

namespace {

// Asks with the desktop's open dialog; cancelling gives an empty string, which the load button
// takes as no choice.
class DialogFileChooser : public TemplateFileChooser {
public:
    std::string Choose(QWidget* parent) override {
        return QFileDialog::getOpenFileName(parent, "Load from file", QString(),
                                            "Text (*.txt);;eml file (*.eml);;HTML (*.htm*);;All (*)")
            .toStdString();
    }
};

}  // namespace

TFormEmail1::TFormEmail1(const std::string& folder, QWidget* parent)
    : QDialog(parent), templates_(folder), dialogChooser_(std::make_unique<DialogFileChooser>()) {
    // Not owned through this pointer; dialogChooser_ keeps the default alive, so SetFileChooser
    // can return to it when given null.
    chooser_ = dialogChooser_.get();
    setObjectName("FormEmail1");
    setWindowTitle("Email Editor");
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel("Name of email", this), 0, 0);
    name_ = new QComboBox(this);
    name_->setObjectName("Name");
    name_->setEditable(true);
    // Enter in the name field must not add a row, since the rows mirror templates_.names and
    // selected is an index into them.
    name_->setInsertPolicy(QComboBox::NoInsert);
    grid->addWidget(name_, 0, 1);
    grid->addWidget(new QLabel("or type in manually. ", this), 0, 2);
    grid->addWidget(
        new QLabel("Typing in the name of the email will clear the editor in order to begin a new email template.",
                   this),
        1, 0, 1, 3);
    grid->addWidget(new QLabel("Subject Line", this), 2, 0);
    subject_ = new QLineEdit(this);
    subject_->setObjectName("Subject");
    grid->addWidget(subject_, 2, 1, 1, 2);
    grid->addWidget(new QLabel("The following variables can be inserted into your text:", this), 3, 0, 1, 2);
    grid->addWidget(new QLabel("{client1} {client2} {agent} {agency} {formlist} ", this), 3, 2);
    memo1_ = new QPlainTextEdit(this);
    memo1_->setObjectName("Memo1");
    grid->addWidget(memo1_, 4, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    load_ = new QPushButton("Load from file", this);
    delete_ = new QPushButton("Delete", this);
    replace_ = new QPushButton("Save Changes", this);
    buttons->addWidget(load_);
    buttons->addWidget(delete_);
    buttons->addWidget(replace_);
    grid->addLayout(buttons, 5, 0, 1, 3);
    resize(560, 420);

    // Fires for a picked row and for each typed character alike.
    connect(name_, &QComboBox::currentTextChanged, this, &TFormEmail1::NameChange);
    connect(replace_, &QPushButton::clicked, this, [this] {
        Take();
        templates_.Replace();
        Show();
    });
    connect(delete_, &QPushButton::clicked, this, [this] {
        Take();
        templates_.Delete();
        Show();
    });
    connect(load_, &QPushButton::clicked, this, [this] {
        // Asked before Take, so cancelling leaves templates_ untouched. If the load fails, Show is
        // skipped and the controls stay as they are.
        const std::string path = chooser_->Choose(this);
        if (path.empty()) return;
        Take();
        if (templates_.LoadFromFile(path)) Show();
    });
}

void TFormEmail1::showEvent(QShowEvent* event) {
    templates_.Start();
    Show();
    QDialog::showEvent(event);
}

void TFormEmail1::Take() {
    templates_.nameText = Kept(name_->currentText());
    templates_.subject = Kept(subject_->text());
    templates_.body.clear();
    const QString text = memo1_->toPlainText();
    // Splitting an empty text would give one empty line, so an empty editor is kept as no lines at
    // all. Otherwise blank lines count: "a", a blank line and "b" give three entries.
    if (!text.isEmpty())
        for (const QString& line : text.split('\n')) templates_.body.push_back(Kept(line));
}

void TFormEmail1::Show() {
    showing_ = true;
    // Refilling the box changes its text several times; unblocked, each change would signal
    // NameChange in the middle of the fill.
    const QSignalBlocker block(name_);
    name_->clear();
    for (const std::string& name : templates_.names) name_->addItem(Shown(name));
    // Set after the fill, because the first row added to an empty box selects itself, and before
    // the edit text, because selecting a row overwrites that text.
    name_->setCurrentIndex(templates_.selected);
    name_->setEditText(Shown(templates_.nameText));
    subject_->setText(Shown(templates_.subject));
    QStringList lines;
    for (const std::string& line : templates_.body) lines << Shown(line);
    memo1_->setPlainText(lines.join('\n'));
    showing_ = false;
}

void TFormEmail1::NameChange(const QString& text) {
    if (showing_) return;
    templates_.NameChange(Kept(text));
    // Show puts nameText into the box, so the user's own text is held here and put back
    // afterwards.
    const QString typed = text;
    Show();
    name_->setEditText(typed);
}
