#pragma once

#include "shell/services/CLogFile.h"
#include "shell/services/ModuleState.h"

/// The application object, which lives from the loading of the module to its unloading. The headers above bring the
/// state that it fills and closes, which is thus built before any instance.
class CVelloxaApp {
public:
    CVelloxaApp();
    ~CVelloxaApp();
    CVelloxaApp(const CVelloxaApp&) = delete;
    CVelloxaApp& operator=(const CVelloxaApp&) = delete;
};
