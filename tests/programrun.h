#pragma once

// The program started as a user starts it, for the tests of the main window:
// a temporary working folder with a dictionary, settings of its own, and the
// search dialog (which comes up whenever the grid window comes to the front)
// counted and closed each time it is up.

#include "app/frmmain.h"
#include "app/module1.h"
#include "app/ui/services.h"
#include "lookup/kerko1.h"
#include "support/dictionaryfolder.h"
#include "support/temporarysettings.h"

#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>

namespace testsupport {

inline void flush()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline const QList<WordPair> &sampleWords()
{
    static const QList<WordPair> words{
        {QStringLiteral("book"), QStringLiteral("liber")},
        {QStringLiteral("house"), QStringLiteral("shtepi")},
        {QStringLiteral("water"), QStringLiteral("uje")},
    };
    return words;
}

inline const QList<Lesson> &sampleLessons()
{
    static const QList<Lesson> lessons{
        {QStringLiteral("Mesimi 1"), QStringLiteral("Pershendetjet")},
        {QStringLiteral("Mesimi 2"), QStringLiteral("Numrat")},
    };
    return lessons;
}

class ProgramRun
{
public:
    ProgramRun() : m_folder(sampleWords(), sampleLessons())
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
        m_poll.start(5);
        ui::Services::instance().setEndHandler([this] { ++m_ends; });
    }

    ~ProgramRun()
    {
        if (Module1::frmMainInstance)
            Module1::frmMainInstance->Unload();
        for (ui::Form *f : ui::Forms::loaded())
            ui::Forms::Unload(f);
        flush();
        ui::Services::instance().setEndHandler({});
        ui::Screen.setMousePointer(ui::vbDefault);
    }

    ProgramRun(const ProgramRun &) = delete;
    ProgramRun &operator=(const ProgramRun &) = delete;

    // Runs the start procedure and lets the queued events (the grid window's
    // activation, hence the first search dialog) happen.
    frmMain *start()
    {
        Module1::Main();
        flush();
        return main();
    }

    frmMain *main() const { return Module1::frmMainInstance; }
    const DictionaryFolder &folder() const { return m_folder; }

    // How often the search dialog came up, and how often the program ended.
    int searchDialogs() const { return m_dialogs; }
    int ends() const { return m_ends; }
    void resetCounts()
    {
        m_dialogs = 0;
        m_ends = 0;
    }

    // What to do with the search dialog once it is up; by default it is closed
    // by its close box. The action must close it.
    std::function<void(KERKO1 &)> onSearchDialog;

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        auto *dialog = qobject_cast<KERKO1 *>(modal);
        if (!dialog || !dialog->isVisible() || m_answering)
            return;
        ++m_dialogs;
        // The action may run events (a search, a message box): no second count meanwhile.
        m_answering = true;
        if (onSearchDialog)
            onSearchDialog(*dialog);
        else
            dialog->close();
        m_answering = false;
    }

    TemporarySettings m_settings;
    DictionaryFolder m_folder;
    QTimer m_poll;
    int m_dialogs = 0;
    int m_ends = 0;
    bool m_answering = false;
};

} // namespace testsupport
