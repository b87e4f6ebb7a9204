/*
 * Builds the requirements window and keeps its memo, dates and client labels in step with the
 * chosen company, client tab and face amount. The signal handlers settle the face in faceToUse_
 * and end in RefreshInfo, which reads the selected company's record and writes the result into the
 * widgets. The flag refreshing_ is shared by the handlers and the loading code, so that changes
 * the form makes to its own widgets start no further refresh. FillCompanies has to succeed once
 * before RefreshInfo does anything. Read errors go through Guarded to TellOnce.
 */
#include "health/windows/medu_form.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>
#include <cmath>

#include "engine/base/exception_error.h"
#include "engine/base/money_text.h"
#include "frame/core/process_setup.h"
#include "frame/widgets/shown_text.h"
#include "platform/prompter.h"

namespace {

// The face box shows whole dollars, the cents cut.
QString FaceShown(double face) { return QString::fromStdString(MoneyText::Amount(std::trunc(face), 0)); }

}  // namespace

// The widgets get this dialog as parent, so Qt deletes them with it. The constructor reads no
// file: the company list, memo and dates stay empty until FillCompanies and RefreshInfo run.
TfrmMedu::TfrmMedu(Prompter& prompter, MeduSources sources, QWidget* parent)
    : QDialog(parent), prompter_(prompter), sources_(std::move(sources)) {
    setObjectName("frmMedu");
    setWindowTitle("ZEB Medical Underwriting Requirements");
    resize(343, 253);
    auto* layout = new QGridLayout(this);
    lbName_ = new QLabel(this);
    QFont bold = lbName_->font();
    bold.setBold(true);
    lbName_->setFont(bold);
    lbAge_ = new QLabel(this);
    lbSex_ = new QLabel(this);
    // The name comes from client data. As plain text, a name holding "<" or "&" shows as typed
    // instead of being taken for markup.
    for (QLabel* label : {lbName_, lbAge_, lbSex_}) label->setTextFormat(Qt::PlainText);
    layout->addWidget(lbName_, 0, 0, 1, 2);
    layout->addWidget(lbAge_, 1, 0);
    layout->addWidget(lbSex_, 1, 1);
    layout->addWidget(new QLabel("Face Amount", this), 2, 0);
    cbFace_ = new QComboBox(this);
    cbFace_->setEditable(true);
    // A typed amount is used for the lookup but does not join the list.
    cbFace_->setInsertPolicy(QComboBox::NoInsert);
    for (const char* face : {"0", "50,000", "100,000", "150,000", "200,000", "250,000", "300,000", "400,000",
                             "500,000", "750,000", "1,000,000", "2,000,000", "5,000,000"})
        cbFace_->addItem(face);
    // Ten characters are just enough for "99,999,999", the text DoFaceChange puts in for a clamped
    // face. The validator's pattern also matches an empty box, so editingFinished still comes when
    // the box has been emptied.
    cbFace_->lineEdit()->setMaxLength(10);
    cbFace_->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9,]*"), cbFace_->lineEdit()));
    layout->addWidget(cbFace_, 2, 1);
    cbCompany_ = new QComboBox(this);
    layout->addWidget(cbCompany_, 3, 0, 1, 2);
    tabs_ = new QTabBar(this);
    tabs_->addTab("Client 1");
    tabs_->addTab("Client 2");
    layout->addWidget(tabs_, 4, 0, 1, 2);
    memo_ = new QPlainTextEdit(this);
    memo_->setReadOnly(true);
    layout->addWidget(memo_, 5, 0, 1, 2);
    layout->addWidget(new QLabel("Requirements were published", this), 6, 0);
    lbPublished_ = new QLabel(this);
    layout->addWidget(lbPublished_, 6, 1);
    layout->addWidget(new QLabel("Vellomark last made changes", this), 7, 0);
    lbChanged_ = new QLabel(this);
    layout->addWidget(lbChanged_, 7, 1);

    // currentIndexChanged also fires when code changes the index, hence the test of refreshing_.
    connect(cbCompany_, &QComboBox::currentIndexChanged, this, [this] {
        if (!refreshing_) RefreshInfo(false);
    });
    // For a joint quote the one face in the box is stored for both clients, otherwise only for the
    // client of the selected tab. If the first call clamps the face, the second reads the clamped
    // text from the box.
    auto faceChanged = [this] {
        if (refreshing_) return;
        if (sources_.joint && sources_.joint()) {
            DoFaceChange(0);
            DoFaceChange(1);
        } else {
            DoFaceChange(SelectedClient());
        }
        RefreshInfo(false);
    };
    // A pick from the list arrives by activated, a typed amount by editingFinished on Enter or
    // when the box loses focus. Neither fires when code sets the text.
    connect(cbFace_, &QComboBox::activated, this, faceChanged);
    connect(cbFace_->lineEdit(), &QLineEdit::editingFinished, this, faceChanged);
    // The box must show the new tab's stored face before the refresh, because RefreshInfo reads
    // the box back into faceToUse_ for the selected client. In the other order the previous
    // client's face would overwrite this one's.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int tab) {
        if (refreshing_ || tab < 0) return;
        const QSignalBlocker block(cbFace_);
        cbFace_->setEditText(FaceShown(faceToUse_[static_cast<size_t>(tab)]));
        RefreshInfo(false);
    });
}

