// The input handler behind the 2D view: real mouse, wheel and key events sent to the view become
// user events, the cursor position first; the default key map; the action table; binding keys.
#include "EventRecorder.h"
#include "sketchvane/editor/InputHandler.h"
#include "sketchvane/editor/RenderEngine2D.h"
#include "sketchvane/model/SketchvanePrompt.h"

#include <QtTest>
#include "tests/support/TestMain.h"

namespace {

// The view with a recorder as the receiver of its user events.
struct RecordedView
{
    // The view gets a fixed size and a receiver here, and it is never shown: the tests hand events
    // straight to it, so no window system takes part.
    RecordedView()
    {
        view.resize(400, 300);
        // As the central widget's form has it: moves arrive without a button held too.
        view.setMouseTracking(true);
        view.setEventReceiver(&recorder);
    }
    // Builds the key event by hand, so that a test can set the repeat mark and the modifiers
    // freely, even to a pair no real keyboard would send together. sendEvent delivers before it
    // returns, which is why the event may live on the stack.
    void key(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false)
    {
        QKeyEvent event(type, key, modifiers, QString(), autoRepeat);
        QCoreApplication::sendEvent(&view, &event);
    }
    void wheel(QPoint position, QPoint angle)
    {
        // Only the angle is filled in; the pixel delta stays null. Qt gives angles in eighths of a
        // degree, so 120 is one 15 degree notch of a common wheel.
        QWheelEvent event(position, view.mapToGlobal(position), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&view, &event);
    }
    void mouse(QEvent::Type type, Qt::MouseButton button, QPoint position)
    {
        // Qt reports the buttons held after the event: a press already counts its own button, a
        // release no longer does. A move passes NoButton, so nothing is held then either.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, position, view.mapToGlobal(position), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &event);
    }

    // Declared before the view, so it is destroyed after it: the view is given a plain pointer to
    // the recorder.
    EventRecorder recorder;
    RenderEngine2D view;
};

// Answers the prompts in the dialogs' place, writing each request down.
struct PromptAnswers
{
    // The answerer is set through a static function and so holds for the whole process, not for
    // one handler. Keep one of these alive at a time, and create it before the code that may ask.
    PromptAnswers()
    {
        SketchvanePrompt::setAnswerer([this](const SketchvanePrompt::Request& request, QString*) {
            // One string per request, title and text joined by a bar, so that a single comparison
            // covers both and also how often was asked.
            asked << request.title + QLatin1Char('|') + request.text;
            return true;
        });
    }
    // The answerer captured this object's address, so it must be taken off before the list it
    // writes to is gone.
    ~PromptAnswers() { SketchvanePrompt::setAnswerer(nullptr); }
    QStringList asked;
};

} // namespace

// QTest runs each private slot as a test, and a slot ending in _data supplies the rows for its
// namesake. Some tests go through RecordedView, so the view's own event handling takes part;
// others call a bare InputHandler to check it alone.
class TestInputHandler : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void mouseButtonsSendCursorFirst();
    void doubleClickSendsSecondPressNothing();
    void wheelZoomsAtCursor_data();
    void wheelZoomsAtCursor();
    void defaultKeyMap_data();
    void defaultKeyMap();
    void heldKeyPansOnceHoweverLong();
    void keysWhileModifierHeldKeepPlainBindings();
    void actionTable_data();
    void actionTable();
    void zoomKeyActionUsesLastMousePosition();
    void bindKeyWithEmptySequenceAsksAndBindsNothing();
    void bindKeyRebindsPlainKey();
    void firstKeySkipsModifiers_data();
    void firstKeySkipsModifiers();
    void withoutReceiverEventsAreDropped();
};

