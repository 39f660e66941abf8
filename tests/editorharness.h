#pragma once

// What the tests of the two record editors share: a main frame to live in, the
// editor's widgets by name, and a second connection to the dictionary file for
// changing it behind the editor's back.

#include "app/ui/databar.h"
#include "app/ui/form.h"
#include "app/ui/mdiform.h"
#include "app/ui/services.h"
#include "app/ui/twips.h"
#include "data/database.h"
#include "data/recordset.h"
#include "editors/recordeditor.h"
#include "lookup/frmdatagrid.h"
#include "support/dictionaryfolder.h"
#include "support/msgboxanswerer.h"
#include "support/typing.h"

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

// Clicks the button or the data control's arrow a step names: "add", "save",
// "delete", "reread", "first", "previous", "next" or "last". False for any other step.
inline bool clickNamed(QWidget *w, const QString &s)
{
    static const QHash<QString, const char *> buttons{{"add", "cmdAdd"},
                                                      {"save", "cmdUpdate"},
                                                      {"delete", "cmdDelete"},
                                                      {"reread", "cmdRefresh"}};
    static const QHash<QString, const char *> arrows{{"first", "moveFirst"},
                                                     {"previous", "movePrevious"},
                                                     {"next", "moveNext"},
                                                     {"last", "moveLast"}};
    if (buttons.contains(s))
        clickButton(w, buttons.value(s));
    else if (arrows.contains(s))
        clickArrow(w, arrows.value(s));
    else
        return false;
    return true;
}

// Replaces what a box holds, as a user who clicks into it and types over it.
inline void typeInto(QWidget *box, const QString &text)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Backspace);
    else
        testsupport::typeText(box, text);
}

inline QRect twips(double left, double top, double width, double height)
{
    return QRect(ui::toPixels(left), ui::toPixels(top), ui::toPixels(width), ui::toPixels(height));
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

// Breaks the dictionary file or the editor's connection to it as `fault` says:
// "read-only", "trigger" (every update of `table` refused), "not a database",
// "gone" or "no table" (`table` dropped). Any other fault changes nothing.
inline void breakFile(QWidget *editor, const QString &fault, const QString &path,
                      const QString &table)
{
    if (fault == QLatin1String("read-only")) {
        QVERIFY(makeConnectionReadOnly(editor));
    } else if (fault == QLatin1String("trigger")) {
        QCOMPARE(execSql(path, QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON %1 "
                                              "BEGIN SELECT RAISE(ABORT, 'refused by the test'); "
                                              "END")
                                   .arg(table)),
                 QString());
    } else if (fault == QLatin1String("not a database")) {
        QFile garbage(path + QStringLiteral(".new"));
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write(QByteArray(4096, 'x'));
        garbage.close();
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::rename(garbage.fileName(), path));
    } else if (fault == QLatin1String("gone")) {
        QVERIFY(QFile::remove(path));
    } else if (fault == QLatin1String("no table")) {
        QCOMPARE(execSql(path, QStringLiteral("DROP TABLE %1").arg(table)), QString());
    }
}

// The one message a failed action gives: the editor's data error prefix right
// before the data layer's text, which holds `text`.
inline void checkOneDataError(const testsupport::MsgBoxAnswerer &answer, const QString &prefix,
                              const QString &text)
{
    QCOMPARE(answer.count(), 1);
    QVERIFY2(answer.text().startsWith(prefix), qPrintable(answer.text()));
    QVERIFY2(answer.text().at(prefix.size()) != QLatin1Char(' '), qPrintable(answer.text()));
    QVERIFY2(answer.text().contains(text), qPrintable(answer.text()));
    QCOMPARE(answer.title(), QStringLiteral("tervak"));
    QCOMPARE(answer.icon(), QMessageBox::NoIcon);
}

// The placement rule for an editor of scaleWidth x scaleHeight twips, checked
// against the data columns screenWidth, screenHeight, left and top.
inline void checkPlacementRule(double scaleWidth, double scaleHeight, double divisor)
{
    QFETCH(double, screenWidth);
    QFETCH(double, screenHeight);
    const QPointF at =
        RecordEditor::placement(screenWidth, screenHeight, scaleWidth, scaleHeight, divisor);
    QTEST(at.x(), "left");
    QTEST(at.y(), "top");
}

// What every test of an editor runs in: a main frame of its own and a folder
// with the dictionary file. A test class derives from it (after QObject) and
// calls openFrame() from its init() and closeAll() from its cleanup().
template <class Editor> class EditorFixture
{
protected:
    void openFrame(int width, int height)
    {
        m_frame = newFrame(width, height);
        QVERIFY(QTest::qWaitForWindowActive(m_frame));
    }

    void closeAll()
    {
        {
            // A test may leave typing that cannot be saved when the editor closes.
            testsupport::MsgBoxAnswerer answer;
            unloadAll(m_frame);
        }
        m_folder.reset();
        QVERIFY(ui::Forms::loaded().isEmpty());
        QCOMPARE(ui::Screen.MousePointer(), int(ui::vbDefault));
    }

    Editor &showEditor()
    {
        auto &w = ui::Forms::get<Editor>();
        w.Show();
        flush();
        return w;
    }

    // The folder lives until the windows over it have closed.
    testsupport::DictionaryFolder &makeFolder(const QList<testsupport::WordPair> &words = {})
    {
        m_folder = std::make_unique<testsupport::DictionaryFolder>(words);
        return *m_folder;
    }
    testsupport::DictionaryFolder &makeFolder(const QList<testsupport::Lesson> &lessons)
    {
        m_folder = std::make_unique<testsupport::DictionaryFolder>(
            QList<testsupport::WordPair>{}, lessons);
        return *m_folder;
    }

    // Clicks the editor's grid button and closes the search dialog the grid
    // brings up when it becomes active; the grid is then the active child.
    void clickGridButton(Editor &w)
    {
        testsupport::WhenModal closeSearch(QString(), [](QWidget *dialog) { dialog->close(); });
        clickButton(&w, "cmdGrid");
        QTRY_VERIFY(closeSearch.done());
        flush();
        QVERIFY(ui::Forms::isLoaded<frmDataGrid>());
        QVERIFY(ui::Forms::isLoaded<Editor>());
        QCOMPARE(m_frame->mdiArea()->activeSubWindow()->widget(),
                 static_cast<QWidget *>(&ui::Forms::get<frmDataGrid>()));
    }

    QPointer<Frame> m_frame;
    std::unique_ptr<testsupport::DictionaryFolder> m_folder;
};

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
