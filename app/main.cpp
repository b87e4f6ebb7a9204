// vellomark: the quoting program. Its data lie in the program's own folder.

#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <exception>
#include <memory>
#include <string>

#include "calculators/windows/file2iaca_form.h"
#include "calculators/windows/income_calculator_windows.h"
#include "frame/core/engine_wrappers.h"
#include "frame/core/frame_services.h"
#include "frame/core/named_settings.h"
#include "frame/core/process_setup.h"
#include "updates/core/start_up_switch.h"
#include "frame/subsystems/subsystems.h"
#include "frame/core/program_context.h"
#include "updates/core/update_hooks.h"
#include "updates/windows/dl_progress_form.h"
#include "app/windows/iaca_dialog_link.h"
#include "app/windows/update_wiring.h"
#include "app/windows/win_main.h"
#include "frame/core/email_routines.h"
#include "engine/base/case_insensitive_path.h"
#include "engine/quote/lookup/document_hook.h"
#include "platform/clock.h"
#include "platform/launcher.h"
#include "platform/mail_hand_off.h"
#include "platform/qt/qt_desktop_opener.h"
#include "platform/qt/qt_prompter.h"
#include "platform/ini_file.h"
#include "frame/core/engine_wrappers.h"
#include "frame/core/frame_files.h"
#include "pick12/core/pick_batches.h"
#include "pick12/core/pick_store.h"
#include "pick12/core/pick_styles.h"
#include "pick12/windows/pick12_subsystem.h"
#include "frame/widgets/main_window_host.h"
#include "forms/windows/forms_windows.h"
#include "print/windows/margin_form.h"
#include "print/windows/print_preview.h"
#include "print/windows/print_windows.h"
#include "print/windows/qt_print_dialogs.h"
#include "app/windows/main_menu_form.h"
#include "quote/single/rejection_route.h"
#include "quote/windows/client_quote_windows.h"
#include "app/core/health_link.h"
#include "health/core/health_analysis.h"
#include "health/windows/health_form.h"
#include "health/windows/medu_form.h"
#include "app/core/medical_sources.h"

namespace {

// Exceptions that leave an event handler end up here, as the window
// framework's exception display would show them.
class Application : public QApplication {
public:
    Application(int& argc, char** argv, const FrameServices& services)
        : QApplication(argc, argv), services_(services) {}
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            if (Prompter* prompter = services_.prompter) prompter->Error(Util::ApplicationTitle, e.what());
        }
        return false;
    }

private:
    const FrameServices& services_;
};

// The first client's actual age, as the engine keeps it.
int FirstClientActualAge() {
    _clientinfo client{};
    uint8_t state = 0;
    Util::LocGetPutClientInfo(false, false, 0, client, state);
    return client.ActualAge;
}

// The desktop's handler the engine's company pages go to. The engine's hook
// is a plain function, so main leaves the opener here for it.
DesktopOpener* engineDocumentOpener = nullptr;

bool OpenEngineDocument(const char* path) {
    return engineDocumentOpener && engineDocumentOpener->open(NativePath(path));
}

