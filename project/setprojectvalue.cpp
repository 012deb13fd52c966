/*
 * Shows the entries of a map as rows of two cells and builds a new map from the rows on OK. The
 * constructor copies the given map twice: one copy becomes the result that values() returns, the
 * other stays unchanged for comparison. Adding and removing touch only the table, so until
 * saveDialog runs the result is still the map as given, and a cancel leaves it so. The caller's
 * own map is never written; it has to read values() after the dialog is accepted.
 */
#include "project/setprojectvalue.h"

#include "base/commonfunctions.h"
#include "widgets/dialogform.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTableWidget>
#include <QVBoxLayout>

setProjectValue::setProjectValue(QVariantMap &map, QWidget *parent)
    : QDialog(parent), m_values(map), m_original(map)
{
    // Creates the widgets used below, so it comes first; it also sets a title, which the next line
    // replaces.
    setupUi();
    setWindowTitle(tr("project attribute setting"));

    // setItem does nothing useful for a row that does not exist, so the table gets its size before
    // the loop fills it.
    _table_widget->setRowCount(m_values.size());
    _table_widget->setColumnCount(2);
    _table_widget->setHorizontalHeaderLabels({tr("key"), tr("value")});
    _table_widget->horizontalHeader()->setStyleSheet("color:#393939");
    _table_widget->verticalHeader()->hide();
    // The manifest's own keys are shown as words; the key stays with its cell (and in its tooltip).
    const QMap<QString, QString> words{{"main", tr("entry script")},
                                       {"bin_sha1", tr("bundle digest (SHA-1)")},
                                       {"tengine", tr("engine setting")},
                                       {"version", tr("version")}};
    int row = 0;
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it, ++row) {
        auto *key = new QTableWidgetItem(words.value(it.key(), it.key()));
        // saveDialog reads the real key from here: the cell may show a translated word, which must
        // not end up in the map.
        key->setData(Qt::UserRole, it.key());
        key->setToolTip(it.key());
        key->setFlags(key->flags() & ~Qt::ItemIsEditable);
        _table_widget->setItem(row, 0, key);
        _table_widget->setItem(row, 1, new QTableWidgetItem(it.value().toString()));
    }
    // Measured after the cells are filled, since the width of the key column decides the dialog's
    // width below.
    _table_widget->resizeColumnsToContents();
    // The words may be wider than the keys were: the values keep more room than they take.
    const int wanted = 2 * _table_widget->columnWidth(0) + _button_add->sizeHint().width() + 80;
    // The dialog only grows. With a key column of 100 and a button of 75, wanted is 2 * 100 + 75 +
    // 80 = 355, so a dialog 341 wide becomes 355 wide.
    if (wanted > width())
        resize(wanted, height());
    // Values are the long ones (paths, digests): they get the room the keys leave.
    _table_widget->horizontalHeader()->setStretchLastSection(true);

    _table_widget->horizontalScrollBar()->setStyleSheet(
        "border-image:url(:/images/images/horizal_scroll_back_icon.png); border: 1px solid black;");
    _table_widget->verticalScrollBar()->setStyleSheet(
        "border-image:url(:/images/images/vertical_scroll_back_icon.png); border: 1px solid black;");
    for (QPushButton *button : {_button_ok, _button_cancel, _button_add, _button_remove})
        setButtonStyle(button, button->objectName());

    // These slots are matched by their text at run time: a renamed slot still compiles, but its
    // button then does nothing.
    connect(_button_ok, SIGNAL(clicked()), this, SLOT(saveDialog()));
    connect(_button_cancel, SIGNAL(clicked()), this, SLOT(reject()));
    connect(_button_add, SIGNAL(clicked()), this, SLOT(addItem()));
    connect(_button_remove, SIGNAL(clicked()), this, SLOT(removeItem()));
}

setProjectValue::~setProjectValue() = default;

