#include "platform/qt/qt_prompter.h"

#include <QApplication>
#include <QMessageBox>

#include "engine/base/text_codes.h"
#include "platform/qt/closing_key_guard.h"

namespace {

QString Shown(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }

int Show(QMessageBox::Icon icon, const std::string& title, const std::string& text,
         QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, Shown(title), Shown(text), buttons, QApplication::activeWindow());
    // Engine and data texts may hold "<": never read them as markup.
    box.setTextFormat(Qt::PlainText);
    // The key that closes the box stays with it, never reaching the window beneath.
    ClosingKeyGuard* guard = ClosingKeyGuard::Watch(box);
    const int result = box.exec();
    guard->BoxClosed();
    return result;
}

}  // namespace

void QtPrompter::Message(const std::string& title, const std::string& text) {
    Show(QMessageBox::NoIcon, title, text, QMessageBox::Ok);
}

void QtPrompter::Error(const std::string& title, const std::string& text) {
    Show(QMessageBox::Critical, title, text, QMessageBox::Ok);
}

bool QtPrompter::AskYesNo(const std::string& title, const std::string& text) {
    return Show(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}
