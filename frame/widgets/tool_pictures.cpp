#include "frame/widgets/tool_pictures.h"

#include <QString>

namespace {

struct PictureNames {
    const char* theme;  // the freedesktop name a theme knows it by
    const char* own;    // our picture's file stem under :/pictures
};

PictureNames NamesOf(ToolPicture picture) {
    switch (picture) {
        case ToolPicture::Print: return {"document-print", "print"};
        case ToolPicture::Preview: return {"document-print-preview", "preview"};
        case ToolPicture::Pdf: return {"application-pdf", "pdf"};
        case ToolPicture::EmailPdf: return {"mail-send", "email-pdf"};
    }
    return {"", ""};
}

QIcon OwnPicture(const char* stem) {
    QIcon icon;
    for (int size : {16, 24, 32})
        icon.addFile(QStringLiteral(":/pictures/%1-%2.png").arg(QLatin1String(stem)).arg(size), QSize(size, size));
    return icon;
}

}  // namespace

QIcon ToolPictureIcon(ToolPicture picture) {
    // Linked from a static library, the pictures stay in the program only
    // because they are named here.
    static const bool registered = [] {
        Q_INIT_RESOURCE(tool_pictures);
        return true;
    }();
    (void)registered;
    const PictureNames names = NamesOf(picture);
    return QIcon::fromTheme(QLatin1String(names.theme), OwnPicture(names.own));
}
