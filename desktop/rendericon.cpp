// Paints the bench's window icon into the PNG files of the desktop's icon theme, at build time:
//
//     mervane_render_icon DIR SIZE...
//
// writes DIR/SIZExSIZE/apps/mervane.png for each size, laid out as the hicolor theme wants them. It draws
// with the window icon's own code, so the launcher and the window show the same picture. Needs no display:
// run it on Qt's offscreen platform.

#include "bench/benchicon.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

#include <cstdio>

namespace {

// Larger than any size an icon theme asks for; a typo such as 2566 is refused rather than painted.
constexpr int LargestSize = 1024;

bool hasPaint(const QImage &image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0) {
                return true;
            }
        }
    }
    return false;
}

int fail(const QString &message) {
    std::fprintf(stderr, "mervane_render_icon: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char *argv[]) {
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() < 3) {
        return fail(QStringLiteral("usage: mervane_render_icon DIR SIZE..."));
    }
    const QDir themeDir(arguments[1]);
    const QIcon icon = benchIcon();
    for (const QString &argument : arguments.mid(2)) {
        bool isNumber = false;
        const int size = argument.toInt(&isNumber);
        if (!isNumber || size < 1 || size > LargestSize) {
            return fail(QStringLiteral("size '%1' is not a whole number from 1 to %2")
                            .arg(argument)
                            .arg(LargestSize));
        }
        const QImage image = icon.pixmap(QSize(size, size), 1.0).toImage();
        if (image.size() != QSize(size, size) || !hasPaint(image)) {
            return fail(QStringLiteral("the icon painted nothing at %1 x %1").arg(size));
        }
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        const QString path = themeDir.filePath(folder + QStringLiteral("/mervane.png"));
        if (!themeDir.mkpath(folder) || !image.save(path, "PNG")) {
            return fail(QStringLiteral("cannot write %1").arg(path));
        }
    }
    return 0;
}
