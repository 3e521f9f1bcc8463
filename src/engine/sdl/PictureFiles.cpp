/*
 * Loads picture files into ARGB pixels, at once or on demand, and saves ARGB pixels as PNG. A
 * deferred load reads only enough of a PNG or JPEG header to learn the size, and the full decode
 * runs later through the same function as an immediate load. A file whose size can't be read that
 * way is decoded straight away. Saving encodes into a byte vector through a custom SDL stream and
 * hands the finished bytes to the atomic file writer, so a failed encode never touches the target
 * path.
 */
#include "engine/sdl/PictureFiles.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <utility>
#include <vector>

#include <SDL_image.h>

#include "engine/base/Log.h"
#include "engine/sdl/SdlHandles.h"

namespace engine::sdl {
namespace {

// An SDL_RWops that appends everything written to a byte vector, so that SDL_image can encode a
// PNG in memory and the file is then written atomically.
struct MemoryWriter {
    std::vector<std::uint8_t> bytes;
};

// SDL counts items here, not bytes: returning the full count reports success, and a smaller number
// would be taken as a write error.
size_t WriteToVector(SDL_RWops* context, const void* data, size_t size, size_t count) {
    auto* writer = static_cast<MemoryWriter*>(context->hidden.unknown.data1);
    const auto* begin = static_cast<const std::uint8_t*>(data);
    writer->bytes.insert(writer->bytes.end(), begin, begin + size * count);
    return count;
}

Sint64 VectorSize(SDL_RWops* context) {
    return static_cast<Sint64>(
        static_cast<MemoryWriter*>(context->hidden.unknown.data1)->bytes.size());
}

Sint64 VectorSeek(SDL_RWops* context, Sint64 offset, int whence) {
    // The PNG encoder only asks where it is; writing is always at the end.
    if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) {
        return VectorSize(context);
    }
    // A real move is refused, because WriteToVector can only append and later bytes would land in
    // the wrong place.
    return -1;
}

size_t ReadNothing(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

// Frees only the SDL_RWops itself. The vector belongs to the MemoryWriter in SavePng, which still
// reads it after the stream is closed.
int CloseNothing(SDL_RWops* context) {
    SDL_FreeRW(context);
    return 0;
}

// Larger sides are taken for a damaged header.
constexpr std::uint32_t kLargestSide = 16384;
// A JPEG whose frame header comes after more segments than this is decoded at once.
constexpr int kLongestJpegPreamble = 64;

}  // namespace

PictureRef LoadPictureFile(const std::filesystem::path& path, float pixelsPerUnit) {
    std::optional<DecodedPixels> decoded = DecodePictureFile(path);
    if (!decoded) {
        return nullptr;
    }
    return Picture::FromPixels(path.stem().string(), decoded->width, decoded->height,
                               std::move(decoded->argb), pixelsPerUnit);
}

std::optional<DecodedPixels> DecodePictureFile(const std::filesystem::path& path) {
    SurfacePtr loaded(IMG_Load(path.string().c_str()));
    if (!loaded) {
        Log::Warning("cannot load picture " + path.string() + ": " + IMG_GetError());
        return std::nullopt;
    }
    // Whatever layout the file had, this gives one 32-bit value per pixel, which the row copy
    // below relies on.
    SurfacePtr converted(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!converted) {
        Log::Warning("cannot convert picture " + path.string() + ": " + SDL_GetError());
        return std::nullopt;
    }
    // The source surface is no longer needed; dropping it before the vector is allocated keeps
    // three copies of the picture from being in memory together.
    loaded.reset();
    DecodedPixels decoded;
    decoded.width = converted->w;
    decoded.height = converted->h;
    decoded.argb.resize(static_cast<std::size_t>(decoded.width) *
                        static_cast<std::size_t>(decoded.height));
    if (SDL_MUSTLOCK(converted.get())) {
        SDL_LockSurface(converted.get());
    }
    // Rows are copied one at a time because a surface's pitch may include padding after the
    // pixels, while the vector is packed tightly.
    for (int y = 0; y < decoded.height; ++y) {
        std::memcpy(decoded.argb.data() +
                        static_cast<std::size_t>(y) * static_cast<std::size_t>(decoded.width),
                    static_cast<const std::uint8_t*>(converted->pixels) +
                        static_cast<std::ptrdiff_t>(y) * converted->pitch,
                    static_cast<std::size_t>(decoded.width) * sizeof(std::uint32_t));
    }
    if (SDL_MUSTLOCK(converted.get())) {
        SDL_UnlockSurface(converted.get());
    }
    return decoded;
}

std::optional<std::pair<int, int>> ReadPngSize(const std::filesystem::path& path) {
    // The signature, then the IHDR chunk: length, type, width and height (big-endian).
    std::array<unsigned char, 24> header{};
    std::ifstream file(path, std::ios::binary);
    if (!file.read(reinterpret_cast<char*>(header.data()), header.size())) {
        return std::nullopt;
    }
    constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(kSignature.begin(), kSignature.end(), header.begin()) ||
        std::memcmp(header.data() + 12, "IHDR", 4) != 0) {
        return std::nullopt;
    }
    const auto number = [&header](std::size_t at) {
        return static_cast<std::uint32_t>(header[at]) << 24U |
               static_cast<std::uint32_t>(header[at + 1]) << 16U |
               static_cast<std::uint32_t>(header[at + 2]) << 8U |
               static_cast<std::uint32_t>(header[at + 3]);
    };
    // The offsets follow from 8 bytes of signature, 4 of length and 4 of type: width at 16, height
    // at 20. Bytes 00 00 02 80 give 640.
    const std::uint32_t width = number(16);
    const std::uint32_t height = number(20);
    // Checked while still unsigned, so a value above the int range is refused before the casts
    // below.
    if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide) {
        return std::nullopt;
    }
    return std::make_pair(static_cast<int>(width), static_cast<int>(height));
}

