#pragma once

#include <QImage>
#include <QPaintDevice>
#include <functional>
#include <memory>

// A paint device that draws into an image and can be stopped between two of the things drawn on
// it: before each it asks whether to go on, and once the answer is no, it draws nothing more, so
// that a painter's long run of shapes (an SVG drawing's) ends in the time it takes to pass over
// them. What is drawn goes to the image through a painter of its own, in the state (pen, brush,
// transform, clip, opacity) of the painter drawing on this device.
class StoppablePaintDevice : public QPaintDevice
{
public:
    StoppablePaintDevice(QImage* target, std::function<bool()> goOn);
    ~StoppablePaintDevice() override;

    QPaintEngine* paintEngine() const override;
    // Whether it was stopped: what it was asked to draw afterwards was not drawn.
    bool stopped() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    QImage* target;
    std::unique_ptr<Engine> engine;
};
