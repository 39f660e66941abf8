#pragma once

// Helpers shared by the reliability tests: what a file holds, checked with the
// plain SQLite API, and the windows driven as a user drives them.

#include "app/ui/controls.h"
#include "app/ui/form.h"
#include "support/msgboxanswerer.h"

#include <QFile>
#include <QStringList>
#include <sqlite3.h>

namespace reliability {

// PRAGMA integrity_check of `path`, "ok" when the file is sound. Opened for
// writing, so that a journal left by a failed save is rolled back first, as the
// program's next start would.
inline QString integrity(const QString &path)
{
    sqlite3 *db = nullptr;
    QStringList result;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) ==
            SQLITE_OK) {
            int rc;
            while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
                result.append(QString::fromUtf8(
                    reinterpret_cast<const char *>(sqlite3_column_text(statement, 0))));
            if (rc != SQLITE_DONE)
                result.append(QString::fromUtf8(sqlite3_errmsg(db)));
        } else {
            result.append(QString::fromUtf8(sqlite3_errmsg(db)));
        }
        sqlite3_finalize(statement);
    } else {
        result.append(QStringLiteral("cannot open"));
    }
    sqlite3_close(db);
    return result.join(QLatin1Char('\n'));
}

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Unloads every window still loaded, answering No to a question about a
// pending grid row.
inline void unloadAll()
{
    testsupport::MsgBoxAnswerer answer(QMessageBox::No);
    const QList<ui::Form *> loaded = ui::Forms::loaded();
    for (auto it = loaded.crbegin(); it != loaded.crend(); ++it)
        ui::Forms::Unload(*it);
}

template <class T = ui::TextBox> T *child(QWidget &window, const char *name)
{
    return window.findChild<T *>(QString::fromLatin1(name));
}

// Puts `text` into the box `name` of `window` as a paste does.
inline void paste(QWidget &window, const char *name, const QString &text)
{
    auto *box = child(window, name);
    box->selectAll();
    box->insert(text);
}

} // namespace reliability
