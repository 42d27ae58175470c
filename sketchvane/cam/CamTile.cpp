#include "sketchvane/cam/CamTile.h"

namespace {

const char* const NormalFrame = "black";
const char* const HoverFrame = "#7efff5";
const char* const SelectedFrame = "#67e6dc";

} // namespace

CamTile::CamTile(QWidget* parent) : QFrame(parent)
{
}

void CamTile::unselect()
{
    selected_ = false;
    showNormalFrame();
}

void CamTile::showNormalFrame()
{
    showFrame(NormalFrame);
}

void CamTile::showFrame(const char* colour)
{
    // Setting a style sheet restyles the tile, even to the same one: loading a project chooses
    // a layer and a cutter for every operation.
    const QString sheet = QStringLiteral("#%1 {border: 2px solid %2;border-radius: 5px; }").arg(objectName(), QLatin1String(colour));
    if (sheet != styleSheet())
        setStyleSheet(sheet);
}

void CamTile::mousePressEvent(QMouseEvent* /*event*/)
{
    // Any button selects; the press goes no further.
    selected_ = true;
    showFrame(SelectedFrame);
    reportSelected();
}

void CamTile::enterEvent(QEvent* /*event*/)
{
    showFrame(selected_ ? SelectedFrame : HoverFrame);
}

void CamTile::leaveEvent(QEvent* /*event*/)
{
    showFrame(selected_ ? SelectedFrame : NormalFrame);
}
