// The baseline of start-up: a bare main window holding one QScintilla editor,
// of the size the studio's window takes on the same screen, so that both
// paint as much.
#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <Qsci/qsciscintilla.h>

namespace
{

// The studio's rule: its normal size, or four fifths of a larger screen; and
// four fifths of a screen it does not fit on.
QSize studioWindowSize(const QSize &available)
{
    int w = 1494;
    int h = 786;
    if (available.width() > w)
        w = int(available.width() * 0.8);
    if (available.height() > h)
        h = int(available.height() * 0.8);
    if (w > available.width())
        w = int(available.width() * 0.8);
    if (h > available.height())
        h = int(available.height() * 0.8);
    return QSize(w, h);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QsciScintilla(&window));
    QScreen *screen = QGuiApplication::primaryScreen();
    window.resize(screen ? studioWindowSize(screen->availableGeometry().size()) : QSize(1494, 786));
    window.show();
    return app.exec();
}
