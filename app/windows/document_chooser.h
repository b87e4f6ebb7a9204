#pragma once
// The file-open question of the bulletins menu: a PDF, text or any file to
// open with the desktop's program. Tests answer it themselves.

#include <string>

class QWidget;

class DocumentChooser {
public:
    virtual ~DocumentChooser() = default;
    // filter 0 starts on "PDF files", 1 on "Text Files"; empty when none was chosen.
    virtual std::string OpenFile(QWidget* parent, int filter) = 0;
};

class QtDocumentChooser : public DocumentChooser {
public:
    std::string OpenFile(QWidget* parent, int filter) override;
};