TfrmMedu::~TfrmMedu() = default;

// Answers true only when the work ran to its end. An exception that is neither ExceptionError nor
// a std::exception passes through to the caller.
bool TfrmMedu::Guarded(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const ExceptionError& e) {
        TellOnce(e.GetData());
    } catch (const std::exception& e) {
        TellOnce(e.what());
    }
    return false;
}

// told_ lasts as long as the window, so a text once told stays quiet even after good reads in
// between.
void TfrmMedu::TellOnce(const std::string& text) {
    // Every company change reads the files again: a damaged one is named once.
    if (!told_.insert(text).second) return;
    prompter_.Error(Util::ApplicationTitle, text.c_str());
}

// The list is read into a new TMeduInfo that replaces info_ only on success, so a failed read
// leaves the former list and combo box as they were. The critical illness choice is asked again on
// each call and selects the pair of files.
bool TfrmMedu::FillCompanies() {
    const bool ci = sources_.criticalIllness && sources_.criticalIllness();
    auto info = std::make_unique<TMeduInfo>(TMeduInfo::GetMedCompFileName(ci, sources_.networkNotMaster),
                                            TMeduInfo::GetMedFactFileName(ci, sources_.networkNotMaster));
    if (!Guarded([&info] { info->ReadCompanies(); })) return false;
    // Damage is told but does not stop the fill: the companies that were read are still listed.
    if (!info->Damage().empty()) TellOnce(info->Damage());
    info_ = std::move(info);
    // Clearing the box and adding the first item both change the current index. Without the flag,
    // each would run RefreshInfo on a half-filled list. The memo is therefore not refreshed here;
    // that is left to the caller.
    refreshing_ = true;
    cbCompany_->clear();
    for (int i = 0; i < info_->GetNumberOfCompanies(); ++i) cbCompany_->addItem(Shown(info_->GetCompanyName(i)));
    cbCompany_->setCurrentIndex(cbCompany_->count() > 0 ? 0 : -1);
    refreshing_ = false;
    if (sources_.client) ShowClientLabels(sources_.client(0));
    return true;
}

// Loads the list on first use. The selection is made with signals blocked, so the memo keeps its
// former content until RefreshInfo is called.
bool TfrmMedu::CompanyExists(const std::string& code) {
    if (!info_ && !FillCompanies()) return false;
    const int index = info_->GetCompanyIndex(code);
    if (index < 0) return false;
    const QSignalBlocker block(cbCompany_);
    cbCompany_->setCurrentIndex(index);
    return true;
}

// An index other than 1, even -1, counts as client 0, which keeps the result a valid index into
// faceToUse_.
int TfrmMedu::SelectedClient() const { return tabs_->currentIndex() == 1 ? 1 : 0; }

// The box is the only source of the face, so callers set its text first. It is rewritten only when
// the amount was clamped, so that the user sees the figure in use.
void TfrmMedu::DoFaceChange(int client) {
    if (client < 0 || client > 1) return;
    bool clamped = false;
    faceToUse_[static_cast<size_t>(client)] = MedicalFaceFromText(Kept(cbFace_->currentText()), clamped);
    if (clamped) {
        const QSignalBlocker block(cbFace_);
        cbFace_->setEditText("99,999,999");
    }
}

