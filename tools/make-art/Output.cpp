/*
 * Saves a finished cairo surface to disk. writePicture makes the parent folders, then sends a path
 * ending in exactly ".jpg" to writeJpeg and any other path to cairo's PNG writer. libjpeg expects
 * its fatal error callback not to return, so jpegFail stores the message and jumps back into
 * writeJpeg, which cleans up and returns the text.
 */
#include "Output.h"

// jpeglib.h needs FILE and size_t declared first.
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>

#include <csetjmp>
#include <filesystem>
#include <memory>

namespace art {

namespace {

// The manager must stay the first member: jpegFail gets a pointer to it and casts that to the
// whole struct.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void jpegFail(j_common_ptr info)
{
    auto* err = reinterpret_cast<JpegError*>(info->err);
    info->err->format_message(info, err->message);
    std::longjmp(err->jump, 1);
}

std::string writeJpeg(cairo_surface_t* surface, const std::string& path)
{
    // Pending drawing has to reach the pixels before they are read directly below.
    cairo_surface_flush(surface);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return "cannot open " + path + " for writing";
    jpeg_compress_struct info{};
    JpegError err{};
    info.err = jpeg_std_error(&err.manager);
    err.manager.error_exit = jpegFail;
    // A libjpeg failure lands here with a non-zero value; the normal ending was skipped, so
    // compressor and file are released here.
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&info);
        std::fclose(file);
        return path + ": " + err.message;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(cairo_image_surface_get_width(surface));
    info.image_height = static_cast<JDIMENSION>(cairo_image_surface_get_height(surface));
    // cairo's 32-bit pixels lie in memory as B, G, R, X on little-endian machines.
    info.input_components = 4;
    info.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    info.optimize_coding = TRUE;
    jpeg_start_compress(&info, TRUE);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // The library advances next_scanline with each row written, so no counter is kept here.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(data + static_cast<ptrdiff_t>(info.next_scanline) * stride);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Buffered bytes may fail to reach the disk as late as this close.
    if (std::fclose(file) != 0)
        return "cannot finish writing " + path;
    return {};
}

} // namespace

std::string writePicture(cairo_surface_t* surface, const std::string& path)
{
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (ec)
        return "cannot create the folder of " + path + ": " + ec.message();
    const std::string ext = std::filesystem::path(path).extension().string();
    if (ext == ".jpg")
        return writeJpeg(surface, path);
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS)
        return path + ": " + cairo_status_to_string(status);
    return {};
}

} // namespace art
