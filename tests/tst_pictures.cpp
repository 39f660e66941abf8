/*
 * Checks that pictures drawn from the SVG resources come out pixel for pixel as the SVGs
 * themselves draw them. drawnDirectly renders a resource with QSvgRenderer at the screen's device
 * pixel ratio and serves as the reference. ui::setBackgroundPicture, the pre-drawn ".px" resources
 * and the encode/decode pair for drawn pictures are each compared against such references.
 * QPixmapCache is cleared before the window tests, so a picture cached by an earlier test cannot
 * stand in for a fresh drawing. The last test also feeds damaged encodings to the decoder and
 * expects a null image and an invalid size for each one.
 */
#include "app/frmmain.h"
#include "app/ui/controls.h"
#include "app/ui/drawnpicture.h"

#include <QApplication>
#include <QDir>
#include <QResource>
#include <QImage>
#include <QMdiArea>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <QTest>

#include <memory>

namespace {

// The picture as its SVG draws it, at the screen's density.
QImage drawnDirectly(const QString &resource)
{
    QSvgRenderer renderer(resource);
    const qreal ratio = qApp->devicePixelRatio();
    // Sized in device pixels: a 100×50 default size at ratio 2 gives a 200×100 image, the same
    // size QWidget::grab returns.
    QImage image(renderer.defaultSize() * ratio, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so it is filled transparent before the SVG draws
    // over it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    // Converting to unpremultiplied ARGB32 makes QCOMPARE compare colours, not storage formats.
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void backgroundShowsTheWholePicture_data();
    void backgroundShowsTheWholePicture();
    void workspaceShowsTheMapOnceUncovered();
    void picturesDrawnAheadMatchTheirDrawings();
    void drawnPictureFormKeepsPixelsAndRefusesDamage();
};

void TestPictures::backgroundShowsTheWholePicture_data()
{
    QTest::addColumn<QString>("resource");
    // Pictures without text are drawn ahead on a worker thread; the splash,
    // with its texts, when it is first painted.
    QTest::newRow("ground") << QStringLiteral(":/pictures/ground.svg");
    QTest::newRow("search dialog") << QStringLiteral(":/pictures/kerko.svg");
    QTest::newRow("tool bar") << QStringLiteral(":/pictures/toolbar.svg");
    QTest::newRow("splash, with text") << QStringLiteral(":/pictures/splash.svg");
}

void TestPictures::backgroundShowsTheWholePicture()
{
    QFETCH(QString, resource);
    // Cleared so each row starts with no drawn picture cached.
    QPixmapCache::clear();
    const QImage expected = drawnDirectly(resource);
    QVERIFY(!expected.isNull());

    // A window that goes before its picture is drawn leaves the drawing to finish
    // unseen; the next window with the same picture shows it all the same.
    for (int i = 0; i < 3; ++i) {
        // Each widget is destroyed at the end of its iteration, right after it asked for the
        // picture.
        auto gone = std::make_unique<QWidget>();
        ui::setBackgroundPicture(gone.get(), resource);
    }
    QWidget window;
    // The logical size is the image size divided by the ratio, so the grab comes back at exactly
    // the expected pixel size.
    window.resize(expected.size() / qApp->devicePixelRatio());
    ui::setBackgroundPicture(&window, resource);

    const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shot.size(), expected.size());
    QCOMPARE(shot, expected);
}

void TestPictures::workspaceShowsTheMapOnceUncovered()
{
    QPixmapCache::clear();
    auto main = std::make_unique<frmMain>();
    main->resize(900, 700);
    main->show();
    // Grabbing before the window is exposed could capture a workspace that has not been painted
    // yet.
    QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    QWidget *workspace = main->mdiArea()->viewport();
    const QImage shot = workspace->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    // Positions are given in logical pixels and scaled to the grabbed image's device pixels.
    auto at = [&](int x, int y) { return shot.pixelColor(int(x * ratio), int(y * ratio)); };
    const QColor grey = ui::vbColor(0xABABAB);
    // The top-left corner is plain workspace grey.
    QCOMPARE(at(1, 1), grey);
    // The map's centre is its own colour, not the workspace grey.
    QVERIFY(at(workspace->width() / 2, workspace->height() / 2) != grey);
}

void TestPictures::picturesDrawnAheadMatchTheirDrawings()
{
    // Every pre-drawn picture in the resource folder is checked, not only the ones listed below.
    const QStringList drawn =
        QDir(QStringLiteral(":/pictures")).entryList({QStringLiteral("*.px")});
    // The pictures every start shows are among them.
    for (const char *name : {"ground.px", "toolbar.px", "button.px", "kerko.px"})
        QVERIFY2(drawn.contains(QLatin1String(name)), name);
    QVERIFY(drawn.contains(QStringLiteral("book-16x16.px")));
    for (const QString &name : drawn) {
        // "<name>.px" at the picture's own size, "<name>-<w>x<h>.px" at that size.
        const QStringList parts = name.chopped(3).split(u'-');
        const QString svg = QStringLiteral(":/pictures/") + parts.at(0) + QStringLiteral(".svg");
        QSize size;
        if (parts.size() == 2) {
            const QStringList wh = parts.at(1).split(u'x');
            size = QSize(wh.value(0).toInt(), wh.value(1).toInt());
        }
        // The lookup from the SVG and the size must lead back to this very resource.
        QCOMPARE(ui::drawnPictureResource(svg, size), QStringLiteral(":/pictures/") + name);
        QSvgRenderer renderer(svg);
        const QImage expected =
            ui::drawSvgPicture(renderer, size).convertToFormat(QImage::Format_ARGB32);
        const QImage ahead = ui::decodeDrawnPicture(
            QResource(QStringLiteral(":/pictures/") + name).uncompressedData());
        QVERIFY2(!ahead.isNull(), qPrintable(name));
        QVERIFY2(ahead.convertToFormat(QImage::Format_ARGB32) == expected, qPrintable(name));
    }
}

void TestPictures::drawnPictureFormKeepsPixelsAndRefusesDamage()
{
    // A 5×3 opaque image with one odd pixel in a corner, so a swapped row or column order would
    // show in the comparison.
    QImage opaque(5, 3, QImage::Format_ARGB32_Premultiplied);
    opaque.fill(QColor(10, 200, 30));
    opaque.setPixel(4, 2, qRgb(1, 2, 3));
    QImage translucent = opaque;
    // One half-transparent pixel makes the second image translucent.
    translucent.setPixel(0, 0, qPremultiply(qRgba(200, 100, 50, 128)));

    const QImage backOpaque = ui::decodeDrawnPicture(ui::encodeDrawnPicture(opaque));
    QCOMPARE(backOpaque.format(), QImage::Format_RGB32); // copied, not blended
    QCOMPARE(backOpaque.convertToFormat(QImage::Format_ARGB32),
             opaque.convertToFormat(QImage::Format_ARGB32));
    const QImage backTranslucent = ui::decodeDrawnPicture(ui::encodeDrawnPicture(translucent));
    // A translucent image keeps the premultiplied format and every pixel exactly.
    QCOMPARE(backTranslucent.format(), QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(backTranslucent, translucent);

    const QByteArray good = ui::encodeDrawnPicture(opaque);
    // Three copies of the good encoding, each with one byte changed, at offsets 0, 7 and 12.
    QByteArray wrongMagic = good;
    wrongMagic[0] = 'X';
    QByteArray hugeWidth = good;
    hugeWidth[7] = char(0x7f);
    QByteArray unknownFormat = good;
    unknownFormat[12] = char(QImage::Format_Mono);
    // "A row short" drops 5 × 4 = 20 bytes, one row of five 4-byte pixels. Each entry must be
    // refused, whether the data is cut, lengthened or altered.
    const struct
    {
        const char *what;
        QByteArray data;
    } damaged[] = {
        {"empty", QByteArray()},
        {"header only", good.left(16)},
        {"a row short", good.chopped(5 * 4)},
        {"a byte long", good + 'x'},
        {"wrong magic", wrongMagic},
        {"huge width", hugeWidth},
        {"unknown format", unknownFormat},
    };
    // The undamaged data gives back 5×3, so each invalid size below comes from the damage alone.
    QCOMPARE(ui::drawnPictureSize(good), QSize(5, 3));
    for (const auto &d : damaged) {
        QVERIFY2(ui::decodeDrawnPicture(d.data).isNull(), d.what);
        QVERIFY2(!ui::drawnPictureSize(d.data).isValid(), d.what);
    }
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
