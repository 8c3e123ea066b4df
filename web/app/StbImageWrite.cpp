// stb's image writer, which the page's copy of stb leaves out: the tour's sample
// music writes its album covers with it.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
