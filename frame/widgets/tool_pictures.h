#pragma once
// The pictures of the print, preview, PDF and e-mail tool items. The
// desktop's icon theme gives them when it has them; otherwise the program's
// own pictures, built into it, so a desktop without a theme still shows
// pictures rather than bare captions.

#include <QIcon>

enum class ToolPicture { Print, Preview, Pdf, EmailPdf };

QIcon ToolPictureIcon(ToolPicture picture);
