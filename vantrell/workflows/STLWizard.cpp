#include "vantrell/workflows/STLWizard.h"

#include "ui_STLWizard.h"
#include "vantrell/grbl/WorkPool.h"
#include "vantrell/settings/WorktableRow.h"
#include "vantrell/workflows/BinaryStl.h"
#include "vantrell/workflows/WorkflowsLog.h"

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <QtConcurrent>

namespace {

// The mesh the job reads, and where a converted binary file is also written, both relative to the
// working folder.
const char kStlBufferDir[] = "Module/STL";
const char kStlBufferFile[] = "Module/STL/buffer.stl";
const char kConvertedStlFile[] = "test.stl";
// The largest finishing step of the mesh job, mm.
constexpr float kStlFinishStep = 0.1f;

void writeConvertedStl(const QVector<QByteArray>& blocks)
{
    QFile file(QString::fromLatin1(kConvertedStlFile));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    // ASCII: the Latin-1 blocks are the UTF-8 text.
    for (const QByteArray& block : blocks)
        file.write(block);
}

} // namespace

STLWizard::STLWizard(QWidget* parent) : ImportWizardPage(parent), ui(new Ui::STLWizard)
{
    ui->setupUi(this);
    takeForm();
    reader.setFilter(QStringLiteral("STL Files (*.stl);;All Files (*.*)"));
    connect(&reader, &FileReaderAsync::fileReaded, this, &STLWizard::filereaded);
    connect(&meshText, &QFutureWatcher<void>::finished, this, &STLWizard::meshTextMade);
    // Emitted by the job's threads: arrive queued.
    connect(&slicer, &STLSlicerN::STLSlicer::gcodeGenerated, this, &STLWizard::GcodeCalculated);
    connect(&slicer, &STLSlicerN::STLSlicer::calcProgress, this, &STLWizard::showProgress);
}

STLWizard::~STLWizard()
{
    meshText.waitForFinished();
    delete ui;
}

void STLWizard::retranslate()
{
    ui->retranslateUi(this);
}

void STLWizard::filereaded()
{
    ui->Filename->setText(reader.getFileName());
    // A conversion of an earlier read still running ends unheeded.
    ++reads;
    converting = false;
    const QByteArray bytes = reader.getFileData();
    if (!BinaryStl::isBinary(bytes)) {
        qCDebug(lcWorkflows) << "ASCII STL";
        return;
    }
    qCDebug(lcWorkflows) << "Binary STL";
    qCDebug(lcWorkflows) << "Faces " << BinaryStl::headerCount(bytes) << "File size " << bytes.size();
    // One conversion at a time; a finished one of an earlier read is dropped.
    meshText.waitForFinished();
    converting = true;
    const quint64 read = reads;
    meshText.setFuture(QtConcurrent::run(WorkPool::instance(), [this, bytes, read] {
        const QVector<QByteArray> blocks = BinaryStl::asciiBlocks(bytes);
        writeConvertedStl(blocks);
        // Room for the line feed the reader appends: the text is not copied again.
        madeText = BinaryStl::joined(blocks, 1);
        madeFor = read;
    }));
}

void STLWizard::meshTextMade()
{
    if (madeFor != reads)
        return;
    converting = false;
    if (madeText.isNull())
        showError(tr("The file is too large to convert."));
    reader.setFileText(std::move(madeText));
    madeText = QString();
}

void STLWizard::loadCuttersForMaterial(QString name)
{
    settings.materialName = name.toStdString();
    ImportWizardPage::loadCuttersForMaterial(name);
}

bool STLWizard::startJob()
{
    if (converting) {
        showError(tr("The file is still being converted."));
        return false;
    }
    CutterLists::CutterRow row;
    if (!lookUpCutter(&row))
        return false;
    QDir().mkpath(QString::fromLatin1(kStlBufferDir));
    QFile buffer(QString::fromLatin1(kStlBufferFile));
    if (!buffer.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&buffer);
    out << reader.getFileText();
    out.flush();
    buffer.close();

    settings.diameter = row.diameter;
    settings.depthPerPass = row.depthPerPass;
    settings.speed = row.speed;
    settings.feedrate = row.feedrate;
    // The cut goes through the whole block: the cut height is its thickness.
    settings.thickness = reviewThickness().toFloat();
    settings.cutHeight = settings.thickness;
    settings.finishStep = kStlFinishStep;
    settings.reservedFlag1 = false;
    settings.reservedFlag2 = false;
    settings.inputPath = kStlBufferFile;
    settings.reservedText.clear();
    // The mesh must fit the table of the machine in use; without its row only the reach of any
    // machine counts.
    WorktableRow::Values table{};
    if (WorktableRow::load(&table) == WorktableRow::Loaded::Row)
        slicer.setTable(float(table[WorktableRow::TableX]), float(table[WorktableRow::TableY]));
    else
        slicer.setTable(0, 0);
    jobInFlight = true;
    slicer.start(&settings);
    return true;
}

void STLWizard::cancelJob()
{
    slicer.cancel();
}

void STLWizard::showProgress(int percent)
{
    // Reports queued before the job's end arrive before its end.
    if (jobInFlight)
        showError(tr("Calculating the tool paths: %1 %").arg(percent));
}

void STLWizard::GcodeCalculated()
{
    jobInFlight = false;
    if (!slicer.failure().isEmpty()) {
        Q_EMIT conversionFailed(slicer.failure());
        return;
    }
    showError(QString());
    Q_EMIT setGcode(slicer.gcode());
}
