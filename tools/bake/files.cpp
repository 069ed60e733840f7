/*
 * Encodes the bake's output formats: PNG through savePng as RGB, RGBA or grey pixels, JPEG through
 * libjpeg, and 8-bit mono FLAC through libFLAC. Each writer hands its caller one bool for the
 * whole write.
 */
#include "bake/files.h"
#include "gfx/image.h"

#include <FLAC/stream_encoder.h>
#include <cstdio>
#include <jpeglib.h>

bool writePng(const std::string& path, const Image& image, int compression) {
    // The vector of Rgb is passed to savePng as one flat byte array, which holds only while Rgb
    // has no padding.
    static_assert(sizeof(Rgb) == 3, "pixels are packed RGB triples");
    return savePng(path.c_str(), image.width, image.height, PNG_RGB, (const uint8_t*)image.pixels.data(), compression);
}

bool writeRgbaPng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    // The buffer must hold exactly four bytes a pixel, so a 16 x 16 picture needs 1024 bytes; any
    // other size writes nothing.
    if (rgba.size() != (size_t)width * height * 4) return false;
    return savePng(path.c_str(), width, height, PNG_RGBA, rgba.data());
}

bool writeGreyPng(const std::string& path, int width, int height, const std::vector<uint8_t>& values) {
    // Data pictures are large and smooth: the default level packs them
    // nearly as well in a fraction of the time.
    return savePng(path.c_str(), width, height, PNG_GREY, values.data(), 6);
}

bool writeJpeg(const std::string& path, const Image& image, int quality) {
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    // With libjpeg's standard error manager a fatal encoder error ends the program rather than
    // returning false here.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = image.width;
    cinfo.image_height = image.height;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // Rows go one at a time: row y starts at pixel y * width, and its packed triples give the
    // three samples a pixel declared in input_components.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = (JSAMPROW)&image.pixels[(size_t)cinfo.next_scanline * image.width];
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // A failed close, which includes a failed final flush, counts as a failed write.
    return fclose(f) == 0;
}

bool writeFlac(const std::string& path, const std::vector<int8_t>& samples, int rate) {
    FLAC__StreamEncoder* encoder = FLAC__stream_encoder_new();
    if (!encoder) return false;
    FLAC__stream_encoder_set_channels(encoder, 1);
    FLAC__stream_encoder_set_bits_per_sample(encoder, 8);
    FLAC__stream_encoder_set_sample_rate(encoder, rate);
    FLAC__stream_encoder_set_compression_level(encoder, 5);
    // One channel, so the number of samples is also the number of frames.
    FLAC__stream_encoder_set_total_samples_estimate(encoder, samples.size());
    bool ok = FLAC__stream_encoder_init_file(encoder, path.c_str(), nullptr, nullptr) ==
              FLAC__STREAM_ENCODER_INIT_STATUS_OK;
    std::vector<FLAC__int32> block;
    const size_t chunk = 4096;
    for (size_t at = 0; ok && at < samples.size(); at += chunk) {
        size_t n = samples.size() - at < chunk ? samples.size() - at : chunk;
        // Samples are widened to 32 bits in blocks of at most 4096, so 10000 samples go as 4096,
        // 4096 and 1808.
        block.assign(samples.begin() + at, samples.begin() + at + n);
        ok = FLAC__stream_encoder_process_interleaved(encoder, block.data(), (unsigned)n);
    }
    // finish is evaluated before ok, so the encoder is always finished and freed even after a
    // failed block, and either failure makes the result false.
    ok = FLAC__stream_encoder_finish(encoder) && ok;
    FLAC__stream_encoder_delete(encoder);
    return ok;
}
