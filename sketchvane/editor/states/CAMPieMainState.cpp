/*
 * Fills the CAM main pie with four items, each pairing a label and a key with an event id and two
 * colours. In CAMState, OpenCutPie moves on to the cut pie, while Export opens the dialog and
 * re-enters this pie.
 */
#include "sketchvane/editor/states/CAMPieMainState.h"

CAMPieMainState::CAMPieMainState(QState* parent) : CAMPieState(parent)
{
    pie.addItem(UiPieItem::withoutIcon(QStringLiteral("CAD"), Qt::Key_T, UserEventId::GoToCad,
                                       QStringLiteral("#7158e2"), QStringLiteral("#7d5fff")));
    pie.addItem(UiPieItem::withoutIcon(QStringLiteral("Export"), Qt::Key_R, UserEventId::Export,
                                       QStringLiteral("#17c0eb"), QStringLiteral("#18dcff")));
    pie.addItem(UiPieItem::withoutIcon(QStringLiteral("Layer"), Qt::Key_E, UserEventId::Layer,
                                       QStringLiteral("#67e6dc"), QStringLiteral("#7efff5")));
    pie.addItem(UiPieItem::withoutIcon(QStringLiteral("Fräsen"), Qt::Key_W, UserEventId::OpenCutPie,
                                       QStringLiteral("#ff9f1a"), QStringLiteral("#ffaf40")));
}
