#pragma once

#include <QString>

// The names and version the update check speaks of.
namespace AppName {

// The application's full name as the framework knows it ("Vorlix", or "Vorlix.debug" for a
// debug build); the built-in name when none was set.
QString full();
// The full name with its first ".debug" taken out, exactly and case-sensitively.
QString plain();
// The running version ("1.0.0"); the built-in version when none was set.
QString longVersion();

}  // namespace AppName
