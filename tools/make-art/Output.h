#pragma once
// Writing pictures: PNG through cairo, JPEG through libjpeg.

#include <cairo.h>

#include <string>

namespace art {

// Writes the surface to `path` as PNG or JPEG by the path's ending, creating
// folders as needed. Returns an error text, empty on success.
std::string writePicture(cairo_surface_t* surface, const std::string& path);

} // namespace art
