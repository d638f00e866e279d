/*
 * Passes urlLink to the platform as it stands when tapped.
 */
#include "social/OpenUrl.h"

#include "platform/app/Application.h"

void OpenUrl::AbrirUrl() { Application::OpenURL(urlLink); }