void TestInputHandler::mouseButtonsSendCursorFirst()
{
    RecordedView r;
    r.mouse(QEvent::MouseButtonPress, Qt::LeftButton, QPoint(12, 34));
    r.mouse(QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(13, 35));
    // In the recorded strings 10 carries the cursor position. It comes before the button's own
    // event, 4 for the left press and 5 for its release, so a receiver handling the button already
    // knows the place. Each take returns only what came since the one before.
    QCOMPARE(r.recorder.take(), QStringList({"10(12,34)", "4", "10(13,35)", "5"}));
    r.mouse(QEvent::MouseButtonPress, Qt::RightButton, QPoint(40, 50));
    r.mouse(QEvent::MouseButtonRelease, Qt::RightButton, QPoint(40, 50));
    // The right button acts on the press alone, with 3; its release still reports the cursor. The
    // middle button further down reports the cursor both times and nothing else.
    QCOMPARE(r.recorder.take(), QStringList({"10(40,50)", "3", "10(40,50)"}));
    r.mouse(QEvent::MouseMove, Qt::NoButton, QPoint(7, 8));
    QCOMPARE(r.recorder.take(), QStringList({"10(7,8)"}));
    r.mouse(QEvent::MouseButtonPress, Qt::MiddleButton, QPoint(1, 2));
    r.mouse(QEvent::MouseButtonRelease, Qt::MiddleButton, QPoint(1, 2));
    QCOMPARE(r.recorder.take(), QStringList({"10(1,2)", "10(1,2)"}));
}

void TestInputHandler::doubleClickSendsSecondPressNothing()
{
    RecordedView r;
    // As the window system delivers a double click: the second press comes as a double click,
    // which the view's default handling passes to its press handler and the input handler
    // ignores; its release counts.
    r.mouse(QEvent::MouseButtonPress, Qt::LeftButton, QPoint(20, 30));
    r.mouse(QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(20, 30));
    r.mouse(QEvent::MouseButtonDblClick, Qt::LeftButton, QPoint(20, 30));
    r.mouse(QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(20, 30));
    // Two entries each for the first press and the two releases make six. The double click adds
    // none, not even a cursor position, so a receiver sees two releases for one press.
    QCOMPARE(r.recorder.take(), QStringList({"10(20,30)", "4", "10(20,30)", "5", "10(20,30)", "5"}));
}

void TestInputHandler::wheelZoomsAtCursor_data()
{
    QTest::addColumn<QPoint>("angle");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("away from the user") << QPoint(0, 120) << QStringList({"10(50,60)", "1(50,60,+1)"});
    QTest::newRow("towards the user") << QPoint(0, -120) << QStringList({"10(50,60)", "1(50,60,-1)"});
    // Only the sign of the turn counts, not its size: 15 gives the same single step of +1 as 120.
    QTest::newRow("a fine step") << QPoint(0, 15) << QStringList({"10(50,60)", "1(50,60,+1)"});
    // A wheel event without a turn still reports the cursor but must not zoom, since zero has no
    // direction.
    QTest::newRow("no turn") << QPoint(0, 0) << QStringList({"10(50,60)"});
    // With no vertical turn the horizontal one decides: x is -120, so the step is -1.
    QTest::newRow("sideways wheel") << QPoint(-120, 0) << QStringList({"10(50,60)", "1(50,60,-1)"});
}

void TestInputHandler::wheelZoomsAtCursor()
{
    QFETCH(QPoint, angle);
    QFETCH(QStringList, expected);
    RecordedView r;
    r.wheel(QPoint(50, 60), angle);
    QCOMPARE(r.recorder.take(), expected);
}

void TestInputHandler::defaultKeyMap_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("onPress");
    QTest::addColumn<QStringList>("onRelease");
    // An empty list in a row means that the key sends nothing at that moment. The key is stored as
    // an int because the column is declared so.
    const auto row = [](const char* name, Qt::Key key, QStringList press, QStringList release) {
        QTest::newRow(name) << int(key) << press << release;
    };
    // For the arrows the second number names the arrow, 1 to 4, and the first is the movement: -3
    // or 3 on press and 0 on release. The release repeats the second number, so it ends the pan
    // its own press began.
    row("left arrow", Qt::Key_Left, {"6(-3,1)"}, {"6(0,1)"});
    row("right arrow", Qt::Key_Right, {"6(3,2)"}, {"6(0,2)"});
    row("up arrow", Qt::Key_Up, {"6(-3,3)"}, {"6(0,3)"});
    row("down arrow", Qt::Key_Down, {"6(3,4)"}, {"6(0,4)"});
    row("W: drawing pie", Qt::Key_W, {"13"}, {"14"});
    row("X: lock X", Qt::Key_X, {"35"}, {"36"});
    row("Y: lock Y", Qt::Key_Y, {"37"}, {"38"});
    // These three act on the press only; the release must stay silent.
    row("A: path tool", Qt::Key_A, {"31"}, {});
    row("S: circle tool", Qt::Key_S, {"32"}, {});
    row("Q: mode", Qt::Key_Q, {"39"}, {});
    row("B: unbound", Qt::Key_B, {}, {});
    row("Escape: unbound", Qt::Key_Escape, {}, {});
}

