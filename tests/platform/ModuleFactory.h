#pragma once

#include <string>
#include <vector>

// Reads the module's factory with the system loader, below the framework's
// hosting: the entry points, the factory and class information (as lines that
// are the same on every platform) and the class identifiers, whose byte order
// is the platform's own.
struct ModuleFactoryReport
{
    std::vector<std::string> lines;
    std::vector<std::string> failures;
};

ModuleFactoryReport readModuleFactory (const std::string& modulePathUtf8);
