/*
 * Asks for a file through Qt's open dialog.
 */
#include "app/windows/document_chooser.h"

#include <QFileDialog>
#include <QStringList>

std::string QtDocumentChooser::OpenFile(QWidget* parent, int filter) {
    const QStringList filters = {"PDF files (*.pdf)", "Text Files (*.txt)", "Any File (*)"};
    // An index outside the list, such as 3, starts on the PDF filter.
    QString selected = filters.value(filter, filters.first());
    return QFileDialog::getOpenFileName(parent, QString(), QString(), filters.join(";;"), &selected).toStdString();
}
