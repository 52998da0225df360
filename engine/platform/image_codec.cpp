/*
 * Converts 8-bit RGBA pictures to PNG or JPEG bytes and back, with stb handling PNG and TurboJPEG
 * handling JPEG. Decoding picks the codec from the leading bytes, and damage or an oversized side
 * ends in nullopt rather than a partial picture. Encoding first checks that the pixel buffer
 * matches the stated size, since both libraries read it through a raw pointer, and reports failure
 * as an empty vector. Writing a PNG file builds on the encoder and logs what went wrong.
 */
#include "engine/platform/image_codec.h"

#include "engine/core/check.h"

#include <turbojpeg.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/crc32.h"

// stb is compiled into this file only, with its functions static, so it cannot clash with another
// copy elsewhere in the program. Only the PNG paths are kept.
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 16384
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine {

namespace {

// DecodeJpeg compares against kMaxImageSide itself, while the PNG limit is compiled into stb
// through the macro, so the two numbers have to change together.
static_assert(kMaxImageSide == STBI_MAX_DIMENSIONS, "the PNG decoder must refuse what the JPEG path refuses");

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool IsPng(std::span<const uint8_t> bytes) {
    return bytes.size() >= 8 && std::memcmp(bytes.data(), kPngSignature, 8) == 0;
}

bool IsJpeg(std::span<const uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

// Each byte is widened to unsigned before its shift: a plain uint8_t promotes to int, and a top
// byte of 0x80 or more would reach the sign bit. Bytes 00 00 00 0D give 13.
uint32_t BigEndian32(const uint8_t* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

// stb_image skips the chunk checksums, so a flipped byte could decode to wrong pixels; checking
// every chunk up to IEND first turns any damage into a refusal.
bool PngChunksAreSound(std::span<const uint8_t> bytes) {
    size_t at = 8;
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, so 12 bytes is
    // the smallest. A chunk with 13 data bytes at offset 8 has its checksum at 8 + 8 + 13 = 29,
    // and the next chunk starts at 33.
    while (at + 12 <= bytes.size()) {
        uint32_t length = BigEndian32(&bytes[at]);
        // The loop condition keeps this subtraction from wrapping. Without the test, a corrupt
        // length would carry the checksum reads below past the end of the buffer.
        if (length > bytes.size() - at - 12) return false;
        std::span<const uint8_t> typeAndData = bytes.subspan(at + 4, 4 + length);
        if (Crc32(typeAndData) != BigEndian32(&bytes[at + 8 + length])) return false;
        if (std::memcmp(typeAndData.data(), "IEND", 4) == 0) return true;
        at += 12 + length;
    }
    return false;
}

std::optional<Picture> DecodePng(std::span<const uint8_t> bytes) {
    // stb takes the length as an int, so a larger buffer is refused before the cast.
    if (!PngChunksAreSound(bytes) || bytes.size() > static_cast<size_t>(INT32_MAX)) return std::nullopt;
    int width = 0, height = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds; `channels` receives the file's own count
    // and is not used.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!pixels) return std::nullopt;
    Picture image{width, height, {}};
    image.rgba.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(pixels);
    return image;
}

std::optional<Picture> DecodeJpeg(std::span<const uint8_t> bytes) {
    tjhandle handle = tjInitDecompress();
    if (!handle) return std::nullopt;
    std::optional<Picture> result;
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    auto size = static_cast<unsigned long>(bytes.size());
    // The sides come from the data, so they are bounded before the buffer is allocated: at most
    // 16384 * 16384 * 4 bytes, which is 1 GiB.
    if (tjDecompressHeader3(handle, bytes.data(), size, &width, &height, &subsampling, &colorspace) == 0 && width > 0 &&
        height > 0 && width <= kMaxImageSide && height <= kMaxImageSide) {
        Picture image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * static_cast<size_t>(height) * 4)};
        // A warning (premature end of data, corrupt entropy data) would otherwise leave the rest
        // of the picture grey and report success.
        if (tjDecompress2(handle, bytes.data(), size, image.rgba.data(), width, 0, height, TJPF_RGBA,
                          TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS) == 0)
            result = std::move(image);
    }
    tjDestroy(handle);
    return result;
}

}  // namespace

bool IsValidPicture(const Picture& image) {
    // The signs are tested first, because a negative side cast to size_t would become a huge
    // number.
    return image.width > 0 && image.height > 0 &&
           image.rgba.size() == static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
}

std::vector<uint8_t> EncodePng(const Picture& image) {
    if (!Check(IsValidPicture(image), "EncodePng needs width * height * 4 bytes of RGBA")) return {};
    std::vector<uint8_t> out;
    // Appends instead of assigning, so the result is right however many pieces stb delivers the
    // file in.
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<uint8_t*>(data);
        static_cast<std::vector<uint8_t>*>(context)->insert(static_cast<std::vector<uint8_t>*>(context)->end(), bytes,
                                                              bytes + size);
    };
    if (!stbi_write_png_to_func(append, &out, image.width, image.height, 4, image.rgba.data(), image.width * 4))
        return {};
    return out;
}

std::vector<uint8_t> EncodeJpeg(const Picture& image, int quality) {
    if (!Check(IsValidPicture(image), "EncodeJpeg needs width * height * 4 bytes of RGBA")) return {};
    tjhandle handle = tjInitCompress();
    if (!handle) return {};
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    std::vector<uint8_t> out;
    // `jpeg` goes in as null so that TurboJPEG allocates the output itself, which is why it is
    // released with tjFree after the copy. A quality of 0 becomes 1 and 250 becomes 100.
    if (tjCompress2(handle, image.rgba.data(), image.width, 0, image.height, TJPF_RGBA, &jpeg, &size, TJSAMP_420,
                    std::clamp(quality, 1, 100), 0) == 0)
        out.assign(jpeg, jpeg + size);
    tjFree(jpeg);
    tjDestroy(handle);
    return out;
}

std::optional<Picture> DecodeImage(std::span<const uint8_t> bytes) {
    if (IsPng(bytes)) return DecodePng(bytes);
    if (IsJpeg(bytes)) return DecodeJpeg(bytes);
    return std::nullopt;
}

bool WritePng(const std::filesystem::path& file, const Picture& image) {
    // Validity is tested here first, so that an invalid picture gives the warning below instead of
    // tripping the Check in EncodePng.
    std::vector<uint8_t> png = IsValidPicture(image) ? EncodePng(image) : std::vector<uint8_t>{};
    if (png.empty()) {
        Log::Warning("cannot write " + file.string() + ": the image is empty or malformed");
        return false;
    }
    std::string error;
    if (!WriteFileAtomically(file, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), &error)) {
        Log::Warning("cannot write the picture: " + error);
        return false;
    }
    return true;
}

}  // namespace engine
