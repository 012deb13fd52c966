#pragma once
// Helpers of the explorer tests: answering modal dialogs and making project folders.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace explorer_fixtures
{

// Runs answer on the next modal dialog of type T once it is up (polled, so
// dialogs opened from inside a slot are reached too). Each call answers one dialog.
template <typename T> void answerNext(std::function<void(T *)> answer)
{
    auto *timer = new QTimer;
    timer->setInterval(5);
    auto done = std::make_shared<bool>(false);
    QObject::connect(timer, &QTimer::timeout, [timer, answer, done] {
        if (*done)
            return;
        if (T *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            *done = true;
            timer->stop();
            timer->deleteLater();
            answer(dialog);
        }
    });
    timer->start();
}

inline bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return file.write(content) == content.size();
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// A project as the studio lays it out: {work}/{name}/{name}.rvnproj and rvn/{src,ui,res}.
inline QString makeProject(const QString &work, const QString &name)
{
    const QString folder = work + "/" + name;
    for (const char *part : {"src", "ui", "res"})
        QDir().mkpath(folder + "/rvn/" + part);
    writeFile(folder + "/" + name + ".rvnproj", QByteArray());
    writeFile(folder + "/rvn/manifest.json",
              "{\"bin_sha1\":\"\",\"main\":\"main.lua\",\"tengine\":100,\"version\":\"1.0.0\"}");
    writeFile(folder + "/rvn/src/main.lua", "print('hello')\n");
    writeFile(folder + "/rvn/ui/ui.json", "{}\n");
    return folder + "/" + name + ".rvnproj";
}

// Every file below a folder with its content, for "nothing was touched" checks.
inline QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    std::function<void(const QString &)> walk = [&](const QString &dir) {
        for (const QFileInfo &entry :
             QDir(dir).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            if (entry.isDir() && !entry.isSymLink()) {
                files.insert(entry.absoluteFilePath() + "/", QByteArray());
                walk(entry.absoluteFilePath());
            } else {
                files.insert(entry.absoluteFilePath(), readFile(entry.absoluteFilePath()));
            }
        }
    };
    walk(folder);
    return files;
}

} // namespace explorer_fixtures
