// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "flash_image.h"

#include <optional>
#include <string>

namespace sim {

struct LoadedFlash {
    std::optional<FlashImage> image;  // nothing when the file exists but cannot be used
    std::string error;
};

// True when stores to `path` can work: its directory exists and takes a new file (a store
// writes a temporary file beside it), and `path` is a regular file if it exists. False, with the
// reason in *error, otherwise. Checked at start, so that a mistyped directory is found at once
// rather than by every store failing later.
bool CheckFlashLocation(const std::string& path, std::string* error);

// The image kept in `path`; the factory image when there is no such file yet.
LoadedFlash LoadFlashFile(const std::string& path);

// Flash kept in a file. A store writes a temporary file beside it and renames it over the old
// one, so a crash leaves either the old or the new image, never half of one.
class FileFlashStore : public FlashStore {
public:
    explicit FileFlashStore(std::string path) : path_(std::move(path)) {}

    bool Save(const FlashImage& image) override;

    // Why the last store failed.
    const std::string& LastError() const { return last_error_; }

private:
    std::string path_;
    std::string last_error_;
};

}  // namespace sim
