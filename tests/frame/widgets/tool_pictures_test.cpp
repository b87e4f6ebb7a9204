// The tool items' pictures: the desktop theme's where it has them, the
// program's own otherwise, on Qt's offscreen platform.

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>

#include <gtest/gtest.h>

#include "frame/widgets/tool_pictures.h"
#include "tests/support/temp_folder.h"

namespace {

// Puts the icon theme search back as it was however the test ends.
class IconThemeScope {
public:
    IconThemeScope(const QString& searchPath, const QString& theme)
        : paths_(QIcon::themeSearchPaths()), theme_(QIcon::themeName()) {
        QIcon::setThemeSearchPaths({searchPath});
        QIcon::setThemeName(theme);
    }
    ~IconThemeScope() {
        QIcon::setThemeName(theme_);
        QIcon::setThemeSearchPaths(paths_);
    }

private:
    QStringList paths_;
    QString theme_;
};

TEST(ToolPictures, OwnPicturesWithoutAThemeAndTheThemesWhereItHasThem) {
    TempFolder folder;
    const QString icons = QString::fromStdString(folder.PathOf("icons"));
    const ToolPicture all[] = {ToolPicture::Print, ToolPicture::Preview, ToolPicture::Pdf, ToolPicture::EmailPdf};
    {
        IconThemeScope none(icons, "none-installed");
        for (ToolPicture picture : all) {
            const QIcon icon = ToolPictureIcon(picture);
            EXPECT_FALSE(icon.pixmap(16, 16).isNull()) << static_cast<int>(picture);
            EXPECT_FALSE(icon.pixmap(32, 32).isNull()) << static_cast<int>(picture);
            EXPECT_TRUE(icon.name().isEmpty()) << "not the theme's";
        }
    }
    // A theme with a printer and nothing else.
    ASSERT_TRUE(QDir().mkpath(icons + "/plain/16x16/actions"));
    QFile index(icons + "/plain/index.theme");
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=Plain\nDirectories=16x16/actions\n\n[16x16/actions]\nSize=16\nType=Fixed\n");
    index.close();
    QImage printer(16, 16, QImage::Format_ARGB32);
    printer.fill(Qt::darkGray);
    ASSERT_TRUE(printer.save(icons + "/plain/16x16/actions/document-print.png"));
    IconThemeScope plain(icons, "plain");
    EXPECT_EQ(ToolPictureIcon(ToolPicture::Print).name(), "document-print");
    const QIcon pdf = ToolPictureIcon(ToolPicture::Pdf);
    EXPECT_TRUE(pdf.name().isEmpty());
    EXPECT_FALSE(pdf.pixmap(16, 16).isNull());
}

}  // namespace
