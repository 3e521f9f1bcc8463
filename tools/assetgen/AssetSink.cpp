/*
 * Writes pictures, sounds and copied files below one root folder and keeps a list of them.
 * Picture, Sound and Copy get their target from Prepare, write it, and append to files_ only after
 * the write has succeeded, so a throw leaves the failed file out of the list. Finish turns that
 * list into the manifest, so it has to run after the last of those calls.
 */
#include "AssetSink.h"

#include <fstream>
#include <stdexcept>
#include <system_error>

#include "Wav.h"

namespace draughts::assetgen {
namespace {

void WriteBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing before the test flushes the buffer, so a disk that fills up at the last moment is
    // still noticed. A failed open also sets the stream's error state, so one check covers open,
    // write and close.
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

}  // namespace

AssetSink::AssetSink(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path AssetSink::Prepare(const std::string& path) {
    const auto file = root_ / path;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        throw std::runtime_error("cannot make the folder " + file.parent_path().string() + ": " +
                                 ec.message());
    }
    return file;
}

void AssetSink::Picture(const std::string& path, Canvas& canvas) {
    // A drawing mistake (say, a restore without a save) leaves the context in an error state and
    // the picture silently incomplete: refuse to write it.
    if (cairo_status(canvas.Cr()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("drawing " + path +
                                 " failed: " + cairo_status_to_string(cairo_status(canvas.Cr())));
    }
    const auto file = Prepare(path);
    cairo_surface_flush(canvas.Surface());
    if (cairo_surface_write_to_png(canvas.Surface(), file.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + file.string());
    }
    files_.push_back({path, canvas.Width(), canvas.Height()});
}

void AssetSink::Sound(const std::string& path, std::span<const float> samples, int sampleRate) {
    const auto file = Prepare(path);
    WriteBytes(file, EncodeWav(samples, sampleRate));
    // Zero width makes IsPicture() false, which keeps sounds out of the contact sheet.
    files_.push_back({path, 0, 0});
}

void AssetSink::Copy(const std::string& path, const std::filesystem::path& source) {
    const auto file = Prepare(path);
    std::error_code ec;
    std::filesystem::copy_file(source, file, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
        throw std::runtime_error("cannot copy " + source.string() + ": " + ec.message());
    }
    files_.push_back({path, 0, 0});
}

void AssetSink::Finish() {
    std::string manifest;
    for (const auto& file : files_) {
        manifest += file.path + '\n';
    }
    const auto* begin = reinterpret_cast<const std::uint8_t*>(manifest.data());
    WriteBytes(Prepare("manifest.txt"), {begin, manifest.size()});
    // The empty marker goes last: if the manifest fails, the throw leaves before this line.
    // Neither file enters files_, so the manifest lists neither.
    WriteBytes(Prepare(".draughts-assets"), {});
}

}  // namespace draughts::assetgen
