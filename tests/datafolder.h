#pragma once

// What the tests of the dictionary file share: a temporary folder made the
// current one with a new dictionary file in it, the search dialog's four
// statements, and a way to run a check without root's rights.

#include "data/database.h"
#include "data/names.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace datatest {

// The four statements exactly as the search dialog joins them; `text` goes in
// as it is given (quoted() first where the dialog doubles its apostrophes).
inline QString englishContains(const QString &text)
{
    return QStringLiteral("SELECT FJALETNEANGLISHT,") +
           QStringLiteral(" FJALETNESHQIP from TERVAK ") +
           QStringLiteral("WHERE  FJALETNEANGLISHT LIKE'*") + text +
           QStringLiteral("*'ORDER BY fjaletneanglisht ASC ;");
}
inline QString englishPrefix(const QString &text)
{
    return QStringLiteral("SELECT FJALETNEANGLISHT,") +
           QStringLiteral(" FJALETNESHQIP from TERVAK ") +
           QStringLiteral("WHERE  FJALETNEANGLISHT LIKE'") + text +
           QStringLiteral("*' ORDER BY fjaletneanglisht ASC  ;");
}
inline QString albanianContains(const QString &text)
{
    return QStringLiteral("SELECT FJALETNESHQIP,") +
           QStringLiteral(" FJALETNEANGLISHT from TERVAK ") +
           QStringLiteral("WHERE  FJALETNESHQIP LIKE'*") + text +
           QStringLiteral("*'ORDER BY fjaletneshqip ASC;");
}
inline QString albanianPrefix(const QString &text)
{
    return QStringLiteral("SELECT FJALETNESHQIP,") +
           QStringLiteral(" FJALETNEANGLISHT from TERVAK ") +
           QStringLiteral("WHERE  FJALETNESHQIP LIKE'") + text +
           QStringLiteral("*'ORDER BY fjaletneshqip ASC;");
}

// The dialog doubles each apostrophe of the search text.
inline QString quoted(QString text)
{
    return text.replace(QLatin1Char('\''), QLatin1String("''"));
}

// Root's writes ignore permissions, so the check runs in a child process that
// has given up root for the unprivileged user "nobody".
inline int runWithoutRoot(const std::function<int()> &check)
{
    if (geteuid() != 0)
        return check();
    const pid_t pid = fork();
    if (pid == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(20);
        _exit(check());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 30;
}

// A test class derives from it (after QObject), calls enterNewFolder() from its
// init() and leaveFolder() from its cleanup().
class CurrentFolderFixture
{
protected:
    // A new temporary folder becomes the current one, with a new, empty
    // dictionary file at m_path.
    void enterNewFolder()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_oldCurrent = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_dir->path()));
        m_path = m_dir->filePath(QLatin1String(data::kDatabaseFile));
        QVERIFY(!data::createDictionary(m_path));
    }

    void leaveFolder()
    {
        QDir::setCurrent(m_oldCurrent);
        m_dir.reset();
    }

    // The file opened by its bare name in the current folder, as the program
    // opens it; null, with a warning, when it cannot be opened.
    std::shared_ptr<data::Database> open()
    {
        data::DataError error;
        auto db = data::Database::OpenDatabase(QLatin1String(data::kDatabaseFile), &error);
        if (!db)
            qWarning() << error.number << error.text;
        return db;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_oldCurrent;
    QString m_path;
};

} // namespace datatest
