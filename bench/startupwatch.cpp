/*
 * Ends the process at the first paint of a named widget. A PaintWatch installed as an event filter
 * on the application sees every object's events. The first paint event of an object with the given
 * name schedules a zero-delay exit. The application owns the filter.
 */
#include "bench/startupwatch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace bench {

namespace {

class PaintWatch : public QObject
{
public:
    PaintWatch(const QString &name, QObject *parent) : QObject(parent), m_name(name) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // m_seen stops later paints from scheduling more exits before the timer fires.
        if (!m_seen && event->type() == QEvent::Paint && watched->objectName() == m_name) {
            m_seen = true;
            // Runs after the paint event was handled, from whatever loop is running.
            QTimer::singleShot(0, [] {
                std::fputs("painted\n", stdout);
                std::fflush(stdout);
                // _Exit skips destructors and exit handlers, so the line is flushed by hand first.
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    QString m_name;
    bool m_seen = false;
};

} // namespace

void exitOnFirstPaintOf(const QString &objectName)
{
    QCoreApplication *app = QCoreApplication::instance();
    app->installEventFilter(new PaintWatch(objectName, app));
}

} // namespace bench
