/*
 * Keeps the layers of a PCB job and its origin handle together on the board. Each load fills one
 * layer, checks it against the board and ends in setTranslationMObject, the slot that the handle's
 * drag proposals also reach, so loading and dragging share one placement path. That slot clamps
 * the proposal by the union of the layers' extents and then moves layers and handle to the result.
 */
#include "vantrell/view3d/PcbRenderHelper.h"

#include "vantrell/app/InfoDialog.h"
#include "vantrell/view3d/GcodeNormalizer.h"
#include "vantrell/view3d/MoveableObject.h"
#include "vantrell/view3d/View3dLog.h"

#include <cfloat>

namespace {

// The handle: a path of no length at the program origin.
const char* const OriginProgram = "G0 X0 Y0 Z0";
// The line of a copper layer that is dropped before normalising (counting from 0).
constexpr int DroppedCopperLine = 11;
// Room for the outline cutter around the job: with an outline, and with a second side.
constexpr float OutlineMargin = 2.0f;
constexpr float SecondSideMargin = 10.0f;
// The handle and the layers stand this far above the board's top.
constexpr float AboveBoard = 0.2f;
// The second side is drawn this far above the board's underside.
constexpr float AboveUnderside = 0.1f;

} // namespace

PcbRenderHelper::PcbRenderHelper(QObject* parent) : QObject(parent) {}

void PcbRenderHelper::setRootEntity(Qt3DCore::QEntity* root)
{
    for (Gcoderenderhelper& layer : layers)
        layer.setParentEntity(root);
    originHandle.setParentEntity(root);
    originHandle.setGcode({QLatin1String(OriginProgram)});
    // Only the entities the handle holds now are connected, so its program has to be loaded before
    // this loop.
    for (MoveableObject* entity : originHandle.getEntities()) {
        qCDebug(lcView3d) << "PCB ENTITY CONNECTED";
        connect(entity, &MoveableObject::translationUpdate, this, &PcbRenderHelper::setTranslationMObject);
    }
}

QStringList PcbRenderHelper::normalisedCopper(const QStringList& lines, bool logDropped)
{
    QVector<GcodeWordParser> records;
    records.reserve(lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (line.isEmpty() || i == DroppedCopperLine) {
            if (logDropped)
                qCDebug(lcView3d) << "removed line" << line;
            continue;
        }
        records.append(GcodeWordParser(line));
    }
    GcodeNormalizer normalizer;
    normalizer.run(records);
    return normalizer.getLines();
}

void PcbRenderHelper::setLayout(const QStringList& lines)
{
    load(TopLayout, normalisedCopper(lines, true), tr("PCB Layout zu groß!"));
}

void PcbRenderHelper::setSecondSide(const QStringList& lines)
{
    const QStringList normalised = normalisedCopper(lines, false);
    // Set before load, because load places the job at once and the margin used there depends on
    // this flag.
    secondSideLoaded = true;
    load(SecondSide, normalised, tr("PCB Layout zweite Seite zu groß!"));
}

void PcbRenderHelper::setDrill(const QStringList& lines)
{
    load(Drill, lines, tr("PCB Drill zu groß!"));
}

void PcbRenderHelper::setOutline(const QStringList& lines)
{
    load(Outline, lines, tr("PCB Outline zu groß!"));
}

// The layer is filled first, since both the size check and the placement read its extents. The
// check compares this layer alone, without the margin. Passing the handle's own position as the
// proposal leaves the job in place unless the new extents push it.
void PcbRenderHelper::load(Layer layer, const QStringList& lines, const QString& tooLarge)
{
    layers[layer].setGcode(lines);
    lastFits = !board.tooSmallFor(layers[layer].getBoundingBox());
    if (!lastFits)
        InfoDialog::instance()->showPageInfo(InfoDialog::Page::Pcb, tooLarge);
    setTranslationMObject(originHandle.getPosition(), nullptr);
}

void PcbRenderHelper::clearLayout()
{
    layers[TopLayout].clear();
}

void PcbRenderHelper::clearDrill()
{
    layers[Drill].clear();
}

void PcbRenderHelper::clearOutline()
{
    layers[Outline].clear();
}

void PcbRenderHelper::clearSecondSide()
{
    layers[SecondSide].clear();
    secondSideLoaded = false;
}

QVector4D PcbRenderHelper::getBoundingBox() const
{
    // Starts with minimum and maximum reversed, so the first layer with real extents replaces all
    // four values and a layer without feed moves changes nothing.
    QVector4D box(FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX);
    for (const Gcoderenderhelper& layer : layers) {
        const QVector4D b = layer.getBoundingBox();
        box = QVector4D(qMin(box.x(), b.x()), qMin(box.y(), b.y()), qMax(box.z(), b.z()), qMax(box.w(), b.w()));
    }
    return box;
}

QVector3D PcbRenderHelper::getPosition() const
{
    for (const Gcoderenderhelper& layer : layers)
        if (!layer.getPosition().isNull())
            return layer.getPosition();
    return QVector3D();
}

void PcbRenderHelper::enable()
{
    for (Gcoderenderhelper& layer : layers)
        layer.enable();
    originHandle.enable();
}

void PcbRenderHelper::disable()
{
    for (Gcoderenderhelper& layer : layers)
        layer.disable();
    originHandle.disable();
}

void PcbRenderHelper::pcbPositionChanged(float x, float y, float)
{
    // The height uses the thickness stored by pcbSizeChanged, so the size has to arrive first. For
    // a board 1.5 thick at (10, 20) the handle goes to (10, 1.7, -20).
    boardPosition = QVector3D(x, boardThickness + AboveBoard, -y);
    originHandle.setTranslation(boardPosition);
}

void PcbRenderHelper::pcbSizeChanged(float x, float y, float z)
{
    boardThickness = z;
    board = PlacementArea::ofSize(x, y);
}

void PcbRenderHelper::setTranslationMObject(QVector3D g_translation, MoveableObject*)
{
    // A second side takes precedence over an outline. The margin widens the job on all four sides:
    // extents (0, 0, 50, 30) with margin 2 become (-2, -2, 52, 32), so the clamp stops the copper
    // 2 short of the board's edge.
    const float margin =
        secondSideLoaded ? SecondSideMargin : (layers[Outline].getEntities().isEmpty() ? 0.0f : OutlineMargin);
    const QVector4D job = getBoundingBox() + QVector4D(-margin, -margin, margin, margin);
    const QVector3D v = board.clamp(g_translation, job, boardPosition);
    originHandle.setBoardPlane(job);
    layers[SecondSide].setTranslation(QVector3D(v.x(), AboveUnderside - boardThickness + v.y(), v.z()));
    layers[SecondSide].flip();
    for (Layer layer : {TopLayout, Drill, Outline})
        layers[layer].setTranslation(v);
    // The handle only proposes while it is dragged, so the clamped placement has to be given back
    // to it here, or it would part from the layers.
    originHandle.setTranslation(v);
}
