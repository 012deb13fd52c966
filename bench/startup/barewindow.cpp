// The baseline of start-up: a bare main window holding one QScintilla editor,
// of the studio's window size.
#include <QApplication>
#include <QMainWindow>
#include <Qsci/qsciscintilla.h>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QsciScintilla(&window));
    window.resize(1494, 786);
    window.show();
    return app.exec();
}