// Works by driving the window itself: it selects company, tab and face, refreshes, then reads the
// labels and memo back. The window is left on that company and client. The list is read again on
// each call, before the code is looked up in it.
std::vector<std::string> TfrmMedu::PrintBlock(const std::string& code, int client) {
    if (client < 0 || client > 1 || !sources_.client || !FillCompanies() || !CompanyExists(code)) return {};
    const MeduSources::Client shown = sources_.client(client);
    {
        // With signals blocked the tab handler can't put the stored face in the box, and the
        // single refresh below does all the work.
        const QSignalBlocker blockTabs(tabs_);
        const QSignalBlocker blockFace(cbFace_);
        tabs_->setCurrentIndex(client);
        cbFace_->setEditText(FaceShown(shown.client.face));
    }
    // With true the refresh would go back to client 0 and undo the tab chosen above.
    RefreshInfo(false);
    // The sex label's text ends in a space, which separates it from the smoker text. The labels
    // are read after the refresh because the age depends on the company's record.
    std::vector<std::string> lines = {shown.name,
                                      Kept(lbSex_->text()) + shown.smokerText + " " + Kept(lbAge_->text()),
                                      "Face Amount " + Kept(cbFace_->currentText()), ""};
    for (const QString& line : memo_->toPlainText().split('\n')) lines.push_back(Kept(line));
    return lines;
}

// The company's record decides between nearest and actual age, so the labels must be set again
// after another company is read. With no list loaded the actual age is shown.
void TfrmMedu::ShowClientLabels(const MeduSources::Client& client) {
    lbName_->setText(Shown(client.name));
    const bool nearest = info_ && info_->CurrMedRec().IsNearestAge;
    lbAge_->setText(QString(nearest ? "Nearest Age %1" : "Actual Age %1")
                        .arg(nearest ? client.client.nearestAge : client.client.actualAge));
    lbSex_->setText(client.client.male ? "Male " : "Female ");
}

// With useDefaultFace both clients go back to the quote's faces and the first tab is selected;
// otherwise the tab and the face in the box stand.
void TfrmMedu::RefreshInfo(bool useDefaultFace) {
    if (!info_ || !sources_.client) return;
    // Cleared however the refresh ends, or later changes would be ignored.
    struct Refreshing {
        bool& flag;
        explicit Refreshing(bool& f) : flag(f) { flag = true; }
        ~Refreshing() { flag = false; }
    } refreshing{refreshing_};
    const bool shown = Guarded([this, useDefaultFace] {
        // The combo box counts from 0 and this call from 1: the first company, index 0, is read as
        // 1.
        info_->ReadOneCompany(cbCompany_->currentIndex() + 1);
        if (useDefaultFace) {
            tabs_->setCurrentIndex(0);
            // Each face passes through the box into faceToUse_. Client 0 comes last, so the box
            // ends with the face that belongs to the tab just selected.
            for (int client : {1, 0}) {
                cbFace_->setEditText(FaceShown(sources_.client(client).client.face));
                DoFaceChange(client);
            }
        }
        const int n = SelectedClient();
        // Reading the box again picks up a typed amount that editingFinished has not yet reported.
        DoFaceChange(n);
        const MeduSources::Client client = sources_.client(n);
        MedicalClient asked = client.client;
        // The face is replaced in a copy, so the quote's own client data keeps its amount.
        asked.face = faceToUse_[static_cast<size_t>(n)];
        std::vector<std::string> lines;
        const TMedResult result = MedicalRequirementLines(*info_, asked, lines);
        QStringList shown;
        for (const std::string& line : lines) shown << Shown(line);
        memo_->setPlainText(shown.join("\n"));
        const TMedRec& rec = info_->CurrMedRec();
        // The lines are shown whatever the result, the two dates only for MED_OKAY.
        lbPublished_->setText(result == MED_OKAY ? QString::fromStdString(MedicalDateText(rec.ReleaseDate)) : "");
        lbChanged_->setText(result == MED_OKAY ? QString::fromStdString(MedicalDateText(rec.LastUpdate)) : "");
        ShowClientLabels(client);
    });
    if (!shown) {
        // No requirements of another company or client may stay in view.
        memo_->clear();
        lbPublished_->clear();
        lbChanged_->clear();
    }
}
