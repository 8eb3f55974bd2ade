/*
 * Fills the module's global state with a default language and the host's path when the module
 * loads, and closes the log file when it unloads.
 */
#include "shell/plugin/CVelloxaApp.h"

#include "platform/Process.h"
#include "shell/services/Log.h"

CVelloxaApp::CVelloxaApp()
{
    // Holds until PILoadRibbonUI asks the host for its language.
    g_wUILanguage = platform::Language::English;
    g_szHostExePath = platform::GetExecutablePath();
    g_szHostFolder = g_szHostExePath.parent_path();
}

CVelloxaApp::~CVelloxaApp()
{
    CloseLogFile();
}
