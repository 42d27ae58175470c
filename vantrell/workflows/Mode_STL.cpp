#include "vantrell/workflows/Mode_STL.h"

#include "vantrell/grbl/Maschine.h"

Mode_STL::Mode_STL(QWidget* parent) : QWidget(parent)
{
    Maschine::instance()->setMode_STL(this);
}

void Mode_STL::setInterface(Ui::Interface* form)
{
    this->form = form;
}

void Mode_STL::playPause()
{
    startOrPause();
}

void Mode_STL::reset()
{
    paused = true;
    running = false;
}

void Mode_STL::tcpSTL(QString) {}

void Mode_STL::tcpDXF(QString) {}
