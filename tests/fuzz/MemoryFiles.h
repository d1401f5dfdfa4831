// A data folder in memory for the save fuzz target: one map of path to bytes, seen by SQLite through a
// file layer registered under its own name and by the save's own moves aside through SaveFiles. An
// input then costs no file made, renamed or removed in the kernel, and the game's code that moves a
// damaged save aside still runs on it. Emptied between inputs with clear().
//
// It must answer SQLite as the disk does, or the fuzzer reports what the game never meets:
//   - a read past the end fills the rest with zeros and says SQLITE_IOERR_SHORT_READ;
//   - a file of no bytes does not "exist" for SQLite (an empty write-ahead log is no log), while it
//     does for the game's own looks, as a file on disk does for std::filesystem;
//   - a file of one byte is empty for SQLite: the disk layer writes one into a new empty file and
//     reports such a file as having none;
//   - a file removed or renamed while open keeps its bytes for whoever has it open;
//   - locks always succeed (one connection at a time in a target), and the write-ahead log's index
//     lives on the heap of the open file, built again from the log at each open as after a restart;
//   - randomness, sleep and the time come from SQLite's own file layer.
// WILDSHOT_FUZZ_SAVE_FILES=both runs each input on the disk and here and compares the outcomes.
#pragma once

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "engine/PrefStore.h"

namespace ws::fuzz {

class MemoryFiles final : public SaveFiles {
public:
    explicit MemoryFiles(const char* vfsName) : disk_(sqlite3_vfs_find("unix")) {
        if (!disk_) disk_ = sqlite3_vfs_find(nullptr);
        vfs_.iVersion = 2;
        vfs_.szOsFile = sizeof(OpenFile);
        vfs_.mxPathname = 512;
        vfs_.zName = vfsName;
        vfs_.pAppData = this;
        vfs_.xOpen = open;
        vfs_.xDelete = remove;
        vfs_.xAccess = access;
        vfs_.xFullPathname = fullPathname;
        vfs_.xDlOpen = [](sqlite3_vfs* vfs, const char* name) { return disk(vfs)->xDlOpen(disk(vfs), name); };
        vfs_.xDlError = [](sqlite3_vfs* vfs, int size, char* out) {
            disk(vfs)->xDlError(disk(vfs), size, out);
        };
        vfs_.xDlSym = [](sqlite3_vfs* vfs, void* lib, const char* symbol) {
            return disk(vfs)->xDlSym(disk(vfs), lib, symbol);
        };
        vfs_.xDlClose = [](sqlite3_vfs* vfs, void* lib) { disk(vfs)->xDlClose(disk(vfs), lib); };
        vfs_.xRandomness = [](sqlite3_vfs* vfs, int size, char* out) {
            return disk(vfs)->xRandomness(disk(vfs), size, out);
        };
        vfs_.xSleep = [](sqlite3_vfs* vfs, int micros) { return disk(vfs)->xSleep(disk(vfs), micros); };
        vfs_.xCurrentTime = [](sqlite3_vfs* vfs, double* now) {
            return disk(vfs)->xCurrentTime(disk(vfs), now);
        };
        vfs_.xGetLastError = [](sqlite3_vfs*, int, char*) { return 0; };
        vfs_.xCurrentTimeInt64 = [](sqlite3_vfs* vfs, sqlite3_int64* now) {
            return disk(vfs)->xCurrentTimeInt64(disk(vfs), now);
        };
        sqlite3_vfs_register(&vfs_, 0);
    }
    ~MemoryFiles() override { sqlite3_vfs_unregister(&vfs_); }
    MemoryFiles(const MemoryFiles&) = delete;
    MemoryFiles& operator=(const MemoryFiles&) = delete;

    const char* vfsName() const { return vfs_.zName; }

    void clear() { files_.clear(); }
    void write(const std::string& path, std::string_view bytes) {
        files_[path] = std::make_shared<std::string>(bytes);
    }
    // Every file and its size, for comparing with a folder on disk.
    std::vector<std::pair<std::string, std::size_t>> listing() const {
        std::vector<std::pair<std::string, std::size_t>> files;
        for (const auto& [path, bytes] : files_)
            files.emplace_back(path, bytes->size());
        std::sort(files.begin(), files.end());
        return files;
    }

    // The folder is always there and always takes new files.
    void prepareFolder(const std::filesystem::path&) override {}
    bool exists(const std::filesystem::path& file) override { return files_.count(file.string()) != 0; }
    std::error_code rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        auto found = files_.find(from.string());
        if (found == files_.end()) return std::make_error_code(std::errc::no_such_file_or_directory);
        std::shared_ptr<std::string> bytes = std::move(found->second);
        files_.erase(found);
        files_[to.string()] = std::move(bytes);
        return {};
    }

private:
    using Bytes = std::shared_ptr<std::string>;

    // What SQLite holds for an open file; the bytes are shared with the map while the name is there.
    struct Handle {
        MemoryFiles* owner;
        std::string path;  // empty for SQLite's own temporary files, which have no name
        Bytes bytes;
        bool deleteOnClose;
        std::vector<std::unique_ptr<char[]>> index;  // the write-ahead log's index, region by region
    };
    struct OpenFile {
        sqlite3_file base;
        Handle* handle;
    };

    static MemoryFiles& self(sqlite3_vfs* vfs) { return *static_cast<MemoryFiles*>(vfs->pAppData); }
    static sqlite3_vfs* disk(sqlite3_vfs* vfs) { return self(vfs).disk_; }
    static Handle& handle(sqlite3_file* file) { return *reinterpret_cast<OpenFile*>(file)->handle; }
    static std::string& bytes(sqlite3_file* file) { return *handle(file).bytes; }

