#pragma once

#include "CheckLog.h"
#include "HostedModule.h"

// Opens the plug-in's editor on the desktop while audio runs, then closes it
// the way a host does.
void checkEditorOpensAndCloses (HostedModule& module, CheckLog& log);
