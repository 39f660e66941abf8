// tervak-drawpictures: draws SVG pictures ahead, for the program to compile in.
//
//   tervak-drawpictures <output-folder> <picture.svg>...
//
// Writes <output-folder>/<name>.px for each picture, drawn at its own size for
// ordinary screens. Needs a display or QT_QPA_PLATFORM=offscreen.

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
        std::fputs("usage: tervak-drawpictures <output-folder> <picture.svg>...\n", stderr);
        return 2;
    }
    const QDir out(args.at(1));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "tervak-drawpictures: cannot make %s\n", qPrintable(out.path()));
        return 1;
    }
    for (const QString &svg : args.mid(2)) {
        QSvgRenderer renderer(svg);
        const QImage picture = ui::drawSvgPicture(renderer);
        if (picture.isNull()) {
            std::fprintf(stderr, "tervak-drawpictures: %s is not a picture\n", qPrintable(svg));
            return 1;
        }
        QSaveFile file(out.filePath(QFileInfo(svg).completeBaseName() + QStringLiteral(".px")));
        if (!file.open(QIODevice::WriteOnly) || file.write(ui::encodeDrawnPicture(picture)) < 0
            || !file.commit()) {
            std::fprintf(stderr, "tervak-drawpictures: cannot write %s\n",
                         qPrintable(file.fileName()));
            return 1;
        }
    }
    return 0;
}
