#include "vantrell/workflows/CutterLists.h"

#include "vantrell/workflows/WorkflowsLog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QVariant>

namespace CutterLists {

bool fillMaterials(QComboBox* box)
{
    QSqlQuery query;
    if (!query.prepare(QStringLiteral("SELECT name FROM material")) || !query.exec())
        return false;
    auto* model = new QSqlQueryModel(box);
    model->setQuery(query);
    qCDebug(lcWorkflows) << model->lastError();
    box->setModel(model);
    box->lineEdit()->setReadOnly(true);
    return true;
}

void fillDiameters(QComboBox* box, const QString& material)
{
    QSqlQuery query;
    query.prepare(QStringLiteral(
        "SELECT diameter FROM cutter INNER JOIN material ON material.id = cutter.mid WHERE name = ?"));
    query.addBindValue(material);
    if (!query.exec())
        return;
    box->clear();
    while (query.next())
        box->addItem(QString::number(query.value(0).toFloat(), 'g', 6));
}

} // namespace CutterLists
