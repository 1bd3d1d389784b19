/*
 * Keeps the picture index of a folder in one SQLite file. Each archive has a row with its size,
 * its time and either a failure or a blob of places, and a second table holds its signatures;
 * picture k lies at the same position in both blobs. A search runs over the signatures alone and
 * then asks locate() for the few places it needs. Changes go through begin() and end(), which
 * nest, so a Batch can gather many stores in one transaction. open() must succeed before anything
 * is stored, and it replaces a file that is not a usable index.
 */
#include "picture_index/picture_index.h"

#include <sqlite3.h>
#define XXH_INLINE_ALL
#include <xxhash.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <thread>

#include "io/native_path.h"
#include "io/user_folders.h"

namespace vantor {

namespace {

// Raised when the layout of the tables changes: an index of another layout is made anew.
constexpr int kLayout = 1;
// A signature is two 64-bit numbers and a place four 32-bit ones, 16 bytes each. Changing either
// changes the stored format.
constexpr std::size_t kSignatureBytes = 16, kPlaceBytes = 16;
// Marks a texture in the top bit of the picture's number: texture 3 is stored as 0x80000003, frame
// 3 as 3. Numbers therefore have to stay below 2^31.
constexpr std::uint32_t kTextureBit = 0x80000000u;
// How long a program waits for another that holds the index.
constexpr auto kBusyWait = std::chrono::seconds(10);

// The UNIQUE path is what the upsert in putArchive relies on. The other two tables refer to the
// archive's id without a foreign key, so whoever deletes an archive must clear its rows there as
// well.
constexpr const char* kSchema = R"(
CREATE TABLE archives(id INTEGER PRIMARY KEY, path TEXT NOT NULL UNIQUE, size INTEGER NOT NULL,
                      modified INTEGER NOT NULL, failure TEXT, places BLOB);
CREATE TABLE signatures(archive INTEGER PRIMARY KEY, data BLOB NOT NULL);
CREATE TABLE entries(archive INTEGER NOT NULL, entry INTEGER NOT NULL, name BLOB NOT NULL,
                     PRIMARY KEY(archive, entry)) WITHOUT ROWID;
)";

// Lowest byte first, whatever the machine's own order: 0x01020304 becomes 04 03 02 01.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put64(std::vector<std::uint8_t>& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
std::uint32_t get32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}
std::uint64_t get64(const std::uint8_t* p) {
    // The low half comes first, as put64 writes it.
    return std::uint64_t{get32(p)} | std::uint64_t{get32(p + 4)} << 32;
}

