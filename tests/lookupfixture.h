#pragma once

// The dictionary as the user starts it, for the tests of the lookup windows: a
// word table in a temporary working folder, settings in a temporary place, the
// main window loaded and shown with its grid window, and the search dialog that
// the grid window puts up whenever it comes in front.

#include "app/frmmain.h"
#include "app/ui/controls.h"
#include "app/ui/dbgrid.h"
#include "app/ui/form.h"
#include "lookup/frmdatagrid.h"
#include "lookup/kerko1.h"
#include "support/dictionaryfolder.h"
#include "support/msgboxanswerer.h"
#include "support/temporarysettings.h"

#include <QCoreApplication>
#include <QPointer>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <functional>

namespace lookup_test {

using testsupport::WordPair;

// Known pairs, in row order unlike any sorted order: letters ë and ç, an
// apostrophe and a blank among them.
inline const QList<WordPair> kWords{
    {QStringLiteral("swear"), QStringLiteral("betohem")},
    {QStringLiteral("key"), QStringLiteral("çelës")},
    {QStringLiteral("ice cream"), QStringLiteral("akullore")},
    {QStringLiteral("don't"), QStringLiteral("mos")},
    {QStringLiteral("door"), QStringLiteral("derë")},
    {QStringLiteral("cab"), QStringLiteral("taksi")},
    {QStringLiteral("and"), QStringLiteral("dhe")},
    {QStringLiteral("two"), QStringLiteral("dy")},
    {QStringLiteral("about"), QStringLiteral("rreth")},
    {QStringLiteral("abandon"), QStringLiteral("braktis")},
    {QStringLiteral("corner"), QStringLiteral("cep")},
    {QStringLiteral("o'clock"), QStringLiteral("ora")},
    {QStringLiteral("dream"), QStringLiteral("ëndërr")},
    {QStringLiteral("name"), QStringLiteral("emër")},
};

// Lets queued work (activations, deferred deletes) run.
inline void flush()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs `action` inside the search dialog once `trigger` has brought it up, then
// closes the dialog by its close box (also when a check in `action` failed).
// False when the dialog did not come up.
inline bool inDialog(const std::function<void()> &trigger,
                     const std::function<void(KERKO1 &)> &action)
{
    testsupport::WhenModal whenUp(QStringLiteral("KERKO1"), [&action](QWidget *w) {
        const QPointer<QWidget> dialog(w);
        const auto closeIt = qScopeGuard([dialog] {
            if (dialog)
                dialog->close();
        });
        // The user types into the dialog once it is the active window.
        if (QTest::qWaitForWindowActive(w))
            action(*static_cast<KERKO1 *>(w));
        else
            QTest::qFail("the search dialog did not become active", __FILE__, __LINE__);
    });
    trigger();
    return QTest::qWaitFor([&] { return whenUp.done() && !ui::Forms::isLoaded<KERKO1>(); });
}

// The rows the grid window shows, each as "first column | second column".
inline QStringList gridRows()
{
    QStringList rows;
    auto *grid = qobject_cast<frmDataGrid *>(ui::Forms::find("frmDataGrid"));
    if (!grid)
        return rows;
    QAbstractItemModel *model = grid->grdDataGrid->model();
    while (model->canFetchMore({}))
        model->fetchMore({});
    for (int r = 0; r < model->rowCount(); ++r) {
        rows << model->data(model->index(r, 0)).toString() + QStringLiteral(" | ") +
                    model->data(model->index(r, 1)).toString();
    }
    return rows;
}

inline QStringList gridHeaders()
{
    QStringList headers;
    auto *grid = qobject_cast<frmDataGrid *>(ui::Forms::find("frmDataGrid"));
    if (!grid)
        return headers;
    QAbstractItemModel *model = grid->grdDataGrid->model();
    for (int c = 0; c < model->columnCount(); ++c)
        headers << model->headerData(c, Qt::Horizontal).toString();
    return headers;
}

// The word table, settings in a temporary place and the main window, which is
// unloaded (with everything in it) when the fixture goes.
class Program
{
public:
    explicit Program(const QList<WordPair> &words = kWords) : m_folder(words) {}
    ~Program() { stop(); }

    bool isValid() const { return m_folder.isValid(); }
    QString error() const { return m_folder.error(); }
    testsupport::DictionaryFolder &folder() { return m_folder; }
    frmMain *main() const { return m_main; }
    frmDataGrid &grid() const { return ui::Forms::get<frmDataGrid>(); }

    // Loads and shows the main window as the program's start does; the grid
    // window's first activation puts up the search dialog, where `action` runs.
    bool start(const std::function<void(KERKO1 &)> &action = [](KERKO1 &) {})
    {
        return inDialog(
            [this] {
                m_main = new frmMain();
                m_main->Load();
                m_main->Show();
            },
            action);
    }

    // Brings the dialog back with the grid window's search button.
    bool search(const std::function<void(KERKO1 &)> &action)
    {
        return inDialog([this] { QTest::mouseClick(grid().Command1, Qt::LeftButton); }, action);
    }

    void stop()
    {
        if (m_main)
            m_main->Unload();
        flush();
        for (ui::Form *form : ui::Forms::loaded())
            ui::Forms::Unload(form);
        flush();
    }

private:
    testsupport::TemporarySettings m_settings;
    testsupport::DictionaryFolder m_folder;
    QPointer<frmMain> m_main;
};

} // namespace lookup_test
