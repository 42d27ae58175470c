#pragma once

#include <QByteArray>
#include <QFuture>
#include <QFutureWatcher>
#include <QString>
#include <QWidget>

// Picks a file with the open-file dialog and reads it on a thread of the global pool, for the
// import pages of the 3D wizard. It keeps the file's bytes and its text (the lines that are not
// empty, each ended by a line feed, decoded with the system's codec or the file's byte-order
// mark), shows a failed read in a "File Error" box and announces the end of every read, failed or
// not, with fileReaded(). A failed read leaves no data and no text behind, so a page never takes
// the previous file's contents for the failed one's. It is a widget only to parent the dialog and
// is never shown.
class FileReaderAsync : public QWidget
{
    Q_OBJECT
public:
    FileReaderAsync();
    ~FileReaderAsync() override;

    // The dialog's filter, "All files (*.*)" until set.
    void setFilter(const QString& filter) { this->filter = filter; }
    // Shows the dialog at the last file chosen and reads the file chosen; returns when the read has
    // finished (fileReaded() follows from the event loop). A cancelled dialog reads nothing.
    void openFile();

    QByteArray getFileData() const { return fileData; }
    QString getFileText() const { return fileText; }
    // The text becomes `text` split at line feeds, each part followed by one: `text` with a line
    // feed appended. Taken by value, so that a large text moved in is not copied.
    void setFileText(QString text);
    // The chosen file's name without its folders; empty before the first choice.
    QString getFileName() const;

Q_SIGNALS:
    void fileReaded();

private Q_SLOTS:
    void finishRead();

private:
    // On a pool thread: reads the file into the data and the text; the error text, empty on
    // success.
    QString readFile(const QString& path);

    QFutureWatcher<QString> watcher;
    QFuture<QString> read;
    QString path;
    QByteArray fileData;
    QString fileText;
    QString filter;
};
