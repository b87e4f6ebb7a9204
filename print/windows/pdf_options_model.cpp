#include "print/windows/pdf_options_model.h"

#include "frame/core/program_context.h"
#include "frame/core/named_settings.h"

const std::vector<std::string>& PdfOptionsDefaultBody() {
    static const std::vector<std::string> body = {
        "{Client1},", "", "I am  pleased to provide you with the attached insurance quotation.", "", "Sincerely,", "",
        "{Agent}"};
    return body;
}

PdfOptionsModel::PdfOptionsModel() : Subject(kPdfOptionsSubject), Body(PdfOptionsDefaultBody()) {}

void PdfOptionsModel::LoadDefaults() {
    if (const int count = Util::LoadPrmInt(Util::Context(), -1, Util::PDFEMAILBODY, 0); count > 0) {
        Body.clear();
        for (int i = 0; i < count; ++i) Body.push_back(Util::LoadPrmStr(Util::Context(), i, Util::PDFEMAILBODY, ""));
    }
    Subject = Util::LoadPrmStr(Util::Context(), -1, Util::PDFEMAILSUBJECT, Subject);
    AutoOpen = Util::LoadPrmBool(Util::Context(), -1, Util::PDFAUTOOPEN, AutoOpen);
    AllowPDFCreate = Util::LoadPrmBool(Util::Context(), -1, Util::PDFALLOWFILE, AllowPDFCreate);
    AllowPDFemail = Util::LoadPrmBool(Util::Context(), -1, Util::PDFALLOWEMAIL, AllowPDFemail);
    EmailMethodIndex = Other;
    if (Util::LoadPrmBool(Util::Context(), -1, Util::FORCENOTOUTLOOK, false)) EmailMethodIndex = Other;
    if (Util::LoadPrmBool(Util::Context(), -1, Util::FORCEOUTLOOK, false)) EmailMethodIndex = Outlook;
}

void PdfOptionsModel::Store() const {
    Util::SavePrmInt(Util::Context(), -1, Util::PDFEMAILBODY, static_cast<int>(Body.size()));
    Util::SavePrmBool(Util::Context(), -1, Util::PDFAUTOOPEN, AutoOpen);
    for (size_t i = 0; i < Body.size(); ++i)
        Util::SavePrmStr(Util::Context(), static_cast<int>(i), Util::PDFEMAILBODY, Body[i]);
    Util::SavePrmStr(Util::Context(), -1, Util::PDFEMAILSUBJECT, Subject);
    Util::SavePrmBool(Util::Context(), -1, Util::PDFALLOWFILE, AllowPDFCreate);
    Util::SavePrmBool(Util::Context(), -1, Util::PDFALLOWEMAIL, AllowPDFemail);
    Util::SavePrmBool(Util::Context(), -1, Util::FORCENOTOUTLOOK, EmailMethodIndex == Other);
    Util::SavePrmBool(Util::Context(), -1, Util::FORCEOUTLOOK, EmailMethodIndex == Outlook);
}

void PdfOptionsModel::AllowPDFCreateClick(bool checked) {
    AllowPDFCreate = checked;
    if (OnMenuItemsVisible) OnMenuItemsVisible(AllowPDFCreate, AllowPDFemail);
}

void PdfOptionsModel::AllowPDFemailClick(bool checked) {
    AllowPDFemail = checked;
    if (OnMenuItemsVisible) OnMenuItemsVisible(AllowPDFCreate, AllowPDFemail);
}
