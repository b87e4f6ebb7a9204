/*
 * Holds the PDF and email options and moves them to and from the program's stored parameters.
 * Index -1 holds single values, and for the body its line count; the lines themselves are at 0 and
 * up. Load and Store must agree on this layout.
 */
#include "print/windows/pdf_options_model.h"

#include "frame/core/program_context.h"
#include "frame/core/named_settings.h"

const std::vector<std::string>& PdfOptionsDefaultBody() {
    // Built on the first call and then shared; the constructor copies it into Body, so edits do
    // not reach it.
    static const std::vector<std::string> body = {
        "{Client1},", "", "I am  pleased to provide you with the attached insurance quotation.", "", "Sincerely,", "",
        "{Agent}"};
    return body;
}

PdfOptionsModel::PdfOptionsModel(ProgramContext& context)
    : Subject(kPdfOptionsSubject), Body(PdfOptionsDefaultBody()), context_(context) {}

void PdfOptionsModel::LoadDefaults() {
    // A count of 0 keeps the current body.
    if (const int count = Util::LoadPrmInt(context_, -1, Util::PDFEMAILBODY, 0); count > 0) {
        Body.clear();
        for (int i = 0; i < count; ++i) Body.push_back(Util::LoadPrmStr(context_, i, Util::PDFEMAILBODY, ""));
    }
    // Current values serve as fallbacks for settings that are not stored.
    Subject = Util::LoadPrmStr(context_, -1, Util::PDFEMAILSUBJECT, Subject);
    AutoOpen = Util::LoadPrmBool(context_, -1, Util::PDFAUTOOPEN, AutoOpen);
    AllowPDFCreate = Util::LoadPrmBool(context_, -1, Util::PDFALLOWFILE, AllowPDFCreate);
    AllowPDFemail = Util::LoadPrmBool(context_, -1, Util::PDFALLOWEMAIL, AllowPDFemail);
    EmailMethodIndex = Other;
    if (Util::LoadPrmBool(context_, -1, Util::FORCENOTOUTLOOK, false)) EmailMethodIndex = Other;
    // Read last, so Outlook wins if both flags are set; with neither, Other stands.
    if (Util::LoadPrmBool(context_, -1, Util::FORCEOUTLOOK, false)) EmailMethodIndex = Outlook;
}

void PdfOptionsModel::Store() const {
    // The count limits what is read back: after shrinking from 7 lines to 3, LoadDefaults ignores
    // entries 3 to 6.
    Util::SavePrmInt(context_, -1, Util::PDFEMAILBODY, static_cast<int>(Body.size()));
    Util::SavePrmBool(context_, -1, Util::PDFAUTOOPEN, AutoOpen);
    for (size_t i = 0; i < Body.size(); ++i)
        Util::SavePrmStr(context_, static_cast<int>(i), Util::PDFEMAILBODY, Body[i]);
    Util::SavePrmStr(context_, -1, Util::PDFEMAILSUBJECT, Subject);
    Util::SavePrmBool(context_, -1, Util::PDFALLOWFILE, AllowPDFCreate);
    Util::SavePrmBool(context_, -1, Util::PDFALLOWEMAIL, AllowPDFemail);
    Util::SavePrmBool(context_, -1, Util::FORCENOTOUTLOOK, EmailMethodIndex == Other);
    Util::SavePrmBool(context_, -1, Util::FORCEOUTLOOK, EmailMethodIndex == Outlook);
}

void PdfOptionsModel::AllowPDFCreateClick(bool checked) {
    AllowPDFCreate = checked;
    // Passes both flags although one changed. Nothing is saved until Store.
    if (OnMenuItemsVisible) OnMenuItemsVisible(AllowPDFCreate, AllowPDFemail);
}

void PdfOptionsModel::AllowPDFemailClick(bool checked) {
    AllowPDFemail = checked;
    if (OnMenuItemsVisible) OnMenuItemsVisible(AllowPDFCreate, AllowPDFemail);
}
