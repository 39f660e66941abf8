// tervak-drawpictures: draws SVG pictures ahead, for the program to compile in.
//
//   tervak-drawpictures <output-folder> <picture.svg>[:<width>x<height>]...
//
// Writes <output-folder>/<name>.px for each picture, drawn at its own size for
// ordinary screens, or <name>-<width>x<height>.px at the size given. Needs a
// display or QT_QPA_PLATFORM=offscreen.

#include "app/ui/drawnpicture.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3) {
        std::fputs("usage: tervak-drawpictures <output-folder> <picture.svg>[:<w>x<h>]...\n",
                   stderr);
        return 2;
    }
    const QDir out(args.at(1));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "tervak-drawpictures: cannot make %s\n", qPrintable(out.path()));
        return 1;
    }
    for (const QString &arg : args.mid(2)) {
        // A size follows the last colon, when there is one after the folders.
        const qsizetype colon = arg.lastIndexOf(u':');
        const bool sized = colon > arg.lastIndexOf(u'/');
        const QString svg = sized ? arg.left(colon) : arg;
        QSize size;
        if (sized) {
            const QStringList wh = arg.mid(colon + 1).split(u'x');
            size = QSize(wh.value(0).toInt(), wh.value(1).toInt());
            if (wh.size() != 2 || size.isEmpty()) {
                std::fprintf(stderr, "tervak-drawpictures: bad size in %s\n", qPrintable(arg));
                return 2;
            }
        }
        QSvgRenderer renderer(svg);
        const QImage picture = ui::drawSvgPicture(renderer, size);
        if (picture.isNull()) {
            std::fprintf(stderr, "tervak-drawpictures: %s is not a picture\n", qPrintable(svg));
            return 1;
        }
        const QString name = QFileInfo(ui::drawnPictureResource(svg, size)).fileName();
        QSaveFile file(out.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(ui::encodeDrawnPicture(picture)) < 0
            || !file.commit()) {
            std::fprintf(stderr, "tervak-drawpictures: cannot write %s\n",
                         qPrintable(file.fileName()));
            return 1;
        }
    }
    return 0;
}
