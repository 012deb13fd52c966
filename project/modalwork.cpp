#include "project/modalwork.h"

#include "widgets/mymessagebox.h"

#include <QApplication>
#include <QDebug>
#include <QKeyEvent>
#include <QList>
#include <QMessageBox>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QTimer>
#include <QWindow>

namespace
{
// Started and not told yet, in the order they were started.
QList<ModalWork *> &running()
{
    static QList<ModalWork *> list;
    return list;
}

bool endingAll = false;

// What waits until no progress stands.
QList<QPair<QPointer<QObject>, std::function<void()>>> &waiting()
{
    static QList<QPair<QPointer<QObject>, std::function<void()>>> list;
    return list;
}

// Told from the main loop, never inside the end of the progress that went last.
void runWaiting()
{
    QTimer::singleShot(0, qApp, [] {
        while (!waiting().isEmpty() && !ModalWork::isAnyRunning()) {
            const auto next = waiting().takeFirst();
            if (next.first)
                next.second();
        }
    });
}

// The studio's quit key, the window's exit (the platform's standard one may have none).
QKeySequence quitKey()
{
    return QKeySequence(Qt::CTRL | Qt::Key_Q);
}

bool isQuitKey(const QKeyEvent *event)
{
    const int modifiers = int(event->modifiers() &
                              (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    return QKeySequence(modifiers | event->key()) == quitKey();
}

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}
} // namespace

ModalWork::ModalWork(QWidget *parent, const QString &title, const QString &label)
    : m_parent(parent), m_title(title), m_label(label)
{
}

ModalWork::~ModalWork()
{
    // Gone untold (its window went first): the work is given up, it puts nothing in place.
    if (running().removeAll(this) && running().isEmpty())
        runWaiting();
    qApp->removeEventFilter(this);
    m_build.cancel();
    delete m_dialog;
}

bool ModalWork::isAnyRunning()
{
    return !running().isEmpty();
}

void ModalWork::start(ThreadJob::Work work, Finished finished)
{
    m_finished = std::move(finished);
    running().append(this);
    // Goes with the window it belongs to; its work is then given up untold.
    if (m_parent)
        connect(m_parent, &QObject::destroyed, this, [this] { delete this; });

    // Not modal: a modal progress would make the window drop its close, which must be
    // answered. The window's input is held instead (eventFilter).
    auto *progress = new QProgressDialog(m_label, tr("cancel"), 0, 0, m_parent);
    m_dialog = progress;
    m_bar = new QProgressBar(progress);
    progress->setBar(m_bar);
    m_bar->setRange(0, 0);
    progress->setWindowTitle(m_title);
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    progress->setMinimumDuration(0);
    // Cancel and closing say canceled, Esc rejects: none of them ends the work by itself.
    disconnect(progress, &QProgressDialog::canceled, progress, &QProgressDialog::cancel);
    connect(progress, &QProgressDialog::canceled, this, &ModalWork::cancelRequested);
    connect(progress, &QDialog::rejected, this, &ModalWork::cancelRequested);
    // The quit key on the progress is the window's: it asks about the work.
    auto *quit = new QShortcut(quitKey(), progress);
    connect(quit, &QShortcut::activated, this, [this] {
        if (m_heldWindow)
            QMetaObject::invokeMethod(m_heldWindow.data(), "close", Qt::QueuedConnection);
    });
    m_heldWindow = m_parent ? m_parent->window() : nullptr;
    qApp->installEventFilter(this);

    if (m_amounts) {
        m_poll = new QTimer(this);
        // Permille: byte counts do not fit the dialog's int range.
        connect(m_poll, &QTimer::timeout, this, [this] {
            const QPair<qint64, qint64> now = m_amounts();
            if (now.second <= 0 || m_stopping || !m_bar)
                return;
            // The bar only paints; nothing else is delivered inside this.
            m_bar->setMaximum(1000);
            m_bar->setValue(int(qMin<qint64>(1000, now.first * 1000 / now.second)));
        });
        m_poll->start(50);
    }

    m_build.start(std::move(work), [this](const QString &errorText) { finish(true, errorText); });
    progress->show();
}

void ModalWork::cancelRequested()
{
    if (!running().contains(this))
        return;
    // Work not begun yet is given up at once, whatever else waits on the build thread.
    if (!m_stoppable || m_build.withdraw()) {
        m_build.cancel();
        finish(false, QString());
        return;
    }
    askToStop();
    // Closed or rejected, it is hidden once this returns: it comes back while the work runs.
    QTimer::singleShot(0, this, [this] {
        if (m_dialog && running().contains(this) && !m_dialog->isVisible())
            m_dialog->show();
    });
}

void ModalWork::askToStop()
{
    if (m_stopping)
        return;
    m_stopping = true;
    // The work takes back what it did: the window waits for that, its input still held.
    m_build.stop();
    if (!m_dialog)
        return;
    m_dialog->setLabelText(tr("cancelling..."));
    // Disabled, not removed: the button is the sender of the signal that asks.
    if (auto *button = m_dialog->findChild<QPushButton *>())
        button->setEnabled(false);
}

void ModalWork::finish(bool ended, const QString &errorText)
{
    if (!running().removeAll(this))
        return;
    qApp->removeEventFilter(this);
    if (m_poll)
        m_poll->stop();
    // The progress goes before the work's end is told (what is told may ask a question),
    // not at once: this may run inside its own Cancel button's click.
    if (m_dialog) {
        m_dialog->reset();
        m_dialog->hide();
        m_dialog->deleteLater();
    }
    const Finished finished = std::move(m_finished);
    m_finished = nullptr;
    if (finished)
        finished(ended, errorText);
    if (running().isEmpty())
        runWaiting();
    deleteLater();
}

bool ModalWork::eventFilter(QObject *watched, QEvent *event)
{
    if (!isUserInput(event->type()) || !m_heldWindow || !running().contains(this))
        return false;
    bool held = false;
    if (watched->isWidgetType())
        held = static_cast<QWidget *>(watched)->window() == m_heldWindow;
    else if (watched->isWindowType())
        held = watched == m_heldWindow->windowHandle();
    if (!held)
        return false;
    // The quit key goes through to the window's own quit, which asks about the work.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        if (isQuitKey(static_cast<QKeyEvent *>(event)))
            return false;
    }
    // Taken: no shortcut of the window is looked for.
    event->accept();
    return true;
}

