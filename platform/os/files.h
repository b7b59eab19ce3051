#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "platform/os/bytes.h"
#include "platform/os/descriptor.h"

namespace kestrune {

using Path = std::filesystem::path;

/// Opens a regular file for reading. A folder, a device or a pipe is refused without waiting for it.
Descriptor OpenRegularFile(const Path& path);

/// Reads until `buffer` is full or the file ends, and tells how much came; nothing when reading fails.
std::optional<std::size_t> ReadUpTo(const Descriptor& file, std::span<std::uint8_t> buffer);

/// Writes every byte, or returns false.
bool WriteAll(const Descriptor& file, ByteView bytes);

/// The same for bytes in several places, handed to the system together: a file opened for appending gets them in one
/// piece unless the disk is full.
bool WriteAll(const Descriptor& file, std::span<const ByteView> pieces);

/// A whole regular file, read to its end whatever size it claims; nothing when it cannot be read or holds 2 GiB or
/// more.
std::optional<Bytes> ReadFileToArray(const Path& path);
std::optional<Bytes> ReadFileToArray(const Descriptor& file);

/// Makes `bytes` the content of the file. An existing file is replaced by a draft made beside it, which takes its
/// owner, its group and its mode bits before anything is written into it, and which replaces it only once the new
/// content has been written completely. A file whose owner or group a draft cannot take, or beside which no draft can
/// be made, is written where it stands, once room for the new content has been reserved. Drafts that an earlier run
/// left in the folder are removed. A symbolic link is followed; a link that loops is left alone; a device is simply
/// written to.
bool WriteFileSafely(const Path& path, ByteView bytes);

/// The same for content that is made piece by piece. `writeContent` returns false when one of its writes fails.
using ContentWriter = std::function<bool(const Descriptor& file)>;
bool WriteFileSafely(const Path& path, const ContentWriter& writeContent);

/// The file that a path names once its symbolic links have been followed, as far as they lead.
Path FollowLinks(Path path);

/// The current directory; the root is the empty path, so that "/name" can always be appended to the text.
Path GetCurrentDirNoSlash();

/// The file of the running program, as `link` names it; empty when the system does not tell. A program file that was
/// replaced while it ran, as an upgrade replaces it, keeps the name that it had.
Path GetProgramPath(const Path& link = "/proc/self/exe");

/// The folder of the program file, with a slash at its end; empty when the system does not tell.
Path GetModuleDir();

}  // namespace kestrune