// With VELLOMARK_NOTE_SHOWN set, the program prints the monotonic clock once
// the main window's first paint is done and ends: the wait bench times the
// start so, against a bare program that shows an empty main window.
class ShownNote : public QObject {
public:
    static void InstallIfAsked() {
        if (!qEnvironmentVariableIsEmpty("VELLOMARK_NOTE_SHOWN"))
            QCoreApplication::instance()->installEventFilter(new ShownNote);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !noted_ && watched->isWidgetType() &&
            qobject_cast<QMainWindow*>(static_cast<QWidget*>(watched)->window())) {
            noted_ = true;
            QTimer::singleShot(0, [] {
                struct timespec now {};
                ::clock_gettime(CLOCK_MONOTONIC, &now);
                std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000 + now.tv_nsec);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool noted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    // What the program knows of its run, and what it hands to the windows it
    // makes; declared first, so they outlive every window.
    ProgramContext context;
    FrameServices services;
    FrameSubsystems subsystems;
    UpdateHooks updates;
    Application application(argc, argv, services);
    ShownNote::InstallIfAsked();
    QtPrompter prompter;
    SystemClock clock;
    QtDesktopOpener opener;
    ProcessLauncher launcher;
    services = {&prompter, &clock, &opener, &launcher};
    // A settings file that could not be saved is named to the agent, whichever window saved it.
    IniFile::SetProblemReport([&prompter](const std::string& text) { prompter.Error(Util::ApplicationTitle, text); });
    for (int i = 1; i < argc; ++i) context.arguments.emplace_back(argv[i]);
    engineDocumentOpener = &opener;
    SetDocumentOpener(OpenEngineDocument);

    if (const int exitCode = Util::ProcessSetUp(context, services, QCoreApplication::applicationFilePath().toStdString()))
        return exitCode;
    // Mail drafts stay in the program folder's "Mail" for the user to find again.
    std::string folder = NativePath(context.cwd);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    DesktopMailHandOff mail(launcher, folder + "/Mail");
    // A mail program that gives up later is reported on the GUI thread.
    mail.failedLater = [&prompter](const MailMessage& message, const std::string& draft) {
        const std::string text = Util::MailFailureText(message, draft);
        if (!qApp) return;
        QMetaObject::invokeMethod(qApp, [&prompter, text] { prompter.Error(Util::ApplicationTitle, text); },
                                  Qt::QueuedConnection);
    };
    services.mail = &mail;
    // The Pick 12 style in force, whose print switches the other reports read too.
    PickStyles pick12Styles;
    if (!context.Pick12IniFile.empty()) pick12Styles.LoadPrinterSwitches(IniFile(context.Pick12IniFile));
    PrintWindowServices printing(context, {&prompter, &clock, &opener, &services}, &pick12Styles);
    // Shows the downloads of company forms.
    TDLProgressForm downloadProgress;
    FormsWindows formsWindows(context, services, &downloadProgress);
    subsystems.printing = &printing;
    // The health analysis: its object is made with the main window (which
    // loads the health ini) and goes when the program ends.
    HealthAnalysis health(context);
    subsystems.health = &health;
    std::unique_ptr<TfrmHealth> questionnaire;
    HealthClientLink healthLink(health, [&context, &health, &questionnaire](int client, const std::string& caption) {
        if (!questionnaire) questionnaire = std::make_unique<TfrmHealth>(context, health);
        return questionnaire->ShowQuestionnaire(client, caption);
    }, [&questionnaire] {
        // A questionnaire not made yet starts with the box unticked.
        if (questionnaire) questionnaire->ClearRemoveRedX();
    });
    ClientQuoteWindows quoteWindows(context, services, subsystems, printing, &health,
                                    [](QDialog& dialog) { return dialog.exec(); });
    subsystems.quote = &quoteWindows;
    quoteWindows.SetHealth(&healthLink);
    quoteWindows.SetForms(&formsWindows);
    HealthNeighbours healthMarks(health);
    quoteWindows.SingleWindows().SetNeighbours(&healthMarks);
    // The medical underwriting window, made on first use.
    std::unique_ptr<TfrmMedu> medical;
    auto medicalWindow = [&medical, &prompter, &context]() -> TfrmMedu& {
        if (!medical) medical = std::make_unique<TfrmMedu>(prompter, MedicalSourcesOfTheQuote(context));
        return *medical;
    };
    quoteWindows.SetMedicalUnderwriting(
        [medicalWindow](const std::string& code) {
            TfrmMedu& window = medicalWindow();
            return window.FillCompanies() && window.CompanyExists(code);
        },
        [medicalWindow](const std::string& code) {
            TfrmMedu& window = medicalWindow();
            window.CompanyExists(code);
            window.RefreshInfo(true);
            window.exec();
        },
        [medicalWindow](const std::string& code, int client) { return medicalWindow().PrintBlock(code, client); });
    // The calculators, the interest-adjusted cost analysis and the
    // return-of-premium analysis.
    IncomeCalculatorWindows calculators(context, {[] { return Util::InfoRec(); }, FirstClientActualAge,
                                                  [&printing] { return &printing.Preview(); }, &printing.StyleEditor(),
                                                  [&context] { return Util::CreateMyIni(context, ""); }, &prompter,
                                                  [&context] { return std::make_unique<IniFile>(context.IniFile); }});
    subsystems.calculators = &calculators;
    // The Pick 12 store's quotes ask about rejections as the single-product windows do.
    EnginePick12Store pick12Store(RejectionRoute::Callback);
    Pick12Links pick12Links;
    SetProgramDialogs(pick12Links, context, formsWindows);
    pick12Links.window.opener = &opener;
    EngineBatchStore pick12Batches;
    pick12Links.window.batches = &pick12Batches;
    pick12Links.window.saveDialog = [](const SaveDialogRequest& request) { return AskSaveFile(request); };
    pick12Links.window.styles = &pick12Styles;
    pick12Links.window.loadPrintMargins = [&printing](const IniFile& ini) { printing.Margins().Model().LoadFormIni(ini); };
    pick12Links.window.savePrintMargins = [&printing](IniFile& ini) { printing.Margins().Model().SaveFormIni(ini); };
    pick12Links.window.printerStyleChanged = [&printing](bool on) { printing.Preview().Model().SetPrinterStyle(on); };
    pick12Links.window.setMargins = [&prompter, &printing] {
        if (printing.Preview().Prn().GetPrinting()) {
            prompter.Message(Util::ApplicationTitle, "Margins cannot be adjusted while the printer is printing");
            return;
        }
        printing.Margins().Execute();
    };
    pick12Links.window.modalShown = [&subsystems](bool shown) {
        if (MainWindowHost* main = subsystems.mainWindow) main->EnableDisableAllVisible(!shown);
    };
    pick12Links.window.menuRelay = [&subsystems](char choice) {
        Util::LocSetMenuChoice(choice);
        if (MainWindowHost* main = subsystems.mainWindow) main->ServeStoredChoice();
    };
    pick12Links.productList.fileSelection = [&quoteWindows](int tag) { quoteWindows.FileSelectionToPick12(tag); };
    pick12Links.productList.fileDrop = [&quoteWindows](int tag, int slot) { quoteWindows.FileSelectionToPick12(tag, slot); };
    pick12Links.productList.goToPick12 = [&subsystems] {
        if (MainWindowHost* main = subsystems.mainWindow) main->KeyDown(Qt::Key_F5, Qt::NoModifier);
    };
    pick12Links.productList.deleteStoreFile = [] { FrameFiles::Delete("pick.dat"); };
    pick12Links.window.printing = &printing;
    Pick12Subsystem pick12(pick12Store, prompter, context, std::move(pick12Links));
    subsystems.pick12 = &pick12;
    quoteWindows.SetPick12(&pick12.ProductList(), &pick12);
    // The quote windows file into the interest-adjusted analysis through its dialog.
    TFile2IACAForm fileToIaca;
    IacaDialogLink iacaDialog(fileToIaca);
    quoteWindows.SingleWindows().Links().iacaDialog = &iacaDialog;
    // Steps 2 to 4 of the start: the downloader may take over before any window.
    if (Util::HandOverToDownloaderAtStart(context, services)) {
        Util::ProcessTearDown(context);
        return 0;
    }
    UpdateWiring updateWiring(context, services, subsystems, updates);
    const int result = WinMain(application, context, services, subsystems, updates, formsWindows);
    quoteWindows.SingleWindows().SetNeighbours(nullptr);
    quoteWindows.SingleWindows().Links().iacaDialog = nullptr;
    Util::ProcessTearDown(context);
    return result;
}
