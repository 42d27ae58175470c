// Sketchvane's prompt seam: an installed answerer answers every kind of prompt with what the
// program asked, cancelling gives an empty answer, and without one the real dialog opens.
#include "sketchvane/model/SketchvanePrompt.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include "tests/support/TestMain.h"

// Drives the static functions of SketchvanePrompt, which share one answerer, so a test's answerer
// would last into the next test if it were not cleared. Two tests install a lambda in the user's
// place and compare what the callers get with what the lambda wrote and returned. The third
// installs none and lets a timer dismiss the dialogs that open.
class TestSketchvanePrompt : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this after each test function, a failed one too. It matters because one
    // answerer holds a reference to a local list that is gone by then.
    void cleanup() { SketchvanePrompt::setAnswerer({}); }
    void answererReceivesRequests();
    void cancelledFileDialogAnswersEmpty();
    void realDialogsWithoutAnswerer();
};

void TestSketchvanePrompt::answererReceivesRequests()
{
    QList<SketchvanePrompt::Request> asked;
    SketchvanePrompt::setAnswerer([&asked](const SketchvanePrompt::Request& request, QString* answer) {
        asked.append(request);
        *answer = QStringLiteral("/tmp/chosen.qxdraw");
        return true;
    });
    QCOMPARE(SketchvanePrompt::getOpenFileName(nullptr, QStringLiteral("Load Project"), QStringLiteral("Projects"),
                                               QStringLiteral("Projects (*.qxdraw)")),
             QStringLiteral("/tmp/chosen.qxdraw"));
    // The filter names another suffix, yet the chosen path must come back unchanged.
    QCOMPARE(SketchvanePrompt::getSaveFileName(nullptr, QStringLiteral("Save Project"), QString(),
                                               QStringLiteral("Projects (*.gcode)")),
             QStringLiteral("/tmp/chosen.qxdraw"));
    SketchvanePrompt::information(nullptr, QStringLiteral("Sketchvane"),
                                  QStringLiteral("Wähle zuerste einen Fräser und einen Layer."));
    // A failed QCOMPARE leaves the function, so the indexes below stay within the list.
    QCOMPARE(asked.size(), 3);
    QCOMPARE(asked[0].kind, SketchvanePrompt::Kind::OpenFile);
    QCOMPARE(asked[0].title, QStringLiteral("Load Project"));
    QCOMPARE(asked[0].text, QStringLiteral("Projects"));
    QCOMPARE(asked[0].filter, QStringLiteral("Projects (*.qxdraw)"));
    QCOMPARE(asked[1].kind, SketchvanePrompt::Kind::SaveFile);
    QCOMPARE(asked[1].filter, QStringLiteral("Projects (*.gcode)"));
    QCOMPARE(asked[2].kind, SketchvanePrompt::Kind::Information);
    QCOMPARE(asked[2].text, QStringLiteral("Wähle zuerste einen Fräser und einen Layer."));
}

void TestSketchvanePrompt::cancelledFileDialogAnswersEmpty()
{
    SketchvanePrompt::setAnswerer([](const SketchvanePrompt::Request&, QString* answer) {
        *answer = QStringLiteral("typed but cancelled");
        // False must win over the text already written to the answer.
        return false;
    });
    QCOMPARE(SketchvanePrompt::getSaveFileName(nullptr, QString(), QString(), QString()), QString());
}

void TestSketchvanePrompt::realDialogsWithoutAnswerer()
{
    QStringList shown;
    // Closes each dialog the prompt opens, once it is up.
    QTimer closer;
    // Each prompt call blocks until its dialog closes; the timer still fires in the dialog's own
    // event loop. A tick with no dialog up does nothing.
    QObject::connect(&closer, &QTimer::timeout, [&shown] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            shown << QString::fromLatin1(dialog->metaObject()->className());
            dialog->reject();
        }
    });
    // Repeating, since two dialogs open in turn: a single shot would leave the second waiting
    // forever.
    closer.start(20);
    QCOMPARE(SketchvanePrompt::getOpenFileName(nullptr, QStringLiteral("Open"), QString(), QString()), QString());
    SketchvanePrompt::information(nullptr, QStringLiteral("Key Modifiers"), QStringLiteral("Nur ein modifier"));
    QCOMPARE(shown, (QStringList{"QFileDialog", "QMessageBox"}));
}

TEST_MAIN(TestSketchvanePrompt)
#include "tst_SketchvanePrompt.moc"