void TestInputHandler::defaultKeyMap()
{
    QFETCH(int, key);
    QFETCH(QStringList, onPress);
    QFETCH(QStringList, onRelease);
    RecordedView r;
    QTest::keyPress(&r.view, Qt::Key(key));
    // Taken between press and release, so that an event sent at the wrong one of the two fails,
    // which one joint list would not show as clearly.
    QCOMPARE(r.recorder.take(), onPress);
    QTest::keyRelease(&r.view, Qt::Key(key));
    QCOMPARE(r.recorder.take(), onRelease);
}

void TestInputHandler::heldKeyPansOnceHoweverLong()
{
    RecordedView r;
    r.key(QEvent::KeyPress, Qt::Key_Left);
    // A held key repeats as pairs of release and press, all marked as repeats.
    for (int i = 0; i < 5; ++i) {
        r.key(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier, true);
        r.key(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, true);
    }
    r.key(QEvent::KeyRelease, Qt::Key_Left);
    // Twelve key events go in and two entries come out. If repeats counted, the five pairs would
    // add ten more and the pan would stop and start again while the key is held.
    QCOMPARE(r.recorder.take(), QStringList({"6(-3,1)", "6(0,1)"}));
}

void TestInputHandler::keysWhileModifierHeldKeepPlainBindings()
{
    RecordedView r;
    r.key(QEvent::KeyPress, Qt::Key_Left);
    r.key(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    // Released while Shift is held: the pan still stops.
    r.key(QEvent::KeyRelease, Qt::Key_Left, Qt::ShiftModifier);
    // A still sends 31 under Control and Shift: the plain key decides, whatever modifiers are
    // down. Shift's own press and release leave no entry.
    r.key(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    r.key(QEvent::KeyRelease, Qt::Key_Shift);
    QCOMPARE(r.recorder.take(), QStringList({"6(-3,1)", "6(0,1)", "31"}));
}

void TestInputHandler::actionTable_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QStringList>("expected");
    const QStringList nothing;
    const auto row = [](int action, const QStringList& expected) {
        QTest::addRow("action %d", action) << action << expected;
    };
    // The handler in this test never saw a mouse event, so the zoom is placed at (0,0).
    row(1, {"1(0,0,+1)"});
    row(2, {"1(0,0,-1)"});
    // Action numbers and event numbers are separate series: action 4 sends event 3, and action 5
    // sends event 4.
    row(4, {"3"});
    row(5, {"4"});
    row(6, {"5"});
    row(7, {"6(-3,1)"});
    row(8, {"6(3,2)"});
    row(9, {"6(-3,3)"});
    row(10, {"6(3,4)"});
    // The stop of a pan lies six above its start: 7 starts the pan that 13 stops, and 10 the one
    // that 16 stops.
    row(13, {"6(0,1)"});
    row(14, {"6(0,2)"});
    row(15, {"6(0,3)"});
    row(16, {"6(0,4)"});
    row(19, {"13"});
    row(20, {"14"});
    row(21, {"31"});
    row(22, {"32"});
    row(23, {"35"});
    row(24, {"36"});
    row(25, {"37"});
    row(26, {"38"});
    row(27, {"39"});
    // Gaps in the table, and numbers just outside it, must send nothing. With the rows above,
    // every number from -1 to 28 is covered.
    for (int action : {0, 3, 11, 12, 17, 18, 28, -1})
        row(action, nothing);
}

void TestInputHandler::actionTable()
{
    QFETCH(int, action);
    QFETCH(QStringList, expected);
    EventRecorder recorder;
    InputHandler handler;
    handler.setEventReceiver(&recorder);
    handler.transmitEvent(action);
    QCOMPARE(recorder.take(), expected);
}

void TestInputHandler::zoomKeyActionUsesLastMousePosition()
{
    EventRecorder recorder;
    InputHandler handler;
    handler.setEventReceiver(&recorder);
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 40), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // The move is remembered as well as sent on, so action 2, which has no position of its own,
    // zooms at (30,40).
    handler.handleEvent(&move);
    handler.transmitEvent(2);
    QCOMPARE(recorder.take(), QStringList({"10(30,40)", "1(30,40,-1)"}));
}

