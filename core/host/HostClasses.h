#pragma once

// HostClasses: the paths of host classes that more than one layer calls or
// answers. The core calls them and the desktop host registers them under the
// same path, so the path is spelt once.

struct HostClasses {
    static constexpr const char* PlatformUtils = "com/korvane/utils/PlatformUtils";
};
