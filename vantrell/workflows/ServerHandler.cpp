#include "vantrell/workflows/ServerHandler.h"

ServerHandler::ServerHandler(QObject* parent) : QObject(parent) {}
