/*
 * Fills the cut pie with its four tool items. Each pairs a label and a key with the event id that
 * CAMState's transitions out of the cut pie wait for, so picking an item enters that tool's state.
 */
#include "sketchvane/editor/states/CAMPieCutState.h"

CAMPieCutState::CAMPieCutState(QState* parent) : CAMPieState(parent)
{
    const QString tool = QStringLiteral("#ff9f1a");
    const QString selectedTool = QStringLiteral("#ffaf40");
    pie.addItem(UiPieItem::withoutIcon(QStringLiteral("Gravieren"), Qt::Key_T, UserEventId::EngraveTool, tool,
                                       selectedTool));
    pie.addItem(UiPieItem::withoutIcon(QStringLiteral("Schneiden"), Qt::Key_R, UserEventId::CutTool, tool,
                                       selectedTool));
    pie.addItem(UiPieItem::withoutIcon(QStringLiteral("Pocket"), Qt::Key_E, UserEventId::PocketTool, tool,
                                       selectedTool));
    pie.addItem(UiPieItem::withoutIcon(QStringLiteral("Tab"), Qt::Key_W, UserEventId::TabTool,
                                       QStringLiteral("#fff200"), QStringLiteral("#fffa65")));
}
