/*
 * Two timer-driven watchers look every few milliseconds for a visible modal window; they fire only
 * while an event loop runs, such as the one inside the box's own exec. MsgBoxAnswerer records each
 * message box it sees and clicks the chosen answer. WhenModal runs its action once in the matching
 * window.
 */
#include "msgboxanswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

namespace testsupport {

namespace {
// Often enough that tests stay quick; the boxes wait for the answer anyway.
constexpr int kPollInterval = 5;
} // namespace

MsgBoxAnswerer::MsgBoxAnswerer(QMessageBox::StandardButton button)
    : MsgBoxAnswerer(QList<QMessageBox::StandardButton>{button})
{
}

MsgBoxAnswerer::MsgBoxAnswerer(QList<QMessageBox::StandardButton> buttons)
    : m_answers(std::move(buttons))
{
    connect(&m_timer, &QTimer::timeout, this, &MsgBoxAnswerer::poll);
    m_timer.start(kPollInterval);
}

void MsgBoxAnswerer::poll()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    m_texts.append(box->text());
    m_title = box->windowTitle();
    m_objectName = box->objectName();
    m_icon = box->icon();
    m_buttons = box->standardButtons();

    // With answers {Yes, No}: the first box gets index 0 (Yes), the second 1 (No), and the third
    // min(2, 1) = 1 (No) again; an empty list gives -1 and so Ok.
    const int index = std::min(int(m_texts.size()) - 1, int(m_answers.size()) - 1);
    const auto wanted = index >= 0 ? m_answers.at(index) : QMessageBox::Ok;
    QAbstractButton *button = box->button(wanted);
    if (!button)
        button = box->escapeButton();
    // A box with neither the wanted button nor an Esc button is rejected, so the test never blocks
    // on it.
    if (button)
        QTest::mouseClick(button, Qt::LeftButton);
    else
        box->reject();
}

WhenModal::WhenModal(const QString &name, std::function<void(QWidget *)> action)
    : m_name(name), m_action(std::move(action))
{
    connect(&m_timer, &QTimer::timeout, this, &WhenModal::poll);
    m_timer.start(kPollInterval);
}

void WhenModal::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    if (!m_name.isEmpty() && modal->objectName() != m_name)
        return;
    // The timer stops before the action runs, so polls during the action's own events cannot run
    // it a second time.
    m_timer.stop();
    m_done = true;
    m_window = modal;
    m_action(modal);
}

} // namespace testsupport
