#pragma once
// A SQLite file layer that hands the write-ahead log a transaction's frames in one write.
//
// SQLite writes each log frame with two calls (its 24-byte header, then the page), so a commit of
// a hundred pages costs two hundred system calls, and the kernel's side of each took most of the
// writer's time spent writing. This layer keeps the frames of a transaction in memory and writes
// them as one block together with the commit frame, before that write returns: SQLite publishes a
// commit to other connections only after it, so every reader and every checkpoint still finds the
// frames on file, and an acknowledged post is in the log as before. Any other call on the log
// (a read, a sync, a truncation, a frame rewritten in place) first writes what is kept, so the
// file sees the same bytes in the same order as without this layer.
#include <string>

namespace scores {

/// Registers the layer once (thread-safe) over the default file layer and returns its name, to
/// be passed to sqlite3_open_v2; "" when it cannot be registered (then open without it).
const char* SqliteWalBufferVfs();

}  // namespace scores
