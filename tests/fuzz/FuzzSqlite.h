// How the fuzz targets set SQLite up, once, before it first opens a database. The game's own save code
// runs unchanged; only what costs each input without being about the input changes:
//   - SQLite (a system library, not instrumented) takes its memory from the C library instead of the
//     sanitizer's allocator. Debian builds it without lookaside, so every statement makes dozens of
//     small allocations, and each through the sanitizer recorded a stack: half of a save input's time.
//     The game's own memory is still checked.
//   - The default file system layer is "unix-excl": one lock held while a file is open and the WAL
//     index in process memory, instead of a lock call and a shared-memory file per transaction. No
//     target opens one file twice at a time.
//   - No statistics of SQLite's memory are kept, which takes a global lock per allocation.
#pragma once

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>

extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_realloc(void* block, std::size_t size);
extern "C" void __libc_free(void* block);

namespace ws::fuzz {

namespace sqliteMemory {

// Each block carries its size in front, as SQLite asks for the size of any block it holds.
constexpr std::size_t kHeader = 16;  // keeps the blocks 16-byte aligned

inline void* sized(void* raw, int size) {
    if (!raw) return nullptr;
    *static_cast<std::int64_t*>(raw) = size;
    return static_cast<char*>(raw) + kHeader;
}
inline void* start(void* block) {
    return static_cast<char*>(block) - kHeader;
}
inline void* allocate(int size) {
    return sized(__libc_malloc(static_cast<std::size_t>(size) + kHeader), size);
}
inline void release(void* block) {
    if (block) __libc_free(start(block));
}
inline void* resize(void* block, int size) {
    return sized(__libc_realloc(start(block), static_cast<std::size_t>(size) + kHeader), size);
}
inline int sizeOf(void* block) {
    return block ? static_cast<int>(*static_cast<std::int64_t*>(start(block))) : 0;
}
inline int roundUp(int size) {
    return (size + 7) & ~7;
}
inline int begin(void*) {
    return SQLITE_OK;
}
inline void end(void*) {}

}  // namespace sqliteMemory

// Returns true; call it from a static initializer so that it runs before any database opens.
inline bool setUpSqlite() {
    static const sqlite3_mem_methods memory = {
        sqliteMemory::allocate, sqliteMemory::release, sqliteMemory::resize, sqliteMemory::sizeOf,
        sqliteMemory::roundUp,  sqliteMemory::begin,   sqliteMemory::end,    nullptr};
    sqlite3_config(SQLITE_CONFIG_MALLOC, &memory);
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    sqlite3_initialize();
    if (sqlite3_vfs* exclusive = sqlite3_vfs_find("unix-excl")) sqlite3_vfs_register(exclusive, 1);
    return true;
}

}  // namespace ws::fuzz
