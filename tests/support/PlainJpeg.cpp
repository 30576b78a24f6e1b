/*
 * Compresses a single-colour picture in memory through libjpeg's usual sequence of create, set up,
 * start, write rows, finish and destroy.
 */
#include "tests/support/PlainJpeg.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace testsupport {

std::vector<unsigned char> PlainJpeg(int w, int h, int components, unsigned char value, bool progressive)
{
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* buf = nullptr;
    unsigned long len = 0;
    // With a null buffer, libjpeg allocates the output itself; buf and len are final after
    // jpeg_finish_compress.
    jpeg_mem_dest(&c, &buf, &len);
    c.image_width = JDIMENSION(w);
    c.image_height = JDIMENSION(h);
    c.input_components = components;
    c.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&c);
    // Must follow jpeg_set_defaults, which would otherwise reset the scan script.
    if (progressive) jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    // One row serves for every scanline, as all are alike.
    std::vector<unsigned char> row(size_t(w) * size_t(components), value);
    while (c.next_scanline < c.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::vector<unsigned char> out(buf, buf + len);
    std::free(buf);
    return out;
}

}  // namespace testsupport
