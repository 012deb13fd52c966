// Opening a generated 5,000-file project into the explorer's model (with a tree view
// on it, as in the window) against a plain walk that builds the same tree of items
// (name, path and kind per folder and file) into the same kind of model and view.
#include "project/manageproject.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{

QTemporaryDir *workDir = nullptr;
ManageProject *project = nullptr;

// 5,000 small files: scripts, UI files and resources, ten folders of each kind,
// some one level further down.
void generateProject()
{
    workDir = new QTemporaryDir;
    QDir().mkpath(workDir->path() + "/Open");
    project = new ManageProject;
    project->createFiles(workDir->path() + "/Open/Open.rvnproj", false);
    const QString rvn = project->projectDir + "/rvn";
    const struct {
        const char *part, *suffix;
        int count;
    } kinds[] = {{"src", "lua", 3000}, {"ui", "json", 1000}, {"res", "png", 1000}};
    for (const auto &kind : kinds) {
        for (int i = 0; i < kind.count; ++i) {
            QString folder = QStringLiteral("%1/%2/group%3").arg(rvn, kind.part).arg(i % 10);
            if (i % 3 == 0)
                folder += QStringLiteral("/inner%1").arg(i % 4);
            QDir().mkpath(folder);
            QFile file(QStringLiteral("%1/file%2.%3").arg(folder).arg(i).arg(kind.suffix));
            if (!file.open(QIODevice::WriteOnly) || file.write("x") != 1)
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        }
    }
}

QStandardItem *walk(const QString &folder, const QString &text)
{
    auto *item = new QStandardItem(text);
    item->setData(folder, ProjectPathRole);
    item->setData(int(ProjectKindFolder), ProjectKindRole);
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::DirsFirst);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir()) {
            item->appendRow(walk(entry.absoluteFilePath(), entry.fileName()));
        } else {
            auto *file = new QStandardItem(entry.fileName());
            file->setData(entry.absoluteFilePath(), ProjectPathRole);
            file->setData(int(ProjectKindFile), ProjectKindRole);
            item->appendRow(file);
        }
    }
    return item;
}

void openProject(benchmark::State &state)
{
    QStandardItemModel model;
    QTreeView view;
    view.setModel(&model);
    for (auto _ : state) {
        if (!project->buildTree(&model)) {
            state.SkipWithError("no tree");
            return;
        }
    }
}

void plainWalk(benchmark::State &state)
{
    QStandardItemModel model;
    QTreeView view;
    view.setModel(&model);
    for (auto _ : state) {
        model.clear();
        auto *root = new QStandardItem(project->projectName());
        for (const char *part : {"src", "ui", "res"})
            root->appendRow(walk(project->projectDir + "/rvn/" + part, QString::fromLatin1(part)));
        model.appendRow(root);
    }
}

BENCHMARK(openProject)->Name("OpenProject5000/ours")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(plainWalk)->Name("OpenProject5000/base")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    generateProject();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    delete project;
    delete workDir;
    return 0;
}
