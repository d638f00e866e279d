/*
 * Forwards the exit button to the platform's quit call.
 */
#include "windows/ExitWindow.h"

#include "platform/app/Application.h"

void ExitWindow::Exit() { Application::Quit(); }
