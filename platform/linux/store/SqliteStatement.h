// A prepared SQLite statement with its parameters bound, and running one to its end.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// One statement with its parameters bound; the first error sticks. A statement prepared for one
// use is finalised after it; one that the connection keeps is reset and its parameters cleared,
// so that it holds no read open and keeps no text.
class SqliteStatement {
  public:
    SqliteStatement(sqlite3* db, const char* sql) : owned_(true) {
        rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    explicit SqliteStatement(std::pair<sqlite3_stmt*, int> kept)
        : stmt_(kept.first), rc_(kept.second), owned_(false) {}
    ~SqliteStatement() {
        if (owned_) {
            sqlite3_finalize(stmt_);
        } else if (stmt_ != nullptr) {
            sqlite3_reset(stmt_);
            sqlite3_clear_bindings(stmt_);
        }
    }
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& Text(int index, const std::string& text) {
        if (rc_ == SQLITE_OK)
            rc_ = sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                                    SQLITE_TRANSIENT);
        return *this;
    }
    // An empty blob stays an empty blob, not NULL.
    SqliteStatement& Blob(int index, const std::vector<std::uint8_t>& bytes) {
        if (rc_ == SQLITE_OK)
            rc_ = bytes.empty()
                      ? sqlite3_bind_zeroblob(stmt_, index, 0)
                      : sqlite3_bind_blob(stmt_, index, bytes.data(),
                                          static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        return *this;
    }
    SqliteStatement& Int(int index, std::int64_t value) {
        if (rc_ == SQLITE_OK)
            rc_ = sqlite3_bind_int64(stmt_, index, value);
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or the error.
    int Step() { return rc_ == SQLITE_OK ? sqlite3_step(stmt_) : rc_; }

    std::string ColumnText(int column) const {
        const auto* text = sqlite3_column_text(stmt_, column);
        return text == nullptr ? std::string()
                               : std::string(reinterpret_cast<const char*>(text),
                                             sqlite3_column_bytes(stmt_, column));
    }
    std::vector<std::uint8_t> ColumnBytes(int column) const {
        const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, column));
        return bytes == nullptr
                   ? std::vector<std::uint8_t>()
                   : std::vector<std::uint8_t>(bytes, bytes + sqlite3_column_bytes(stmt_, column));
    }
    int ColumnType(int column) const { return sqlite3_column_type(stmt_, column); }
    std::int64_t ColumnInt(int column) const { return sqlite3_column_int64(stmt_, column); }

  private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
    bool owned_;
};

inline int Execute(SqliteStatement&& statement) {
    const int rc = statement.Step();
    return rc == SQLITE_ROW ? SQLITE_OK : rc == SQLITE_DONE ? SQLITE_OK : rc;
}

inline int Execute(sqlite3* db, const char* sql) {
    return Execute(SqliteStatement(db, sql));
}
