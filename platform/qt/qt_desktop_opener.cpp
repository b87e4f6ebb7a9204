/*
 * Opens a path through the desktop: http and https addresses as URLs, anything else as a local
 * file.
 */
#include "platform/qt/qt_desktop_opener.h"

#include <QDesktopServices>
#include <QUrl>

bool QtDesktopOpener::open(const std::string& path) {
    const QString text = QString::fromStdString(path);
    const bool web = text.startsWith("http://", Qt::CaseInsensitive) || text.startsWith("https://", Qt::CaseInsensitive);
    return QDesktopServices::openUrl(web ? QUrl(text) : QUrl::fromLocalFile(text));
}
