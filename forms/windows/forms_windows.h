#pragma once
// The forms windows of the running program: the company forms library and
// the company information window, made on first use over the main window,
// and the e-mail templates editor, made at start-up. The program makes one
// FormsWindows and keeps it to its end.

#include <QPointer>

#include <memory>

#include "forms/core/forms_window_model.h"

class DownloadProgressView;
struct FrameServices;
class TCompanyFormUnit;
class TCompinfoWindow;
class TFormEmail1;
struct ProgramContext;

class FormsWindows {
public:
    // services: the program's, read when a window is made (its mail among
    // them); progress: where form downloads show.
    FormsWindows(ProgramContext& context, const FrameServices& services, DownloadProgressView* progress);
    ~FormsWindows();
    FormsWindows(const FormsWindows&) = delete;
    FormsWindows& operator=(const FormsWindows&) = delete;

    // Null (after the out-of-resources message) when it cannot be made.
    TCompanyFormUnit* CompanyForms();
    TCompinfoWindow* CompanyInformation();
    // Empties the forms window's company list, when the window exists, so
    // that its next showing builds it again.
    void ForgetCompanies();

    // The editor from CreateFormEmail to DestroyFormEmail; null outside.
    TFormEmail1* FormEmail() const { return email_.get(); }
    void CreateFormEmail();
    void DestroyFormEmail();

private:
    ProgramContext& context_;
    const FrameServices& services_;
    DownloadProgressView* progress_;
    QPointer<TCompanyFormUnit> companyForms_;
    QPointer<TCompinfoWindow> companyInformation_;
    std::unique_ptr<TFormEmail1> email_;
};