bool ModalWork::isEndingAll()
{
    return endingAll;
}

bool ModalWork::settleForQuit(QWidget *parent)
{
    if (running().isEmpty())
        return true;
    const QString title = running().first()->m_title;
    const int answer = MyMessageBox::showMessage(
        parent, title, tr("%1 is still under way (No lets it go on). Cancel it and quit?").arg(title),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return false;
    // Ended meanwhile, or ended here (what it did is taken back), before the studio asks anything else.
    endAll();
    return true;
}

void ModalWork::whenNoneStands(QObject *context, std::function<void()> then)
{
    if (running().isEmpty()) {
        then();
        return;
    }
    waiting().append(qMakePair(QPointer<QObject>(context), std::move(then)));
}

void ModalWork::endAll()
{
    const bool outer = !endingAll;
    endingAll = true;
    const auto done = qScopeGuard([outer] {
        if (outer)
            endingAll = false;
    });
    // A work started by what is told is ended here as well.
    while (!running().isEmpty()) {
        QPointer<ModalWork> progress = running().first();
        if (!progress->m_stoppable || progress->m_build.withdraw()) {
            progress->m_build.cancel();
            progress->finish(false, QString());
        } else {
            progress->askToStop();
            // No loop will tell the work's end: it is awaited here, and told by awaitEnd.
            if (!progress->m_build.awaitEnd())
                progress->finish(false, QString());
        }
        delete progress.data();
    }
}
