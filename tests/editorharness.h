#pragma once

// What the tests of the two record editors share: a main frame to live in, the
// editor's widgets by name, and a second connection to the dictionary file for
// changing it behind the editor's back.

#include "app/ui/databar.h"
#include "app/ui/form.h"
#include "app/ui/mdiform.h"
#include "app/ui/services.h"
#include "data/database.h"
#include "data/recordset.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <sqlite3.h>

namespace editortest {

// A bare main window: the editors need only its client area.
using Frame = ui::MDIForm;

inline Frame *newFrame(int width, int height)
{
    auto *frame = new Frame(QStringLiteral("frmMain"));
    frame->resize(width, height);
    frame->Show();
    return frame;
}

inline void flush()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Unloads every window a test left loaded, the frame last.
inline void unloadAll(QPointer<Frame> &frame)
{
    for (ui::Form *f : ui::Forms::loaded()) {
        if (!f->isMdiChild())
            ui::Forms::Unload(f);
    }
    if (frame)
        frame->Unload();
    flush();
}

template <class T> T *child(QWidget *w, const char *name)
{
    return w->findChild<T *>(QString::fromLatin1(name));
}

inline ui::DataBar *dataBar(QWidget *w)
{
    return child<ui::DataBar>(w, "Data1");
}

inline void clickArrow(QWidget *w, const char *name)
{
    QTest::mouseClick(child<QToolButton>(dataBar(w), name), Qt::LeftButton);
}

inline void clickButton(QWidget *w, const char *name)
{
    QTest::mouseClick(child<QPushButton>(w, name), Qt::LeftButton);
}

inline QString focusName()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

// Runs `sql` through a connection of its own; empty on success, else SQLite's text.
inline QString execSql(const QString &path, const QString &sql)
{
    sqlite3 *db = nullptr;
    QString error;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        error = QString::fromUtf8(sqlite3_errmsg(db));
    } else {
        char *message = nullptr;
        if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK)
            error = QString::fromUtf8(message);
        sqlite3_free(message);
    }
    sqlite3_close(db);
    return error;
}

// Makes the editor's own connection refuse every write, as a read-only file
// would (a test that runs as root cannot make a file read-only to itself).
inline bool makeConnectionReadOnly(QWidget *editor)
{
    const auto rs = dataBar(editor)->Recordset();
    if (!rs)
        return false;
    return sqlite3_exec(rs->database()->handle(), "PRAGMA query_only = 1", nullptr, nullptr,
                        nullptr) == SQLITE_OK;
}

// Qt's headless platform has one screen of 800 x 800 pixels; the editors place
// themselves by the screen's size, and the tests check the numbers for a screen
// of width x height. Call before the application starts (a test's initMain).
inline void useHeadlessScreen(int width, int height)
{
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen")
        return;
    // Read when the application starts; kept until the program ends.
    static QTemporaryDir dir;
    QFile config(dir.filePath(QStringLiteral("screen.json")));
    if (!config.open(QIODevice::WriteOnly))
        return;
    config.write(QStringLiteral(R"({"screens": [{"name": "screen", "x": 0, "y": 0, )"
                                R"("width": %1, "height": %2, "logicalDpi": 96}]})")
                     .arg(width)
                     .arg(height)
                     .toUtf8());
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toUtf8());
}

} // namespace editortest
