/*
 * Opens the archive with libzip's consistency check and creates a temporary folder beside the
 * destination. It unpacks in two passes: the first vets every entry's name, type and declared size
 * before anything touches disk, and the second streams bytes into newly created files while
 * counting real bytes against the same cap. Only after a full unpack is the old destination
 * removed and the temporary folder renamed over it. A failure while unpacking removes the
 * temporary folder and leaves the old destination as it was. The closer structs release the
 * archive and open entries on every early return.
 */
#include "platform/services/ZipExtractor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <system_error>
#include <vector>

#include "platform/services/TemporaryPaths.h"

namespace vx {

namespace {

// zip_discard closes the archive without writing anything back.
struct ZipCloser {
    zip_t* archive;
    ~ZipCloser() {
        if (archive) zip_discard(archive);
    }
};

// Closes the open entry when the loop iteration ends, including on an early return.
struct EntryCloser {
    zip_file_t* file;
    ~EntryCloser() {
        if (file) zip_fclose(file);
    }
};

// Refuses symbolic links and special files recorded by Unix archivers.
bool isPlainEntry(zip_t* archive, zip_uint64_t index, bool isFolder) {
    // Unix archivers keep st_mode in the high 16 bits of the external attributes. Entries from
    // other systems, or with a zero mode, record no type and are accepted. A folder entry may
    // carry a directory or regular-file mode; a file entry must be regular. An unreadable
    // attribute record is refused.
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &opsys, &attributes) != 0) return false;
    if (opsys != ZIP_OPSYS_UNIX) return true;
    mode_t mode = static_cast<mode_t>(attributes >> 16);
    if (mode == 0) return true;  // no Unix mode recorded
    if (S_ISLNK(mode)) return false;
    return isFolder ? (S_ISDIR(mode) || S_ISREG(mode)) : S_ISREG(mode);
}

// Retries after EINTR and continues after a short write; a write of zero bytes counts as failure,
// so the loop cannot spin.
bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The result keeps ok false and zero counts.
ZipResult refuse(std::string why) {
    ZipResult r;
    r.error = std::move(why);
    return r;
}

ZipResult unpackInto(zip_t* archive, const std::filesystem::path& folder, const ZipLimits& limits) {
    ZipResult result;
    zip_int64_t count = zip_get_num_entries(archive, 0);
    // A negative count means libzip could not count the entries.
    if (count < 0 || static_cast<uint64_t>(count) > limits.maxEntries) return refuse("too many entries");

    // First pass: every name and declared size, before anything is written.
    uint64_t declared = 0;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive, i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            return refuse("unreadable entry");
        std::string name = st.name;
        if (!isSafeArchiveEntryName(name)) return refuse("unsafe entry name: " + name);
        // name is not empty here because isSafeArchiveEntryName refuses empty names, so back() has
        // a character.
        bool isFolder = name.back() == '/';
        if (!isPlainEntry(archive, i, isFolder)) return refuse("link or special file: " + name);
        if (!isFolder) {
            if (!(st.valid & ZIP_STAT_SIZE)) return refuse("entry without size: " + name);
            // Declared sizes are summed before any write. With the 64 MiB default, two entries
            // declaring 40 MiB each are refused at the second one.
            declared += st.size;
            if (declared > limits.maxTotalBytes) return refuse("archive too large");
        }
    }

    std::error_code ec;
    std::vector<char> buffer(64 * 1024);
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        std::string name = zip_get_name(archive, i, 0);
        // relative_path drops any root so the target stays under folder.
        std::filesystem::path target = folder / std::filesystem::path(name).relative_path();
        if (name.back() == '/') {
            // Entries can come in any order, so file entries also create their parent folders
            // below.
            std::filesystem::create_directories(target, ec);
            if (ec) return refuse("cannot create folder " + name);
            continue;
        }
        std::filesystem::create_directories(target.parent_path(), ec);
        if (ec) return refuse("cannot create folder for " + name);
        EntryCloser entry{zip_fopen_index(archive, i, 0)};
        if (!entry.file) return refuse("cannot read entry " + name);
        // O_EXCL makes a repeated entry name fail instead of overwriting the first file, and
        // O_NOFOLLOW refuses a link at the final path component.
        int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) return refuse("cannot create " + name);
        bool ok = true;
        for (;;) {
            zip_int64_t n = zip_fread(entry.file, buffer.data(), buffer.size());
            if (n < 0) {
                ok = false;
                break;
            }
            if (n == 0) break;
            // Counts real decompressed bytes across all entries, so an entry that inflates beyond
            // its declared size still hits maxTotalBytes.
            result.bytes += static_cast<uint64_t>(n);
            if (result.bytes > limits.maxTotalBytes || !writeAll(fd, buffer.data(), static_cast<size_t>(n))) {
                ok = false;
                break;
            }
        }
        // A failing close can report a write error that write did not, so it counts as failure
        // too.
        if (::close(fd) != 0) ok = false;
        if (!ok) return refuse("cannot unpack " + name);
        ++result.files;
    }
    result.ok = true;
    return result;
}

}  // namespace

// Splits on '/' and checks each part. Empty and "." parts are allowed but do not count, so "a//b"
// passes while "./" is refused for having no real part. The loop runs while start <= size so a
// trailing slash yields a final empty part.
bool isSafeArchiveEntryName(const std::string& name) {
    if (name.empty() || name.size() > 1024 || name.front() == '/') return false;
    if (name.find('\\') != std::string::npos || name.find('\0') != std::string::npos) return false;
    size_t start = 0;
    bool anyPart = false;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        std::string part = name.substr(start, end - start);
        if (part == "..") return false;
        if (!part.empty() && part != ".") anyPart = true;
        start = end + 1;
    }
    return anyPart;
}

ZipResult extractZipArchive(const std::filesystem::path& archivePath,
                            const std::filesystem::path& destination, const ZipLimits& limits) {
    int error = 0;
    ZipCloser archive{zip_open(archivePath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error)};
    if (!archive.archive) return refuse("not a readable zip archive");

    std::filesystem::path parent = destination.parent_path();
    // The temporary folder sits beside the destination, named ".<name>.tmp-XXXXXX", so the final
    // rename stays within one folder.
    std::filesystem::path temp = createTemporaryFolder(parent, destination.filename().string());
    if (temp.empty()) return refuse("cannot create a temporary folder");

    ZipResult result = unpackInto(archive.archive, temp, limits);
    std::error_code ec;
    if (result.ok) {
        // remove_all on a missing destination is not an error, so a first extraction goes through.
        std::filesystem::remove_all(destination, ec);
        if (ec || ::rename(temp.c_str(), destination.c_str()) != 0)
            result = refuse("cannot move the unpacked folder into place");
    }
    if (!result.ok) std::filesystem::remove_all(temp, ec);
    return result;
}

}  // namespace vx
