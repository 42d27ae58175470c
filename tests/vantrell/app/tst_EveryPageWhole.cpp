// Every page of Vantrell in each of its languages, in real windows on an X display (an X server of
// its own): the main window's pages at the window's own size and on a laptop screen (1280 × 800),
// right to left in Persian, with the notices and prompts that take their place. The settings page
// and the dialogs the pages open are looked at by tst_EveryDialogWhole. No text may be cut off and
// no two labels may overlap; the combo boxes' lists open at their box. Pictures go to the temporary
// folder ("vantrell-whole-*.png").
#include "LanguageWindowCase.h"
#include "WindowLook.h"
#include "tests/support/WindowTestMain.h"
#include "vantrell/app/VersionCheckerWidget.h"
#include "vantrell/grbl/MachineButton.h"
#include "vantrell/grbl/MachineSelector.h"
#include "vantrell/jobs/GPManualToolChange.h"
#include "vantrell/jobs/GcodeProject.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QStyle>

using namespace MainWindowFixture;

using namespace WindowLook;

namespace {

// Each position of the G-code page whole within its label, and no work position's text reaching
// into the machine position beside it.
QStringList positionsApart(QWidget* work)
{
    QStringList faults;
    // The rectangle the label draws its text in, in the window's coordinates.
    const auto textArea = [](const QLabel* label) {
        const QRect inside = label->contentsRect();
        const QRect text = QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                                               QSize(label->fontMetrics().horizontalAdvance(label->text()), label->fontMetrics().height()),
                                               inside);
        return QRect(label->mapTo(label->window(), text.topLeft()), text.size());
    };
    for (const char* axis : {"x", "y", "z"}) {
        const QByteArray workName = QByteArray("label_") + axis;
        const QByteArray machineName = QByteArray("label_m_pos_") + axis;
        const QLabel* workLabel = child<QLabel>(work, workName.constData());
        const QLabel* machineLabel = child<QLabel>(work, machineName.constData());
        for (const QLabel* label : {workLabel, machineLabel}) {
            const int needed = label->fontMetrics().horizontalAdvance(label->text());
            if (needed > label->contentsRect().width() || label->fontMetrics().height() > label->contentsRect().height())
                faults << QStringLiteral("%1 \"%2\" needs %3x%4, has %5x%6")
                              .arg(label->objectName(), label->text())
                              .arg(needed)
                              .arg(label->fontMetrics().height())
                              .arg(label->contentsRect().width())
                              .arg(label->contentsRect().height());
        }
        if (textArea(workLabel).intersects(textArea(machineLabel)))
            faults << QStringLiteral("%1 and %2 overlap").arg(workLabel->objectName(), machineLabel->objectName());
    }
    return faults;
}

} // namespace

class TestEveryPageWhole : public LanguageWindowCase
{
    Q_OBJECT
public:
    TestEveryPageWhole() : LanguageWindowCase(QStringLiteral(VANTRELL_RUN_DIR)) {}

private Q_SLOTS:
    void everyPageWhole_data();
    void everyPageWhole();
};

void TestEveryPageWhole::everyPageWhole_data()
{
    languageRows();
}