void TestInputHandler::bindKeyWithEmptySequenceAsksAndBindsNothing()
{
    PromptAnswers answers;
    InputHandler standalone;
    // The answerer was in place before the handler was made, so this shows that construction alone
    // asks nothing.
    QVERIFY(answers.asked.isEmpty());
    EventRecorder recorder;
    standalone.setEventReceiver(&recorder);
    standalone.bindKey(27, QKeySequence());
    QCOMPARE(answers.asked,
             QStringList({QStringLiteral("Key Modifiers|Nur ein modifier erlaubt SHIFT|CTRL|ALT|META")}));
    // Q still toggles, and no key without a code came to mean anything.
    for (int key : {int(Qt::Key_Q), int(Qt::Key_Escape), int(Qt::Key_F5)}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        standalone.handleEvent(&press);
    }
    QCOMPARE(recorder.take(), QStringList({"39"}));
}

void TestInputHandler::bindKeyRebindsPlainKey()
{
    EventRecorder recorder;
    InputHandler handler;
    handler.setEventReceiver(&recorder);
    // The left-pan action on B as well: press and release as for the arrow.
    handler.bindKey(7, QKeySequence(Qt::Key_B));
    // An action without a binding binds nothing.
    handler.bindKey(11, QKeySequence(Qt::Key_C));
    // B gives two entries, C none and the left arrow two. The arrow's pair shows that binding B
    // added a key to the action and did not take the old one away.
    for (int key : {int(Qt::Key_B), int(Qt::Key_C), int(Qt::Key_Left)}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        handler.handleEvent(&press);
        handler.handleEvent(&release);
    }
    QCOMPARE(recorder.take(), QStringList({"6(-3,1)", "6(0,1)", "6(-3,1)", "6(0,1)"}));
}

void TestInputHandler::firstKeySkipsModifiers_data()
{
    QTest::addColumn<QKeySequence>("sequence");
    QTest::addColumn<int>("code");
    // A letter's code equals its Qt value, 81 for Key_Q. The arrow's does not: Key_Down is far
    // above 255 in Qt, yet 40 is expected, so the codes are not plain Qt keys.
    QTest::newRow("letter") << QKeySequence(Qt::Key_Q) << 81;
    // This is one chord whose value holds the Control bit as well as the key; the bit has to be
    // stripped to reach 81.
    QTest::newRow("with Control") << QKeySequence(Qt::CTRL + Qt::Key_Q) << 81;
    QTest::newRow("arrow") << QKeySequence(Qt::Key_Down) << 40;
    QTest::newRow("Shift alone") << QKeySequence(Qt::Key_Shift) << 0;
    // Two chords in a row: the first is only a modifier and is passed over, and the second gives
    // 65. With nothing after it, as in the row above, the result is 0, the same as for an empty
    // sequence.
    QTest::newRow("Shift, then A") << QKeySequence(Qt::Key_Shift, Qt::Key_A) << 65;
    QTest::newRow("Meta counts as a key") << QKeySequence(Qt::Key_Meta) << 91;
    QTest::newRow("empty") << QKeySequence() << 0;
}

void TestInputHandler::firstKeySkipsModifiers()
{
    QFETCH(QKeySequence, sequence);
    QFETCH(int, code);
    QCOMPARE(InputHandler::firstKey(sequence), code);
}

void TestInputHandler::withoutReceiverEventsAreDropped()
{
    // A receiver taken away gets nothing more.
    RecordedView r;
    r.view.setEventReceiver(nullptr);
    QTest::mouseClick(&r.view, Qt::LeftButton, Qt::NoModifier, QPoint(3, 4));
    QTest::keyClick(&r.view, Qt::Key_W);
    // Delivers whatever may still be queued, so that an event posted late would show up in the
    // comparison below.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(r.recorder.take(), QStringList());
    // With nothing to take it over, an event sent is deleted at once.
    struct Watched : UserBaseEvent
    {
        explicit Watched(bool* deleted) : UserBaseEvent(UserEventId::OpenDrawPie), deleted(deleted) {}
        ~Watched() override { *deleted = true; }
        // Points outside the event, so the flag can still be read once the event is gone; the
        // variable must outlive it.
        bool* deleted;
    };
    bool deleted = false;
    // The sender gives the event away with this call and must not touch or delete it afterwards,
    // even when there is no receiver.
    sendUserEvent(nullptr, new Watched(&deleted));
    QVERIFY(deleted);
}

TEST_MAIN(TestInputHandler)
#include "tst_InputHandler.moc"
