/*
 * Shows a read-only text describing a rider, built by KidsRiderLines from the values handed to
 * SetInfo. Each SetInfo replaces the whole text, whether or not the window is visible. The
 * window's place is loaded on every show event and saved on every hide event, under the same
 * context.
 */
#include "quote/widgets/kids_rider_form.h"

#include "frame/widgets/form_ini.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "frame/core/process_setup.h"
#include "frame/core/program_context.h"
#include "engine/base/text_codes.h"
#include "quote/single/kids_rider_text.h"

TfrmKidsRider::TfrmKidsRider(ProgramContext& context) : context_(context) {
    setObjectName("frmKidsRider");
    setWindowTitle("Child Term Rider - Information");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    // A fixed pitch font keeps text that is lined up with spaces in its columns.
    Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(Memo1);
    resize(640, 260);
}

void TfrmKidsRider::SetInfo(const std::string& ThisCompanyName, const std::string& ThisProductName, bool SoldByFamily,
                            uint8_t FaceAmountPerUnit, uint8_t MinNumUnits, uint8_t MaxNumUnits,
                            uint8_t MaxNumChildren, float PricePerUnit) {
    // The values go in by position, so their order must match the fields of KidsRiderInfo.
    const KidsRiderInfo info{ThisCompanyName, ThisProductName, SoldByFamily, FaceAmountPerUnit,
                             MinNumUnits,     MaxNumUnits,     MaxNumChildren, PricePerUnit};
    // appendPlainText adds to what is there, so the previous product's lines must go first.
    Memo1->clear();
    for (const std::string& line : KidsRiderLines(info))
        Memo1->appendPlainText(QString::fromStdString(Cp1252ToUtf8(line)));
}

void TfrmKidsRider::showEvent(QShowEvent* event) {
    Util::LoadDefaultFormIni(context_, *this);
    QWidget::showEvent(event);
}

void TfrmKidsRider::hideEvent(QHideEvent* event) {
    Util::SaveDefaultFormIni(context_, *this);
    QWidget::hideEvent(event);
}