// One prepared statement, finalised at its end.
class Statement {
  public:
    // Without a database, or when the SQL does not compile, the handle stays null. row() and run()
    // check for that, so callers may chain their binds first and look at the result at the end.
    Statement(sqlite3* db, const char* sql) {
        if (db != nullptr) sqlite3_prepare_v2(db, sql, -1, &s_, nullptr);
    }
    ~Statement() { sqlite3_finalize(s_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return s_ != nullptr; }
    // Parameters are counted from 1, the columns read below from 0.
    Statement& bind(int i, std::int64_t v) {
        sqlite3_bind_int64(s_, i, v);
        return *this;
    }
    Statement& bind(int i, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the string may be gone before
        // the statement is stepped.
        sqlite3_bind_text(s_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bindBlob(int i, std::span<const std::uint8_t> bytes) {
        // A zero-length blob, not NULL, for an archive without pictures.
        sqlite3_bind_blob(s_, i, bytes.empty() ? "" : static_cast<const void*>(bytes.data()),
                          static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bindNull(int i) {
        sqlite3_bind_null(s_, i);
        return *this;
    }
    // Steps once: true while a row is there.
    bool row() { return ok() && sqlite3_step(s_) == SQLITE_ROW; }
    // Steps to the end: true when the statement ran through.
    bool run() { return ok() && sqlite3_step(s_) == SQLITE_DONE; }
    // A statement that has been stepped takes new bindings only after a reset, so this is needed
    // between two uses in a loop.
    void reset() {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }

    std::int64_t integer(int column) const { return sqlite3_column_int64(s_, column); }
    std::string text(int column) const {
        // Read as a blob to get the bytes unconverted, which suits both TEXT paths and the names
        // stored as BLOB. NULL gives an empty string; null() tells the two apart.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_blob(s_, column));
        return p == nullptr
                   ? std::string()
                   : std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(s_, column)));
    }
    bool null(int column) const { return sqlite3_column_type(s_, column) == SQLITE_NULL; }
    // The span points into SQLite's memory for the current row: it ends with the next step, a
    // reset or the statement itself.
    std::span<const std::uint8_t> blob(int column) const {
        const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(s_, column));
        return p == nullptr
                   ? std::span<const std::uint8_t>()
                   : std::span(p, static_cast<std::size_t>(sqlite3_column_bytes(s_, column)));
    }

  private:
    sqlite3_stmt* s_ = nullptr;
};

std::string errorOf(sqlite3* db) {
    return db != nullptr ? sqlite3_errmsg(db) : "cannot open the database";
}

}  // namespace

void PictureIndex::Closer::operator()(sqlite3* db) const {
    // The v2 form allows statements that are still alive and closes for good when the last one is
    // finalised. connect() needs this, since it drops the connection while its own statements are
    // in scope.
    sqlite3_close_v2(db);
}

PictureIndex::PictureIndex() = default;
PictureIndex::~PictureIndex() = default;
PictureIndex::PictureIndex(PictureIndex&&) noexcept = default;
PictureIndex& PictureIndex::operator=(PictureIndex&&) noexcept = default;

bool PictureIndex::execute(const char* sql) const {
    return sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

PictureIndex::Opening PictureIndex::connect(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    const int opened =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands out a connection even when opening fails, so it is taken over before
    // the result is checked and is closed either way.
    db_.reset(db);
    // Only a file that is no database, or a damaged one, is to be made anew: a busy or an
    // unreadable one belongs to someone else or to the system, and is left alone.
    const auto failed = [&] {
        // Code and message are fetched first, because the ROLLBACK below replaces them. Without an
        // open transaction that ROLLBACK merely fails, and its result is ignored.
        const int code = db != nullptr ? sqlite3_errcode(db) : SQLITE_CANTOPEN;
        error = errorOf(db);
        execute("ROLLBACK");
        db_.reset();
        if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) return Opening::kForeign;
        return code == SQLITE_BUSY || code == SQLITE_LOCKED ? Opening::kBusy : Opening::kFailed;
    };
    if (opened != SQLITE_OK) return failed();
    // Another program indexing the same folder.
    sqlite3_busy_timeout(db, static_cast<int>(std::chrono::milliseconds(kBusyWait).count()));
    // A cache: losing the last commits on a power cut costs a re-read, never a damaged index.
    if (!execute("PRAGMA journal_mode=WAL") || !execute("PRAGMA synchronous=NORMAL"))
        return failed();
    // The layout is read, and made when the file is new, in one write transaction: two
    // programs opening a new index at once make it once.
    if (!execute("BEGIN IMMEDIATE")) return failed();
    Statement layout(db, "PRAGMA user_version");
    if (!layout.row()) return failed();
    const std::int64_t found = layout.integer(0);
    if (found == kLayout) return execute("COMMIT") ? Opening::kOpened : failed();
    Statement tables(db, "SELECT count(*) FROM sqlite_master");
    if (!tables.row()) return failed();
    // A new file has version 0 and no tables. Version 0 with tables is some other database, and a
    // version such as 2 is another layout; both count as foreign.
    if (found != 0 || tables.integer(0) != 0) {
        error = "not a picture index of this version";
        execute("ROLLBACK");
        db_.reset();
        return Opening::kForeign;
    }
    // Tables and version number are committed together, so no other program sees the one without
    // the other.
    if (!execute(kSchema) || !execute(("PRAGMA user_version=" + std::to_string(kLayout)).c_str()) ||
        !execute("COMMIT"))
        return failed();
    return Opening::kOpened;
}

bool PictureIndex::open(const std::string& path, std::string& error) {
    // An index opened earlier is closed first, and the nesting count starts again with the new
    // connection.
    db_.reset();
    batchDepth_ = 0;
    std::error_code ec;
    std::filesystem::create_directories(nativePath(path).parent_path(), ec);
    // Setting the file up can find it busy without SQLite's own waiting (another program
    // making it at the same moment, say): that is tried again for as long as SQLite waits.
    const auto connectWaiting = [&] {
        // The deadline is looked at between tries only. A single try can itself wait inside
        // SQLite, so the whole may take longer than kBusyWait.
        const auto deadline = std::chrono::steady_clock::now() + kBusyWait;
        Opening opening;
        while ((opening = connect(path, error)) == Opening::kBusy &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return opening;
    };
    const Opening first = connectWaiting();
    // Busy and failed both return false here with the file untouched and the reason in `error`.
    if (first != Opening::kForeign) return first == Opening::kOpened;
    // Whatever is there can be rebuilt: start again from an empty file.
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(nativePath(path + suffix), ec);
    return connectWaiting() == Opening::kOpened;
}

std::map<std::string, IndexedArchive> PictureIndex::archives() const {
    std::map<std::string, IndexedArchive> out;
    Statement s(db_.get(), "SELECT path, size, modified, failure FROM archives");
    while (s.row()) {
        IndexedArchive a;
        // Sizes are stored as signed 64-bit integers; casting back restores the original value.
        a.size = static_cast<std::uint64_t>(s.integer(1));
        a.modified = s.integer(2);
        // Asking for NULL keeps an archive without a failure apart from one whose reason is an
        // empty text.
        if (!s.null(3)) a.failure = s.text(3);
        out.emplace(s.text(0), std::move(a));
    }
    return out;
}

bool PictureIndex::begin() {
    // Only the outermost call starts a transaction. With a batch open the count goes from 1 to 2
    // and the database is not touched.
    if (batchDepth_++ > 0) return true;
    if (execute("BEGIN IMMEDIATE")) return true;
    // A failed begin() leaves the count as it was, so it must not be followed by end().
    --batchDepth_;
    return false;
}

bool PictureIndex::end(bool commit) {
    // An inner level only passes the flag on; commit or rollback is up to the outermost one.
    if (--batchDepth_ > 0) return commit;
    if (commit && execute("COMMIT")) return true;
    // Reached also when the COMMIT itself fails, so that no transaction is left open behind a
    // count of 0.
    execute("ROLLBACK");
    return false;
}

// Inserts or updates the row of `path` and returns its id, which stays the same when the archive
// is stored again. `failure` decides what is kept: the reason with NULL places, or the places with
// a NULL reason. Callers wrap this in begin() and end(), as it makes more than one change.
std::optional<std::int64_t> PictureIndex::putArchive(const std::string& path, std::uint64_t size,
                                                     std::int64_t modified,
                                                     const std::string* failure,
                                                     std::span<const std::uint8_t> places) {
    Statement archive(db_.get(),
                      "INSERT INTO archives(path, size, modified, failure, places) "
                      "VALUES(?1, ?2, ?3, ?4, ?5) ON CONFLICT(path) DO UPDATE SET "
                      "size = ?2, modified = ?3, failure = ?4, places = ?5 RETURNING id");
    archive.bind(1, path).bind(2, static_cast<std::int64_t>(size)).bind(3, modified);
    if (failure != nullptr) {
        archive.bind(4, *failure).bindNull(5);
    } else {
        archive.bindNull(4).bindBlob(5, places);
    }
    if (!archive.row()) return std::nullopt;
    const std::int64_t id = archive.integer(0);
    Statement clear(db_.get(), "DELETE FROM entries WHERE archive = ?1");
    // The first step delivered the id; the statement is then run to its end. Entry names of an
    // earlier reading are removed, as the new one may hold other entries.
    if (!archive.run() || !clear.bind(1, id).run()) return std::nullopt;
    return id;
}

bool PictureIndex::storeArchive(const std::string& path, std::uint64_t size, std::int64_t modified,
                                std::span<const std::string> entryNames,
                                std::span<const IndexedPicture> pictures) {
    if (!db_ || !begin()) return false;
    std::vector<std::uint8_t> places, signatures;
    places.reserve(pictures.size() * kPlaceBytes);
    signatures.reserve(pictures.size() * kSignatureBytes);
    std::vector<bool> named(entryNames.size());
    // Both blobs grow in the same loop, which gives a picture the same position in each: three
    // pictures make 48 bytes of places and 48 of signatures.
    for (const IndexedPicture& p : pictures) {
        put32(places, p.place.entry);
        put32(places, p.place.number | (p.place.texture ? kTextureBit : 0));
        put32(places, p.place.width);
        put32(places, p.place.height);
        put64(signatures, p.signature.digest);
        put64(signatures, p.signature.shape);
        // An entry number beyond the list of names is stored but gets no name.
        if (p.place.entry < named.size()) named[p.place.entry] = true;
    }
    const std::optional<std::int64_t> id = putArchive(path, size, modified, nullptr, places);
    bool ok = id.has_value();
    // Only the entries that hold pictures are named: a hit never points elsewhere.
    Statement name(db_.get(), "INSERT INTO entries(archive, entry, name) VALUES(?1, ?2, ?3)");
    for (std::size_t e = 0; ok && e < entryNames.size(); ++e) {
        if (!named[e]) continue;
        const std::string& n = entryNames[e];
        ok = name.bind(1, *id)
                 .bind(2, static_cast<std::int64_t>(e))
                 .bindBlob(3, std::span(reinterpret_cast<const std::uint8_t*>(n.data()), n.size()))
                 .run();
        name.reset();
    }
    // The archive's id is the primary key, so the signatures of an earlier reading are replaced as
    // a whole.
    Statement sig(db_.get(), "INSERT OR REPLACE INTO signatures(archive, data) VALUES(?1, ?2)");
    ok = ok && sig.bind(1, *id).bindBlob(2, signatures).run();
    return end(ok);
}

bool PictureIndex::storeFailure(const std::string& path, std::uint64_t size, std::int64_t modified,
                                const std::string& reason) {
    if (!db_ || !begin()) return false;
    const std::optional<std::int64_t> id = putArchive(path, size, modified, &reason, {});
    // An archive that could be read before may have signatures; they go, so that a search no
    // longer finds pictures in it.
    Statement clear(db_.get(), "DELETE FROM signatures WHERE archive = ?1");
    return end(id && clear.bind(1, *id).run());
}

bool PictureIndex::removeArchive(const std::string& path) {
    if (!db_ || !begin()) return false;
    Statement find(db_.get(), "SELECT id FROM archives WHERE path = ?1");
    bool ok = find.ok();
    // A path that is not in the index counts as success, as there is nothing to remove.
    if (ok && find.bind(1, path).row()) {
        const std::int64_t id = find.integer(0);
        Statement a(db_.get(), "DELETE FROM archives WHERE id = ?1");
        Statement e(db_.get(), "DELETE FROM entries WHERE archive = ?1");
        Statement s(db_.get(), "DELETE FROM signatures WHERE archive = ?1");
        ok = a.bind(1, id).run() && e.bind(1, id).run() && s.bind(1, id).run();
    }
    return end(ok);
}

// Calls `each` with an archive's id and all its signatures, in order of id. The position of a
// signature in the span is the `k` that locate() expects. The buffer is reused for the next
// archive, so the span must not be kept after the call.
bool PictureIndex::forEachSignatures(
    const std::function<void(std::int64_t, std::span<const PictureSignature>)>& each) const {
    Statement s(db_.get(), "SELECT archive, data FROM signatures ORDER BY archive");
    if (!s.ok()) return false;
    std::vector<PictureSignature> decoded;
    while (s.row()) {
        const std::span<const std::uint8_t> data = s.blob(1);
        // Rounds down, so a remainder shorter than one signature is ignored.
        decoded.resize(data.size() / kSignatureBytes);
        for (std::size_t i = 0; i < decoded.size(); ++i) {
            const std::uint8_t* p = data.data() + i * kSignatureBytes;
            decoded[i] = {get64(p), get64(p + 8)};
        }
        each(s.integer(0), decoded);
    }
    return true;
}

std::optional<PictureIndex::Located> PictureIndex::locate(std::int64_t id, std::uint32_t k) const {
    Statement s(db_.get(), "SELECT path, places FROM archives WHERE id = ?1");
    if (!s.ok() || !s.bind(1, id).row()) return std::nullopt;
    const std::span<const std::uint8_t> places = s.blob(1);
    // Computed in 64 bits, so a large `k` cannot wrap around: k = 2 needs 48 bytes. An archive
    // that failed has NULL places, an empty span, and so ends here for any `k`.
    if (std::uint64_t{k} * kPlaceBytes + kPlaceBytes > places.size()) return std::nullopt;
    const std::uint8_t* p = places.data() + std::size_t{k} * kPlaceBytes;
    Located found;
    found.archive = s.text(0);
    found.place.entry = get32(p);
    // The top bit is split off again: 0x80000003 gives number 3 and `texture` true.
    const std::uint32_t number = get32(p + 4);
    found.place.number = number & ~kTextureBit;
    found.place.texture = (number & kTextureBit) != 0;
    found.place.width = get32(p + 8);
    found.place.height = get32(p + 12);
    Statement name(db_.get(), "SELECT name FROM entries WHERE archive = ?1 AND entry = ?2");
    // Without a stored name the place is still returned, with `entryName` left as it was made.
    if (name.ok() && name.bind(1, id).bind(2, std::int64_t{found.place.entry}).row())
        found.entryName = name.text(0);
    return found;
}

std::uint64_t PictureIndex::pictureCount() const {
    // Adds up blob lengths instead of decoding: 4800 bytes of signatures are 300 pictures. An
    // empty table gives 0 through coalesce.
    Statement s(db_.get(), "SELECT coalesce(sum(length(data)), 0) FROM signatures");
    return s.row() ? static_cast<std::uint64_t>(s.integer(0)) / kSignatureBytes : 0;
}

std::uint64_t PictureIndex::fileBytes() const {
    Statement pages(db_.get(), "PRAGMA page_count");
    Statement size(db_.get(), "PRAGMA page_size");
    return pages.row() && size.row()
               ? static_cast<std::uint64_t>(pages.integer(0) * size.integer(0))
               : 0;
}

// When the transaction cannot be started, `open_` is false: commit() then returns false and the
// destructor does nothing.
PictureIndex::Batch::Batch(PictureIndex& index) : index_(index), open_(index.begin()) {}
PictureIndex::Batch::~Batch() {
    // Ends with a commit, not a rollback, so stores made since the last commit() are kept when the
    // batch goes out of scope.
    if (open_) index_.end(true);
}

bool PictureIndex::Batch::commit() {
    // Only a batch at the outermost level may commit; inside another one it would end a
    // transaction that is not its own.
    if (!open_ || index_.batchDepth_ != 1) return false;
    const bool ok = index_.execute("COMMIT");
    if (!ok) index_.execute("ROLLBACK");
    // The next transaction starts at once, even after a failed commit, so the count of 1 stays
    // true. The result is true only if both the commit and the new start worked.
    return index_.execute("BEGIN IMMEDIATE") && ok;
}

std::string PictureIndex::lastError() const {
    return db_ ? sqlite3_errmsg(db_.get()) : "the index is not open";
}

std::string pictureIndexPath(const std::string& folder) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(nativePath(folder), ec);
    if (ec) absolute = nativePath(folder);
    // The path is made absolute and tidied before it is hashed, so "a", "a/" and "./a" share one
    // index. Links are not resolved: a folder reached through a link gets an index of its own.
    absolute = absolute.lexically_normal();
    std::string key = utf8Path(absolute);
    // One character is always left, so the root "/" does not become an empty key.
    while (key.size() > 1 && (key.back() == '/' || key.back() == '\\'))
        key.pop_back();
    // The name takes 9 + 16 + 7 characters and the closing zero, 33 bytes in all, so it fits.
    char name[48];
    std::snprintf(name, sizeof name, "pictures-%016llx.sqlite",
                  static_cast<unsigned long long>(XXH3_64bits(key.data(), key.size())));
    return utf8Path(nativePath(userCacheFolder()) / "vantor" / name);
}

}  // namespace vantor