void setProjectValue::setupUi()
{
    gridLayout = DialogForm::begin(this, "setProjectValue", QSize(341, 412));
    gridLayout->setSpacing(6);
    gridLayout->setContentsMargins(11, 11, 11, 11);
    _table_widget = DialogForm::named<QTableWidget>(this, "_table_widget");
    gridLayout->addWidget(_table_widget, 0, 0, 1, 1);

    auto *verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName("verticalLayout");
    verticalLayout->setSpacing(6);
    // Three equal expanding spacers share the spare height, which spreads the two buttons evenly
    // beside the table.
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    _button_add = DialogForm::named<QPushButton>(this, "_button_add");
    verticalLayout->addWidget(_button_add);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    _button_remove = DialogForm::named<QPushButton>(this, "_button_remove");
    verticalLayout->addWidget(_button_remove);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    gridLayout->addLayout(verticalLayout, 0, 1, 1, 1);

    auto *horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName("horizontalLayout");
    horizontalLayout->setSpacing(6);
    horizontalLayout->addItem(new QSpacerItem(65, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    _button_ok = DialogForm::named<QPushButton>(this, "_button_ok");
    horizontalLayout->addWidget(_button_ok);
    horizontalLayout->addItem(new QSpacerItem(66, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    _button_cancel = DialogForm::named<QPushButton>(this, "_button_cancel");
    horizontalLayout->addWidget(_button_cancel);
    horizontalLayout->addItem(new QSpacerItem(65, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    gridLayout->addLayout(horizontalLayout, 1, 0, 1, 2);

    retranslateUi();
    // Connects only slots named on_object_signal. This class has none, so its buttons depend on
    // the connections made in the constructor.
    QMetaObject::connectSlotsByName(this);
}

void setProjectValue::retranslateUi()
{
    setWindowTitle(tr("setProjectValue"));
    _button_add->setText(tr("add"));
    _button_remove->setText(tr("remove"));
    _button_ok->setText(tr("ok"));
    _button_cancel->setText(tr("cancel"));
}

void setProjectValue::removeItem()
{
    // currentRow is -1 when no cell is current; nothing is removed then.
    const int row = _table_widget->currentRow();
    if (row >= 0 && row < _table_widget->rowCount())
        _table_widget->removeRow(row);
}

void setProjectValue::addItem()
{
    const int row = _table_widget->rowCount();
    _table_widget->insertRow(row);
    // This key cell carries no UserRole data and stays editable, which tells saveDialog to take
    // the typed text as the key.
    _table_widget->setItem(row, 0, new QTableWidgetItem(QString()));
    _table_widget->setItem(row, 1, new QTableWidgetItem(QString()));
}

void setProjectValue::saveDialog()
{
    // Rebuilt from nothing, so a removed row loses its key. When two rows give the same key, the
    // lower one wins.
    m_values.clear();
    for (int row = 0; row < _table_widget->rowCount(); ++row) {
        const QTableWidgetItem *key = _table_widget->item(row, 0);
        const QTableWidgetItem *value = _table_widget->item(row, 1);
        if (!key || !value)
            continue;
        const QVariant stored = key->data(Qt::UserRole);
        // A row from the map keeps its key exactly. A typed key is trimmed and its inner spaces
        // are collapsed: "  my   key " becomes "my key".
        const QString name = stored.isValid() ? stored.toString() : key->text().simplified();
        // An added row whose key was left blank is dropped together with its value.
        if (name.isEmpty())
            continue;
        const auto original = m_original.constFind(name);
        // Compares the raw text, before any simplifying. A number 3 left alone stays a number,
        // while 3 changed to 4 is stored as the string "4". A nested map, shown as an empty cell,
        // also survives when untouched.
        if (original != m_original.cend() && value->text() == original.value().toString())
            m_values.insert(name, original.value());
        else
            m_values.insert(name, QVariant(value->text().simplified()));
    }
    accept();
}