std::optional<std::pair<int, int>> ReadJpegSize(const std::filesystem::path& path) {
    // Markers from the start of the image to the first frame header (SOFn), whose fields after
    // its length are the precision, the height and the width (big-endian).
    std::ifstream file(path, std::ios::binary);
    const auto next = [&file]() -> int {
        const int byte = file.get();
        return file ? byte : -1;
    };
    if (next() != 0xFF || next() != 0xD8) {
        return std::nullopt;
    }
    for (int segments = 0; segments < kLongestJpegPreamble; ++segments) {
        if (next() != 0xFF) {
            return std::nullopt;
        }
        int marker = next();
        while (marker == 0xFF) {  // fill bytes
            marker = next();
        }
        if (marker < 0 || marker == 0xD9 || marker == 0xDA) {
            return std::nullopt;  // the end, or the data, before any frame header
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            continue;  // markers without a length
        }
        const int high = next();
        const int low = next();
        // The length counts its own two bytes, so less than 2 is malformed and would make the skip
        // below go backwards.
        if (high < 0 || low < 0 || (high << 8 | low) < 2) {
            return std::nullopt;
        }
        const int length = high << 8 | low;
        // C4, C8 and CC lie inside the SOF range but aren't frame headers: they are Huffman
        // tables, a reserved marker and arithmetic coding settings.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (!frame) {
            // The two length bytes are already read: a length of 16 leaves 14 to skip. If this
            // lands past the end, the next read gives -1 and the loop gives up.
            file.seekg(length - 2, std::ios::cur);
            continue;
        }
        std::array<int, 5> fields{};
        for (int& field : fields) {
            field = next();
        }
        // Seven is the two length bytes plus the five fields. Testing the last field is enough,
        // since once a read fails the later ones fail too.
        if (length < 7 || fields[4] < 0) {
            return std::nullopt;
        }
        // The precision in the first field is skipped; bytes 04 38 give a height of 1080.
        const int height = fields[1] << 8 | fields[2];
        const int width = fields[3] << 8 | fields[4];
        if (width == 0 || height == 0 || width > static_cast<int>(kLargestSide) ||
            height > static_cast<int>(kLargestSide)) {
            return std::nullopt;
        }
        return std::make_pair(width, height);
    }
    return std::nullopt;
}

PictureRef LoadPictureFileDeferred(const std::filesystem::path& path, float pixelsPerUnit) {
    std::optional<std::pair<int, int>> size = ReadPngSize(path);
    if (!size) {
        size = ReadJpegSize(path);
    }
    if (!size) {
        return LoadPictureFile(path, pixelsPerUnit);  // a file we cannot size: decode it now
    }
    const auto [width, height] = *size;
    return Picture::Deferred(
        path.stem().string(), width, height,
        [path, width = width, height = height] {
            // Runs when the pixels are wanted, so the path and size are captured by value. The
            // file may have changed since its header was read; pixels of another size would not
            // fit the promised dimensions, and an empty vector is returned instead.
            std::optional<DecodedPixels> decoded = DecodePictureFile(path);
            if (!decoded || decoded->width != width || decoded->height != height) {
                return std::vector<std::uint32_t>();
            }
            return std::move(decoded->argb);
        },
        pixelsPerUnit);
}

WriteResult SavePng(const std::filesystem::path& path, int width, int height,
                    std::span<const std::uint32_t> argb) {
    // The surface below borrows the caller's pixels without copying, so the count must match
    // exactly or the encoder would read outside the span.
    if (width <= 0 || height <= 0 ||
        argb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return {false, "no pixels to save"};
    }
    // SDL only reads through this pointer when encoding.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(argb.data()), width, height, 32,
        width * static_cast<int>(sizeof(std::uint32_t)), SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        return {false, SDL_GetError()};
    }
    MemoryWriter writer;
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr) {
        return {false, SDL_GetError()};
    }
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &writer;
    stream->size = VectorSize;
    stream->seek = VectorSeek;
    stream->read = ReadNothing;
    stream->write = WriteToVector;
    stream->close = CloseNothing;
    // The final 1 makes SDL_image close the stream, which runs CloseNothing, so the stream must
    // not be used or freed after this call.
    if (IMG_SavePNG_RW(surface.get(), stream, 1) != 0) {
        return {false, IMG_GetError()};
    }
    return WriteFileAtomically(path, writer.bytes);
}

}  // namespace engine::sdl