    static int open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* opened = reinterpret_cast<OpenFile*>(file);
        opened->base.pMethods = nullptr;  // SQLite calls no close on a file that failed to open
        MemoryFiles& files = self(vfs);
        Bytes bytes;
        if (name) {
            auto found = files.files_.find(name);
            bool create = (flags & SQLITE_OPEN_CREATE) != 0;
            if (found != files.files_.end() && create && (flags & SQLITE_OPEN_EXCLUSIVE))
                return SQLITE_CANTOPEN;
            if (found == files.files_.end() && !create) return SQLITE_CANTOPEN;
            if (found != files.files_.end())
                bytes = found->second;
            else
                bytes = files.files_[name] = std::make_shared<std::string>();
        } else {
            bytes = std::make_shared<std::string>();
        }
        opened->handle = new Handle{
            &files, name ? name : "", std::move(bytes), (flags & SQLITE_OPEN_DELETEONCLOSE) != 0, {}};
        opened->base.pMethods = &kMethods;
        if (outFlags) *outFlags = flags;
        return SQLITE_OK;
    }

    static int remove(sqlite3_vfs* vfs, const char* name, int) {
        return self(vfs).files_.erase(name) ? SQLITE_OK : SQLITE_IOERR_DELETE_NOENT;
    }

    static int access(sqlite3_vfs* vfs, const char* name, int flags, int* result) {
        auto found = self(vfs).files_.find(name);
        bool there = found != self(vfs).files_.end();
        *result = flags == SQLITE_ACCESS_EXISTS ? there && !found->second->empty() : there;
        return SQLITE_OK;
    }

    static int fullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
        if (static_cast<int>(std::strlen(name)) >= size) return SQLITE_CANTOPEN;
        std::strcpy(out, name);
        return SQLITE_OK;
    }

    static int close(sqlite3_file* file) {
        Handle* open = &handle(file);
        if (open->deleteOnClose && !open->path.empty()) {
            auto found = open->owner->files_.find(open->path);
            if (found != open->owner->files_.end() && found->second == open->bytes)
                open->owner->files_.erase(found);
        }
        delete open;
        return SQLITE_OK;
    }

    static int read(sqlite3_file* file, void* out, int size, sqlite3_int64 offset) {
        const std::string& data = bytes(file);
        auto start = static_cast<std::size_t>(offset);
        std::size_t got = start < data.size() ? std::min<std::size_t>(size, data.size() - start) : 0;
        if (got > 0) std::memcpy(out, data.data() + start, got);
        if (got == static_cast<std::size_t>(size)) return SQLITE_OK;
        std::memset(static_cast<char*>(out) + got, 0, static_cast<std::size_t>(size) - got);
        return SQLITE_IOERR_SHORT_READ;
    }

    static int write(sqlite3_file* file, const void* in, int size, sqlite3_int64 offset) {
        std::string& data = bytes(file);
        auto start = static_cast<std::size_t>(offset);
        if (data.size() < start + static_cast<std::size_t>(size))
            data.resize(start + static_cast<std::size_t>(size));
        std::memcpy(data.data() + start, in, static_cast<std::size_t>(size));
        return SQLITE_OK;
    }

    static int truncate(sqlite3_file* file, sqlite3_int64 size) {
        bytes(file).resize(static_cast<std::size_t>(size));
        return SQLITE_OK;
    }

    static int fileSize(sqlite3_file* file, sqlite3_int64* size) {
        *size = static_cast<sqlite3_int64>(bytes(file).size());
        if (*size == 1) *size = 0;  // as the disk layer says, which writes a byte into an empty file
        return SQLITE_OK;
    }

    static int shmMap(sqlite3_file* file, int region, int regionSize, int extend, void volatile** out) {
        auto& index = handle(file).index;
        auto wanted = static_cast<std::size_t>(region);
        if (wanted >= index.size()) {
            if (!extend) {
                *out = nullptr;
                return SQLITE_OK;
            }
            while (index.size() <= wanted)
                index.push_back(std::make_unique<char[]>(static_cast<std::size_t>(regionSize)));  // zeroed
        }
        *out = index[wanted].get();
        return SQLITE_OK;
    }

    static int shmUnmap(sqlite3_file* file, int) {
        handle(file).index.clear();
        return SQLITE_OK;
    }

    static int okWith(sqlite3_file*, int) { return SQLITE_OK; }

    static constexpr sqlite3_io_methods kMethods = {
        2, close, read, write, truncate,
        okWith,  // sync: the bytes are where they go at once
        fileSize,
        okWith,  // lock
        okWith,  // unlock
        [](sqlite3_file*, int* reserved) {
            *reserved = 0;
            return SQLITE_OK;
        },
        [](sqlite3_file*, int, void*) { return SQLITE_NOTFOUND; },  // no file controls of its own
        [](sqlite3_file*) { return 4096; },                         // the disk layer's sector
        // as the disk layer says by default: a write never harms the bytes around it
        [](sqlite3_file*) { return SQLITE_IOCAP_POWERSAFE_OVERWRITE; }, shmMap,
        [](sqlite3_file*, int, int, int) { return SQLITE_OK; },  // shared-memory lock
        [](sqlite3_file*) { std::atomic_thread_fence(std::memory_order_seq_cst); }, shmUnmap, nullptr,
        nullptr};

    std::unordered_map<std::string, Bytes> files_;
    sqlite3_vfs* disk_;
    sqlite3_vfs vfs_{};
};

}  // namespace ws::fuzz
