#pragma once
// What the single-product window's commands reach outside it: the save
// dialog, the client window, the main window's key handler, the company
// information and forms windows, the comparison window, the integer dialog
// and the windows built later (Pick 12 product list and window, the
// file-to-IACA dialog, the medical underwriting data, the sample policies'
// forms library). The program sets them; tests record through their own. An
// empty link does nothing, and a missing later window keeps its items
// disabled.

#include <QtCore/qnamespace.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct IntegerDialogSpec;
struct SaveDialogRequest;
class ClientHealth;
class QDialog;
class File2IacaDialog;
class FormsLibrary;
class Pick12Display;
class Pick12ProductList;
class TMultiZebForm;

struct SingleProductWindowLinks {
    // A native path, nothing when cancelled.
    std::function<std::optional<std::string>(const SaveDialogRequest&)> saveDialog;
    // The client window's client name (Windows-1252).
    std::function<std::string()> clientName;
    // The client window reloads its fields from the engine.
    std::function<void()> reloadClient;
    // The two clients' health answers, swapped with the clients; none
    // without the questionnaire.
    ClientHealth* health = nullptr;
    // TMainMenuForm::FormKeyDown.
    std::function<bool(int key, Qt::KeyboardModifiers modifiers)> mainWindowKey;
    // The company information page of the current company.
    std::function<void()> companyInformation;
    // The forms library window for a company, modal.
    std::function<void(const std::string& companyCode)> showForms;
    // Whether the forms library has forms for the company.
    std::function<bool(const std::string& companyCode)> hasForms;
    // The integer dialog: the value after OK.
    std::function<std::optional<int>(const IntegerDialogSpec&, int value)> askInteger;
    // The options window shown modally (the present-value option).
    std::function<void()> showOptionsModally;
    // The medical underwriting data has the company (then its window shows).
    std::function<bool(const std::string& companyCode)> medicalDataHas;
    std::function<void(const std::string& companyCode)> showMedical;
    // The printed medical requirements of the company for a client (0 or 1);
    // empty when there is no medical data for it.
    std::function<std::vector<std::string>(const std::string& companyCode, int client)> medicalPrintBlock;
    // The About box's mail to support.
    std::function<void(const std::string& text)> supportMail;
    // The main window lets each comparison row open a window of its own.
    std::function<bool()> allowMultipleWindows;
    // Runs a modal dialog (the print font's); empty runs it as it is.
    std::function<int(QDialog&)> runModal;
    Pick12ProductList* productList = nullptr;
    Pick12Display* pick12 = nullptr;
    File2IacaDialog* iacaDialog = nullptr;
    FormsLibrary* formsLibrary = nullptr;
    // The comparison window: null before it is made, unless make asks for it.
    std::function<TMultiZebForm*(bool make)> comparison;
};