void TestEveryPageWhole::everyPageWhole()
{
    QFETCH(QString, language);
    QVERIFY(w);
    if (w->page() != UnlockIndex)
        QVERIFY(w->backToUnlockPage());
    w->click(language.toLatin1().constData());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(QApplication::layoutDirection(),
             language == QLatin1String("btnPersian") ? Qt::RightToLeft : Qt::LeftToRight);
    Looker looker(language.mid(3).toLower());
    QWidget* window = w->window.get();

    looker.lookInBothSizes(window, QStringLiteral("unlock-page"));
    // Two candidates: the machine selector asks which, the first time; later the machine chosen
    // then stays, and the selector is shown as it was. Slow answers keep the wait page up while
    // it is looked at.
    w->sim.setReplyLatency(300);
    auto* selector = shownWindow<MachineSelector>(true);
    if (!selector || selector->getMachine().isNull()) {
        Window::offerPort(w->sim.ptyPath() + QStringLiteral(":/dev/vantrell-absent"));
        w->click("TestUnlock");
        selector = shownWindow<MachineSelector>();
        QVERIFY(selector);
        looker.look(selector, QStringLiteral("machine-selector"));
        MachineButton* board = nullptr;
        for (MachineButton* button : selector->findChildren<MachineButton*>())
            if (button->text() == w->sim.ptyPath())
                board = button;
        QVERIFY(board);
        board->click();
    } else {
        selector->show();
        looker.look(selector, QStringLiteral("machine-selector"));
        selector->hide();
        w->click("button_unlock");
    }
    QCOMPARE(w->page(), int(WaitIndex));
    looker.lookInBothSizes(window, QStringLiteral("wait-page"));
    QCOMPARE(w->page(), int(WaitIndex));
    w->sim.setReplyLatency(0);
    QTRY_COMPARE_WITH_TIMEOUT(w->page(), int(WorkIndex), Timeout);
    // The home page, which an earlier language's visit left for the G-code page.
    child<QToolButton>(w->work(), "button_tevu")->click();
    looker.lookInBothSizes(window, QStringLiteral("home-page"));

    // The G-code page with a program, then its jog panel.
    Interface* work = w->work();
    child<QToolButton>(work, "button_gcode")->click();
    QTemporaryDir dir;
    const QStringList program{QStringLiteral("G21 G90 (millimetres, absolute)"), QStringLiteral("M3 S12000"),
                              QStringLiteral("G0 X-145.932 Y-145.932 Z5"), QStringLiteral("G1 Z-1 F300"),
                              QStringLiteral("G1 X60 Y40 F800"), QStringLiteral("M5"), QStringLiteral("M30")};
    QVERIFY(loadProgram(gcodePage(work), writeProgram(dir, QStringLiteral("pocket.nc"), program)));
    // The longest positions the page shows, typed in as a user would: work and machine positions
    // (no offsets) of -9999.999 fit their columns whole, apart, at both sizes. The controller
    // prints them as "-10000.000": it scales the float by 1000 in single precision and rounds.
    auto* input = child<QLineEdit>(gcodePage(work), "input_user");
    input->setText(QStringLiteral("G0 X-9999.999 Y-9999.999 Z-9999.999"));
    QTest::keyClick(input, Qt::Key_Return);
    input->clear();
    QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>(work, "label_x")->text(), QStringLiteral("-10000.000"), Timeout);
    QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>(work, "label_m_pos_z")->text(), QStringLiteral("-10000.000"), Timeout);
    looker.lookInBothSizes(window, QStringLiteral("gcode-page"), [work] { return positionsApart(work); });
    // A file that cannot be read: the page's notice names it.
    gcodePage(work)->openFile(dir.filePath(QStringLiteral("enclosure-front-panel-with-engraved-logo-and-pocket.nc")));
    QTRY_VERIFY_WITH_TIMEOUT(shownWindow<QMessageBox>(), Timeout);
    looker.look(shownWindow<QMessageBox>(), QStringLiteral("file-error-notice"));
    shownWindow<QMessageBox>()->close();
    // The notice at the end of a job: what the page does when the job's last line is answered.
    gcodePage(work)->lastMsgComplete();
    QTRY_VERIFY_WITH_TIMEOUT(shownWindow<QMessageBox>(), Timeout);
    looker.look(shownWindow<QMessageBox>(), QStringLiteral("milling-completed-notice"));
    shownWindow<QMessageBox>()->close();
    child<QToolButton>(gcodePage(work), "toolButton")->click();
    looker.lookInBothSizes(window, QStringLiteral("jog-panel"));
    child<QToolButton>(gcodePage(work), "toolButton_3")->click();
    // A job's tool-change prompt takes the 3D area's place, with the texts the job gives it.
    {
        GPManualToolChange prompt;
        prompt.setTitle(QCoreApplication::translate("ManualToolChangeState", "Werkzeug"));
        prompt.setText(QCoreApplication::translate("ManualToolChangeState", "Werkzeug TX einglegen"));
        prompt.setButtonText(QCoreApplication::translate("ManualToolChangeState", "Zur ii Toolvermessung"));
        Maschine::instance()->getGcodeProject()->setWidget(&prompt);
        looker.lookInBothSizes(window, QStringLiteral("tool-change-prompt"));
        Maschine::instance()->getGcodeProject()->setWidget(nullptr);
    }

    child<QToolButton>(work, "button_pcb")->click();
    looker.lookInBothSizes(window, QStringLiteral("pcb-page"));
    child<QToolButton>(work, "button_stl")->click();
    looker.lookInBothSizes(window, QStringLiteral("3d-page"));
    looker.openCombos(window, QStringLiteral("3d-page"));
    // The update banner above the work page, on the PCB page.
    child<QToolButton>(work, "button_pcb")->click();
    auto* banner = window->findChild<VersionCheckerWidget*>();
    QVERIFY(banner);
    banner->setVersion(QStringLiteral("2.14.3"));
    banner->show();
    // It lies over nothing of the page: the PCB page's Start and Stop buttons end above it.
    looker.lookInBothSizes(window, QStringLiteral("update-banner"), [banner, work] {
        QStringList covered;
        const QRect bannerArea(banner->mapToGlobal(QPoint()), banner->size());
        for (QWidget* widget : work->findChildren<QWidget*>()) {
            const QRect area(widget->mapToGlobal(QPoint()), widget->size());
            if (widget->isVisible() && widget != banner && !banner->isAncestorOf(widget) && area.intersects(bannerArea))
                covered << QStringLiteral("the banner covers %1 %2 at %3,%4 %5x%6")
                               .arg(QLatin1String(widget->metaObject()->className()), widget->objectName())
                               .arg(area.x())
                               .arg(area.y())
                               .arg(area.width())
                               .arg(area.height());
        }
        if (!child<QWidget>(work, "button_play_pause")->isVisible() || !child<QWidget>(work, "button_stop")->isVisible())
            covered << QStringLiteral("Start and Stop are not shown");
        return covered;
    });
    banner->hide();

    QVERIFY2(looker.cut.isEmpty(), qPrintable(looker.report()));
}

VANTRELL_WINDOW_TEST_MAIN(TestEveryPageWhole)
#include "tst_EveryPageWhole.moc"
