#include "vantrell/workflows/FileReaderAsync.h"

#include "vantrell/app/PromptSeam.h"
#include "vantrell/grbl/WorkPool.h"
#include "vantrell/workflows/WorkflowsLog.h"

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <QtConcurrent>

FileReaderAsync::FileReaderAsync()
    : path(QDir::rootPath()), filter(QStringLiteral("All files (*.*)"))
{
    connect(&watcher, &QFutureWatcher<QString>::finished, this, &FileReaderAsync::finishRead, Qt::QueuedConnection);
}

FileReaderAsync::~FileReaderAsync()
{
    read.waitForFinished();
}

void FileReaderAsync::openFile()
{
    const QString chosen = PromptSeam::getOpenFileName(this, tr("Open file"), path, filter);
    if (chosen.isEmpty())
        return;
    path = chosen;
    qCDebug(lcWorkflows) << "File: " << path;
    read = QtConcurrent::run(WorkPool::instance(), [this, chosen] { return readFile(chosen); });
    watcher.setFuture(read);
    // The page reads the result only after fileReaded(); the data is complete before that.
    read.waitForFinished();
}

QString FileReaderAsync::readFile(const QString& name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcWorkflows) << file.errorString();
        // Nothing of the previous file may pass for the failed one.
        fileData.clear();
        fileText.clear();
        return file.errorString();
    }
    fileData = file.readAll();
    fileText.clear();
    // The system's codec unless a byte-order mark says otherwise; "\r\n" ends a line as "\n" does.
    QTextStream stream(&fileData, QIODevice::ReadOnly);
    QString line;
    while (stream.readLineInto(&line)) {
        if (line.isEmpty())
            continue;
        fileText += line;
        fileText += QLatin1Char('\n');
    }
    return QString();
}

void FileReaderAsync::finishRead()
{
    const QString error = read.result();
    if (!error.isEmpty())
        PromptSeam::information(nullptr, tr("File Error"), error);
    Q_EMIT fileReaded();
}

void FileReaderAsync::setFileText(QString text)
{
    // Every part of the split gets its line feed back and the last part one more: the text itself
    // plus one line feed.
    text += QLatin1Char('\n');
    fileText = std::move(text);
}

QString FileReaderAsync::getFileName() const
{
    return path.split(QLatin1Char('/')).last();
}
