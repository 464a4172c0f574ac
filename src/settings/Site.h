#pragma once

#include <QString>

namespace Site {

// The maker's web site: scheme and host, no trailing slash.
QString address();

}  // namespace Site
