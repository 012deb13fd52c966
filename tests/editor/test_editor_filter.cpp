// Search filter of the panels and the parameter-table formatting of the help card.
#include "editor/instruction.h"
#include "editor/myfilterproxymodel.h"

#include <QStandardItemModel>
#include <QtTest>

// Checks which rows a search pattern leaves visible and how a bar-separated parameter table is
// turned into text. Qt Test calls each _data slot first, then runs the slot of the matching name
// once per row it added. The filter test puts a proxy over a fresh model for each row and flattens
// what is left into a list of paths, so a single comparison covers both content and order.
class TestEditorFilter : public QObject
{
    Q_OBJECT
private slots:
    void filterRows_data();
    void filterRows();
    void formatParamTable_data();
    void formatParamTable();
};

namespace {
// Category "math" (children "abs", "floor"), category "touch" (children "tap", "swipe"),
// a top-level leaf "sleep". Visible rows are listed as "parent/child" paths.
QStandardItemModel *makeModel()
{
    // The model has no parent, so the caller must delete it; the items go with it.
    auto *model = new QStandardItemModel;
    auto *math = new QStandardItem("math");
    math->appendRow(new QStandardItem("abs"));
    math->appendRow(new QStandardItem("floor"));
    auto *touch = new QStandardItem("touch");
    touch->appendRow(new QStandardItem("tap"));
    touch->appendRow(new QStandardItem("swipe"));
    model->appendRow(math);
    model->appendRow(touch);
    model->appendRow(new QStandardItem("sleep"));
    return model;
}

// Walks depth first: a parent's path comes before those of its children, and siblings keep their
// row order. Expected lists have to be written in that order.
void collect(const QAbstractItemModel &model, const QModelIndex &parent, const QString &prefix, QStringList &out)
{
    for (int r = 0; r < model.rowCount(parent); ++r) {
        const QModelIndex i = model.index(r, 0, parent);
        // Under the prefix "math" the row "abs" becomes "math/abs"; an empty prefix adds no slash.
        const QString path = prefix.isEmpty() ? i.data().toString() : prefix + "/" + i.data().toString();
        out << path;
        collect(model, i, path, out);
    }
}
} // namespace

void TestEditorFilter::filterRows_data()
{
    QTest::addColumn<bool>("selfMatch");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("visible");

    const QStringList all{"math", "math/abs", "math/floor", "touch", "touch/tap", "touch/swipe", "sleep"};
    QTest::newRow("empty accepts all, panel form") << false << "" << all;
    QTest::newRow("empty accepts all, self form") << true << "" << all;
    // Upper case finds "floor" only because the test asks for case-insensitive matching.
    QTest::newRow("category shown for a matching child") << false << "FLO" << QStringList{"math", "math/floor"};
    // The category's own text does not count in the panel form...
    QTest::newRow("category text alone hides it") << false << "tou" << QStringList{};
    // ...but keeps the row (and its whole subtree) in the self form.
    QTest::newRow("self form keeps the category") << true << "tou" << QStringList{"touch"};
    QTest::newRow("leaf at top level") << false << "sle" << QStringList{"sleep"};
    // "abs" and "tap" contain an "a"; "floor", "swipe" and "sleep" do not.
    QTest::newRow("children of two categories") << false << "a"
                                                << QStringList{"math", "math/abs", "touch", "touch/tap"};
    QTest::newRow("nothing matches") << true << "zzz" << QStringList{};
}

void TestEditorFilter::filterRows()
{
    QFETCH(bool, selfMatch);
    QFETCH(QString, pattern);
    QFETCH(QStringList, visible);

    // Declared before the proxy, so it is destroyed after it.
    QScopedPointer<QStandardItemModel> source(makeModel());
    MyFilterProxyModel proxy;
    QVERIFY(proxy.setSelfMatch(selfMatch));
    proxy.setSourceModel(source.data());
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxy.setFilterFixedString(pattern);

    QStringList out;
    collect(proxy, QModelIndex(), QString(), out);
    QCOMPARE(out, visible);
}

void TestEditorFilter::formatParamTable_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("expected");

    // The header keeps just its first cell, the alignment row vanishes, and a data row becomes
    // first cell, colon, then the other cells joined by commas, with a trailing space.
    QTest::newRow("header, alignment row, two rows")
        << "|X|Y|Z|\n|:-:|:-:|:-:|\n|a|b|c|\n|d|e|f|" << "X : \na : b , c \nd : e , f ";
    QTest::newRow("carriage-return rows") << "|X|Y|Z|\r\n|:-:|:-:|:-:|\r\n|a|b|c|"
                                          << "X : \r\na : b , c ";
    // Without an alignment row the first line is no header, so its bars simply become spaces.
    QTest::newRow("no alignment row keeps the first line") << "|X|Y|Z|\n|a|b|c|" << " X Y Z \na : b , c ";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("plain text untouched") << "no table here" << "no table here";
}

void TestEditorFilter::formatParamTable()
{
    QFETCH(QString, table);
    QFETCH(QString, expected);
    // The leading colons are needed: the slot of the same name would otherwise hide the free
    // function.
    QCOMPARE(::formatParamTable(table), expected);
}

QTEST_MAIN(TestEditorFilter)
#include "test_editor_filter.moc"
