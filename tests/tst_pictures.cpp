#include "app/frmmain.h"
#include "app/ui/controls.h"

#include <QApplication>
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
    QImage image(renderer.defaultSize() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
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
    QPixmapCache::clear();
    const QImage expected = drawnDirectly(resource);
    QVERIFY(!expected.isNull());

    // A window that goes before its picture is drawn leaves the drawing to finish
    // unseen; the next window with the same picture shows it all the same.
    for (int i = 0; i < 3; ++i) {
        auto gone = std::make_unique<QWidget>();
        ui::setBackgroundPicture(gone.get(), resource);
    }
    QWidget window;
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
    QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    QWidget *workspace = main->mdiArea()->viewport();
    const QImage shot = workspace->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    auto at = [&](int x, int y) { return shot.pixelColor(int(x * ratio), int(y * ratio)); };
    const QColor grey = ui::vbColor(0xABABAB);
    QCOMPARE(at(1, 1), grey);
    // The map's centre is its own colour, not the workspace grey.
    QVERIFY(at(workspace->width() / 2, workspace->height() / 2) != grey);
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
