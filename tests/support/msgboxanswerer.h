#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace testsupport {

// Answers the message boxes that come up while it lives, so that no test blocks
// on one. Arm it before the action that shows the box:
//     MsgBoxAnswerer answer(QMessageBox::Yes);
//     window.doSomething();
//     QCOMPARE(answer.text(), "DONI TA RUANI ?");
// Each box is answered by a click on its real button; a box that does not offer
// the chosen button is closed with its Esc button. With a list of buttons, the
// n-th box gets the n-th button and the last one repeats.
class MsgBoxAnswerer : public QObject
{
    Q_OBJECT

public:
    explicit MsgBoxAnswerer(QMessageBox::StandardButton button = QMessageBox::Ok);
    explicit MsgBoxAnswerer(QList<QMessageBox::StandardButton> buttons);

    // How many boxes were answered, and what the last one showed.
    int count() const { return int(m_texts.size()); }
    QStringList texts() const { return m_texts; }
    QString text() const { return m_texts.value(m_texts.size() - 1); }
    QString title() const { return m_title; }
    QMessageBox::Icon icon() const { return m_icon; }
    QMessageBox::StandardButtons buttons() const { return m_buttons; }
    QString objectNameOfBox() const { return m_objectName; }

private:
    void poll();

    QList<QMessageBox::StandardButton> m_answers;
    QStringList m_texts;
    QString m_title;
    QString m_objectName;
    QMessageBox::Icon m_icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons m_buttons;
    QTimer m_timer;
};

// Runs `action` once, inside the event loop of the first modal window whose
// objectName is `name` (any modal window when `name` is empty), as soon as it is
// up. Arm it before the call that shows the window; the action usually ends with
// closing the window, so that the call returns.
class WhenModal : public QObject
{
    Q_OBJECT

public:
    WhenModal(const QString &name, std::function<void(QWidget *)> action);

    bool done() const { return m_done; }
    // The window the action ran in, while it exists.
    QWidget *window() const { return m_window; }

private:
    void poll();

    QString m_name;
    std::function<void(QWidget *)> m_action;
    QPointer<QWidget> m_window;
    bool m_done = false;
    QTimer m_timer;
};

} // namespace testsupport
