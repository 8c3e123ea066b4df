#pragma once

// The resource root: the folder that holds the packaged "Velora" folder and "fonts".
// VELORA_RESOURCES wins when set; otherwise it is the folder one level above the
// running library or program (the build puts libraries in lib/, programs in bin/ and
// resources in the folder above both), or share/velora in that folder (an installed
// program); when neither holds "Velora", the build folder compiled in.
//
//   std::string fonts = host::resourceRoot() + "/fonts";

#include <string>

namespace host {

std::string resourceRoot();

// The file this code was loaded from: libvelora.so inside a JVM, else the program.
std::string loadedImagePath();

} // namespace host
